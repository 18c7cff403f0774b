#pragma once

#include <functional>
#include <memory>

#include "platform/core/Lifetime.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenTypes.h"

namespace engine {

class AnimationCurve;
namespace detail {
class TweenNode;
}

// A handle to a running tween or sequence. It never keeps the tween alive: once the tween has
// ended (completed, killed, or its target destroyed) the handle reads as inactive, its queries
// read 0 and its commands do nothing. Its settings read as a sentence and return the handle, so
// they chain: Eased (the easing), Repeat (the loops), BoundTo (an owner it ends with), Targeting
// (what it animates) and WhenDone (the completion callback):
//     ObjectTweens::Scale(panel, 1.f, 0.4f).Eased(Ease::OutBack).BoundTo(*this).WhenDone(...);
// Configure a tween in the frame it is built: it starts moving in the next frame. A tween
// placed in a sequence belongs to it: Complete, Pause and Repeat on its handle do nothing
// (Kill still removes it from the sequence's playback).
class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<detail::TweenNode> node) : _node(std::move(node)) {}

    Tween& Eased(Ease ease);
    Tween& Eased(Ease ease, float overshoot);
    // The curve maps normalised time 0..1 to progress; it is copied.
    Tween& Eased(const AnimationCurve& curve);
    Tween& Eased(std::shared_ptr<const AnimationCurve> curve);
    // loops: rounds to play (1 = once); -1 loops forever.
    Tween& Repeat(int loops, LoopType type = LoopType::Restart);
    // The tween ends quietly once the owner is destroyed (besides its target).
    Tween& BoundTo(const Lifetime& owner);
    // What the tween animates: it ends quietly once the target is destroyed, and
    // TweenManager::Kill(target) finds it. Shortcuts on objects set it themselves.
    Tween& Targeting(const Lifetime& target);
    // Runs when the tween reaches its end (also through Complete and CompleteAll).
    Tween& WhenDone(std::function<void()> callback);
    Tween& Pause();
    Tween& Play();

    // Not yet ended.
    bool IsActive() const;
    // Not yet ended and not paused.
    bool IsPlaying() const;
    // Ends at once where it is: no completion callback, no further writes.
    void Kill();
    // Jumps to the end and runs its completion callback. For a sequence, the callbacks
    // placed inside it run on the way only with withInnerCallbacks. A tween that loops
    // forever ends at the end of its current round.
    void Complete(bool withInnerCallbacks = false);

    // Game seconds of one round, or of all rounds (infinity when it loops forever).
    float Duration(bool includeLoops = false) const;
    // Game seconds played in the current round, or since the start.
    float Elapsed(bool includeLoops = false) const;
    int CompletedLoops() const;

    std::shared_ptr<detail::TweenNode> Node() const { return _node.lock(); }

protected:
    std::weak_ptr<detail::TweenNode> _node;
};

}  // namespace engine
