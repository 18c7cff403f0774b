#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/tween/TweenNode.h"

namespace engine {
namespace {
using detail::Pass;
using detail::TweenNode;

struct Running {
    std::vector<std::shared_ptr<TweenNode>> nodes;     // top level, in the order built
    std::vector<std::shared_ptr<TweenNode>> added;     // built while busy, joining `nodes` after
    std::vector<std::shared_ptr<TweenNode>> released;  // kept for its capacity
    int depth = 0;  // > 0 while user code may run from inside the manager; `nodes` then stays as it is
};

// Never destroyed (callbacks may run during shutdown) and without a guard on each use. Set up
// before any code runs where the standard library can build a vector at compile time; where it
// cannot (the browser build's), with this file's other statics, before main.
#if defined(__cpp_lib_constexpr_vector)
#define KEPT_FROM_THE_START constinit
#define KEPT_CONSTRUCTOR constexpr
#else
#define KEPT_FROM_THE_START
#define KEPT_CONSTRUCTOR
#endif
union Keeper {
    Running running;
    KEPT_CONSTRUCTOR Keeper() : running() {}
    ~Keeper() {}
};
KEPT_FROM_THE_START Keeper g_keeper;
#undef KEPT_FROM_THE_START
#undef KEPT_CONSTRUCTOR

Running& R() { return g_keeper.running; }

// Keeps the list as it is while callbacks run; what they build joins it afterwards.
struct Busy {
    Busy() { ++R().depth; }
    ~Busy() {
        Running& r = R();
        if (--r.depth > 0 || r.added.empty()) return;
        std::move(r.added.begin(), r.added.end(), std::back_inserter(r.nodes));
        r.added.clear();
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
};

bool Runs(const TweenNode& n) { return n.IsAlive() && !n.Owner(); }

void Compact() {
    Running& r = R();
    if (r.depth > 0 || !TweenNode::TakeListDirty()) return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < r.nodes.size(); ++i) {
        if (!Runs(*r.nodes[i]))
            r.released.push_back(std::move(r.nodes[i]));
        else if (kept++ != i)
            r.nodes[kept - 1] = std::move(r.nodes[i]);
    }
    r.nodes.resize(kept);
    // Released outside the list: destroying a callback's captures may build tweens.
    r.released.clear();
}

// Calls f on each top-level node built so far, in the order built; not on what f builds.
template <class F>
void EachNode(F&& f) {
    Running& r = R();
    const std::size_t built = r.nodes.size(), added = r.added.size();
    for (std::size_t i = 0; i < built; ++i) f(*r.nodes[i]);
    for (std::size_t i = 0; i < added; ++i) f(*r.added[i]);
}

// Tween::Complete's jump for a top-level node that runs.
void CompleteRunning(TweenNode& node, bool withInnerCallbacks) {
    node.JumpToEnd(withInnerCallbacks ? Pass::Play : Pass::Jump);
    if (!withInnerCallbacks && node.IsComplete()) node.RunOnComplete();
}
}  // namespace

Tween TweenManager::Add(std::shared_ptr<TweenNode> node) {
    node->Register(Time::FrameCount());
    Tween handle(node);
    Running& r = R();
    (r.depth > 0 ? r.added : r.nodes).push_back(std::move(node));
    return handle;
}

void TweenManager::Step(float gameDelta) {
    Running& r = R();
    const long frame = Time::FrameCount();
    const double dt = gameDelta > 0.f ? gameDelta : 0.0;
    {
        Busy busy;  // what callbacks build waits for the next frame
        TweenNode::Slot* at = r.nodes.data();
        TweenNode::Slot* const end = at + r.nodes.size();
        while (at != end) {
            // Runs of plain tweens of one type and shape step in one go (at least the first).
            TweenNode* n = at->get();
            if (const TweenNode::Stepper quick = n->QuickStepper()) {
                at = quick(at, end, frame, dt);
                continue;
            }
            ++at;
            if (n->CreatedFrame() >= frame || !Runs(*n) || n->IsPaused()) continue;
            n->Advance(dt, Pass::Play);
        }
    }
    Compact();
}

void TweenManager::CompleteNode(const std::shared_ptr<TweenNode>& node, bool withInnerCallbacks) {
    if (!node || !Runs(*node)) return;
    {
        Busy busy;
        CompleteRunning(*node, withInnerCallbacks);
    }
    Compact();
}

void TweenManager::CompleteAll() {
    {
        Busy busy;
        EachNode([](TweenNode& n) {
            if (!Runs(n) || n.LoopsForever()) return;
            n.JumpToEnd(Pass::Jump);
            if (n.IsComplete()) n.RunOnComplete();
        });
    }
    Compact();
}

void TweenManager::KillAll() {
    Running& r = R();
    EachNode([](TweenNode& n) { n.Kill(); });
    if (r.depth > 0) return;
    std::vector<std::shared_ptr<TweenNode>> dropped;
    dropped.swap(r.nodes);
    dropped.clear();                             // may build tweens from captured objects' destructors; they stay
    if (r.nodes.empty()) r.nodes.swap(dropped);  // keeps the capacity
    TweenNode::TakeListDirty();
}

int TweenManager::Kill(const Lifetime& target, bool complete) {
    int killed = 0;
    {
        Busy busy;
        EachNode([&](TweenNode& n) {
            if (!Runs(n) || n.TargetId() != &target) return;
            ++killed;
            if (complete)
                CompleteRunning(n, false);
            else
                n.Kill();
        });
    }
    Compact();
    return killed;
}

bool TweenManager::IsTweening(const Lifetime& target) {
    bool found = false;
    EachNode([&](const TweenNode& n) {
        if (Runs(n) && n.TargetId() == &target && !n.TargetGone()) found = true;
    });
    return found;
}

int TweenManager::ActiveCount() { return TweenNode::RunningCount(); }

void TweenManager::Install() {
    Engine::Hooks hooks;
    hooks.tweens = [](float gameDelta) { Step(gameDelta); };
    hooks.killAllTweens = [] { KillAll(); };
    Engine::Install(std::move(hooks));
}

}  // namespace engine
