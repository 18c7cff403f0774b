/*
 * Starts frame tests from a reset engine with a fixed random seed and an empty scene, and answers
 * questions about recorded events by scanning them in the order they were recorded, so the names
 * keep duplicates and a time lookup stops at the first match.
 */
#include "TestSupport.h"

#include "platform/core/DebugLog.h"
#include "platform/core/Random.h"

namespace testing_support {

namespace {
constexpr int TEST_SCENE_INDEX = 900;
}

void FrameTest::SetUp() {
    engine::Engine::Reset();
    engine::Random::InitState(1);
    engine::DebugLog::Clear();
    engine::SceneManager::Register(TEST_SCENE_INDEX, "Test", [](engine::Scene&) {});
    engine::SceneManager::LoadNow(TEST_SCENE_INDEX);
}

void FrameTest::TearDown() { engine::Engine::Reset(); }

void EventRecorder::Record(std::string name) { _entries.push_back({std::move(name), engine::Time::GameTime()}); }

std::vector<std::string> EventRecorder::Names() const {
    std::vector<std::string> out;
    for (auto& e : _entries) out.push_back(e.name);
    return out;
}

double EventRecorder::TimeOf(const std::string& name) const {
    for (auto& e : _entries)
        if (e.name == name) return e.time;
    return -1.0;
}

std::size_t EventRecorder::CountOf(const std::string& name) const {
    std::size_t n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (auto& e : _entries) n += e.name == name;
    return n;
}

}  // namespace testing_support
