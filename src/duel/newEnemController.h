#pragma once

#include <glm/vec3.hpp>

#include "duel/newCharController.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class EnemyInputSystem;

// The computer opponent, a fresh wizard for every duel: EnemySpawner adds this component to a
// newly placed model. It draws and casts through the scene's drawing simulation instead of a
// finger, and its status panel follows the model's head on screen. It removes itself when the
// next duel is prepared or the game returns to the menu.
//
// Tagged "Enemy" by its set-up; aims at "Player".
class newEnemController : public newCharController {
public:
    ::CharacterStatus* CharacterStatus() override;
    engine::TextLabel* EncourageMessage() override;

    void SetUpController() override;
    void StartGameSetUp() override;
    void GetSpellToDraw() override;
    void TakeDamage(int damageAmount, bool isCritical) override;
    // The opponent never shows praise: it only empties its label.
    void ShowEncourageMessage(float successRate) override;
    void OnEndGame() override;

    // Handlers of the drawing simulation's events.
    void OnDrawingStart();
    void UpdateWandGlow();
    void ResetWandGlow();
    void CastMagic(float successRate);
    void OnMissSpell();
    void DestroyMyself();

    bool CanMove() const { return _canMove; }

protected:
    // The set-up and the match-cycle subscriptions run the first time the component is enabled.
    void OnEnabled() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    ::EnemyInputSystem* EnemyInputSystem();
    void SetUpUI();

    engine::Ref<::EnemyInputSystem> _inputSystem;
    engine::Ref<engine::SceneObject> _head;
    glm::vec3 _headLastFramePos{0.f};
    glm::vec3 _statusBasePos{150.f, 400.f, 0.f};
    glm::vec3 _maxGlowSize{5.f, 5.f, 5.f};
    glm::vec3 _startGlowSize{1.f, 1.f, 1.f};
    bool _canMove = false;
    bool _isSetUp = false;
    engine::SubscriptionList _gameSubscriptions;
    engine::SubscriptionList _inputSubscriptions;
};
