#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/core/Lifetime.h"
#include "platform/tween/NodePool.h"
#include "platform/tween/Tween.h"
#include "platform/tween/ValueTween.h"

namespace engine {

// Runs every tween and sequence of the game, once per frame, by game time (so the time scale
// slows them). A tween or sequence built during frame N first advances in frame N+1's tween
// step (it notes Time::FrameCount() when built); until then it reads and writes nothing. The
// running ones advance in the order they were built.
//
// CompleteAll ends everything at once, as the end of a duel needs: each running tween and
// sequence (paused ones too) jumps to its end state, in the order built. The completion
// callbacks of top-level tweens and the sequences' own completion callbacks run; the callbacks
// placed inside sequences and the completion callbacks of tweens inside sequences are skipped.
// Tweens and sequences that loop forever are left running. What the callbacks build is not
// completed by the same call. Killing or completing anything from a callback is safe.
class TweenManager {
public:
    // The frame loop's tween step, game seconds.
    static void Step(float gameDelta);
    static void CompleteAll();
    // Ends everything, forever loops too, with no callbacks (scene resets).
    static void KillAll();
    // Ends the top-level tweens and sequences whose target is `target` (completing them
    // instead when asked); tweens inside sequences are left to their sequence. Returns how many.
    static int Kill(const Lifetime& target, bool complete = false);
    static bool IsTweening(const Lifetime& target);
    // Top-level tweens and sequences not yet ended (one whose target was destroyed counts
    // until the next step ends it).
    static int ActiveCount();
    // Hooks Step and KillAll into the engine's frame loop and reset.
    static void Install();

    // A tween of any value through a getter and a setter (floats, glm::vec2/3/4 colours).
    // The type is taken from `end` (or given: To<float>(...)); the getter returns it and the
    // setter takes it. The start value is read when the tween starts playing.
    template <class T, class Getter, class Setter>
    static Tween To(Getter getter, Setter setter, const T& end, float duration) {
        using Node = detail::ValueTween<T, std::decay_t<Getter>, std::decay_t<Setter>>;
        return Make<Node>(std::move(getter), std::move(setter), end, duration);
    }
    // The same, for a value of `owner` (an image's fill, a label's colour): the tween ends
    // quietly once the owner is destroyed, and Kill(owner) finds it.
    template <class T, class Getter, class Setter>
    static Tween To(const Lifetime& owner, Getter getter, Setter setter, const T& end, float duration) {
        Tween t = To<T>(std::move(getter), std::move(setter), end, duration);
        t.Targeting(owner);
        return t;
    }

    // Builds a tween node from the pool and starts running it (from the next frame).
    template <class N, class... Args>
    static Tween Make(Args&&... args) {
        return Add(std::allocate_shared<N>(detail::PoolAllocator<N>{}, std::forward<Args>(args)...));
    }
    static Tween Add(std::shared_ptr<detail::TweenNode> node);

    // Tween::Complete: jumps one top-level tween or sequence to its end, then runs its
    // completion callback. Tweens inside sequences are left to their sequence.
    static void CompleteNode(const std::shared_ptr<detail::TweenNode>& node, bool withInnerCallbacks);
};

}  // namespace engine
