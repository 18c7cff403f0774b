#pragma once

#include <gtest/gtest.h>

#include "platform/assets/Assets.h"

// The source tree's assets, for test programs that load catalogues without going through the
// game's content. Including this header in one file of a test program is enough.
class SourceAssets : public ::testing::Environment {
public:
    void SetUp() override { engine::Assets::SetFallbackRoot(GLYPHCAST_SOURCE_ASSETS); }
};

inline const auto* const SOURCE_ASSETS_ENVIRONMENT = ::testing::AddGlobalTestEnvironment(new SourceAssets);
