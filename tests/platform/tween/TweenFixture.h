#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/tween/TweenManager.h"

// Something that happened, with the frame it happened in.
struct Marked {
    std::string name;
    long frame;
    bool operator==(const Marked&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Marked& m) { return os << m.name << "@" << m.frame; }

// Frames of the real loop with the tween step installed. The clock starts at frame 0, so what
// a test builds before its first Frames() call first moves in frame 1.
class TweenTest : public testing_support::FrameTest {
protected:
    void SetUp() override {
        engine::TweenManager::Install();
        FrameTest::SetUp();
    }
    std::function<void()> Mark(std::string name) {
        return [this, name] { marks.push_back({name, engine::Time::FrameCount()}); };
    }
    std::vector<Marked> marks;
};
