#pragma once

#include <memory>
#include <string>

#include "menus/FlagsImagesData.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/names/NameGenerator.h"
#include "platform/presentation/Sprite.h"

class CharacterStatus;

// The pretend lobby search before each duel: a finding text, then a run of status cards
// sliding across the screen, each with a generated name, a random flag and a plausible hit
// point value; the last card stops in the middle under a your-opponent text and becomes the
// opponent's identity for the duel. Each card's animation creates the next card itself.
class OpponentFinder : public engine::Component {
public:
    // Set in the scene
    engine::Ref<engine::SceneObject> _parent;  // the cards are created under it
    engine::Template _characterStatusPrefab;  // a card; carries a CharacterStatus
    engine::Ref<engine::SceneObject> _findingText;
    engine::Ref<engine::SceneObject> _yourOpponentText;

    // Plays cards curCycle .. cycles - 1; the last one shows opponentHp exactly.
    void AnimateFindingEnemy(int cycles, float opponentHp, int curCycle);
    void TurnOffTexts();

    // The status of the most recent card: its maximum hit points, name and flag stay
    // readable after the card has left the screen and been destroyed (until the next card).
    // None before the first card.
    CharacterStatus* ChosenStatus() const;

    // The generator of the card names, made when the component wakes.
    engine::NameGenerator* NameGenerator() const { return _nameGenerator.get(); }

protected:
    void OnCreated() override;

private:
    engine::SceneObject& CreateFakeStatus(float hp, std::string name, engine::Sprite flag);

    std::shared_ptr<const FlagsImagesData> _flagsImagesData;
    std::unique_ptr<engine::NameGenerator> _nameGenerator;
    engine::Ref<CharacterStatus> _chosenStatus;
    // A hidden copy of the card set up like the most recent one: what ChosenStatus shows once
    // that card is gone.
    engine::Ref<CharacterStatus> _retainedStatus;
};
