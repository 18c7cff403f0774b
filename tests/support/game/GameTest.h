#pragma once

#include "TestSupport.h"

namespace testing_support {

// A frame test for game code: the whole platform joined (tweens, touches), a fresh in-memory
// profile, the source tree's assets, haptics on and recorded, static game state reset by the
// test itself where it needs it.
class GameFrameTest : public FrameTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace testing_support
