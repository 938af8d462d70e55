#pragma once
#include <filesystem>
#include <string>

// Plays a built course headless as a careful player would, before the course is offered: it aims
// at the farthest point of the walkthrough way it can see past the walls, picks the power that
// should stop the ball there (a little past it for the hole; harder after shots that got no
// farther, as an obstacle in the way asks), shoots and waits for the ball to rest. A course it
// cannot hole within the shots it may take, or the frames it is given, is not offered.
class CourseProver {
public:
    static constexpr int kShotLimit = 30;
    static constexpr int kFrameBudget = 60 * 60 * 4;  // four minutes of play at 60 frames

    struct Result {
        int shots = -1;  // taken to hole out; -1 when it did not
        std::string error;
    };

    explicit CourseProver(std::filesystem::path assets_dir);
    // `scene_text`: the course scene with the course as `level`'s, whose allowance must not
    // stop the prover before kShotLimit shots.
    Result play(const std::string& scene_text, int level) const;

private:
    std::filesystem::path assets_;
};
