#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace testing_support {

// Frames of 1/64 s: a power of two, so the game's times (0.5 s, 1.5 s, 3 s ...) fall
// exactly on frame boundaries and sums of steps are exact.
constexpr float STEP = 1.f / 64.f;

// A fresh engine with an empty running scene as the active one; steps frames by hand.
class FrameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    engine::Scene& SceneRef() { return *engine::SceneManager::Active(); }
    engine::SceneObject& Make(std::string name, engine::SceneObject* parent = nullptr) {
        return SceneRef().CreateObject(std::move(name), parent);
    }
    void Frames(int count, float step = STEP) {
        for (int i = 0; i < count; ++i) engine::Engine::Step(step);
    }
    // Steps until the game clock has advanced by the given seconds.
    void Seconds(float seconds, float step = STEP) { engine::Engine::Advance(seconds, step); }
    double Now() const { return engine::Time::GameTime(); }
};

// Records what happened and at which game time, for order and timing checks.
class EventRecorder {
public:
    struct Entry {
        std::string name;
        double time;
    };
    void Record(std::string name);
    std::function<void()> Hook(std::string name) {
        return [this, name] { Record(name); };
    }
    const std::vector<Entry>& Entries() const { return _entries; }
    std::vector<std::string> Names() const;
    // Game time of the first entry with that name, or -1.
    double TimeOf(const std::string& name) const;
    std::size_t CountOf(const std::string& name) const;
    void Clear() { _entries.clear(); }

private:
    std::vector<Entry> _entries;
};

}  // namespace testing_support
