/*
 * Runs the search as a chain: AnimateFindingEnemy makes a card through CreateFakeStatus, slides it
 * in and, unless it is the last, calls itself for the next card while the old one slides out. Each
 * card's values also go into a hidden copy, which ChosenStatus falls back on.
 */
#include "menus/OpponentFinder.h"

#include "duel/CharacterStatus.h"
#include "menus/OpponentNames.h"
#include "platform/core/Random.h"
#include "platform/presentation/Screen.h"
#include "platform/presentation/UIRect.h"
#include "platform/tween/ObjectTweens.h"
#include "platform/tween/Sequence.h"

namespace {

// Cards before the last show the opponent's hit points +- a little: + 10 x j, j in -5..4,
// never below 70.
constexpr int MIN_STEP = -5;
constexpr int STEP_END = 5;
constexpr float HP_STEP = 10.f;
constexpr float MIN_FAKE_HP = 70.f;

constexpr float SLIDE_IN = 0.5f;
constexpr float SLIDE_OUT = 0.6f;
// The last card overshoots to the left and settles in the middle.
constexpr float SETTLE_OVERSHOOT_X = -200.f;
constexpr float SETTLE_OUT = 0.45f;
constexpr float SETTLE_BACK = 0.05f;
constexpr float LAST_CARD_LIFETIME = 0.8f;

}  // namespace

void OpponentFinder::OnCreated() {
    _flagsImagesData = FlagsImagesData::Load();
    _nameGenerator = std::make_unique<engine::NameGenerator>(OpponentNames::Source());
}

CharacterStatus* OpponentFinder::ChosenStatus() const {
    // The reference turns empty when its card is destroyed; the hidden copy then answers with the
    // same values.
    if (_chosenStatus) return _chosenStatus.Get();
    return _retainedStatus.Get();
}

void OpponentFinder::AnimateFindingEnemy(int cycles, float opponentHp, int curCycle) {
    // The chain stops only when curCycle equals cycles - 1, so it must start no higher than that.
    // With one cycle the first card is also the last, and the finding text goes on and off in the
    // same call.
    const bool last = curCycle == cycles - 1;
    if (curCycle == 0) _findingText->SetActive(true);

    float hp = opponentHp;
    if (last) {
        _findingText->SetActive(false);
        _yourOpponentText->SetActive(true);
    } else {
        const int j = engine::Random::Range(MIN_STEP, STEP_END);
        hp = opponentHp + HP_STEP * static_cast<float>(j);
        // For 100 hit points, j = -5 gives 50, raised to 70, and j = 4 gives 140.
        if (hp < MIN_FAKE_HP) hp = MIN_FAKE_HP;
    }
    std::string name = _nameGenerator->NextName();
    engine::Sprite flag = _flagsImagesData ? _flagsImagesData->GetRandomFlag() : engine::Sprite{};

    engine::SceneObject& card = CreateFakeStatus(hp, std::move(name), std::move(flag));
    const auto* rect = card.GetComponent<engine::UIRect>();
    const float width = rect ? rect->Width() : 0.f;
    glm::vec3 position = card.LocalPosition();
    // With a screen width of 1000 and a card width of 200 the card starts at x = 1300, and a card
    // that leaves ends at -1300.
    position.x = engine::Screen::Width() + 1.5f * width;
    card.SetLocalPosition(position);
    glm::vec3 scale = card.LocalScale();
    scale.x *= 2.f;
    card.SetLocalScale(scale);

    engine::Ref<engine::SceneObject> cardRef = card;
    if (!last) {
        engine::Sequence::Create()
            .Then(engine::ObjectTweens::LocalMoveX(card, 0.f, SLIDE_IN))
            .With(engine::ObjectTweens::ScaleX(card, 1.f, SLIDE_IN))
            .ThenCall([this, cycles, opponentHp, curCycle] { AnimateFindingEnemy(cycles, opponentHp, curCycle + 1); })
            .Then(engine::ObjectTweens::LocalMoveX(card, -engine::Screen::Width() - 1.5f * width, SLIDE_OUT))
            .With(engine::ObjectTweens::ScaleX(card, 2.f, SLIDE_OUT))
            .ThenCall([cardRef] {
                if (cardRef) engine::Destroy(cardRef.Get());
            })
            .BoundTo(*this);
        return;
    }
    // 0.45 out and 0.05 back add up to 0.5, the time of the width change, so both end together;
    // the card is destroyed at 0.8.
    engine::ObjectTweens::LocalMoveX(card, SETTLE_OVERSHOOT_X, SETTLE_OUT).BoundTo(*this).WhenDone([this, cardRef] {
        if (cardRef) engine::ObjectTweens::LocalMoveX(*cardRef, 0.f, SETTLE_BACK).BoundTo(*this);
    });
    engine::ObjectTweens::ScaleX(card, 1.f, SLIDE_IN).BoundTo(*this);
    engine::Destroy(&card, LAST_CARD_LIFETIME);
}

// AnimateFindingEnemy shows the your-opponent text but never hides it, so this has to run before
// another search.
void OpponentFinder::TurnOffTexts() {
    _yourOpponentText->SetActive(false);
    _findingText->SetActive(false);
}

engine::SceneObject& OpponentFinder::CreateFakeStatus(float hp, std::string name, engine::Sprite flag) {
    engine::SceneObject& card = engine::Spawn(_characterStatusPrefab, _parent.Get());
    CharacterStatus* status = card.GetComponent<CharacterStatus>();
    // The name and flag are not moved here, because the hidden copy needs them again below.
    status->SetUpStatus(hp, name, flag);
    _chosenStatus = status;

    // The opponent reads the chosen card when the duel starts, after the card has gone.
    if (!_retainedStatus) {
        engine::SceneObject& hidden = engine::Spawn(_characterStatusPrefab, &Object());
        hidden.SetName("ChosenStatus");
        hidden.SetActive(false);
        _retainedStatus = hidden.GetComponent<CharacterStatus>();
    }
    _retainedStatus->SetUpStatus(hp, name, flag);
    return card;
}
