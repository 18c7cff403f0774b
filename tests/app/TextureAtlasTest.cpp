// The shared texture page: every emptying uploads all pictures again (a hitch the player
// feels), so copies the game can do without (spares) must never make it empty more often.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/TextureAtlas.h"

namespace {
using app::TextureAtlas;
using app::TextureRegion;

class TextureAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        _surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
        _renderer = SDL_CreateSoftwareRenderer(_surface);
    }
    void TearDown() override {
        SDL_DestroyRenderer(_renderer);
        SDL_FreeSurface(_surface);
    }
    SDL_Renderer* _renderer = nullptr;
    SDL_Surface* _surface = nullptr;
};

// Frames that each bring a few new pictures of assorted heights, as screens and labels come
// and go; with spares, each frame also asks for a copy of each picture it brought.
int EmptyingsOver(TextureAtlas& atlas, int frames, bool withSpares) {
    const std::vector<std::uint32_t> pixels(300 * 300, 0xFFFFFFFFu);
    const int heights[] = {20, 300, 64, 28, 150, 90, 36};
    int next = 0;
    for (int frame = 0; frame < frames; ++frame) {
        for (int i = 0; i < 3; ++i, ++next) {
            const int h = heights[next % 7], w = 40 + (next * 37) % 260;
            TextureRegion region;
            std::uint64_t placed = 0;
            EXPECT_TRUE(atlas.Place(pixels.data(), w, h, region, placed));
            if (withSpares) atlas.Place(pixels.data(), w, h, region, placed, true);
        }
        atlas.EndFrame();
    }
    return atlas.Emptyings();
}

TEST_F(TextureAtlasTest, SparesNeverMakeThePageEmptyMoreOften) {
    for (int frames : {30, 120, 400}) {
        TextureAtlas without(_renderer), with(_renderer);
        const int alone = EmptyingsOver(without, frames, false);
        EXPECT_LE(EmptyingsOver(with, frames, true), alone) << frames << " frames";
        if (frames == 400) {
            EXPECT_GT(alone, 0) << "the page fills in this many frames";
        }
    }
}

// Pictures nearly a page wide (one to a shelf) filling the page's top 3006 rows; true if all
// stay on the first page.
bool FillTop(TextureAtlas& atlas, const std::vector<std::uint32_t>& pixels, std::uint64_t& last) {
    static_assert(TextureAtlas::PAGE_WIDTH == 2048 && TextureAtlas::PAGE_HEIGHT == 4096);
    TextureRegion region;
    for (int i = 0; i < 3; ++i)
        if (!atlas.Place(pixels.data(), 1024, 1000, region, last) || atlas.PageCount() != 1) return false;
    return true;
}

TEST_F(TextureAtlasTest, APictureThatNeedsTheSparesRoomDropsOnlyTheSpares) {
    TextureAtlas atlas(_renderer);
    const std::vector<std::uint32_t> pixels(1024 * 1000, 0xFF808080u);
    TextureRegion region;
    std::uint64_t first = 0, spare = 0, later = 0, beyond = 0;
    ASSERT_TRUE(FillTop(atlas, pixels, first));
    ASSERT_TRUE(atlas.Place(pixels.data(), 1024, 600, region, spare, true));
    EXPECT_FALSE(atlas.RoomToSpare(1024, 600));
    EXPECT_FALSE(atlas.Place(pixels.data(), 1024, 600, region, later, true)) << "no room left to spare";
    atlas.EndFrame();
    EXPECT_TRUE(atlas.Holds(first) && atlas.Holds(spare)) << "nothing needed the room yet";

    // This one needs the spare's room: drawn this frame from a page of its own, then the spare
    // is dropped and everything else stays.
    ASSERT_TRUE(atlas.Place(pixels.data(), 1024, 900, region, beyond));
    EXPECT_FALSE(atlas.Place(pixels.data(), 10, 10, region, later, true)) << "the room is taken now";
    atlas.EndFrame();
    EXPECT_TRUE(atlas.Holds(first));
    EXPECT_FALSE(atlas.Holds(spare));
    EXPECT_FALSE(atlas.Holds(beyond)) << "to be placed again on the one page";
    EXPECT_EQ(atlas.PageCount(), 1);
    ASSERT_TRUE(atlas.Place(pixels.data(), 1024, 900, region, beyond));
    atlas.EndFrame();
    EXPECT_EQ(atlas.PageCount(), 1);
    EXPECT_TRUE(atlas.Holds(first) && atlas.Holds(beyond));
    EXPECT_EQ(atlas.Emptyings(), 0);
}

TEST_F(TextureAtlasTest, SparesGoBeforeNewPicturesReachThem) {
    TextureAtlas atlas(_renderer);
    const std::vector<std::uint32_t> pixels(1024 * 1000, 0xFF808080u);
    TextureRegion region;
    std::uint64_t first = 0, spare = 0, growing = 0;
    ASSERT_TRUE(FillTop(atlas, pixels, first));
    ASSERT_TRUE(atlas.Place(pixels.data(), 1024, 300, region, spare, true));
    atlas.EndFrame();
    EXPECT_TRUE(atlas.Holds(spare));
    // New pictures come closer to the spares each frame; the spares go while there is still
    // room between, so no frame needs a second page.
    for (int frame = 0; frame < 30 && atlas.Holds(spare); ++frame) {
        ASSERT_TRUE(atlas.Place(pixels.data(), 1024, 40, region, growing));
        EXPECT_EQ(atlas.PageCount(), 1) << "frame " << frame;
        atlas.EndFrame();
    }
    EXPECT_FALSE(atlas.Holds(spare));
    EXPECT_TRUE(atlas.Holds(first) && atlas.Holds(growing));
    EXPECT_EQ(atlas.Emptyings(), 0);
}

}  // namespace
