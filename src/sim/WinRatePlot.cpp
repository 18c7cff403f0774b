/*
 * Turns a finished sweep into the text of one SVG chart. The two mapping lambdas in Svg convert
 * duel counts and win rates into pixels, and the grid, axes and curves go through them or the same
 * margins, so the parts line up. Elements are appended to a single string in drawing order:
 * background, title, grid and ticks, axes, then for each skill its curve and its legend row. SVG
 * paints later elements over earlier ones, so the grid has to come before the curves. The sweep
 * must have been run beforehand, since the curves come from its stored lines.
 */
#include "sim/WinRatePlot.h"

#include <algorithm>
#include <cstdio>

namespace sim {
namespace {
constexpr double WIDTH = 760, HEIGHT = 440;
constexpr double LEFT = 64, RIGHT = 170, TOP = 40, BOTTOM = 56;  // margins around the plot area
// With these margins the plot area is 760 - 64 - 170 = 526 wide and 440 - 40 - 56 = 344 high. The
// wide right margin holds the legend.
constexpr double PLOT_W = WIDTH - LEFT - RIGHT, PLOT_H = HEIGHT - TOP - BOTTOM;

// Colours far enough apart to tell eight lines apart; more skills reuse them.
constexpr const char* COLOURS[] = {"#1f77b4", "#ff7f0e", "#2ca02c", "#d62728",
                                   "#9467bd", "#8c564b", "#e377c2", "#17becf"};

// Formats up to four numbers; printf ignores arguments the format does not use. All of them arrive
// as double, so formats must use %f forms, never %d or %s. Output is cut at 255 characters, so
// text of open length is joined on outside.
std::string Fmt(const char* format, double a, double b = 0, double c = 0, double d = 0) {
    char buf[256];
    std::snprintf(buf, sizeof buf, format, a, b, c, d);
    return buf;
}

// A round step for about five ticks over [0, span].
double TickStep(double span) {
    // Climbs by powers of ten until at most ten steps fit, then halves or doubles. A span of 200
    // reaches 100, which gives only 2 steps, so it becomes 50; a span of 100 reaches 10, which
    // gives 10 steps, so it becomes 20.
    double step = 1;
    while (span / step > 10) step *= 10;
    if (span / step < 2.5) step /= 2;
    if (span / step > 6) step *= 2;
    // Duels are whole, so a short span never gets a fractional step: a span of 2 would otherwise
    // end at 0.5.
    return std::max(1.0, step);
}
}  // namespace

std::string WinRatePlot::Svg(const SkillSweep& sweep) {
    // At least 1, because x divides by it.
    const double duels = std::max(1, sweep.Duels());
    auto x = [&](double duel) { return LEFT + PLOT_W * duel / duels; };
    // SVG's y grows downwards, so the rate is flipped: rate 1 lands at 40 (the top), 0.5 at 212
    // and 0 at 384.
    auto y = [&](double rate) { return TOP + PLOT_H * (1.0 - rate); };

    std::string svg =
        Fmt("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" "
            "viewBox=\"0 0 %.0f %.0f\" font-family=\"sans-serif\" font-size=\"12\">\n",
            WIDTH, HEIGHT, WIDTH, HEIGHT);
    svg += Fmt("<rect width=\"%.0f\" height=\"%.0f\" fill=\"white\"/>\n", WIDTH, HEIGHT);
    svg +=
        Fmt("<text x=\"%.1f\" y=\"22\" text-anchor=\"middle\" font-size=\"15\">Win rate against duels played "
            "(each point: the last %.0f duels)</text>\n",
            LEFT + PLOT_W / 2, sweep.RangeSize());

    // Grid and ticks: win rate every 10 %, duels at round steps.
    for (int p = 0; p <= 100; p += 10) {
        const double py = y(p / 100.0);
        svg += Fmt("<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"#e0e0e0\"/>\n", LEFT, py,
                   LEFT + PLOT_W, py);
        svg += Fmt("<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"end\">%.0f %%</text>\n", LEFT - 6, py + 4, p);
    }
    const double step = TickStep(duels);
    // The right edge gets a label only when the step divides the run: 25 duels have step 10 and
    // ticks at 0, 10 and 20.
    for (double d = 0; d <= duels + 1e-9; d += step) {
        const double px = x(d);
        svg += Fmt("<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"#e0e0e0\"/>\n", px, TOP, px,
                   TOP + PLOT_H);
        svg += Fmt("<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\">%.0f</text>\n", px, TOP + PLOT_H + 18, d);
    }
    svg += Fmt("<path d=\"M%.1f %.1fV%.1fH%.1f\" fill=\"none\" stroke=\"black\"/>\n", LEFT, TOP, TOP + PLOT_H,
               LEFT + PLOT_W);
    svg +=
        Fmt("<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\">duels played</text>\n", LEFT + PLOT_W / 2, HEIGHT - 14);
    svg += Fmt("<text transform=\"translate(16 %.1f) rotate(-90)\" text-anchor=\"middle\">win rate</text>\n",
               TOP + PLOT_H / 2);

    const std::size_t size = static_cast<std::size_t>(sweep.RangeSize());
    std::size_t index = 0;
    for (const SkillSweep::Line& line : sweep.Lines()) {
        const char* colour = COLOURS[index % std::size(COLOURS)];
        std::string points;
        for (std::size_t from = 0; from < line.duels.size(); from += size) {
            // The last range may be shorter, so its wins are divided by its real length: with 25
            // duels in ranges of 10, the third point covers 5 duels and sits at x(25).
            const std::size_t to = std::min(from + size, line.duels.size());
            int wins = 0;
            for (std::size_t i = from; i < to; ++i) wins += line.duels[i].won;
            points += Fmt("%.1f,%.1f ", x(static_cast<double>(to)), y(double(wins) / double(to - from)));
        }
        svg += "<polyline fill=\"none\" stroke-width=\"2\" stroke=\"" + std::string(colour) + "\" points=\"" + points +
               "\"/>\n";
        const double ly = TOP + 8 + 20.0 * static_cast<double>(index);
        const double lx = LEFT + PLOT_W + 16;
        svg += Fmt("<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke-width=\"2\" ", lx, ly, lx + 24, ly) +
               "stroke=\"" + colour + "\"/>\n";
        const RunSummary& sum = line.summary;
        // The legend's percentage covers the skill's whole run, not its last range; a run without
        // duels shows 0.
        svg += Fmt("<text x=\"%.1f\" y=\"%.1f\">skill %.2f: %.1f %%</text>\n", lx + 30, ly + 4, line.skill,
                   sum.duels ? 100.0 * sum.wins / sum.duels : 0.0);
        index++;
    }
    svg += "</svg>\n";
    return svg;
}

}  // namespace sim
