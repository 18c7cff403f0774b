/*
 * Reads a skill range from text, plays one run per skill in it and lays the results out as tables.
 * The runs share the duel count and seed and each begins with a new in-memory profile, so skill is
 * the setting that differs. Run collects one line per skill in _lines, and Table formats those
 * lines, so it has rows only after Run.
 */
#include "sim/SkillSweep.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/runtime/Platform.h"
#include "platform/store/MemoryProfile.h"
#include "platform/store/Profile.h"

namespace sim {
namespace {
// out may be overwritten even when the result is false, so callers must check the result before
// using it.
bool ReadNumber(const std::string& s, float& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtof(s.c_str(), &end);
    return errno == 0 && *end == '\0' && std::isfinite(out);
}

// What a range of duels came to.
struct Totals {
    int duels = 0, wins = 0, lastArena = 0;
    long long coins = 0;
    double length = 0;
};

// Covers from up to but not including to, and stops early at the end of the list. lastArena is the
// highest arena number, not the latest: arenas 1, 3, 2 give 3.
Totals Sum(const std::vector<DuelRecord>& duels, std::size_t from, std::size_t to) {
    Totals t;
    for (std::size_t i = from; i < to && i < duels.size(); ++i) {
        const DuelRecord& d = duels[i];
        t.duels++;
        t.wins += d.won;
        t.coins += d.coinsAfter - d.coinsBefore;
        t.length += d.lengthSeconds;
        t.lastArena = std::max(t.lastArena, d.arena);
    }
    return t;
}

// The column widths match the header in Table, so the two must change together.
std::string Row(float skill, const std::string& duels, const Totals& t) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%5.2f  %-9s  %7.1f %%  %8lld  %9.1f  %13d  %9.1f s\n", skill, duels.c_str(),
                  t.duels ? 100.0 * t.wins / t.duels : 0.0, t.coins, t.duels ? double(t.coins) / t.duels : 0.0,
                  t.lastArena, t.duels ? t.length / t.duels : 0.0);
    return buf;
}
}  // namespace

// 0.3:1.0:0.1 gives 8 skills. A step that does not fit stops short of the end: 0:1:0.3 gives 0,
// 0.3, 0.6 and 0.9.
std::vector<float> SkillRange::Skills() const {
    // A small allowance so that 0.3:1.0:0.1 reaches 1.0 despite rounding.
    const int count = static_cast<int>(std::floor((to - from) / step + 1e-3f)) + 1;
    std::vector<float> out;
    // Multiplying by the index avoids adding up rounding errors, and min keeps the last skill from
    // passing the upper end.
    for (int i = 0; i < count; ++i) out.push_back(std::min(to, from + step * static_cast<float>(i)));
    return out;
}

bool SkillRange::Parse(const std::string& text, SkillRange& out, std::string& error) {
    const std::string bad =
        "--sweep needs skill=FROM:TO:STEP with 0 <= FROM <= TO <= 1 and STEP > 0, not \"" + text + "\"";
    const std::string prefix = "skill=";
    if (text.rfind(prefix, 0) != 0) {
        error = bad;
        return false;
    }
    const std::string rest = text.substr(prefix.size());
    const auto a = rest.find(':');
    // With no first colon b is npos as well, and the test below then fails before a substr uses
    // either position. A third colon stays in the step's text, which ReadNumber refuses.
    const auto b = a == std::string::npos ? a : rest.find(':', a + 1);
    SkillRange r;
    if (b == std::string::npos || !ReadNumber(rest.substr(0, a), r.from) ||
        !ReadNumber(rest.substr(a + 1, b - a - 1), r.to) || !ReadNumber(rest.substr(b + 1), r.step) || r.from < 0.f ||
        r.to > 1.f || r.from > r.to || r.step <= 0.f) {
        error = bad;
        return false;
    }
    out = r;
    return true;
}

SkillSweep::SkillSweep(SkillRange range, int duels, std::uint64_t seed) : _range(range), _duels(duels), _seed(seed) {}

// A tenth of the duels, rounded up: 25 duels give ranges of 3, the ninth holding just one. The
// minimum of 1 keeps the loop in Table advancing.
int SkillSweep::RangeSize() const { return std::max(1, (_duels + 9) / 10); }

void SkillSweep::Run(const std::function<void(const Line&)>& onSkill) {
    _lines.clear();
    for (float skill : _range.Skills()) {
        engine::Platform::Reset();  // each skill's run starts from a clean engine and profile
        engine::Profile::Use(std::make_unique<engine::MemoryProfile>());
        Line line;
        line.skill = skill;
        SimRunner runner({_duels, skill, _seed});
        line.summary = runner.Run([&](const DuelRecord& d) { line.duels.push_back(d); });
        _lines.push_back(std::move(line));
        // Passes the stored line because the local one has been moved from.
        if (onSkill) onSkill(_lines.back());
    }
    engine::Profile::Use(nullptr);
}

std::string SkillSweep::Table() const {
    const std::string header = "skill  duels      win rate     coins  coins/duel  arena reached  mean length\n";
    std::string out = "By skill, " + std::to_string(_duels) + " duels from a new profile:\n" + header;
    for (const Line& l : _lines) out += Row(l.skill, "all", Sum(l.duels, 0, l.duels.size()));
    out += "\nBy skill and duel range:\n" + header;
    const auto size = static_cast<std::size_t>(RangeSize());
    for (const Line& l : _lines) {
        for (std::size_t from = 0; from < l.duels.size(); from += size) {
            const std::size_t to = std::min(from + size, l.duels.size());
            // Labels count from 1 and include both ends: with a size of 3, the second range starts
            // at index 3 and reads "4-6".
            out += Row(l.skill, std::to_string(from + 1) + "-" + std::to_string(to), Sum(l.duels, from, to));
        }
    }
    return out;
}

}  // namespace sim
