#pragma once

#include <string>

#include "sim/SkillSweep.h"

namespace sim {

// Win rate against duels played, one line per skill: each point is the win rate of one range of
// duels, drawn at the range's last duel. A plain SVG with axes, grid and a legend.
class WinRatePlot {
public:
    static std::string Svg(const SkillSweep& sweep);
};

}  // namespace sim
