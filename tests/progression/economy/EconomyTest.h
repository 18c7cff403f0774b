#pragma once

#include "game/GameTest.h"
#include "progression/LevelProgress.h"
#include "progression/PlayerCoins.h"
#include "progression/RewardCalculator.h"

// A fresh profile and a fresh economy: the static classes back at their start-of-run state.
class EconomyTest : public testing_support::GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        PlayerCoins::ResetForTests();
        RewardCalculator::ResetForTests();
        LevelProgress::ResetForTests();
    }
};
