#pragma once
#include <filesystem>
#include <string>

namespace kit {

// A folder of its own under the system's temporary directory, removed with everything in it when
// the object goes. Names carry the process id and a counter, so parallel test processes and
// several folders in one test never meet.
class TempDir {
public:
    explicit TempDir(const std::string& prefix = "mg-test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Writes `text` to `relative` under the folder, creating the folders between; returns the
    // file's path.
    std::filesystem::path write(const std::string& relative, const std::string& text) const;

private:
    std::filesystem::path path_;
};

}  // namespace kit
