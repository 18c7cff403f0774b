/*
 * Draws a pause and a flight time once, then builds one endless sequence from them: wait, show the
 * trail, fly, hide the trail.
 */
#include "flow/BroomFly.h"

#include "platform/core/Random.h"
#include "platform/tween/ObjectTweens.h"
#include "platform/tween/Sequence.h"

void BroomFly::OnFirstFrame() { Fly(); }

float BroomFly::RandomizeDelay() const { return _delay - engine::Random::Range(-_delay, _delay - 1.f); }

// With _flyDuration 6 the draw spans -3 to 3.5, so the flight takes 2.5 to 9 s.
float BroomFly::RandomizeDuration() const {
    return _flyDuration - engine::Random::Range(-0.5f * _flyDuration, _flyDuration - 2.5f);
}

void BroomFly::Fly() {
    _pause = RandomizeDelay();
    _flight = RandomizeDuration();
    const glm::vec3 end = _endPos ? _endPos->Position() : Object().Position();

    engine::Sequence loop = engine::Sequence::Create();
    loop.ThenWait(_pause);
    loop.ThenCall([this] {
        if (_trail) _trail->SetActive(true);
    });
    engine::Tween flight = engine::ObjectTweens::Move(Object(), end, _flight);
    if (_curve.Length() > 0) flight.Eased(_curve);
    loop.Then(flight);
    loop.ThenCall([this] {
        if (_trail) _trail->SetActive(false);
    });
    loop.Repeat(-1, engine::LoopType::Restart);
    // The callbacks capture this, so the endless loop is tied to the component.
    loop.BoundTo(*this);
}
