#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <span>

#include "platform/core/Event.h"
#include "platform/input/Finger.h"

namespace engine {

// The process-wide touch layer. The front end (or a test) queues presses, moves and releases
// as they arrive; Process, run in the input phase of every frame, applies them in order and
// raises the finger events:
//   OnFingerDown    at a touch-down, while the queue is applied, so with its first point only;
//   OnFingerUpdate  once per frame for every touching finger, after that frame's moves
//                   (also in the frame of its touch-down and in the frame of its lift);
//   OnFingerUp      at the lift, after the frame's updates, with the whole recorded trace.
// Within a frame all downs come first (in queue order), then the updates (in touch-down
// order), then the ups (in release order). Items queued for a finger after its release in
// the same frame wait for the next frame, so a quick re-touch is a new finger. Anything
// queued by a handler is applied in the next frame. Non-finite positions are ignored.
class TouchInput {
public:
    // Recording distance at the reference density (160 dots per inch): 0.03 inch = 4.8 px.
    static constexpr float RECORDING_DISTANCE_INCHES = 0.03f;
    static constexpr float REFERENCE_DPI = 160.f;

    static inline Event<const Finger&> OnFingerDown;
    static inline Event<const Finger&> OnFingerUpdate;
    static inline Event<const Finger&> OnFingerUp;

    // A press of an id that is already down counts as a move; moves and releases of an id
    // that is not down are ignored.
    static void Press(std::int64_t id, glm::vec2 screenPosition, bool startedOverInterface = false);
    static void Move(std::int64_t id, glm::vec2 screenPosition);
    // The same as a Move to each position in turn (a stretch of a stroke arriving at once).
    static void MoveAlong(std::int64_t id, std::span<const glm::vec2> screenPositions);
    static void Release(std::int64_t id, glm::vec2 screenPosition);
    static void Process();

    // Screen density as a multiple of 160 dpi (a 480 dpi phone is 3); scales the recording
    // distance of points recorded from now on. Values that are not finite and positive are ignored.
    static void SetScreenDensity(float density);
    static float ScreenDensity();
    // In screen pixels.
    static float RecordingDistance();

    // A finger that is touching now, or null.
    static const Finger* FindFinger(std::int64_t id);
    static std::size_t FingerCount();

    // Back to a fresh process: no fingers, nothing queued, density 1, no handlers.
    static void Reset();

private:
    static void ApplyFrame();  // the queue and the finger events of a frame that has any
};

}  // namespace engine
