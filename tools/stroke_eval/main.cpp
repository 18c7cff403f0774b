// stroke-eval: how well the stroke detector recognises strokes drawn by people.
//
// Every stroke is judged against every reference shape (the others being the rivals a pass can
// be refused for). For a group of subjects it prints the share of strokes passed against their
// own shape (and of the fast ones), the share of (stroke, other shape) pairs passed (false
// accepts) with the pair passed most often, the top-1 accuracy when the best success rate picks
// the shape, the same on the strokes thinned to 10-20 points, and the time per judgement. With
// --tune it first searches the tolerance, the allowance and the rival margin on the tuning
// subjects and then reports with the settings found; the reporting subjects never take part in
// the choice. --splits does that for every way of halving the subjects and prints each split,
// the mean and the worst, and what top-1 took instead of the right shape most often.
#include <algorithm>
#include <bit>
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
    "  --tune                        search tolerance, allowance and rival margin on the tuning subjects\n"
    "  --splits                      tune and report over every halving of the subjects (leave-subjects-out)\n"
    "  --tolerance X  --allowance X  --rival-margin X|off  --min-points N  --part-share X\n"
    "  --direction as-drawn|either-way\n"
    "                                settings instead of the detector's defaults\n"
    "  --seed N                      seed of the thinning (default 1)\n"
    "  --per-shape                   also print the own-shape pass rate of every shape\n";

// Wrong use of the command line, kept apart from InputError so that main can point to --help and
// return a different exit code.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Goals on people who took no part in the tuning.
constexpr double OWN_GOAL = 0.98;
constexpr double FAST_GOAL = 0.97;
// A ceiling, unlike the other goals, which are floors.
constexpr double OTHER_GOAL = 0.01;
constexpr double TOP1_GOAL = 0.985;
constexpr double THIN_GOAL = 0.95;

// How far the figures clear the goals, each margin relative to the goal's own room (the
// worst of them); negative when a goal is missed.
double GoalMargin(const Figures& f) {
    // An own pass of 0.99 gives (0.99 - 0.98) / 0.02 = 0.5, half the room between the goal and a
    // perfect score; 0.96 gives -1.
    const double own = (f.ownPass - OWN_GOAL) / (1.0 - OWN_GOAL);
    const double fast = (f.fastOwnPass - FAST_GOAL) / (1.0 - FAST_GOAL);
    // Lower is better here, so the difference is turned round: a share of 0.004 gives 0.6, no
    // false accepts at all gives 1, and 0.03 gives -2.
    const double other = (OTHER_GOAL - f.otherPass) / OTHER_GOAL;
    const double top = (f.top1 - TOP1_GOAL) / (1.0 - TOP1_GOAL);
    const double thin = (f.thinOwnPass - THIN_GOAL) / (1.0 - THIN_GOAL);
    // Taking the smallest means a strong figure can't make up for a weak one: 0.5, 0.4, -0.2, 0.9
    // and 0.6 give -0.2.
    return std::min({own, fast, other, top, thin});
}

// Empty items are dropped, so "s01,,s02," gives two names and an empty text gives an empty list,
// which Run accepts as a group without subjects. Spaces are not trimmed and stay part of the name.
std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> out;
    std::string item;
    std::istringstream in(text);
    while (std::getline(in, item, ','))
        if (!item.empty()) out.push_back(item);
    return out;
}

// strtof leaves end at the first character it didn't use, so "1.5x" is refused. Overflowing
// numbers and the word "inf" come out as infinity and are refused as well, which is why an
// infinite rival margin has its own word, "off".
float ParseNumber(const std::string& option, const std::string& text) {
    char* end = nullptr;
    const float v = std::strtof(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(v))
        throw UsageError("option " + option + ": '" + text + "' is not a number");
    return v;
}

// Takes a share from 0 to 1 and pads the number to six characters so that the columns line up:
// 0.985 becomes " 98.50 %".
std::string Percent(double share) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%6.2f %%", 100.0 * share);
    return buf;
}

// An infinite margin is how the settings express that the rival test is off; it is printed with
// the same word the option takes.
std::string Margin(float margin) {
    if (!std::isfinite(margin)) return "off";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", margin);
    return buf;
}

void PrintSettings(const engine::StrokeSettings& s) {
    std::printf("settings: tolerance %.3f, allowance %.3f, rival margin %s, minimum points %d, part share %.2f, "
                "direction %s\n",
                s.distanceTolerance, s.errorAllowance, Margin(s.rivalMargin).c_str(), s.minimumPointCount, s.partShare,
                s.direction == engine::StrokeDirection::AsDrawn ? "as-drawn" : "either-way");
}

std::string Joined(const std::vector<std::string>& items) {
    std::string list;
    for (auto& s : items) list += (list.empty() ? "" : ",") + s;
    return list;
}

// Serves both the tuning and the report group. With perShape it also needs the thinned shares to
// hold each shape named in the full-length ones, as at() throws for a missing name.
void PrintFigures(const std::string& title, const std::vector<std::string>& subjects, const Figures& f, bool perShape) {
    std::printf("%s subjects %s (%d strokes)\n", title.c_str(), Joined(subjects).c_str(), f.strokes);
    std::printf("  own-shape pass                 %s   goal >= %s\n", Percent(f.ownPass).c_str(),
                Percent(OWN_GOAL).c_str());
    std::printf("  own-shape pass, fast strokes   %s   goal >= %s\n", Percent(f.fastOwnPass).c_str(),
                Percent(FAST_GOAL).c_str());
    std::printf("  other-shape pass               %s   goal <= %s\n", Percent(f.otherPass).c_str(),
                Percent(OTHER_GOAL).c_str());
    std::printf("  top-1                          %s   goal >= %s\n", Percent(f.top1).c_str(),
                Percent(TOP1_GOAL).c_str());
    std::printf("  thinned own-shape pass         %s   goal >= %s\n", Percent(f.thinOwnPass).c_str(),
                Percent(THIN_GOAL).c_str());
    std::printf("  thinned other-shape pass       %s\n", Percent(f.thinOtherPass).c_str());
    std::printf("  thinned top-1                  %s\n", Percent(f.thinTop1).c_str());
    std::printf("  mean success rate when passed  %8.3f\n", f.meanOwnRate);
    // A share of 0 means that no pair passed and the two names have nothing to show.
    if (f.worstShare > 0)
        std::printf("  worst pair: %s passed as %s in %s of its strokes\n", f.worstGesture.c_str(),
                    f.worstShape.c_str(), Percent(f.worstShare).c_str());
    if (f.microsPerJudgement > 0) std::printf("  time per judgement             %8.2f us\n", f.microsPerJudgement);
    if (!perShape) return;
    for (auto& [name, share] : f.ownPassByShape)
        std::printf("    %-18s own pass %s   thinned %s\n", name.c_str(), Percent(share).c_str(),
                    Percent(f.thinOwnPassByShape.at(name)).c_str());
    // The count goes first in the pair so that sorting ranks by it; the text only decides between
    // equal counts.
    std::vector<std::pair<int, std::string>> pairs;
    for (auto& [key, count] : f.falseAccepts) pairs.push_back({count, key.first + " passed as " + key.second});
    // Sorting through reverse iterators puts the largest count at the front, so the loop below
    // prints the twelve most frequent.
    std::sort(pairs.rbegin(), pairs.rend());
    for (std::size_t i = 0; i < pairs.size() && i < 12; ++i)
        std::printf("    false accept: %-44s %d times\n", pairs[i].second.c_str(), pairs[i].first);
    for (auto& [gesture, picks] : f.confusions)
        for (auto& [picked, count] : picks)
            std::printf("    top-1 took %-18s for %-18s %d times\n", picked.c_str(), gesture.c_str(), count);
}

// The deviation tables of every tolerance the tuner tries, made once for all splits.
struct TuningTables {
    // Runs parallel to tables: tables[i] was made at tolerances[i], and Tune relies on the shared
    // index.
    std::vector<float> tolerances;
    std::vector<Evaluation::Deviations> tables;
};

// Judging strokes against shapes is done here, once per tolerance, so that Tune can try its
// allowances and rival margins on the stored deviations. The tables cover the strokes of all
// subjects; a split picks its own rows later through the stroke indices it passes to Estimate.
TuningTables MakeTables(const Evaluation& evaluation, const engine::StrokeSettings& settings) {
    TuningTables t;
    // Eleven steps, from 0.00 to 0.10. The copy keeps the caller's other settings, while the
    // caller's own tolerance is replaced and takes part only if it lies on this grid.
    for (int i = 0; i <= 10; ++i) {
        engine::StrokeSettings s = settings;
        s.distanceTolerance = 0.01f * float(i);
        t.tolerances.push_back(s.distanceTolerance);
        t.tables.push_back(evaluation.DeviationsAt(s));
    }
    return t;
}

// The settings that clear the goals by the most on the tuning strokes alone.
engine::StrokeSettings Tune(const Evaluation& evaluation, const TuningTables& t, const std::vector<int>& tuneSet,
                            const engine::StrokeSettings& settings, double& bestMargin) {
    // Infinity switches the rival test off. Being first in the list, it wins when a finite margin
    // does equally well at the same tolerance and allowance.
    const float margins[] = {INFINITY, 0.f, 0.005f, 0.01f, 0.02f, 0.03f, 0.05f};
    // Far below anything GoalMargin gives for shares between 0 and 1, where the lowest is -99
    // (every other-shape pair passed). The first candidate therefore replaces it, and a result is
    // returned even when no candidate meets the goals.
    bestMargin = -1e9;
    engine::StrokeSettings best = settings;
    for (std::size_t i = 0; i < t.tolerances.size(); ++i)
        for (int a = 2; a <= 20; ++a)
            for (float m : margins) {
                // Starts from the caller's settings, so minimum points, part share and direction
                // stay as given while the three searched values are overwritten. The grid is 11
                // tolerances by 19 allowances (0.02 to 0.20) by 7 margins, 1463 estimates per
                // call.
                engine::StrokeSettings s = settings;
                s.distanceTolerance = t.tolerances[i];
                s.errorAllowance = 0.01f * float(a);
                s.rivalMargin = m;
                // The table must be the one made at s.distanceTolerance, hence the same index i
                // for both.
                const double margin = GoalMargin(evaluation.Estimate(tuneSet, t.tables[i], s));
                // Strictly greater, so a tie keeps the earlier candidate: the smaller tolerance
                // first, then the smaller allowance.
                if (margin > bestMargin) bestMargin = margin, best = s;
            }
    return best;
}

// Every way of taking half the subjects for tuning; the other half reports. With six people
// that is 20 splits, each person held out in ten of them.
std::vector<std::vector<std::string>> Halves(const std::vector<std::string>& subjects) {
    const int n = int(subjects.size());
    // Rounds down: with five subjects two tune and three report.
    const int k = n / 2;
    std::vector<std::vector<std::string>> out;
    // Each bit of the mask stands for one subject, and the masks with exactly k bits set are the
    // halves. For six subjects the first is 7 (binary 000111), the first three names. The shift
    // needs n below the width of unsigned, which the limit in RunSplits ensures, and the loop
    // doubles with each added subject.
    for (unsigned mask = 0; mask < (1u << n); ++mask) {
        if (std::popcount(mask) != k) continue;
        std::vector<std::string> half;
        for (int i = 0; i < n; ++i)
            if (mask & (1u << i)) half.push_back(subjects[i]);
        out.push_back(half);
    }
    return out;
}

// Keeps the order of the full list, so the reporting half is listed in the same order as the
// tuning half.
std::vector<std::string> Others(const std::vector<std::string>& all, const std::vector<std::string>& some) {
    std::vector<std::string> out;
    for (auto& s : all)
        if (std::find(some.begin(), some.end(), s) == some.end()) out.push_back(s);
    return out;
}

// Tunes on one half, measures on the other and prints a row for each split, then sums up over the
// stored rows. The choice rests on Estimate over the tuning strokes, while the printed figures
// come from Measure over strokes the choice has not seen.
void RunSplits(const Evaluation& evaluation, const engine::StrokeSettings& settings) {
    const std::vector<std::string> subjects = evaluation.Subjects();
    // Two subjects is the least that leaves someone on both sides, and it guarantees at least one
    // row for the mean and for rows[0] below. Sixteen subjects already make 12870 splits.
    if (subjects.size() < 2 || subjects.size() > 16) throw UsageError("--splits needs 2 to 16 subjects");
    // Made before the loop because the tables don't depend on the split.
    const TuningTables tables = MakeTables(evaluation, settings);
    struct Row {
        std::string tuned, reported;
        engine::StrokeSettings settings;
        Figures f;
    };
    std::vector<Row> rows;
    std::printf("%-12s %-12s %-22s %8s %8s %8s %8s %8s\n", "tuned on", "reported on", "tolerance/allow/rival",
                "own", "fast", "other", "top-1", "thinned");
    for (const auto& tuned : Halves(subjects)) {
        const auto reported = Others(subjects, tuned);
        double margin = 0;
        const engine::StrokeSettings s = Tune(evaluation, tables, evaluation.OfSubjects(tuned), settings, margin);
        const Figures f = evaluation.Measure(evaluation.OfSubjects(reported), s);
        char chosen[64];
        std::snprintf(chosen, sizeof chosen, "%.2f/%.2f/%s", s.distanceTolerance, s.errorAllowance,
                      Margin(s.rivalMargin).c_str());
        std::printf("%-12s %-12s %-22s %s %s %s %s %s\n", Joined(tuned).c_str(), Joined(reported).c_str(), chosen,
                    Percent(f.ownPass).c_str(), Percent(f.fastOwnPass).c_str(), Percent(f.otherPass).c_str(),
                    Percent(f.top1).c_str(), Percent(f.thinOwnPass).c_str());
        rows.push_back({Joined(tuned), Joined(reported), s, f});
    }
    // A pointer to member selects the figure, so one lambda serves them all. Splits count equally
    // whatever their size: 0.90 on 100 strokes and 1.00 on 300 give 0.95, not 0.975.
    auto mean = [&](double Figures::*field) {
        double sum = 0;
        for (auto& r : rows) sum += r.f.*field;
        return sum / double(rows.size());
    };
    // low says that small values are the bad ones; only the other-shape pass is called with false.
    // The figures are taken one by one, so the printed line can mix values from different splits.
    auto worst = [&](double Figures::*field, bool low) {
        double w = rows[0].f.*field;
        for (auto& r : rows) w = low ? std::min(w, r.f.*field) : std::max(w, r.f.*field);
        return w;
    };
    std::printf("%-47s %s %s %s %s %s\n", "mean over the splits", Percent(mean(&Figures::ownPass)).c_str(),
                Percent(mean(&Figures::fastOwnPass)).c_str(), Percent(mean(&Figures::otherPass)).c_str(),
                Percent(mean(&Figures::top1)).c_str(), Percent(mean(&Figures::thinOwnPass)).c_str());
    std::printf("%-47s %s %s %s %s %s\n", "worst split, each figure",
                Percent(worst(&Figures::ownPass, true)).c_str(), Percent(worst(&Figures::fastOwnPass, true)).c_str(),
                Percent(worst(&Figures::otherPass, false)).c_str(), Percent(worst(&Figures::top1, true)).c_str(),
                Percent(worst(&Figures::thinOwnPass, true)).c_str());
    std::printf("%-47s %s %s %s %s %s\n", "goal", (">=" + Percent(OWN_GOAL)).c_str(),
                (">=" + Percent(FAST_GOAL)).c_str(), ("<=" + Percent(OTHER_GOAL)).c_str(),
                (">=" + Percent(TOP1_GOAL)).c_str(), (">=" + Percent(THIN_GOAL)).c_str());
    // Here one split is judged as a whole, by the goal it misses by most or clears by least, so it
    // need not hold any particular value of the line above. A tie keeps the earlier split.
    const Row* worstRow = &rows[0];
    for (auto& r : rows)
        if (GoalMargin(r.f) < GoalMargin(worstRow->f)) worstRow = &r;
    std::printf("worst split by the goals: tuned on %s, reported on %s\n", worstRow->tuned.c_str(),
                worstRow->reported.c_str());
    // Sums over reports, not over distinct strokes: with six subjects a person reports in ten
    // splits, so one stroke can add up to ten to a pair.
    std::map<std::pair<std::string, std::string>, int> accepts;
    std::map<std::string, int> gestureStrokes;
    for (auto& r : rows) {
        for (auto& [pair, count] : r.f.falseAccepts) accepts[pair] += count;
        for (auto& [name, share] : r.f.ownPassByShape) gestureStrokes[name] += 1;
    }
    std::pair<std::string, std::string> pair;
    int most = 0;
    // The map is ordered by name and the test is strict, so among equal counts the first pair in
    // that order is shown.
    for (auto& [key, count] : accepts)
        if (count > most) most = count, pair = key;
    if (most > 0)
        std::printf("worst pair over the splits: %s passed as %s, %d times in all the reports\n", pair.first.c_str(),
                    pair.second.c_str(), most);
    // What top-1 took instead, most often first.
    std::map<std::pair<std::string, std::string>, int> confusions;
    for (auto& r : rows)
        for (auto& [gesture, picks] : r.f.confusions)
            for (auto& [picked, count] : picks) confusions[{gesture, picked}] += count;
    // Count first again, for ranking by frequency; the key behind it is (gesture, picked), which
    // is why the printing below takes second.second before second.first.
    std::vector<std::pair<int, std::pair<std::string, std::string>>> ranked;
    for (auto& [key, count] : confusions) ranked.push_back({count, key});
    std::sort(ranked.rbegin(), ranked.rend());
    for (std::size_t i = 0; i < ranked.size() && i < 8; ++i)
        std::printf("  top-1 took %-18s for %-18s %d times in all the reports\n", ranked[i].second.second.c_str(),
                    ranked[i].second.first.c_str(), ranked[i].first);
}

// Reads the options, loads both files, builds the evaluation and then either runs the splits or
// handles one tuning and one reporting group. Problems leave as exceptions for main to turn into a
// message and an exit code; returning 0 means the run finished, not that the goals were met.
int Run(int argc, char** argv) {
    std::string strokesFile, referencesFile;
    std::vector<std::string> tuneSubjects, reportSubjects;
    // Holds the detector's defaults until an option overrides a field. With --tune or --splits the
    // tolerance, allowance and rival margin given here are replaced by the search.
    engine::StrokeSettings settings;
    bool tune = false, splits = false, perShape = false, tuneGiven = false, reportGiven = false;
    std::uint64_t seed = 1;

    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Captures i by reference and moves it on, so that the loop doesn't read the value as the
        // next option.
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
            // Remembered separately because an empty list is a valid choice: --tune-subjects ""
            // leaves nobody for tuning, while leaving the option out brings in the default names.
            tuneGiven = true;
        } else if (arg == "--report-subjects") {
            reportSubjects = SplitList(value());
            reportGiven = true;
        } else if (arg == "--tune") {
            tune = true;
        } else if (arg == "--splits") {
            splits = true;
        } else if (arg == "--rival-margin") {
            const std::string v = value();
            // "off" is caught before ParseNumber, which refuses infinity; the infinite value then
            // passes the sign test below.
            settings.rivalMargin = v == "off" ? INFINITY : ParseNumber(arg, v);
            if (settings.rivalMargin < 0.f) throw UsageError("option --rival-margin must be 0 or more, or off");
        } else if (arg == "--per-shape") {
            perShape = true;
        } else if (arg == "--tolerance") {
            settings.distanceTolerance = ParseNumber(arg, value());
        } else if (arg == "--allowance") {
            settings.errorAllowance = ParseNumber(arg, value());
            if (settings.errorAllowance <= 0.f) throw UsageError("option --allowance must be above 0");
        } else if (arg == "--min-points") {
            const float v = ParseNumber(arg, value());
            // Equality with its floor refuses fractions such as 2.5, and the upper bound keeps the
            // value well within what an int can hold.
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
    // With a single shape there would be no rival and no (stroke, other shape) pair to take a
    // share of.
    if (references.size() < 2) throw InputError("references file '" + referencesFile + "' needs at least 2 shapes");
    // Evaluation keeps a reference to strokes, not a copy, so the vector must live, unchanged, as
    // long as the evaluation does.
    const Evaluation evaluation(strokes, references, seed);
    if (splits) {
        // Refused rather than ignored, since the splits would override these options without a
        // word.
        if (tuneGiven || reportGiven || tune) throw UsageError("--splits chooses the subjects and tunes by itself");
        PrintSettings(settings);
        RunSplits(evaluation, settings);
        return 0;
    }

    if (!tuneGiven) tuneSubjects = {"s01", "s02", "s03"};
    // Everyone in the file who isn't a tuning subject reports. The second search keeps a name from
    // being added again with its next stroke, so subjects s01 to s06 give s04, s05 and s06 under
    // the default tuning group.
    if (!reportGiven) {
        for (const HumanStroke& s : strokes)
            if (std::find(tuneSubjects.begin(), tuneSubjects.end(), s.subject) == tuneSubjects.end() &&
                std::find(reportSubjects.begin(), reportSubjects.end(), s.subject) == reportSubjects.end())
                reportSubjects.push_back(s.subject);
    }
    // Keeps the reported figures independent of the tuning. It applies without --tune too, where
    // both groups are merely measured.
    for (const auto& s : reportSubjects)
        if (std::find(tuneSubjects.begin(), tuneSubjects.end(), s) != tuneSubjects.end())
            throw UsageError("subject '" + s + "' is both a tuning and a reporting subject");
    // An empty group maps to an empty set without asking OfSubjects, and such a group is left out
    // of the printing below.
    const std::vector<int> tuneSet = tuneSubjects.empty() ? std::vector<int>{} : evaluation.OfSubjects(tuneSubjects);
    const std::vector<int> reportSet =
        reportSubjects.empty() ? std::vector<int>{} : evaluation.OfSubjects(reportSubjects);

    if (tune) {
        if (tuneSet.empty()) throw UsageError("--tune needs tuning subjects");
        double bestMargin = 0;
        // Only tuneSet reaches the search; the tables hold the reporting strokes as well, but
        // Estimate is given just the tuning indices.
        settings = Tune(evaluation, MakeTables(evaluation, settings), tuneSet, settings, bestMargin);
        // A best margin of 0.25 prints as 25 %. A negative number means that even the best
        // settings miss a goal on the tuning strokes.
        std::printf("tuned on %zu strokes: the settings clear the goals by %.0f %% of their room at least\n",
                    tuneSet.size(), 100.0 * bestMargin);
    }

    PrintSettings(settings);
    // Both groups are measured with the same final settings, by the matcher itself rather than
    // from the tables, so these figures also check what the tuner estimated.
    if (!tuneSet.empty()) PrintFigures("tuning", tuneSubjects, evaluation.Measure(tuneSet, settings), perShape);
    if (!reportSet.empty()) PrintFigures("report", reportSubjects, evaluation.Measure(reportSet, settings), perShape);
    return 0;
}

}  // namespace

// Exit codes: 0 for a finished run or --help, 2 for wrong options, 1 for bad input or another
// failure. UsageError and InputError both derive from std::exception, so their handlers must come
// before the general one or it would catch them first.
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
