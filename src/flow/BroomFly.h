#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/AnimationCurve.h"

// Sends a decorative object flying to an end point again and again, with a trail shown only
// while it flies. The pause and the flight time are drawn once around their nominal values;
// every loop repeats them and starts again from the object's starting position.
class BroomFly : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<engine::SceneObject> _endPos;  // its world position is the flight's end
    engine::AnimationCurve _curve;            // easing of the flight
    engine::Ref<engine::SceneObject> _trail;
    float _delay = 3.f;        // nominal pause, seconds
    float _flyDuration = 6.f;  // nominal flight time, seconds

    // The pause and the flight time drawn at the start (for checks).
    float Pause() const { return _pause; }
    float Flight() const { return _flight; }

    std::string_view TypeName() const override { return "BroomFly"; }

protected:
    void OnFirstFrame() override;

private:
    void Fly();
    // Between 1 s and twice the nominal pause.
    float RandomizeDelay() const;
    // Between 2.5 s and 1.5 times the nominal flight.
    float RandomizeDuration() const;

    float _pause = 0.f;
    float _flight = 0.f;
};
