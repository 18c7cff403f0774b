#pragma once

namespace engine {

// The interface's logical screen: every canvas lays out in these units (portrait 1080 x 1920,
// origin at the centre, y up). The front end scales it to the window.
class Screen {
public:
    static constexpr float REFERENCE_WIDTH = 1080.f;
    static constexpr float REFERENCE_HEIGHT = 1920.f;
    static float Width() { return REFERENCE_WIDTH; }
    static float Height() { return REFERENCE_HEIGHT; }
    // Physical pixels per logical unit and dots per inch, set by the front end.
    static float Density();
    static void SetDensity(float pixelsPerUnit);
};

}  // namespace engine
