#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim/SimRunner.h"

namespace sim {

// The skills a sweep plays, from `from` to `to` (inclusive) in steps of `step`.
struct SkillRange {
    float from = 0.f, to = 1.f, step = 0.1f;
    std::vector<float> Skills() const;
    // Reads "skill=FROM:TO:STEP"; on a bad value returns false and sets error to one clear line.
    static bool Parse(const std::string& text, SkillRange& out, std::string& error);
};

// One profile played per skill, each from a fresh profile with the same seed, so the only
// difference between the lines is how well the bot draws.
class SkillSweep {
public:
    struct Line {
        float skill = 0.f;
        std::vector<DuelRecord> duels;
        RunSummary summary;
    };

    SkillSweep(SkillRange range, int duels, std::uint64_t seed);
    // Plays every skill; onSkill is told when one skill's profile is done.
    void Run(const std::function<void(const Line&)>& onSkill = {});

    const std::vector<Line>& Lines() const { return _lines; }
    int Duels() const { return _duels; }
    // Duels per range in the table and the plot: ten ranges, or one per duel on short runs.
    int RangeSize() const;

    // The table: one row per skill over the whole run, then one row per skill and duel range.
    std::string Table() const;

private:
    SkillRange _range;
    int _duels;
    std::uint64_t _seed;
    std::vector<Line> _lines;
};

}  // namespace sim
