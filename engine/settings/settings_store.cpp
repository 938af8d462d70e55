#include "engine/settings/settings_store.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "engine/core/json_text.h"
#include "engine/core/regular_file.h"

namespace eng {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

constexpr const char* kFormat = "minigolf-settings";
constexpr int kVersion = 1;
// Past this many moved-aside files something is badly wrong; stop looking for a free name.
constexpr int kMaxCorruptCopies = 10000;
// How much of an unexpected value a message quotes.
constexpr size_t kMaxQuoted = 60;

std::string os_error(int err) {
    return std::error_code(err, std::generic_category()).message();
}

// A JSON value as it would appear in the file, shortened for log lines.
std::string describe(const Json& value) {
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (text.size() > kMaxQuoted) text = text.substr(0, kMaxQuoted) + "...";
    return text;
}

std::string quoted_key(const std::string& key) {
    return describe(Json(key));
}

// Returns 0 or the errno of the failure.
int write_all(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<size_t>(n);
    }
    return 0;
}

// Returns 0 or the errno of the failure.
int fsync_directory(const fs::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int err = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return err;
}

// Checks the top level of a parsed file; returns what is wrong, empty when usable.
std::string shape_problem(const Json& doc) {
    if (!doc.is_object()) {
        return std::string("the top level is ") + doc.type_name() + ", expected an object";
    }
    const auto format = doc.find("format");
    if (format == doc.end()) return "it has no \"format\"";
    if (!format->is_string() || format->get_ref<const std::string&>() != kFormat) {
        return "\"format\" is " + describe(*format) + ", expected \"" + kFormat + "\"";
    }
    const auto version = doc.find("version");
    if (version == doc.end()) return "it has no \"version\"";
    if (!version->is_number_integer() || *version != kVersion) {
        return "\"version\" is " + describe(*version) + ", this game reads version " +
               std::to_string(kVersion);
    }
    for (const char* section : {"ints", "floats"}) {
        const auto it = doc.find(section);
        if (it != doc.end() && !it->is_object()) {
            return std::string("\"") + section + "\" is " + it->type_name() +
                   ", expected an object";
        }
    }
    return {};
}

// Empty when `value` is a usable int entry, else what is wrong with it.
std::string int_problem(const Json& value, int& out) {
    if (!value.is_number_integer()) {
        return std::string("is ") + value.type_name() + " " + describe(value) +
               ", expected an integer";
    }
    constexpr int64_t lo = std::numeric_limits<int>::min();
    constexpr int64_t hi = std::numeric_limits<int>::max();
    const bool fits = value.is_number_unsigned()
                          ? value.get<uint64_t>() <= static_cast<uint64_t>(hi)
                          : value.get<int64_t>() >= lo && value.get<int64_t>() <= hi;
    if (!fits) return describe(value) + " is outside the 32-bit integer range";
    out = static_cast<int>(value.get<int64_t>());
    return {};
}

// Empty when `value` is a usable float entry, else what is wrong with it.
std::string float_problem(const Json& value, float& out) {
    if (!value.is_number()) {
        return std::string("is ") + value.type_name() + " " + describe(value) +
               ", expected a number";
    }
    const double d = value.get<double>();
    // Converting an out-of-range double to float is undefined, so check before.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX)) {
        return describe(value) + " is not a finite float";
    }
    out = static_cast<float>(d);
    return {};
}

bool same_value(const std::variant<int, float>& a, const std::variant<int, float>& b) {
    if (a.index() != b.index()) return false;
    if (const int* i = std::get_if<int>(&a)) return *i == std::get<int>(b);
    // Bitwise, so that 0.0 -> -0.0 counts as a change and is saved.
    return std::bit_cast<uint32_t>(std::get<float>(a)) ==
           std::bit_cast<uint32_t>(std::get<float>(b));
}

}  // namespace

SettingsStore::SettingsStore(Log& log) : log_(log) {}

fs::path SettingsStore::default_data_dir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The XDG base directory rules say relative values are to be ignored.
    if (xdg != nullptr && xdg[0] == '/') return fs::path(xdg) / "minigolf";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return fs::path(home) / ".local/share/minigolf";
    return fs::path("./minigolf-data");
}

void SettingsStore::open(const fs::path& file) {
    file_ = file;
    opened_ = true;
    values_.clear();
    dirty_ = false;
    save_blocked_ = false;
    save_failing_ = false;
    try {
        remove_stale_temp_files();
        load();
    } catch (const std::exception& e) {
        // Only allocation failures get here. Whatever was read is kept, and the file is left
        // alone because saving now would replace it with a partial copy.
        log_.error("settings file " + file_.string() + " could not be loaded: " + e.what() +
                   "; settings will not be saved this session");
        save_blocked_ = true;
    }
}

void SettingsStore::load() {
    std::string text;
    std::string why;
    switch (read_regular_file(file_, file_caps::kSettings, text, why)) {
        case FileRead::Done:
            break;
        case FileRead::Missing:  // a fresh installation
            return;
        case FileRead::TooLarge:
            move_aside("it is " + why);
            return;
        case FileRead::NotRegular:
        case FileRead::Unreadable:
            // Not damaged: it may be whole and only closed to us (permissions, a full I/O
            // error). Moving it aside or saving over it would lose the player's progress.
            log_.warning("settings file " + file_.string() + " " +
                         (why.rfind("cannot", 0) == 0 ? why : "is " + why) +
                         "; it is left as it is, the game runs on defaults and saves nothing "
                         "this session");
            save_blocked_ = true;
            return;
    }
    if (text.empty()) {
        move_aside("it is empty");
        return;
    }

    Json doc;
    // Also a number too large for a double (1e400): nlohmann rejects the whole file for it.
    if (JsonProblem problem; !parse_json_text(text, doc, problem)) {
        move_aside("it is not valid JSON: " + problem.what);
        return;
    }
    if (const std::string problem = shape_problem(doc); !problem.empty()) {
        move_aside(problem);
        return;
    }

    const auto skip = [&](const char* kind, const std::string& key, const std::string& problem) {
        log_.warning("settings file " + file_.string() + ": skipping " + kind + " " +
                     quoted_key(key) + ": " + problem);
    };
    if (const auto ints = doc.find("ints"); ints != doc.end()) {
        for (const auto& [key, value] : ints->items()) {
            int v = 0;
            if (std::string problem = int_problem(value, v); !problem.empty()) {
                skip("int", key, problem);
            } else {
                values_[key] = v;
            }
        }
    }
    if (const auto floats = doc.find("floats"); floats != doc.end()) {
        for (const auto& [key, value] : floats->items()) {
            float v = 0.0f;
            if (values_.contains(key)) {
                skip("float", key, "the key is also an int, keeping the int");
            } else if (std::string problem = float_problem(value, v); !problem.empty()) {
                skip("float", key, problem);
            } else {
                values_[key] = v;
            }
        }
    }
}

void SettingsStore::move_aside(const std::string& problem) {
    const std::string what = "settings file " + file_.string() + " is unusable (" + problem + ")";
    for (int n = 1; n <= kMaxCorruptCopies; ++n) {
        fs::path target = file_;
        target += ".corrupt-" + std::to_string(n);
        std::error_code ec;
        if (fs::symlink_status(target, ec).type() != fs::file_type::not_found) continue;
        fs::rename(file_, target, ec);
        if (!ec) {
            log_.warning(what + "; moved it to " + target.string() + " and starting from defaults");
            return;
        }
        log_.error(what + " and moving it to " + target.string() + " failed: " + ec.message() +
                   "; settings will not be saved this session so that it stays as it is");
        save_blocked_ = true;
        return;
    }
    log_.error(
        what + " and there is no free " + file_.string() +
        ".corrupt-<N> name; settings will not be saved this session so that it stays as it is");
    save_blocked_ = true;
}

void SettingsStore::remove_stale_temp_files() {
    const fs::path dir = file_.has_parent_path() ? file_.parent_path() : fs::path(".");
    const std::string prefix = file_.filename().string() + ".tmp-";
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        const char* first = name.data() + prefix.size();
        const char* last = name.data() + name.size();
        pid_t pid = 0;
        const auto [ptr, parse_err] = std::from_chars(first, last, pid);
        if (parse_err != std::errc() || ptr != last || pid <= 0) continue;
        // A live process may be in the middle of its own save.
        if (pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
        std::error_code remove_ec;
        fs::remove(it->path(), remove_ec);
    }
}

bool SettingsStore::has_key(const std::string& key) const {
    return values_.contains(key);
}

bool SettingsStore::holds_float(const std::string& key) const {
    auto it = values_.find(key);
    return it != values_.end() && std::holds_alternative<float>(it->second);
}

int SettingsStore::get_int(const std::string& key, int default_value) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return default_value;
    const int* v = std::get_if<int>(&it->second);
    return v != nullptr ? *v : default_value;
}

float SettingsStore::get_float(const std::string& key, float default_value) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return default_value;
    const float* v = std::get_if<float>(&it->second);
    return v != nullptr ? *v : default_value;
}

void SettingsStore::set_int(const std::string& key, int value) {
    set_value(key, value);
}

void SettingsStore::set_float(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        log_.warning("settings: not storing " + std::to_string(value) + " in " + quoted_key(key) +
                     ": the settings file holds finite floats only; keeping the old value");
        return;
    }
    set_value(key, value);
}

void SettingsStore::set_value(const std::string& key, Value value) {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        if (same_value(it->second, value)) return;
        it->second = value;
        dirty_ = true;
        return;
    }
    try {
        // The file writer refuses keys that are not valid UTF-8; find out now, not at save.
        (void)Json(key).dump();
    } catch (const Json::type_error&) {
        log_.warning("settings: not storing key " + quoted_key(key) + ": it is not valid UTF-8");
        return;
    }
    values_.emplace(key, value);
    dirty_ = true;
}

bool SettingsStore::save() {
    if (!opened_) {
        log_.error("settings: save() called before open(); nothing saved");
        return false;
    }
    if (save_blocked_) {
        report_save_failure("settings: not saving to " + file_.string() +
                            ": the file there could not be read or moved aside");
        return false;
    }
    if (!dirty_) return true;
    bool ok = false;
    try {
        ok = write_file();
    } catch (const std::exception& e) {
        report_save_failure("cannot save settings to " + file_.string() + ": " + e.what());
    }
    save_failing_ = !ok;
    if (ok) dirty_ = false;
    return ok;
}

void SettingsStore::report_save_failure(const std::string& what) {
    // The game saves after every change; a full disk would otherwise fill the log with the same
    // line. The first failure is said; the exit code tells the rest.
    if (!save_failing_) log_.error(what);
    save_failing_ = true;
}

bool SettingsStore::write_file() {
    const auto fail = [&](const fs::path& where, const std::string& doing, int err) {
        report_save_failure("cannot save settings to " + file_.string() + ": " + doing + " " +
                            where.string() + " failed: " + os_error(err));
        return false;
    };

    Json ints = Json::object();
    Json floats = Json::object();
    for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value)) {
            ints[key] = *i;
        } else {
            // float -> double is exact and nlohmann prints doubles with enough digits to read
            // the same double back, so the float comes back bit for bit.
            floats[key] = static_cast<double>(std::get<float>(value));
        }
    }
    // nlohmann objects are ordered maps, so keys come out sorted.
    const Json doc = {
        {"format", kFormat}, {"version", kVersion}, {"ints", ints}, {"floats", floats}};
    const std::string text = doc.dump(2) + "\n";

    const fs::path dir = file_.has_parent_path() ? file_.parent_path() : fs::path(".");
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return fail(dir, "creating directory", ec.value());

    // Named after the process so two game instances never write into the same temporary file.
    fs::path temp = file_;
    temp += ".tmp-" + std::to_string(::getpid());
    // Made new: a pipe or link left at the name would hold the save or be written through.
    ::unlink(temp.c_str());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return fail(temp, "creating", errno);
    int err = write_all(fd, text);
    const char* doing = "writing";
    if (err == 0 && ::fsync(fd) != 0) {
        err = errno;
        doing = "syncing";
    }
    if (::close(fd) != 0 && err == 0) {
        err = errno;
        doing = "closing";
    }
    if (err == 0 && ::rename(temp.c_str(), file_.c_str()) != 0) {
        err = errno;
        doing = "renaming into place";
    }
    if (err != 0) {
        ::unlink(temp.c_str());
        return fail(temp, doing, err);
    }
    // Without this the rename itself may not survive a power loss.
    if ((err = fsync_directory(dir)) != 0) return fail(dir, "syncing directory", err);
    return true;
}

}  // namespace eng
