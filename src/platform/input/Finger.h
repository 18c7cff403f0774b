#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

class TouchInput;

// One finger on the screen, from touch-down to lift, as the touch layer reports it.
// Positions are screen pixels with y growing downwards. The recorded points are the trace
// of the current touch: the position at touch-down, then every position the finger reaches
// after moving at least the recording distance (TouchInput::RecordingDistance) from the last
// recorded point. Handlers receive a finger by reference; it is valid during the call only.
class Finger {
public:
    // The front end's identifier of the touch.
    std::int64_t Id() const { return _id; }
    // How many other fingers were touching when this one went down (0: the first finger).
    int Index() const { return _index; }
    bool IsDown() const { return _down; }
    glm::vec2 ScreenPosition() const { return _position; }
    glm::vec2 StartScreenPosition() const { return _start; }
    const std::vector<glm::vec2>& RecordedPoints() const { return _recorded; }
    // Set by the front end when the touch began on an interface control.
    bool StartedOverInterface() const { return _startedOverInterface; }

private:
    friend class TouchInput;
    std::int64_t _id = 0;
    int _index = 0;
    bool _down = false;
    bool _startedOverInterface = false;
    glm::vec2 _position{0.f};
    glm::vec2 _start{0.f};
    std::vector<glm::vec2> _recorded;
};

}  // namespace engine
