/*
 * Runs coroutines that belong to components and resumes each one when its wait is over. Launch
 * runs a routine at once up to its first wait; the await_suspend functions at the end store that
 * wait in the promise, where Due reads it during a later Pass and Resume continues the routine.
 * Ended entries stay listed with an empty handle until Compact, which holds back while a pass or
 * launch is under way. The state is one process-wide Runner plus _kept, which has to be refreshed
 * whenever the list may have changed.
 */
#include "platform/core/RoutineRunner.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Time.h"

namespace engine {
namespace {
struct Entry {
    Routine::Handle handle;
    const Component* owner;
    Lifetime::Token ownerLife;
    bool stopped = false;
    bool resuming = false;
};

struct Runner {
    // Held by pointer, so an Entry& stays valid when a running routine launches another and the
    // vector grows.
    std::vector<std::unique_ptr<Entry>> entries;
    int iterating = 0;
    bool ended = false;  // some entry has ended since the last compaction

    void Finish(Entry& e) {
        if (e.handle) e.handle.destroy();
        e.handle = {};
        ended = true;
    }
    // Runs the routine until its next wait; ends it when done or stopped meanwhile.
    void Resume(Entry& e) {
        e.resuming = true;
        // Cleared first, so a wait already served cannot make the entry due again if the routine
        // suspends without setting a new one.
        e.handle.promise().wait = WaitKind::None;
        e.handle.resume();
        e.resuming = false;
        // A running coroutine must not be destroyed, so StopAll only sets stopped while resuming
        // is true; its frame is destroyed here, once control is back.
        if (e.handle.done() || e.stopped) Finish(e);
    }
    void Compact() {
        if (iterating || !ended) return;
        ended = false;
        entries.erase(std::remove_if(entries.begin(), entries.end(), [](auto& e) { return !e->handle; }),
                      entries.end());
    }
    bool Due(const Entry& e, bool endOfFrame) {
        auto& p = e.handle.promise();
        switch (p.wait) {
            case WaitKind::EndOfFrame: return endOfFrame;
            case WaitKind::Seconds: return !endOfFrame && Time::GameTime() >= p.resumeAt;
            case WaitKind::SecondsUnscaled: return !endOfFrame && Time::RunningTime() >= p.resumeAt;
            // A wait begun in frame 10 has frameAfter 10, so it is due from frame 11 on.
            case WaitKind::NextFrame: return !endOfFrame && Time::FrameCount() > p.frameAfter;
            case WaitKind::Until: return !endOfFrame && p.until && p.until();
            case WaitKind::None: return false;
        }
        return false;
    }
    void Run(bool endOfFrame) {
        ++iterating;
        // Routines launched during the pass land at n or beyond; Launch has already run them to
        // their first wait.
        const std::size_t n = entries.size();
        for (std::size_t i = 0; i < n; ++i) {
            Entry& e = *entries[i];
            if (!e.handle) continue;
            if (e.stopped || e.ownerLife.expired()) {
                Finish(e);
                continue;
            }
            if (Due(e, endOfFrame)) Resume(e);
        }
        --iterating;
        Compact();
    }
};

// Never destroyed: components may still stop their routines while the process exits.
Runner& R() {
    static Runner* r = new Runner;
    return *r;
}
}  // namespace

void RoutineRunner::Launch(Component* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return;
    auto& r = R();
    r.entries.push_back(std::make_unique<Entry>(Entry{h, owner, owner->LifeToken()}));
    Entry& e = *r.entries.back();
    ++r.iterating;  // keep the entry in place while it runs
    r.Resume(e);
    --r.iterating;
    r.Compact();
    // Stays true when launched from inside a pass, since Compact held back; Pass sets it again at
    // its end.
    _kept = !r.entries.empty();
}

void RoutineRunner::StopAll(const Component* owner) {
    auto& r = R();
    for (auto& e : r.entries) {
        if (e->owner != owner || !e->handle) continue;
        e->stopped = true;
        if (!e->resuming) r.Finish(*e);
    }
    r.Compact();
    _kept = !r.entries.empty();
}

void RoutineRunner::Pass(bool endOfFrame) {
    auto& r = R();
    r.Run(endOfFrame);
    _kept = !r.entries.empty();
}

std::size_t RoutineRunner::Count() {
    std::size_t n = 0;
    for (auto& e : R().entries) n += e->handle ? 1 : 0;
    return n;
}

void RoutineRunner::Reset() {
    auto& r = R();
    for (auto& e : r.entries) r.Finish(*e);
    r.entries.clear();
    r.ended = false;
    _kept = false;
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitKind::Seconds;
    // With GameTime at 12 and seconds at 0.5, the routine resumes in the first pass at 12.5 or
    // later.
    h.promise().resumeAt = Time::GameTime() + seconds;
}
void WaitSecondsUnscaled::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitKind::SecondsUnscaled;
    h.promise().resumeAt = Time::RunningTime() + seconds;
}
void WaitFrame::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitKind::NextFrame;
    h.promise().frameAfter = Time::FrameCount();
}
void WaitEndOfFrame::await_suspend(Routine::Handle h) const noexcept { h.promise().wait = WaitKind::EndOfFrame; }
void WaitUntil::await_suspend(Routine::Handle h) {
    h.promise().wait = WaitKind::Until;
    h.promise().until = std::move(condition);
}

}  // namespace engine
