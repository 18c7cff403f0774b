/*
 * Keeps one process-wide table of shared controllers. Replacing or removing an entry drops only
 * the table's reference, so an animator already holding that controller keeps it.
 */
#include "platform/presentation/AnimatorLibrary.h"

#include <map>

namespace engine {
namespace {
std::map<std::string, AnimatorControllerRef>& Controllers() {
    // Built on first use, so registering works even during another file's static initialization.
    static std::map<std::string, AnimatorControllerRef> controllers;
    return controllers;
}
}  // namespace

void AnimatorLibrary::RegisterController(const std::string& name, AnimatorControllerRef controller) {
    if (controller)
        Controllers()[name] = std::move(controller);
    else
        Controllers().erase(name);
}

AnimatorControllerRef AnimatorLibrary::FindController(const std::string& name) {
    auto it = Controllers().find(name);
    return it != Controllers().end() ? it->second : nullptr;
}

void AnimatorLibrary::Clear() { Controllers().clear(); }

}  // namespace engine
