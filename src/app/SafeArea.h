#pragma once

namespace app {

// How far the screen's notches, rounded corners and system bars reach in from each edge, in
// window pixels (a browser's safe-area insets, or a simulated one on the desktop).
struct SafeArea { float top, right, bottom, left; };

}  // namespace app
