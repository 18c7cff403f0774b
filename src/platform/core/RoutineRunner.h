#pragma once

#include "platform/core/Routine.h"

namespace engine {

class Component;

// Keeps every waiting routine of the process and resumes them in the frame loop's routine
// and end-of-frame phases. A routine belongs to a component and ends with it.
class RoutineRunner {
public:
    static void Launch(Component* owner, Routine routine);
    static void StopAll(const Component* owner);
    // Seconds, next-frame and condition waits.
    static void Step() {
        if (_kept) Pass(false);
    }
    // End-of-frame waits.
    static void EndOfFrame() {
        if (_kept) Pass(true);
    }
    static std::size_t Count();
    static void Reset();

private:
    [[gnu::noinline]] static void Pass(bool endOfFrame);
    // Some routine is kept (waiting, or ended and not yet let go): most frames have none.
    static inline bool _kept = false;
};

}  // namespace engine
