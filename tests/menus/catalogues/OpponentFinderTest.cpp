/*
 * Plays the opponent search in a bare scene and checks the cards it shows, their timing and the
 * status left at the end. The fixture wires an OpponentFinder to a parent object, two texts and a
 * card template. Tests start it with AnimateFindingEnemy, passing the number of cards and the real
 * opponent's hit points, then advance frames and look at the parent's children. Cards are
 * destroyed while the search runs, so Search copies each card's values as it appears and returns
 * them for comparison afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "duel/CharacterStatus.h"
#include "game/GameTest.h"
#include "menus/FlagsImagesData.h"
#include "menus/OpponentFinder.h"
#include "menus/OpponentNames.h"
#include "platform/core/Random.h"
#include "platform/presentation/Screen.h"
#include "platform/presentation/UIRect.h"

namespace {

using testing_support::STEP;

constexpr float CARD_WIDTH = 400.f;

// A status card as the scene has it: a panel with fills, texts and a flag.
engine::Template StatusCard() {
    // The status fields point at children of the same root, so each card carries its own fills,
    // texts and flag. The height of 250 set here must survive the flight, which the position check
    // on the first card relies on.
    return engine::Template::Build("StatusCard", [](engine::SceneObject& root) {
        root.AddComponent<engine::UIRect>(glm::vec2(CARD_WIDTH, 120.f));
        auto& status = root.AddComponent<CharacterStatus>();
        status._fillImage = root.CreateChild("Fill").AddComponent<engine::Image>();
        status._fillBackImage = root.CreateChild("FillBack").AddComponent<engine::Image>();
        status._hpField = root.CreateChild("Hp").AddComponent<engine::TextLabel>();
        status._nameField = root.CreateChild("Name").AddComponent<engine::TextLabel>();
        status._flagImage = root.CreateChild("Flag").AddComponent<engine::Image>();
        root.SetLocalPosition({0.f, 250.f, 0.f});
    });
}

// A copy of what a card showed when it appeared. The card may be destroyed before Search returns,
// so object must not be followed afterwards, while the other fields stay valid.
struct Card {
    const engine::SceneObject* object;
    float hp;
    std::string name;
    engine::Sprite flag;
    double createdAt;
};

class OpponentFinderTest : public testing_support::GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        OpponentNames::ResetForTests();
        _cards = &Make("Cards");
        _finding = &Make("FindingText");
        _yourOpponent = &Make("YourOpponentText");
        // Both texts start hidden, so a test that finds one active knows the search turned it on.
        _finding->SetActive(false);
        _yourOpponent->SetActive(false);
        engine::SceneObject& host = Make("OpponentFinder");
        _finder = &host.AddComponent<OpponentFinder>();
        _finder->_parent = _cards;
        _finder->_characterStatusPrefab = StatusCard();
        _finder->_findingText = _finding;
        _finder->_yourOpponentText = _yourOpponent;
    }

    // Plays a whole search, noting every card when it appears.
    std::vector<Card> Search(int cycles, float hp) {
        std::vector<Card> cards;
        const CharacterStatus* last = nullptr;
        // Notes a card once, when the chosen status changes. The parent check leaves out a status
        // that does not sit on a card under _cards, which matters because the chosen status
        // outlives its card.
        auto note = [&] {
            CharacterStatus* status = _finder->ChosenStatus();
            if (status && status != last && status->Object().Parent() == _cards) {
                Card card{&status->Object(), 0.f, {}, {}, Now()};
                status->GetStatusValues(card.hp, card.name, card.flag);
                cards.push_back(card);
                last = status;
            }
        };
        _finder->AnimateFindingEnemy(cycles, hp, 0);
        // The first card is made inside the call above, before any frame has run, so it is noted
        // here to get its true creation time.
        note();
        // Cards come half a second apart, so the last of seven appears at 3.0 s. The run lasts 0.5
        // * 7 + 1.5 = 5 s, which leaves two seconds for that card to settle and go.
        const int frames = static_cast<int>((0.5f * cycles + 1.5f) / STEP);
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            note();
        }
        return cards;
    }

    int CardsOnScreen() const {
        int n = 0;
        // A card marked for destruction can still be listed among the children, so it is left out
        // of the count.
        for (const auto& c : _cards->Children()) n += !c->IsDestroying();
        return n;
    }

    engine::SceneObject* _cards = nullptr;
    engine::SceneObject* _finding = nullptr;
    engine::SceneObject* _yourOpponent = nullptr;
    OpponentFinder* _finder = nullptr;
};

TEST_F(OpponentFinderTest, ASingleCycleShowsTheOpponentAtOnce) {
    // With one cycle the first card is also the last, so the search text is skipped and the card
    // carries the real hit points at once.
    _finder->AnimateFindingEnemy(1, 140.f, 0);
    EXPECT_FALSE(_finding->ActiveSelf());
    EXPECT_TRUE(_yourOpponent->ActiveSelf());
    float hp = 0.f;
    std::string name;
    engine::Sprite flag;
    ASSERT_NE(_finder->ChosenStatus(), nullptr);
    _finder->ChosenStatus()->GetStatusValues(hp, name, flag);
    EXPECT_EQ(hp, 140.f);
    EXPECT_FALSE(name.empty());
}

TEST_F(OpponentFinderTest, TheSearchTextShowsFromTheFirstCardUntilTheLast) {
    _finder->AnimateFindingEnemy(3, 100.f, 0);
    EXPECT_TRUE(_finding->ActiveSelf());
    EXPECT_FALSE(_yourOpponent->ActiveSelf());
    // Three cards come at 0, 0.5 and 1.0 s. The extra four steps absorb frame rounding.
    Seconds(1.f + 4 * STEP);  // the third card has come
    EXPECT_FALSE(_finding->ActiveSelf());
    EXPECT_TRUE(_yourOpponent->ActiveSelf());
    _finder->TurnOffTexts();
    EXPECT_FALSE(_finding->ActiveSelf());
    EXPECT_FALSE(_yourOpponent->ActiveSelf());
}

struct HpCase {
    float opponentHp;
    // Comparing floats exactly in a set works here because whole tens have exact float values.
    std::set<float> possible;  // for the cards before the last
};

void PrintTo(const HpCase& c, std::ostream* os) { *os << "opponent hp " << c.opponentHp; }

class FakeHpTest : public OpponentFinderTest, public ::testing::WithParamInterface<HpCase> {};

TEST_P(FakeHpTest, CardsBeforeTheLastShowPlausibleHitPoints) {
    engine::Random::InitState(17);
    const HpCase& c = GetParam();
    std::set<float> seen;
    for (int search = 0; search < 12; ++search) {
        const std::vector<Card> cards = Search(7, c.opponentHp);
        ASSERT_EQ(cards.size(), 7u);
        // Stops one short of the end: the last card shows the real opponent and is checked
        // separately below. Twelve searches with six such cards each give the 72 samples.
        for (std::size_t i = 0; i + 1 < cards.size(); ++i) {
            EXPECT_TRUE(c.possible.count(cards[i].hp)) << cards[i].hp;
            seen.insert(cards[i].hp);
        }
        EXPECT_EQ(cards.back().hp, c.opponentHp);
    }
    EXPECT_EQ(seen, c.possible);  // every value comes up over 72 cards
}

// The sets fit a range in tens from 50 below the real value to 40 above it, with nothing under 70.
// So 230 gives 180 to 270, 100 starts at 70 instead of 50, and 60 leaves only 70 to 100, without
// the real value itself.
INSTANTIATE_TEST_SUITE_P(Opponents, FakeHpTest,
                         ::testing::Values(HpCase{100.f, {70, 80, 90, 100, 110, 120, 130, 140}},
                                           HpCase{230.f, {180, 190, 200, 210, 220, 230, 240, 250, 260, 270}},
                                           HpCase{60.f, {70, 80, 90, 100}}));

TEST_F(OpponentFinderTest, CardsComeEveryHalfSecondFromTheRightAndLeaveToTheLeft) {
    _finder->AnimateFindingEnemy(4, 100.f, 0);
    ASSERT_EQ(_cards->ChildCount(), 1u);
    const engine::SceneObject& first = *_cards->Child(0);
    // No frame has run yet, so the start values can be compared exactly: one and a half card
    // widths, or 600, beyond the screen width, and stretched to double width.
    EXPECT_EQ(first.LocalPosition(), glm::vec3(engine::Screen::Width() + 1.5f * CARD_WIDTH, 250.f, 0.f));
    EXPECT_EQ(first.LocalScale(), glm::vec3(2.f, 1.f, 1.f));

    Seconds(0.5f);
    EXPECT_NEAR(first.LocalPosition().x, 0.f, 1e-3f);
    EXPECT_FLOAT_EQ(first.LocalScale().x, 1.f);
    // The second card arrives just as the first reaches the middle, so both are on screen.
    EXPECT_EQ(CardsOnScreen(), 2);
    Seconds(0.6f + 2 * STEP);
    // About 1.1 s have passed and the third card came at 1.0 s, so a count of two means that the
    // first has been removed.
    EXPECT_EQ(_cards->ChildCount(), 2u);  // the first one has flown out and gone
}

TEST_F(OpponentFinderTest, TheLastOfCCardsComesHalfASecondPerCardAfterTheFirst) {
    const std::vector<Card> cards = Search(4, 100.f);
    ASSERT_EQ(cards.size(), 4u);
    // Four cards have three gaps between them: 3 * 0.5 = 1.5 s.
    EXPECT_NEAR(cards.back().createdAt - cards.front().createdAt, 1.5, 4 * STEP);
}

TEST_F(OpponentFinderTest, TheLastCardSettlesInTheMiddleAndGoesAfterEightTenths) {
    _finder->AnimateFindingEnemy(1, 100.f, 0);
    const engine::SceneObject& card = *_cards->Child(0);
    Seconds(0.45f);
    // The last card overshoots: it is 200 left of the middle at 0.45 s and back at exactly 0 by
    // 0.55 s.
    EXPECT_NEAR(card.LocalPosition().x, -200.f, 1e-3f);
    Seconds(0.1f);
    EXPECT_EQ(card.LocalPosition().x, 0.f);
    EXPECT_FLOAT_EQ(card.LocalScale().x, 1.f);
    Seconds(0.2f);  // 0.75 s after it came
    EXPECT_EQ(CardsOnScreen(), 1);
    Seconds(0.05f + STEP);
    EXPECT_EQ(CardsOnScreen(), 0);
}

TEST_F(OpponentFinderTest, TheChosenStatusOutlivesItsCard) {
    engine::Random::InitState(2);
    const std::vector<Card> cards = Search(5, 160.f);
    ASSERT_EQ(cards.size(), 5u);
    // Makes sure the last card is really gone, so the values read below come from a status that no
    // longer depends on it.
    ASSERT_EQ(CardsOnScreen(), 0);
    ASSERT_NE(_finder->ChosenStatus(), nullptr);
    float hp = 0.f;
    std::string name;
    engine::Sprite flag;
    _finder->ChosenStatus()->GetStatusValues(hp, name, flag);
    EXPECT_EQ(hp, 160.f);
    EXPECT_EQ(name, cards.back().name);
    EXPECT_EQ(flag, cards.back().flag);
}

TEST_F(OpponentFinderTest, CardsWearGeneratedNamesAndCatalogueFlags) {
    engine::Random::InitState(9);
    const auto flags = FlagsImagesData::Load();
    ASSERT_NE(flags, nullptr);
    // A card may also wear the no-flag sprite, so its name counts as known beside the catalogue's
    // own flags.
    std::set<std::string> known{flags->NoFlag().name};
    for (const engine::Sprite& f : flags->Flags()) known.insert(f.name);
    std::set<std::string> names;
    for (int search = 0; search < 3; ++search)
        for (const Card& card : Search(7, 100.f)) {
            EXPECT_TRUE(known.count(card.flag.name)) << card.flag.name;
            EXPECT_FALSE(card.name.empty());
            EXPECT_LE(card.name.size(), 20u);
            names.insert(card.name);
        }
    // Three searches show 21 cards, so this leaves room for some repeated names.
    EXPECT_GT(names.size(), 10u);  // a lobby of different players
}

}  // namespace
