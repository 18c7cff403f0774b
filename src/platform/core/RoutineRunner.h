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
    static void Step();        // seconds, next-frame and condition waits
    static void EndOfFrame();  // end-of-frame waits
    static std::size_t Count();
    static void Reset();
};

}  // namespace engine
