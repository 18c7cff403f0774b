#include "sim/BotPlayer.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "flow/GameController.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/input/StrokeShape.h"
#include "platform/input/TouchInput.h"
#include "platform/presentation/Button.h"
#include "progression/PlayerCoins.h"
#include "progression/UpgradeButtons.h"

namespace sim {
namespace {
// Points per second a finger draws at (screen pixels).
constexpr float DRAW_SPEED = 1400.f;
// The scenes' names of the buttons, in the order of BotPlayer::Control.
constexpr const char* CONTROL_NAMES[] = {"WinReward", "LoseReward", "TutorialReward", "StartFight",
                                         "UpgradeHp", "UpgradeDamage", "UpgradeReward"};

}  // namespace

engine::SceneObject* BotPlayer::FirstRoot(const engine::Scene& scene) {
    return scene.Roots().empty() ? nullptr : scene.Roots().front().get();
}

BotPlayer::BotPlayer(Settings settings) : _settings(settings), _rng(settings.seed) {}

bool BotPlayer::Knows(const engine::Scene& scene) const {
    // A scene built later may sit at the same address: its first root tells them apart.
    return _knownScene == &scene && _knownRoot.Get() == FirstRoot(scene);
}

void BotPlayer::Learn(engine::Scene& scene) {
    engine::SceneObject* first = FirstRoot(scene);
    _knownScene = &scene;
    _knownRoot = first;
    for (auto& c : _controls) c.Reset();
    _shapes.clear();
    _shops.clear();
    std::vector<engine::Button*> buttons;
    std::vector<engine::StrokeShape*> shapes;
    std::vector<UpgradeButtons*> shops;
    for (auto& root : scene.Roots()) {
        root->GetComponentsInChildren(buttons, true);
        root->GetComponentsInChildren(shapes, true);
        root->GetComponentsInChildren(shops, true);
    }
    // The first button of a name counts.
    for (auto* b : buttons)
        for (std::size_t i = 0; i < _controls.size(); ++i)
            if (!_controls[i] && b->Object().Name() == CONTROL_NAMES[i]) _controls[i] = b;
    for (auto* s : shapes) _shapes.emplace_back(s);
    for (auto* s : shops) _shops.emplace_back(s);
}

engine::Button* BotPlayer::FindButton(Control control) const {
    engine::Button* b = _controls[static_cast<std::size_t>(control)].Get();
    return b && b->IsActiveAndEnabled() && b->interactable ? b : nullptr;
}

engine::StrokeShape* BotPlayer::ShownShape() const {
    for (auto& ref : _shapes) {
        engine::StrokeShape* s = ref.Get();
        if (s && s->Points() && s->Points()->size() >= 2 && s->Object().ActiveInHierarchy()) return s;
    }
    return nullptr;
}

std::vector<glm::vec2> BotPlayer::TraceShape(const std::vector<glm::vec2>& shapePoints, float skill,
                                             engine::RandomStream& rng, float pixelsPerUnit, float spacing) {
    std::vector<glm::vec2> out;
    if (shapePoints.size() < 2) return out;
    const float sloppiness = std::clamp(1.f - skill, 0.f, 1.f);
    // A whole-stroke distortion (people draw a shape a little skewed and squashed) ...
    const float skew = rng.Range(-0.6f, 0.6f) * sloppiness;
    const float squash = 1.f + rng.Range(-0.5f, 0.5f) * sloppiness;
    // ... a slow wobble along the way, and a little jitter at every point.
    const float wobble = 0.5f * sloppiness;
    const float phase = rng.Range(0.f, 6.28f);
    const float jitter = 0.08f * sloppiness + 0.004f;
    auto lengthOf = [&](std::size_t i) { return glm::length(shapePoints[i + 1] - shapePoints[i]) * pixelsPerUnit; };
    auto stepsOf = [&](float len) { return std::max(1, static_cast<int>(len / spacing)); };
    std::size_t count = 1;
    for (std::size_t i = 0; i + 1 < shapePoints.size(); ++i) count += static_cast<std::size_t>(stepsOf(lengthOf(i)));
    out.reserve(count);
    float travelled = 0.f;
    for (std::size_t i = 0; i + 1 < shapePoints.size(); ++i) {
        const glm::vec2 a = shapePoints[i], b = shapePoints[i + 1];
        const float len = lengthOf(i);
        const int steps = stepsOf(len);
        for (int k = (i == 0 ? 0 : 1); k <= steps; ++k) {
            const float t = static_cast<float>(k) / steps;
            glm::vec2 p = a + (b - a) * t;
            const float s = travelled + len * t;
            p.x += skew * p.y + wobble * std::sin(s / 180.f + phase);
            p.y = p.y * squash + wobble * std::cos(s / 230.f + phase * 1.7f);
            // One draw after the other: the order of a call's arguments differs between compilers.
            const float jitterX = rng.Range(-jitter, jitter);
            const float jitterY = rng.Range(-jitter, jitter);
            p += glm::vec2(jitterX, jitterY);
            // Screen pixels, y down, around the middle of the lower half of a 1080 x 1920 screen.
            out.push_back({540.f + p.x * pixelsPerUnit, 1520.f - p.y * pixelsPerUnit});
        }
        travelled += len;
    }
    return out;
}

bool BotPlayer::TryPress(Control control) {
    engine::Button* b = FindButton(control);
    if (!b) return false;
    b->Click();
    _wait = 0.35f;
    return true;
}

void BotPlayer::Shop() {
    if (_purchasesThisVisit >= _settings.purchasesPerVisit) return;
    // The first shop shown in the scene.
    UpgradeButtons* shop = nullptr;
    for (auto& ref : _shops)
        if (UpgradeButtons* s = ref.Get(); s && !s->IsDestroying() && s->Object().ActiveInHierarchy()) {
            shop = s;
            break;
        }
    if (!shop) return;
    struct Item {
        Control button;
        const char* name;
        int price;
    };
    Item items[] = {{Control::UpgradeHp, "hp", shop->CurrentHpUpgradePrice()},
                    {Control::UpgradeDamage, "damage", shop->CurrentDamageUpgradePrice()},
                    {Control::UpgradeReward, "reward", shop->CurrentRewardUpgradePrice()}};
    std::sort(std::begin(items), std::end(items), [](const Item& a, const Item& b) { return a.price < b.price; });
    for (const Item& item : items) {
        if (!PlayerCoins::IsEnoughCoinsToBuy(item.price)) continue;
        if (TryPress(item.button)) {
            _purchases.push_back(item.name);
            ++_purchasesThisVisit;
            _wait = 0.2f;
        }
        return;
    }
    _purchasesThisVisit = _settings.purchasesPerVisit;
}

void BotPlayer::UpdateStroke(float dt) {
    if (_touching) {
        // Feed this frame's share of the stroke.
        const std::size_t perFrame = std::max<std::size_t>(1, static_cast<std::size_t>(DRAW_SPEED * dt / 9.f));
        const std::size_t count = std::min(perFrame, _stroke.size() - _next);
        engine::TouchInput::MoveAlong(_fingerId, std::span<const glm::vec2>(_stroke).subspan(_next, count));
        _next += count;
        if (_next >= _stroke.size()) {
            engine::TouchInput::Release(_fingerId, _stroke.back());
            _touching = false;
            ++_strokesDrawn;
            _wait = 0.5f;
        }
        return;
    }
    engine::StrokeShape* shape = ShownShape();
    if (!shape) {
        _lastShape = nullptr;
        return;
    }
    if (shape != _lastShape || shape->Version() != _lastShapeVersion) {
        // A new shape: a moment to look at it first.
        _lastShape = shape;
        _lastShapeVersion = shape->Version();
        _attemptsOnShape = 0;
        _wait = _rng.Range(0.3f, 0.7f);
        return;
    }
    if (_attemptsOnShape >= 6) return;
    ++_attemptsOnShape;
    _stroke = TraceShape(*shape->Points(), _settings.skill, _rng);
    _next = 1;
    ++_fingerId;
    engine::TouchInput::Press(_fingerId, _stroke.front());
    _touching = true;
}

void BotPlayer::Tick(float frameSeconds) {
    engine::Scene* scene = engine::SceneManager::Active();
    if (!scene) return;
    if (_wait > 0.f) {
        _wait -= frameSeconds;
        if (!_touching) return;
    }
    // What the scene holds is looked at (once a frame) only between strokes.
    if (!_touching && !Knows(*scene)) Learn(*scene);
    // Result and tutorial end screens first; then the menu; then the duel's strokes.
    if (!_touching &&
        (TryPress(Control::WinReward) || TryPress(Control::LoseReward) || TryPress(Control::TutorialReward)))
        return;
    if (!_touching && FindButton(Control::StartFight)) {
        if (!_inMenu) {
            _inMenu = true;
            _purchasesThisVisit = 0;
            _wait = 1.6f;  // let the coin flight land before shopping
            return;
        }
        Shop();
        if (_wait > 0.f) return;
        if (TryPress(Control::StartFight)) _inMenu = false;
        return;
    }
    UpdateStroke(frameSeconds);
}

std::vector<std::string> BotPlayer::TakePurchases() { return std::exchange(_purchases, {}); }

}  // namespace sim
