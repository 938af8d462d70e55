#include "tests/kit/temp_dir.h"

#include <unistd.h>

#include <fstream>
#include <random>
#include <stdexcept>

namespace kit {

TempDir::TempDir(const std::string& prefix) {
    static unsigned counter = 0;
    // Drawn once per process, it tells this run from a dead one that had the same process id.
    static const unsigned salt = std::random_device{}();
    for (int attempt = 0; attempt < 100; ++attempt) {
        path_ = std::filesystem::temp_directory_path() /
                (prefix + "-" + std::to_string(getpid()) + "-" + std::to_string(salt) + "-" +
                 std::to_string(counter++));
        // create_directory is false when the folder already exists: a leftover from a dead run.
        if (std::filesystem::create_directory(path_)) return;
    }
    throw std::runtime_error("no free temporary folder for " + prefix);
}

TempDir::~TempDir() {
    std::error_code ec;
    // Tests that take permissions away (unwritable settings folders) leave folders that
    // remove_all could not enter: give them back first.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
    }
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempDir::write(const std::string& relative, const std::string& text) const {
    std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    // Binary mode keeps line endings as given, and the temporary stream closes before the path is
    // returned.
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

}  // namespace kit
