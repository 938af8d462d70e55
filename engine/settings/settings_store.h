#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <variant>

#include "engine/core/log.h"

namespace eng {

// The persistent key/value store behind the game's settings and progress (options, unlocked
// courses, best scores). Each key holds exactly one int or one float.
//
// File: JSON, {"format": "minigolf-settings", "version": 1, "ints": {...}, "floats": {...}},
// keys sorted. Saves are atomic: a crash or power loss during save() leaves either the previous
// or the new file, never a torn one.
//
// Not thread-safe.
class SettingsStore {
public:
    static constexpr const char* kFileName = "settings.json";

    // `log` must outlive the store; problems with the file are reported there.
    explicit SettingsStore(Log& log);

    // Where the settings file lives by default: $XDG_DATA_HOME/minigolf, else
    // $HOME/.local/share/minigolf, else ./minigolf-data. Unset, empty or (for XDG_DATA_HOME)
    // relative variables are skipped.
    static std::filesystem::path default_data_dir();

    // Replaces the contents with those of `file`. A missing file is a fresh installation (no
    // keys). A file that was read but cannot be used at all (bad JSON, wrong shape, empty, over
    // 512 KB) is moved aside to <file>.corrupt-<N> (first free N) with a warning, and the store
    // starts empty; single bad entries are skipped with a warning naming the key. A file that
    // cannot be read (permissions, I/O error) or is no regular file (folder, pipe, device) is
    // not damaged: it is left in place with a warning, the store starts empty and save() writes
    // nothing this session. Never blocks, never throws. Also removes temporary files left by saves
    // of processes that died mid-save.
    void open(const std::filesystem::path& file);

    // The file given to open() (empty before).
    const std::filesystem::path& file() const { return file_; }
    Log& log() const { return log_; }

    bool has_key(const std::string& key) const;
    // True when the key exists and holds a float.
    bool holds_float(const std::string& key) const;

    // Return `default_value` when the key is missing or holds the other type.
    int get_int(const std::string& key, int default_value) const;
    float get_float(const std::string& key, float default_value = 0.0f) const;

    // Visible to reads at once, on disk after the next save(). Writing one type to a key of the
    // other type replaces the key. Keys must be valid UTF-8 and floats finite (the file cannot
    // hold anything else); other writes are refused with a warning, keeping the old value.
    void set_int(const std::string& key, int value);
    void set_float(const std::string& key, float value);

    // Makes every write so far durable (temporary file in the same directory, fsync, rename over
    // the file, fsync of the directory), creating the directory if needed. Returns true at once,
    // touching no file, when nothing changed since the last successful save. On failure logs an
    // error naming the path and the OS error, keeps the values in memory and returns false; the
    // next save() tries again. Of a run of failed saves only the first is logged (the game saves
    // after every change); a save that works ends the run. Also false before open().
    bool save();

private:
    using Value = std::variant<int, float>;

    void load();
    void move_aside(const std::string& problem);
    void set_value(const std::string& key, Value value);
    bool write_file();
    void report_save_failure(const std::string& what);
    void remove_stale_temp_files();

    Log& log_;
    std::filesystem::path file_;
    std::map<std::string, Value> values_;
    bool opened_ = false;
    // Values differ from what is known to be on disk.
    bool dirty_ = false;
    // The file could be neither read nor moved aside; saving would destroy it.
    bool save_blocked_ = false;
    // The last save failed and said so.
    bool save_failing_ = false;
};

}  // namespace eng
