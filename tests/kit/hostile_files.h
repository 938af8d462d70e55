#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace kit {

// What may stand at the path of a file the game reads from a player's data folder, whatever put
// it there: the forms the loaders must refuse or survive without hanging, losing or overwriting.
enum class Hostile {
    Empty,       // a file of no bytes
    Huge,        // a regular file far above any cap (sparse: no disk taken)
    DevZero,     // a link to /dev/zero: endless zeros
    DevUrandom,  // a link to /dev/urandom: endless noise
    Fifo,        // a named pipe nobody writes to: an open() that blocks
    Folder,      // a folder
    Unreadable,  // there but not readable: no permissions, or (as root, whom permissions do not
                 // stop) a link to /proc/self/mem, whose read fails with an I/O error
};

struct HostileForm {
    Hostile kind;
    const char* name;  // "dev_zero": for test names
};
// Every form, in the order above.
const std::vector<HostileForm>& hostile_forms();

// Puts `kind` at `file` (its folder must exist; whatever stood there goes first).
void place_hostile(Hostile kind, const std::filesystem::path& file);

// What stands at `file` now, to compare before and after: its type, size and (for a small
// regular file) its bytes.
std::string fingerprint(const std::filesystem::path& file);

}  // namespace kit
