/*
 * Wraps the frame test's setup and teardown in platform resets and installs an in-memory profile
 * before the empty test scene loads.
 */
#include "game/GameTest.h"

#include <memory>

#include "platform/runtime/Platform.h"
#include "platform/store/MemoryProfile.h"
#include "platform/store/Profile.h"

namespace testing_support {

void GameFrameTest::SetUp() {
    engine::Platform::Reset();
    engine::Profile::Use(std::make_unique<engine::MemoryProfile>());
    FrameTest::SetUp();
}

void GameFrameTest::TearDown() {
    FrameTest::TearDown();
    engine::Platform::Reset();
}

}  // namespace testing_support
