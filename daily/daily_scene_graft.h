#pragma once
#include <filesystem>
#include <memory>
#include <string>

// The course scene a daily course joins: read once, then for each course a copy with the course
// below the course enabler (inactive, as the fifty are, until its level turns it on) and the
// enabler's entry for the daily level pointing at it. The course's objects get ids of their own,
// none of the scene's, and every reference inside the course follows its object.
class DailySceneGraft {
public:
    DailySceneGraft();
    ~DailySceneGraft();
    DailySceneGraft(DailySceneGraft&&) noexcept;
    DailySceneGraft& operator=(DailySceneGraft&&) noexcept;

    // "" or what is wrong with the file.
    std::string load(const std::filesystem::path& course_scene);
    // `course_text`: a scene whose one object is the course root; `allowance` > 0 becomes the
    // level's shot allowance; `code` goes on the root (Daily_Course_Code), for the analytics
    // events. "" or what is wrong.
    std::string graft(const std::string& course_text, int level, int allowance,
                      const std::string& code, std::string& scene_text) const;

private:
    struct Parsed;
    std::unique_ptr<Parsed> parsed_;
};
