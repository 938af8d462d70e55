/*
 * Builds a daily course from a seed and offers it only if the bot can hole it. An edit-mode engine
 * runs the plan's two scripts in an empty scene, with checks on the pieces between them, and the
 * result is grafted into the course scene. The bot plays that scene, and its shot count sets the
 * allowance for a second graft. The fault flag steers the search for a day's course: when set,
 * something other than the seed is broken and the search stops; when clear, the next seed is
 * tried.
 */
#include "daily/daily_course_builder.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <limits>
#include <vector>

#include "app/game_systems.h"
#include "daily/course_code.h"
#include "daily/course_prover.h"
#include "daily/daily_seed.h"
#include "engine/automation/script.h"
#include "engine/automation/script_runner.h"
#include "engine/editor/edit_session.h"
#include "engine/platform/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace {

constexpr float kDailyFrame = 1.0f / 60.0f;
constexpr float kDailyMaxHeight = 1.1f;  // metres above the tee
constexpr float kDailyMaxReach = 14.0f;  // from the centre: the scenery's trees stand from 16 m
constexpr float kDailyMinGap = 1.6f;     // between pieces not next to each other

struct DailyPiece {
    std::string name;
    float x = 0, y = 0, z = 0;
};

// A folder of its own for the engine's settings, which an edit-mode run never saves to.
std::filesystem::path daily_scratch_folder() {
    static std::atomic<int> counter{0};
    std::string leaf = "mg-daily-";
    leaf += std::to_string(getpid());
    leaf += '-';
    leaf += std::to_string(counter++);
    return std::filesystem::temp_directory_path() / leaf;
}

// Runs an edit script to its end; "" or what went wrong.
std::string run_daily_script(eng::Engine& engine, eng::EditSession& session,
                             const std::string& text, const char* name) {
    eng::Script script;
    std::string error;
    if (!eng::parse_script(text, name, script, error, &eng::EditSession::verbs())) return error;
    eng::ScriptHooks hooks;
    session.add_hooks(hooks);
    hooks.verb = [&session](const eng::ScriptCommand& c) { return session.run(c); };
    eng::ScriptRunner runner(std::move(script), engine.world(), std::move(hooks), kDailyFrame);
    // A script that fails this check is turned down before any frame is stepped, so none of it has
    // run.
    if (!runner.check_names(error)) return error;
    while (runner.before_frame()) engine.step(kDailyFrame);
    if (runner.exit_code() != 0) {
        std::string fault = name;
        fault += " failed";
        // The first error says what went wrong; later ones follow from it.
        const auto& lines = engine.log().lines();
        // rfind with position 0 matches only at the start of a line. With no such line the last
        // one logged is quoted, and an empty log adds nothing.
        auto first = std::find_if(lines.begin(), lines.end(),
                                  [](const std::string& l) { return l.rfind("error: ", 0) == 0; });
        if (first != lines.end() || !lines.empty()) {
            fault += ": ";
            fault += first != lines.end() ? *first : lines.back();
        }
        return fault;
    }
    return "";
}

// Lists the numbered pieces under the track root in child order, which assemble() relies on when
// it compares them one by one with the plan. Children whose names do not start with a digit are
// skipped; a missing root gives an empty list.
std::vector<DailyPiece> daily_pieces(eng::World& world) {
    std::vector<DailyPiece> out;
    eng::Object* root = world.find("Track__0");
    if (!root) return out;
    for (eng::Transform* t : root->transform().children()) {
        const std::string& n = t->object().name();
        if (n.empty() || n[0] < '0' || n[0] > '9') continue;
        const eng::Vec3 p = t->position();
        out.push_back({n, p.x, p.y, p.z});
    }
    return out;
}

// Whether the laid-out pieces keep off each other, inside the clearing and above the ground.
std::string daily_ground_fault(const std::vector<DailyPiece>& pieces, float& cx, float& cz) {
    // The bounds start inside out, so the first piece sets all four. With no pieces they cancel
    // out and the centre is 0, 0.
    float x0 = std::numeric_limits<float>::max(), x1 = -x0, z0 = x0, z1 = -x0;
    for (const DailyPiece& p : pieces) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        z0 = std::min(z0, p.z);
        z1 = std::max(z1, p.z);
        if (p.y < -1e-3f || p.y > kDailyMaxHeight + 1e-3f) return p.name + " is off the ground";
    }
    // The middle of the bounding box, not the average: x values of 0, 2 and 10 give 5, not 4.
    cx = (x0 + x1) / 2;
    cz = (z0 + z1) / 2;
    for (const DailyPiece& p : pieces)
        if (std::hypot(p.x - cx, p.z - cz) > kDailyMaxReach) return p.name + " is out in the trees";
    // Starts two places on, since neighbours are meant to touch. Height is left out, so a piece
    // above another counts as well: at (0, 0) and (1, 1) they are 1.41 m apart, under the 1.6 m
    // gap.
    for (size_t i = 0; i < pieces.size(); ++i)
        for (size_t j = i + 2; j < pieces.size(); ++j)
            if (std::hypot(pieces[i].x - pieces[j].x, pieces[i].z - pieces[j].z) < kDailyMinGap)
                return pieces[i].name + " runs into " + pieces[j].name;
    return "";
}

}  // namespace

DailyCourseBuilder::DailyCourseBuilder(std::filesystem::path assets_dir)
    : assets_(std::move(assets_dir)) {}

// A plan that is rejected returns before any folder or engine is made. Any later failure empties
// the way and both texts, so no half-built course is handed on.
DailyCourseBuilder::Course DailyCourseBuilder::build(uint32_t seed) const {
    Course out;
    out.plan = DailyPlan::from_seed(seed);
    if (!out.plan.rejected.empty()) {
        out.error = out.plan.rejected;
        return out;
    }
    const std::filesystem::path data = daily_scratch_folder();
    std::filesystem::create_directories(data);
    // The tools work in an empty scene: a snapshot of it for each edit is a few kilobytes, where
    // one of the course scene is three megabytes. The course then joins the course scene.
    const std::filesystem::path workshop = data / "workshop.json";
    {
        std::ofstream f(workshop, std::ios::binary);
        f << "{\n \"format\": \"minigolf-scene\",\n \"version\": 1,\n \"objects\": []\n}\n";
    }
    out.code = CourseCode::make(seed);
    out.error = assemble(workshop, data, out.plan, out.course_text, out.way, out.fault);
    std::error_code ec;
    // The engine and session that used this folder ended with assemble(), so nothing of theirs is
    // still open here.
    std::filesystem::remove_all(data, ec);
    if (out.error.empty()) {
        // The bot's own shot limit goes in as the allowance, so the game does not fail the level
        // before the bot has had all its shots. proven() puts the real allowance in later.
        out.error = graft(out.course_text, CourseProver::kShotLimit, out.code, out.scene_text);
        out.fault = !out.error.empty();
    }
    out.ok = out.error.empty();
    if (!out.ok) {
        out.way.clear();
        out.course_text.clear();
        out.scene_text.clear();
    }
    return out;
}

// Works in two scripts because the second needs the centre, which is known only once the first has
// laid the pieces. Each step runs only while error is empty, so the first error is the one
// returned, and every path reaches the engine's finish.
std::string DailyCourseBuilder::assemble(const std::filesystem::path& scene,
                                         const std::filesystem::path& data, const DailyPlan& plan,
                                         std::string& course_text,
                                         std::vector<std::array<float, 2>>& way,
                                         bool& fault) const {
    eng::Engine engine;
    engine.log().set_echo(false);
    add_game_systems(engine, true);
    engine.world().set_edit_mode(true);
    eng::EditSession session(engine.world(), data / "daily.json", kDailyFrame);
    eng::EngineDef def;
    def.assets_dir = assets_;
    def.data_dir = data;
    // The engine gets the plan's own seed, since the assembler has to draw the same pieces as the
    // plan; the name check below holds it to that.
    def.seed = plan.seed;
    std::string error;
    if (!engine.start_with_scene(def, scene)) error = "the workshop scene did not load";
    if (error.empty())
        error = run_daily_script(engine, session, plan.assemble_script(), "assemble");
    // A failed load or script is a fault. The two checks that follow leave the flag clear, so
    // their errors send course_of_day() on to another seed.
    fault = !error.empty();
    std::vector<DailyPiece> pieces;
    if (error.empty()) {
        pieces = daily_pieces(engine.world());
        bool same = pieces.size() == plan.pieces.size();
        for (size_t i = 0; same && i < pieces.size(); ++i) {
            // Names count from 1: for i = 0 the piece must be called 1_ followed by the plan's
            // first entry.
            std::string want = std::to_string(i + 1);
            want += '_';
            want += plan.pieces[i];
            same = pieces[i].name == want;
        }
        if (!same) error = "the assembler drew another course than its plan";
    }
    float cx = 0, cz = 0;
    if (error.empty()) error = daily_ground_fault(pieces, cx, cz);
    // Filled even after an error, when the centre may still be 0, 0; build() clears it in that
    // case.
    for (const DailyPiece& p : pieces) way.push_back({p.x - cx, p.z - cz});
    if (error.empty()) {
        error = run_daily_script(engine, session, plan.finish_script(cx, cz), "finish");
        fault = !error.empty();
    }
    if (error.empty()) course_text = session.scene_text();
    engine.finish(0);
    return error;
}

// Loads the course scene on first use and keeps it for later grafts. It is stored only after a
// good load, so a failed one is tried again at the next call.
std::string DailyCourseBuilder::graft(const std::string& course_text, int allowance,
                                      const std::string& code, std::string& scene_text) const {
    if (!scene_) {
        DailySceneGraft loaded;
        std::string error = loaded.load(assets_ / "scenes" / "course.json");
        if (!error.empty()) return error;
        scene_ = std::make_shared<DailySceneGraft>(std::move(loaded));
    }
    return scene_->graft(course_text, kDailyLevel, allowance, code, scene_text);
}

// Adds half the bot's shots, rounded up, and at least two: 3 shots allow 3 + 2 = 5, and 7 allow 7
// + 4 = 11.
int DailyCourseBuilder::allowance_for(int prover_shots) {
    return prover_shots + std::max(2, (prover_shots + 1) / 2);
}

DailyCourseBuilder::Course DailyCourseBuilder::proven(uint32_t seed) const {
    Course c = build(seed);
    c.attempts = 1;
    if (!c.ok) return c;
    const CourseProver::Result r = CourseProver(assets_).play(c.scene_text, kDailyLevel);
    c.shots = r.shots;
    if (r.shots <= 0) {
        c.ok = false;
        // An error text from the prover means the scene did not load, which is a fault; without
        // one, only this seed is given up.
        c.fault = !r.error.empty();
        c.error = r.error.empty() ? "the bot could not hole it" : r.error;
        c.scene_text.clear();
        return c;
    }
    c.allowance = allowance_for(r.shots);
    // Grafted afresh from the course text, replacing the scene the bot played, which still carries
    // the bot's limit as its allowance.
    c.error = graft(c.course_text, c.allowance, c.code, c.scene_text);
    c.ok = c.error.empty();
    c.fault = !c.ok;
    return c;
}

// Returns the first course that works or the first fault. Each try takes its seed from the day and
// the attempt number alone.
DailyCourseBuilder::Course DailyCourseBuilder::course_of_day(int64_t day_number) const {
    Course c;
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        c = proven(daily_seed(day_number, attempt));
        c.attempts = attempt + 1;
        // A broken kit or scene breaks every seed alike: say what is broken.
        if (c.ok || c.fault) return c;
    }
    // c still holds the last try, with ok false; its own error gives way to one that speaks for
    // the whole day.
    c.error = "no seed of the day made a course the bot could hole";
    return c;
}
