/*
 * Puts one awkward filesystem entry at a path and describes whatever stands at a path. A test
 * calls place_hostile, runs a loader, and compares fingerprint strings taken before and after.
 * Both functions act on a link itself and not on its target, so the device links are replaced and
 * described without opening the device.
 */
#include "tests/kit/hostile_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/kit/files.h"

namespace kit {

namespace fs = std::filesystem;

const std::vector<HostileForm>& hostile_forms() {
    static const std::vector<HostileForm> forms = {
        {Hostile::Empty, "empty"},
        {Hostile::Huge, "huge"},
        {Hostile::DevZero, "dev_zero"},
        {Hostile::DevUrandom, "dev_urandom"},
        {Hostile::Fifo, "fifo"},
        {Hostile::Folder, "folder"},
        {Hostile::Unreadable, "unreadable"},
    };
    return forms;
}

void place_hostile(Hostile kind, const fs::path& file) {
    std::error_code ec;
    fs::remove_all(file, ec);
    switch (kind) {
        case Hostile::Empty:
            write_text(file, "");
            break;
        case Hostile::Huge:
            write_text(file, "{");
            // Widened before the shift, since 8 << 30 is 8589934592 and overflows a 32-bit int.
            fs::resize_file(file, std::uintmax_t(8) << 30, ec);  // 8 GB of holes
            EXPECT_FALSE(ec) << ec.message();
            break;
        case Hostile::DevZero:
            fs::create_symlink("/dev/zero", file);
            break;
        case Hostile::DevUrandom:
            fs::create_symlink("/dev/urandom", file);
            break;
        case Hostile::Fifo:
            EXPECT_EQ(::mkfifo(file.c_str(), 0644), 0);
            break;
        case Hostile::Folder:
            fs::create_directory(file);
            break;
        case Hostile::Unreadable:
            if (::geteuid() == 0) {
                fs::create_symlink("/proc/self/mem", file);
            } else {
                write_text(file, "{\"format\": \"whole, but closed to us\"}");
                fs::permissions(file, fs::perms::none);
            }
            break;
    }
}

std::string fingerprint(const fs::path& file) {
    struct stat st;
    if (::lstat(file.c_str(), &st) != 0) return "absent";
    std::string out = std::to_string(st.st_mode) + " " + std::to_string(st.st_size);
    if (S_ISLNK(st.st_mode)) return out + " -> " + fs::read_symlink(file).string();
    // Opening a pipe here would block and reading the huge file would take gigabytes, so bytes are
    // added only for regular files under 65536 bytes with the owner's read bit. Others are told by
    // mode and size alone.
    if (S_ISREG(st.st_mode) && st.st_size < 65536 && (st.st_mode & S_IRUSR))
        out.append(" ").append(read_text(file));
    return out;
}

}  // namespace kit
