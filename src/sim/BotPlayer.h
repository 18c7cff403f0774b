#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/input/StrokeShape.h"
#include "platform/presentation/Button.h"

class UpgradeButtons;

namespace engine {
class Scene;
}  // namespace engine

namespace sim {

// Plays the game as a person would, through the same doors: it traces the shown shape as
// finger points through the touch layer (the stroke detector judges them), taps the result,
// tutorial and shop buttons, and starts duels. Skill 1 traces cleanly; lower skill adds
// distortion and jitter to every stroke.
class BotPlayer {
public:
    struct Settings {
        float skill = 0.8f;
        std::uint64_t seed = 1;
        // Buy upgrades in the menu before a duel (the cheapest affordable one, up to this
        // many per visit).
        int purchasesPerVisit = 3;
    };

    explicit BotPlayer(Settings settings);

    // Called once before every frame: looks at the active scene and acts.
    void Tick(float frameSeconds);

    // Purchases made since the last call, by item name ("hp", "damage", "reward").
    std::vector<std::string> TakePurchases();
    int StrokesDrawn() const { return _strokesDrawn; }

    // A noisy trace of a shape: screen points (pixels, y down) for the given skill.
    static std::vector<glm::vec2> TraceShape(const std::vector<glm::vec2>& shapePoints, float skill,
                                             engine::RandomStream& rng, float pixelsPerUnit = 260.f,
                                             float spacing = 9.f);

private:
    // The buttons the bot presses (the names the scenes give them are in BotPlayer.cpp).
    enum class Control { WinReward, LoseReward, TutorialReward, StartFight, UpgradeHp, UpgradeDamage, UpgradeReward, Count };

    // Learns the scene's buttons, shapes and shops (when it does not know the scene yet); the
    // others work on what it learned.
    bool Knows(const engine::Scene& scene) const;
    void Learn(engine::Scene& scene);
    static engine::SceneObject* FirstRoot(const engine::Scene& scene);
    bool TryPress(Control control);
    engine::Button* FindButton(Control control) const;
    engine::StrokeShape* ShownShape() const;
    void UpdateStroke(float dt);
    void Shop();

    Settings _settings;
    engine::RandomStream _rng;
    std::vector<glm::vec2> _stroke;
    std::size_t _next = 0;
    std::int64_t _fingerId = 1000;
    bool _touching = false;
    float _wait = 0.f;            // seconds before the next action
    std::uint64_t _lastShapeVersion = ~0ull;
    const engine::StrokeShape* _lastShape = nullptr;
    int _attemptsOnShape = 0;
    int _purchasesThisVisit = 0;
    bool _inMenu = false;
    std::vector<std::string> _purchases;
    // What the bot knows of the scene it plays (found once per scene, in the scene's order).
    const engine::Scene* _knownScene = nullptr;
    engine::Ref<engine::SceneObject> _knownRoot;
    std::array<engine::Ref<engine::Button>, static_cast<std::size_t>(Control::Count)> _controls;
    std::vector<engine::Ref<engine::StrokeShape>> _shapes;
    std::vector<engine::Ref<UpgradeButtons>> _shops;
    int _strokesDrawn = 0;
};

}  // namespace sim
