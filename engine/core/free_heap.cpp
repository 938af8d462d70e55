/*
 * Gives free heap memory back through malloc_trim on glibc, or mallopt on Android from API level
 * 28.
 */
#include "engine/core/free_heap.h"

#include <malloc.h>

namespace eng {

void release_free_heap() {
#if defined(__GLIBC__)
    malloc_trim(0);
#elif defined(__ANDROID__) && defined(M_PURGE) && __ANDROID_API__ >= 28
    mallopt(M_PURGE, 0);
#endif
}

}  // namespace eng
