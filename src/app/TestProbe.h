#pragma once

#include <string>

namespace app {

class App;

// What an automated player outside the process (the browser test) needs to see of the
// running game, as JSON: the scene, each shown interface object's box and whether a tap on
// its middle reaches it, the rune to trace, the last notice and the saved progress. Positions are fractions
// of the window (0..1, y down), the same for any window size or pixel density.
class TestProbe {
public:
    static std::string Describe(const App& game);
};

}  // namespace app
