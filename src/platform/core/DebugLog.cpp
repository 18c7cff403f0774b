/*
 * Keeps log lines in one process-wide store, created on first use, which the queries search and
 * the optional sink sees as lines arrive.
 */
#include "platform/core/DebugLog.h"


namespace engine {
namespace {
constexpr std::size_t MAX_LINES = 4096;
struct LogState {
    std::vector<std::string> lines;
    std::function<void(const std::string&)> sink;
};
LogState& State() {
    static LogState s;
    return s;
}
}  // namespace

void DebugLog::Log(std::string line) {
    auto& s = State();
    // The sink comes first because the line is moved into the store below.
    if (s.sink) s.sink(line);
    // At 4096 lines the oldest 2048 go at once, so the shifting is not paid on every call.
    if (s.lines.size() >= MAX_LINES) s.lines.erase(s.lines.begin(), s.lines.begin() + MAX_LINES / 2);
    s.lines.push_back(std::move(line));
}
const std::vector<std::string>& DebugLog::Lines() { return State().lines; }
bool DebugLog::Contains(std::string_view fragment) { return Count(fragment) > 0; }
std::size_t DebugLog::Count(std::string_view fragment) {
    std::size_t n = 0;
    // Counts matching lines, not occurrences: a line holding the fragment twice adds one.
    for (auto& l : State().lines) n += l.find(fragment) != std::string::npos;
    return n;
}
void DebugLog::Clear() { State().lines.clear(); }
void DebugLog::SetSink(std::function<void(const std::string&)> sink) { State().sink = std::move(sink); }

}  // namespace engine
