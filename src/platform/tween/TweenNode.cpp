/*
 * Moves a node through its rounds and keeps its end state, its running count and its cached
 * stepper in agreement. Advance starts the node if needed and lets Run spend the time round by
 * round; SeekTotal turns a position into an Advance or, when it lies behind, a Backward. Both show
 * the state through RenderAt, which a leaf turns into Apply. A setting that affects the choice of
 * stepper must be followed by UpdateQuick, or the frame loop goes on with the old one. User code
 * may end the node during a move, hence the Interrupted() checks between steps.
 */
#include "platform/tween/TweenNode.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include "platform/tween/AnimationCurve.h"
#include "platform/tween/NodePool.h"
#include "platform/tween/SequenceNode.h"
#include "platform/tween/ShakeTween.h"
#include "platform/tween/TransformTween.h"

namespace engine::detail {
namespace {
int g_running = 0;
}  // namespace

TweenNode::TweenNode(double duration, bool isSequence) : TweenNode(duration, isSequence, &LEAF_STEPPERS<TweenNode>) {}

TweenNode::TweenNode(double duration, bool isSequence, const Steppers* steppers)
    : _duration(0.0), _invDuration(0.0), _endLimit(0.0), _steppers(steppers), _isSequence(isSequence) {
    // NaN, infinite and negative lengths become 0, so such a round reaches its end on the first
    // move.
    SetDuration(std::isfinite(duration) && duration > 0.0 ? duration : 0.0);
    UpdateQuick();
}

TweenNode::~TweenNode() { Uncount(); }

void TweenNode::ExtrasDeleter::operator()(Extras* e) const {
    // Extras is built with placement new in pool memory, so its destructor is run by hand and the
    // block goes back with the size it was allocated with.
    e->~Extras();
    NodePool::Free(e, sizeof(Extras));
}

TweenNode::Extras& TweenNode::MakeExtras() {
    if (!_extras) _extras.reset(new (NodePool::Allocate(sizeof(Extras))) Extras);
    return *_extras;
}

void TweenNode::Eased(Ease ease, float overshoot) {
    _ease = ease;
    _overshoot = overshoot;
    _hasCurve = false;
    if (_extras) _extras->curve.reset();
    UpdateQuick();
}

void TweenNode::SetCurve(std::shared_ptr<const AnimationCurve> curve) {
    _hasCurve = curve != nullptr;
    // Clearing a curve on a node without extras allocates nothing.
    if (_hasCurve || _extras) MakeExtras().curve = std::move(curve);
    UpdateQuick();
}

void TweenNode::Repeat(int loops, LoopType type) {
    _loops = loops < 0 ? -1 : std::max(1, loops);
    if (_owner && _loops < 0) _loops = 1;
    _loopType = type;
    UpdateQuick();
}

void TweenNode::Targeting(const Lifetime& target) {
    // The address serves only for comparison in TweenManager::Kill and IsTweening; the token tells
    // whether the target still lives.
    MakeExtras().targetId = &target;
    _target = target.LifeToken();
    _hasTarget = true;
    UpdateQuick();
}

void TweenNode::BoundTo(Lifetime::Token owner) {
    _link = std::move(owner);
    _hasLink = true;
    UpdateQuick();
}

void TweenNode::SetOnComplete(std::function<void()> callback) {
    if (callback || _extras) MakeExtras().onComplete = std::move(callback);
}

void TweenNode::SetPaused(bool paused) {
    _paused = paused;
    UpdateQuick();
}

void TweenNode::SetOwner(TweenNode* owner) {
    _owner = owner;
    if (_owner && _loops < 0) _loops = 1;
    // An owned node is no longer top level: it leaves the count here, and the dirty mark lets the
    // manager drop it from its list.
    if (_owner) Uncount();
    UpdateQuick();
    MarkListDirty();
}

double TweenNode::TotalDuration() const {
    return _loops < 0 ? std::numeric_limits<double>::infinity() : _duration * _loops;
}

void TweenNode::Register(long frame) {
    _createdFrame = frame;
    if (!_counted && IsAlive() && !_owner) {
        _counted = true;
        ++g_running;
    }
}

void TweenNode::Uncount() {
    if (!_counted) return;
    _counted = false;
    --g_running;
}

int TweenNode::RunningCount() { return g_running; }

TweenNode::Slot* TweenNode::StepScene(Slot* at, Slot* end, long, double dt) {
    for (; at != end; ++at) {
        TweenNode& n = **at;
        if (n._stepper != &StepScene) break;
        // The stepper table identifies the type. Whatever matches neither test is cast to
        // ShakeTween, so another type stepped by StepScene needs its own branch.
        if (n._steppers == &SequenceNode::STEPPERS)
            n.GuardedFrame<SequenceNode, true>(dt);
        else if (n._steppers == SCENE_LEAF_STEPPERS<TransformTween>)
            n.GuardedFrame<TransformTween, false>(dt);
        else
            n.GuardedFrame<ShakeTween, false>(dt);
    }
    return at;
}

float TweenNode::CurveProgress(float t) const { return _extras->curve->Evaluate(std::clamp(t, 0.f, 1.f)); }

float TweenNode::StartProgress() const { return _hasCurve ? _extras->curve->Evaluate(0.f) : 0.f; }

void TweenNode::RenderAt(double time, Pass) { Apply(EasedProgress(time)); }

void TweenNode::RestartLoop() { Apply(StartProgress()); }

void TweenNode::Begin() {
    if (_started) return;
    // Set before OnStartup, so that a nested Begin returns at once.
    _started = true;
    UpdateQuick();
    OnStartup();
}

// The end state is settled before the callback runs, so the callback sees a completed node. With
// Pass::Jump the caller decides whether to run it.
void TweenNode::Finish(Pass pass) {
    _ended |= COMPLETE;
    _stepper = nullptr;
    _itemInRound = false;
    Uncount();
    MarkListDirty();
    if (pass == Pass::Play) RunOnComplete();
}

void TweenNode::Kill() {
    if (IsKilled()) return;
    // Added to COMPLETE rather than replacing it: Backward and RewindAll clear only COMPLETE, so a
    // killed node stays ended.
    _ended |= KILLED;
    _stepper = nullptr;
    _itemInRound = false;
    Uncount();
    MarkListDirty();
}

void TweenNode::RunOnComplete() {
    if (!_extras || !_extras->onComplete) return;
    // Moved out while it runs, so that the callback may replace it (or end this tween).
    std::function<void()> callback = std::move(_extras->onComplete);
    _extras->onComplete = nullptr;
    callback();
    // Put back unless the callback set a new one, so a node sought back and played again can run
    // it again.
    if (!_extras->onComplete) _extras->onComplete = std::move(callback);
}

double TweenNode::Advance(double dt, Pass pass) {
    if (!IsAlive()) return dt;
    if (TargetGone()) {
        Kill();
        return dt;
    }
    Begin();
    if (Interrupted()) return dt;
    return Run(dt, pass);
}

// With rounds of 0.5 s, two loops, _local 0.4 and dt 0.3, the first pass uses 0.1 to end the round
// and the second puts _local at 0.2. Had that been the last round, 0.2 would be returned as
// unused.
double TweenNode::Run(double dt, Pass pass) {
    for (;;) {
        const double room = _duration - _local;
        if (dt < room - TIME_EPSILON) {
            _local += dt;
            RenderAt(EffectiveTime(), pass);
            return 0.0;
        }
        // dt may fall short of room by up to the epsilon; the leftover is then 0, not negative.
        dt = dt > room ? dt - room : 0.0;
        _local = _duration;
        RenderAt(EffectiveTime(), pass);
        if (Interrupted()) return 0.0;
        if (_loops >= 0 && _loop + 1 >= _loops) {
            Finish(pass);
            return dt;
        }
        if (!NextRound(pass)) return 0.0;
    }
}

bool TweenNode::NextRound(Pass pass) {
    ++_loop;
    _local = 0.0;
    // Yoyo needs no reset: the new round's effective time begins where the last one ended.
    if (_loopType == LoopType::Restart) {
        RestartLoop();
        RenderAt(0.0, pass);
        if (Interrupted()) return false;
    }
    // A forever loop without length turns once per step instead of spinning here.
    return !(_duration <= TIME_EPSILON && _loops < 0);
}

void TweenNode::SeekTotal(double position, Pass pass) {
    // Most frames of a sequence move a started item of one round on within that round: the
    // steps of the general way below, without the checks that cannot apply there.
    if (_started && !_ended && _loops == 1 && !TargetGone()) {
        const double now = TotalElapsed();
        const double room = _duration - _local;
        if (position >= now && position - now < room - TIME_EPSILON && !Interrupted()) {
            _local += position - now;
            RenderAt(EffectiveTime(), pass);
            return;
        }
    }
    if (IsKilled()) return;
    if (TargetGone()) {
        Kill();
        return;
    }
    Begin();
    if (IsKilled()) return;
    // Past this clamp a position beyond the end just finishes the node, and an already complete
    // node ignores it.
    position = std::clamp(position, 0.0, TotalDuration());
    const double now = TotalElapsed();
    if (position >= now) {
        if (!IsComplete()) Advance(position - now, pass);
        return;
    }
    Backward(position, pass);
}

void TweenNode::Backward(double position, Pass pass) {
    // Moving back revives a completed node. From the end of three 1 s rounds to 0.5, the loop
    // unwinds rounds 2 and 1 to their starts, then renders round 0 at 0.5.
    _ended &= ~COMPLETE;
    UpdateQuick();
    for (;;) {
        const double roundStart = _loop * _duration;
        if (_loop == 0 || position >= roundStart - TIME_EPSILON) {
            _local = std::max(0.0, position - roundStart);
            RenderAt(EffectiveTime(), pass);
            return;
        }
        _local = 0.0;
        RenderAt(EffectiveTime(), pass);
        if (Interrupted()) return;
        --_loop;
        _local = _duration;
        if (_loopType == LoopType::Restart) {
            // The earlier round is reset and then jumped to its end without callbacks, so going
            // back through it starts from its end state.
            RestartLoop();
            RenderAt(_duration, Pass::Jump);
            if (Interrupted()) return;
        }
    }
}

void TweenNode::JumpToEnd(Pass pass) {
    if (!IsAlive()) return;
    if (TargetGone()) {
        Kill();
        return;
    }
    Begin();
    if (Interrupted()) return;
    // The total is infinite here, so the distance to the end cannot be computed as below.
    if (_loops < 0) {
        _local = _duration;
        RenderAt(EffectiveTime(), pass);
        if (Interrupted()) return;
        Finish(pass);
        return;
    }
    // The extra second keeps rounding from stopping the last round just short of its end; Run
    // stops at the last round and the leftover is dropped.
    Advance(TotalDuration() - TotalElapsed() + 1.0, pass);
}

void TweenNode::RewindAll() {
    // A node that never started has written nothing, so there is nothing to undo.
    if (!_started || IsKilled()) return;
    if (TargetGone()) {
        Kill();
        return;
    }
    _loop = 0;
    _local = 0.0;
    _ended &= ~COMPLETE;
    UpdateQuick();
    RestartLoop();
}

}  // namespace engine::detail
