#include "flow/BroomFly.h"

#include "platform/core/Random.h"
#include "platform/tween/ObjectTweens.h"
#include "platform/tween/Sequence.h"

void BroomFly::Start() { Fly(); }

float BroomFly::RandomizeDelay() const { return _delay - engine::Random::Range(-_delay, _delay - 1.f); }

float BroomFly::RandomizeDuration() const {
    return _flyDuration - engine::Random::Range(-0.5f * _flyDuration, _flyDuration - 2.5f);
}

void BroomFly::Fly() {
    _pause = RandomizeDelay();
    _flight = RandomizeDuration();
    const glm::vec3 end = _endPos ? _endPos->Position() : Object().Position();

    engine::Sequence loop = engine::Sequence::Create();
    loop.AppendInterval(_pause);
    loop.AppendCallback([this] {
        if (_trail) _trail->SetActive(true);
    });
    engine::Tween flight = engine::ObjectTweens::Move(Object(), end, _flight);
    if (_curve.Length() > 0) flight.SetEase(_curve);
    loop.Append(flight);
    loop.AppendCallback([this] {
        if (_trail) _trail->SetActive(false);
    });
    loop.SetLoops(-1, engine::LoopType::Restart);
    loop.SetLink(*this);
}
