// stroke-eval: how well the stroke detector recognises strokes drawn by people.
//
// Every stroke is judged against every reference shape. For a group of subjects it prints the
// share of strokes passed against their own shape, the share of (stroke, other shape) pairs
// passed (false accepts), the top-1 accuracy when the best success rate picks the shape, the
// same three on the strokes thinned to 10-20 points, and the time per judgement. With --tune
// it first searches the distance tolerance and the error allowance on the tuning subjects and
// then reports with the settings found; the reporting subjects never take part in the choice.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "Evaluation.h"
#include "StrokeSet.h"

namespace {

constexpr const char* USAGE =
    "usage: stroke-eval --strokes FILE --references FILE [options]\n"
    "  --tune-subjects s01,s02,...   subjects the settings are tuned on (default s01,s02,s03)\n"
    "  --report-subjects s04,...     subjects the figures are reported on (default the others)\n"
    "  --tune                        search tolerance and allowance on the tuning subjects\n"
    "  --tolerance X  --allowance X  --min-points N  --part-share X  --direction as-drawn|either-way\n"
    "                                settings instead of the detector's defaults\n"
    "  --seed N                      seed of the thinning (default 1)\n"
    "  --per-shape                   also print the own-shape pass rate of every shape\n";

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Goals: own-shape pass >= 95 %, other-shape pass <= 3 %, top-1 >= 97.5 %.
constexpr double OWN_GOAL = 0.95;
constexpr double OTHER_GOAL = 0.03;
constexpr double TOP1_GOAL = 0.975;

// How far the figures clear the goals, each margin relative to the goal's own room (the
// worst of them); negative when a goal is missed. The pass goals hold for thinned strokes too.
double GoalMargin(const Figures& f) {
    const double own = (std::min(f.ownPass, f.thinOwnPass) - OWN_GOAL) / (1.0 - OWN_GOAL);
    const double other = (OTHER_GOAL - std::max(f.otherPass, f.thinOtherPass)) / OTHER_GOAL;
    const double top = (f.top1 - TOP1_GOAL) / (1.0 - TOP1_GOAL);
    return std::min({own, other, top});
}

std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> out;
    std::string item;
    std::istringstream in(text);
    while (std::getline(in, item, ','))
        if (!item.empty()) out.push_back(item);
    return out;
}

float ParseNumber(const std::string& option, const std::string& text) {
    char* end = nullptr;
    const float v = std::strtof(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(v))
        throw UsageError("option " + option + ": '" + text + "' is not a number");
    return v;
}

std::string Percent(double share) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%6.2f %%", 100.0 * share);
    return buf;
}

void PrintSettings(const engine::StrokeSettings& s) {
    std::printf("settings: tolerance %.3f, allowance %.3f, minimum points %d, part share %.2f, direction %s\n",
                s.distanceTolerance, s.errorAllowance, s.minimumPointCount, s.partShare,
                s.direction == engine::StrokeDirection::AsDrawn ? "as-drawn" : "either-way");
}

void PrintFigures(const std::string& title, const std::vector<std::string>& subjects, const Figures& f, bool perShape) {
    std::string list;
    for (auto& s : subjects) list += (list.empty() ? "" : ",") + s;
    std::printf("%s subjects %s (%d strokes)\n", title.c_str(), list.c_str(), f.strokes);
    std::printf("  own-shape pass                 %s\n", Percent(f.ownPass).c_str());
    std::printf("  other-shape pass               %s\n", Percent(f.otherPass).c_str());
    std::printf("  top-1                          %s\n", Percent(f.top1).c_str());
    std::printf("  mean success rate when passed  %8.3f\n", f.meanOwnRate);
    std::printf("  thinned own-shape pass         %s\n", Percent(f.thinOwnPass).c_str());
    std::printf("  thinned other-shape pass       %s\n", Percent(f.thinOtherPass).c_str());
    std::printf("  thinned top-1                  %s\n", Percent(f.thinTop1).c_str());
    std::printf("  time per judgement             %8.2f us\n", f.microsPerJudgement);
    if (perShape)
        for (auto& [name, share] : f.ownPassByShape)
            std::printf("    %-18s own pass %s   thinned %s\n", name.c_str(), Percent(share).c_str(),
                        Percent(f.thinOwnPassByShape.at(name)).c_str());
    if (perShape) {
        std::vector<std::pair<int, std::string>> pairs;
        for (auto& [key, count] : f.falseAccepts) pairs.push_back({count, key.first + " passed as " + key.second});
        std::sort(pairs.rbegin(), pairs.rend());
        for (std::size_t i = 0; i < pairs.size() && i < 12; ++i)
            std::printf("    false accept: %-44s %d times\n", pairs[i].second.c_str(), pairs[i].first);
    }
    if (perShape)
        for (auto& [gesture, picks] : f.confusions)
            for (auto& [picked, count] : picks)
                std::printf("    top-1 took %-18s for %-18s %d times\n", picked.c_str(), gesture.c_str(), count);
}

int Run(int argc, char** argv) {
    std::string strokesFile, referencesFile;
    std::vector<std::string> tuneSubjects, reportSubjects;
    engine::StrokeSettings settings;
    bool tune = false, perShape = false, tuneGiven = false, reportGiven = false;
    std::uint64_t seed = 1;

    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw UsageError("option " + arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            std::cout << USAGE;
            return 0;
        } else if (arg == "--strokes") {
            strokesFile = value();
        } else if (arg == "--references") {
            referencesFile = value();
        } else if (arg == "--tune-subjects") {
            tuneSubjects = SplitList(value());
            tuneGiven = true;
        } else if (arg == "--report-subjects") {
            reportSubjects = SplitList(value());
            reportGiven = true;
        } else if (arg == "--tune") {
            tune = true;
        } else if (arg == "--per-shape") {
            perShape = true;
        } else if (arg == "--tolerance") {
            settings.distanceTolerance = ParseNumber(arg, value());
        } else if (arg == "--allowance") {
            settings.errorAllowance = ParseNumber(arg, value());
            if (settings.errorAllowance <= 0.f) throw UsageError("option --allowance must be above 0");
        } else if (arg == "--min-points") {
            const float v = ParseNumber(arg, value());
            if (v != std::floor(v) || v < 0.f || v > 1e6f) throw UsageError("option --min-points needs a whole number");
            settings.minimumPointCount = int(v);
        } else if (arg == "--part-share") {
            settings.partShare = ParseNumber(arg, value());
        } else if (arg == "--direction") {
            const std::string d = value();
            if (d == "as-drawn")
                settings.direction = engine::StrokeDirection::AsDrawn;
            else if (d == "either-way")
                settings.direction = engine::StrokeDirection::EitherWay;
            else
                throw UsageError("option --direction: '" + d + "' is neither as-drawn nor either-way");
        } else if (arg == "--seed") {
            const float v = ParseNumber(arg, value());
            if (v != std::floor(v) || v < 0.f) throw UsageError("option --seed needs a whole number");
            seed = std::uint64_t(v);
        } else {
            throw UsageError("unknown option '" + arg + "'");
        }
    }
    if (strokesFile.empty()) throw UsageError("--strokes FILE is required");
    if (referencesFile.empty()) throw UsageError("--references FILE is required");

    const std::vector<HumanStroke> strokes = StrokeSet::ReadStrokes(strokesFile);
    const auto references = StrokeSet::ReadReferences(referencesFile);
    if (references.size() < 2) throw InputError("references file '" + referencesFile + "' needs at least 2 shapes");
    const Evaluation evaluation(strokes, references, seed);

    if (!tuneGiven) tuneSubjects = {"s01", "s02", "s03"};
    if (!reportGiven) {
        for (const HumanStroke& s : strokes)
            if (std::find(tuneSubjects.begin(), tuneSubjects.end(), s.subject) == tuneSubjects.end() &&
                std::find(reportSubjects.begin(), reportSubjects.end(), s.subject) == reportSubjects.end())
                reportSubjects.push_back(s.subject);
    }
    for (const auto& s : reportSubjects)
        if (std::find(tuneSubjects.begin(), tuneSubjects.end(), s) != tuneSubjects.end())
            throw UsageError("subject '" + s + "' is both a tuning and a reporting subject");
    const std::vector<int> tuneSet = tuneSubjects.empty() ? std::vector<int>{} : evaluation.OfSubjects(tuneSubjects);
    const std::vector<int> reportSet =
        reportSubjects.empty() ? std::vector<int>{} : evaluation.OfSubjects(reportSubjects);

    if (tune) {
        if (tuneSet.empty()) throw UsageError("--tune needs tuning subjects");
        double bestMargin = -1e9;
        engine::StrokeSettings best = settings;
        for (int t = 0; t <= 10; ++t) {
            for (int a = 2; a <= 20; ++a) {
                engine::StrokeSettings s = settings;
                s.distanceTolerance = 0.01f * float(t);
                s.errorAllowance = 0.01f * float(a);
                const Figures f = evaluation.Measure(tuneSet, s);
                const double margin = GoalMargin(f);
                if (margin > bestMargin) bestMargin = margin, best = s;
            }
        }
        settings = best;
        std::printf("tuned on %zu strokes: the settings clear the goals by %.0f %% of their room at least\n",
                    tuneSet.size(), 100.0 * bestMargin);
    }

    PrintSettings(settings);
    if (!tuneSet.empty()) PrintFigures("tuning", tuneSubjects, evaluation.Measure(tuneSet, settings), perShape);
    if (!reportSet.empty()) PrintFigures("report", reportSubjects, evaluation.Measure(reportSet, settings), perShape);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const UsageError& e) {
        std::fprintf(stderr, "stroke-eval: %s (see --help)\n", e.what());
        return 2;
    } catch (const InputError& e) {
        std::fprintf(stderr, "stroke-eval: %s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "stroke-eval: %s\n", e.what());
        return 1;
    }
}
