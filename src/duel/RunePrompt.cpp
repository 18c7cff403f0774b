/*
 * Works out the hint and the refill ring afresh each frame from whether the shape has points, so a
 * cast needs no event here.
 */
#include "duel/RunePrompt.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

void RunePrompt::OnDuelStarted() {
    _inDuel = true;
    _waited = 0.f;
}

void RunePrompt::OnDuelEnded() { _inDuel = false; }

void RunePrompt::OnFrame() {
    const auto* shape = _shape.Get();
    const bool rune = _inDuel && shape && shape->Points() && !shape->Points()->empty();
    _waited = rune || !_inDuel ? 0.f : _waited + engine::Time::DeltaTime();
    // Written only when it changes: this runs every frame of a duel.
    const std::string_view wanted = rune ? HINT : "";
    if (auto* hint = _hint.Get(); hint && std::string_view(hint->text) != wanted) hint->text = wanted;
    // Past _pauseSeconds the ring hides even without a rune; at 1.5 of 3 seconds it is half full.
    // A pause of 0 never gets to the division.
    const bool pausing = _inDuel && !rune && _waited < _pauseSeconds;
    if (auto* shown = _nextRune.Get()) shown->SetActive(pausing);
    if (auto* fill = _nextRuneFill.Get())
        fill->fillAmount = pausing ? std::clamp(_waited / _pauseSeconds, 0.f, 1.f) : 0.f;
}
