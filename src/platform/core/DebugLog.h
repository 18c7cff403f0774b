#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The game's diagnostic lines. Nothing in the game depends on them; tests read them back.
// Lines are kept in memory (the last few thousand) and, when a sink is set, passed on.
class DebugLog {
public:
    static void Log(std::string line);
    static const std::vector<std::string>& Lines();
    static bool Contains(std::string_view fragment);
    static std::size_t Count(std::string_view fragment);
    static void Clear();
    // Where lines go besides memory (the front end prints them); empty to stop.
    static void SetSink(std::function<void(const std::string&)> sink);
};

}  // namespace engine
