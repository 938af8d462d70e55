#include "app/register_types.h"

void register_all_types() {
    // Engine modules and game folders add their registration calls here as they land.
}
