// glyphcast-sim: plays whole profiles headless, for tests and for balancing.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>

#include "content/GameContent.h"
#include "platform/assets/Assets.h"
#include "platform/assets/ContentError.h"
#include "platform/store/MemoryProfile.h"
#include "platform/store/Profile.h"
#include "platform/store/ProfileRecovery.h"
#include "sim/SimOptions.h"
#include "sim/SimRunner.h"
#include "sim/SkillSweep.h"
#include "sim/WinRatePlot.h"

namespace {
// Joins the items with sep, so "a" and "b" with ";" give "a;b". An empty list gives "-", which
// keeps the field visible in the printed line and the CSV row.
std::string With(const std::vector<std::string>& items, const char* sep) {
    std::string out;
    for (auto& i : items) out += (out.empty() ? "" : sep) + i;
    return out.empty() ? "-" : out;
}

// A run whose progress is not being saved stops: its figures would describe a profile that is
// not on disk.
void ThrowOnSaveProblem() {
    // Throwing lets the handlers in main report the reason and end with exit code 1.
    if (auto problem = engine::Profile::LastSaveProblem())
        throw std::runtime_error("progress could not be saved, " + problem->Reason() + " (" + problem->detail + ")");
}

void ProgressBar(int done, int total) {
    const int width = 40;
    // Integer division rounds the bar down: 25 of 100 duels fill 25 * 40 / 100 = 10 marks and
    // leave 30 blanks. A total of 0 counts as full, which avoids dividing by zero. The string of
    // marks must stay at least as long as width.
    const int filled = total ? done * width / total : width;
    std::fprintf(stderr, "\r[%.*s%*s] %d/%d", filled, "########################################", width - filled, "",
                 done, total);
    // The leading \r redraws the same terminal line each time, so only the last call moves on to a
    // new one.
    if (done == total) std::fprintf(stderr, "\n");
    std::fflush(stderr);
}
// One fresh profile per skill, then the table (and the plot) of all of them.
int RunSweep(const sim::SimOptions& options) {
    // Returns the exit code for main: 0 when done, 1 when the sweep stops on an exception, 2 when
    // the plot cannot be written. Needs options.sweep to be set, which main checks.
    std::ofstream plot;
    if (!options.plotPath.empty()) {
        plot.open(options.plotPath);  // opened first so a bad path costs no run
        if (!plot) {
            std::fprintf(stderr, "glyphcast-sim: cannot write %s\n", options.plotPath.c_str());
            return 2;
        }
    }
    sim::SkillSweep sweep(*options.sweep, options.duels, options.seed);
    try {
        // Progress goes to stderr, so a redirected stdout holds nothing but the table.
        sweep.Run([](const sim::SkillSweep::Line& line) {
            std::fprintf(stderr, "skill %.2f: %d wins in %d duels\n", line.skill, line.summary.wins,
                         line.summary.duels);
        });
    } catch (const std::exception& e) {
        std::fprintf(stderr, "glyphcast-sim: the sweep stopped: %s\n", e.what());
        return 1;
    }
    // Printed before the plot is written, so a plot that fails to write does not cost the figures.
    std::fputs(sweep.Table().c_str(), stdout);
    if (!options.plotPath.empty()) {
        plot << sim::WinRatePlot::Svg(sweep);
        // The stream buffers its output, so a full disk may only show once it is flushed.
        if (!plot.flush()) {
            std::fprintf(stderr, "glyphcast-sim: cannot write %s\n", options.plotPath.c_str());
            return 2;
        }
    }
    return 0;
}
}  // namespace

// Exit codes: 0 for success or help, 1 for damaged content, a profile that cannot be saved or a
// stopped run, 2 for bad options or an output file that cannot be written, 3 for a profile in use.
int main(int argc, char** argv) {
    std::string error;
    auto options = sim::SimOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "glyphcast-sim: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(sim::SimOptions::Usage(), stdout);
        return 0;
    }
    try {
        // Comes before the sweep branch, so damaged content stops a sweep as well as a single run.
        if (!options->assetsPath.empty()) engine::Assets::SetRoot(options->assetsPath);
        content::RegisterGameScenes();
        content::ValidateContent();
    } catch (const engine::ContentError& e) {
        std::fprintf(stderr, "glyphcast-sim: the game's content is damaged: %s\n", e.what());
        return 1;
    }
    // Branches off before any profile is opened: a sweep leaves the profile and CSV paths unused.
    if (options->sweep) return RunSweep(*options);
    if (options->profilePath.empty()) {
        engine::Profile::Use(std::make_unique<engine::MemoryProfile>());
    } else {
        auto recovered = engine::OpenProfileOrRecover(options->profilePath);
        if (recovered.inUse) {
            std::fprintf(stderr, "glyphcast-sim: %s is in use by another running game; not starting\n",
                         options->profilePath.c_str());
            return 3;
        }
        // Printed before the persistence check, so the notice is seen even when the run is then
        // refused.
        if (recovered.notice) std::fprintf(stderr, "glyphcast-sim: %s\n", recovered.notice->c_str());
        if (!recovered.persistent) return 1;  // a run that could not be saved is not played
        engine::Profile::Use(std::move(recovered.backend));
    }

    std::ofstream csv;
    if (!options->csvPath.empty()) {
        // Opening empties an existing file. The columns named below must keep the order of the row
        // written for each duel.
        csv.open(options->csvPath);
        if (!csv) {
            std::fprintf(stderr, "glyphcast-sim: cannot write %s\n", options->csvPath.c_str());
            return 2;
        }
        csv << "duel,result,coins_before,coins_after,purchases,hp,damage,reward,arena,opponent_upgrades,length_s\n";
    }
    const bool showProgress = isatty(STDERR_FILENO) && options->duels >= 50;
    // The bar needs a terminal on stderr and at least 50 duels. Duel lines are dropped only when
    // the bar shows and stdout is a terminal too; with stdout sent to a file, both appear.
    const bool printLines = !showProgress || !isatty(STDOUT_FILENO);

    sim::SimRunner runner({options->duels, options->skill, options->seed});
    try {
        sim::RunSummary summary = runner.Run([&](const sim::DuelRecord& d) {
            if (printLines)
                std::printf(
                    "duel %d: %s  coins %d -> %d  bought %s  hp %d dmg %d reward %.2f  arena %d  "
                    "opponent upgrades %d  length %.1f s\n",
                    d.number, d.won ? "win " : "loss", d.coinsBefore, d.coinsAfter, With(d.purchases, ",").c_str(),
                    d.hp, d.damage, d.reward, d.arena, d.opponentUpgrades, d.lengthSeconds);
            // Purchases are joined with ";" because "," separates the columns.
            if (csv)
                csv << d.number << ',' << (d.won ? "win" : "loss") << ',' << d.coinsBefore << ',' << d.coinsAfter << ','
                    << With(d.purchases, ";") << ',' << d.hp << ',' << d.damage << ',' << d.reward << ',' << d.arena
                    << ',' << d.opponentUpgrades << ',' << d.lengthSeconds << '\n';
            if (showProgress) ProgressBar(d.number, options->duels);
            ThrowOnSaveProblem();
        });
        std::printf("summary: %s\n", summary.Describe().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "glyphcast-sim: the run stopped: %s\n", e.what());
        return 1;
    }
    // Writes made by the flush itself can fail after the last duel's check, so the check is
    // repeated here.
    engine::Profile::Flush();
    try {
        ThrowOnSaveProblem();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "glyphcast-sim: %s\n", e.what());
        return 1;
    }
    return 0;
}
