#pragma once

#include <cstdint>

namespace engine {

// How a looping tween or sequence starts its next round: Restart jumps back to the start
// values and plays forward again; Yoyo plays the round backwards, then forwards, and so on.
enum class LoopType : std::uint8_t { Restart, Yoyo };

// How a rotation tween gets from the current orientation to the given angles.
//   Shortest: the shortest way to the target orientation (quaternion); (0, 0, 360) is no turn.
//   Literal:  the Euler angles themselves are interpolated, from the current angles (each
//             read in -180..180) to the given ones: 170 -> 75 turns back by 95 degrees, and
//             0 -> 360 about z is one full turn.
//   Additive: the given angles are added to the current ones over the tween, so (0, 0, 720)
//             is two full turns that end where they began.
enum class RotateMode { Shortest, Literal, Additive };

}  // namespace engine
