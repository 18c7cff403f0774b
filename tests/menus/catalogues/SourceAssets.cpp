#include <gtest/gtest.h>

#include <filesystem>

#include "platform/assets/Assets.h"

namespace {

// The source tree's assets, for when the build has not pointed the game at them.
class SourceAssets : public ::testing::Environment {
public:
    void SetUp() override {
        engine::Assets::SetFallbackRoot(
            std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "assets");
    }
};

[[maybe_unused]] const auto* const SOURCE_ASSETS = ::testing::AddGlobalTestEnvironment(new SourceAssets);

}  // namespace
