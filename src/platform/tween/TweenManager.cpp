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
    std::vector<std::shared_ptr<TweenNode>> released;  // kept for its capacity
    int depth = 0;  // > 0 while user code may run from inside the manager; the list then only grows
};

Running& R() {
    static Running* r = new Running;  // never destroyed: callbacks may run during shutdown
    return *r;
}

// Keeps the list's entries in place while callbacks run.
struct Busy {
    Busy() { ++R().depth; }
    ~Busy() { --R().depth; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
};

void Compact() {
    Running& r = R();
    if (r.depth > 0 || !TweenNode::TakeListDirty()) return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < r.nodes.size(); ++i)
        if (r.nodes[i]->IsAlive() && !r.nodes[i]->Owner()) std::swap(r.nodes[kept++], r.nodes[i]);
    // Released outside the list: destroying a callback's captures may build tweens.
    std::move(r.nodes.begin() + static_cast<std::ptrdiff_t>(kept), r.nodes.end(), std::back_inserter(r.released));
    r.nodes.resize(kept);
    r.released.clear();
}

bool Runs(const TweenNode& n) { return n.IsAlive() && !n.Owner(); }
}  // namespace

Tween TweenManager::Add(std::shared_ptr<TweenNode> node) {
    node->Register(Time::FrameCount());
    Tween handle(node);
    R().nodes.push_back(std::move(node));
    return handle;
}

void TweenManager::Step(float gameDelta) {
    Running& r = R();
    const long frame = Time::FrameCount();
    const double dt = gameDelta > 0.f ? gameDelta : 0.0;
    {
        Busy busy;
        const std::size_t count = r.nodes.size();  // what callbacks build waits for the next frame
        for (std::size_t i = 0; i < count;) {
            // Runs of plain tweens of one type and shape step in one go (at least the first).
            TweenNode* n = r.nodes[i].get();
            if (const TweenNode::Stepper quick = n->QuickStepper()) {
                i = quick(r.nodes, i, count, frame, dt);
                continue;
            }
            ++i;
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
        node->JumpToEnd(withInnerCallbacks ? Pass::Play : Pass::Jump);
        if (!withInnerCallbacks && node->IsComplete()) node->RunOnComplete();
    }
    Compact();
}

void TweenManager::CompleteAll() {
    Running& r = R();
    {
        Busy busy;
        const std::size_t count = r.nodes.size();
        for (std::size_t i = 0; i < count; ++i) {
            TweenNode* n = r.nodes[i].get();
            if (!Runs(*n) || n->LoopsForever()) continue;
            n->JumpToEnd(Pass::Jump);
            if (n->IsComplete()) n->RunOnComplete();
        }
    }
    Compact();
}

void TweenManager::KillAll() {
    Running& r = R();
    for (auto& n : r.nodes) n->Kill();
    if (r.depth > 0) return;
    std::vector<std::shared_ptr<TweenNode>> dropped;
    dropped.swap(r.nodes);
    dropped.clear();                             // may build tweens from captured objects' destructors; they stay
    if (r.nodes.empty()) r.nodes.swap(dropped);  // keeps the capacity
    TweenNode::TakeListDirty();
}

int TweenManager::Kill(const Lifetime& target, bool complete) {
    Running& r = R();
    int killed = 0;
    {
        Busy busy;
        const std::size_t count = r.nodes.size();
        for (std::size_t i = 0; i < count; ++i) {
            std::shared_ptr<TweenNode> n = r.nodes[i];
            if (!Runs(*n) || n->TargetId() != &target) continue;
            ++killed;
            if (complete)
                CompleteNode(n, false);
            else
                n->Kill();
        }
    }
    Compact();
    return killed;
}

bool TweenManager::IsTweening(const Lifetime& target) {
    for (auto& n : R().nodes)
        if (Runs(*n) && n->TargetId() == &target && !n->TargetGone()) return true;
    return false;
}

int TweenManager::ActiveCount() { return TweenNode::RunningCount(); }

void TweenManager::Install() {
    Engine::Hooks hooks;
    hooks.tweens = [](float gameDelta) { Step(gameDelta); };
    hooks.killAllTweens = [] { KillAll(); };
    Engine::Install(std::move(hooks));
}

}  // namespace engine
