#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/tween/NodePool.h"
#include "platform/tween/TweenNode.h"

namespace engine {
class SceneObject;
}

namespace engine::detail {

// Which part of an object's local transform a shake moves.
enum class ShakeChannel { LocalPosition, LocalRotation, LocalScale };

// A shake: the value jumps between random points around where it was and comes back.
//   strength    the largest offset per axis (units; degrees for rotation);
//   vibrato     points visited per second: max(2, round(vibrato x duration)) points, each
//               reached in an equal share of the duration, the last being the start value;
//   randomness  0..180 degrees: each point lies opposite the previous one, turned by a
//               random angle up to this; 0 shakes back and forth along one line;
//   fadeOut     the offsets shrink evenly to nothing towards the end;
//   snapping    written values are rounded to whole units.
// A strength with z = 0 shakes in the x-y plane only. The points are drawn from
// engine::Random when the shake starts playing. The shake ends exactly at the start value.
class ShakeTween final : public TweenNode {
public:
    ShakeTween(SceneObject& object, ShakeChannel channel, float duration, const glm::vec3& strength, float vibrato,
               float randomness, bool snapping, bool fadeOut);

protected:
    friend class TweenNode;  // its frames call Apply directly
    void OnStartup() override;
    void Apply(float p) override;

private:
    void Write(const glm::vec3& offset);

    SceneObject* _object;
    ShakeChannel _channel;
    glm::vec3 _strength;
    float _vibrato;
    float _randomness;
    bool _snapping;
    bool _fadeOut;
    glm::vec3 _startV{0.f};
    glm::quat _startQ{1.f, 0.f, 0.f, 0.f};
    // Offsets from the start value; the last is zero. Made anew for every shake, which lives a
    // second or so: from the pool.
    std::vector<glm::vec3, PoolAllocator<glm::vec3>> _points;
};

}  // namespace engine::detail
