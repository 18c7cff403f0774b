#include "content/Scenes.h"
#include "content/UiBuilder.h"
#include "flow/PreloadManager.h"
#include "platform/presentation/VirtualCamera.h"

namespace content {

// The loading screen: title, a wizard's hat over the loading bar, and the version.
void BuildBootScene(engine::Scene& scene) {
    scene.CreateObject("BootCamera").AddComponent<engine::VirtualCamera>(1);

    engine::SceneObject& canvas = ui::Canvas(scene, "BootCanvas", 0);
    ui::Picture(canvas, "Background", "ui/white", {0, 0}, {1080, 1920}, {0.22f, 0.15f, 0.40f, 1.f});
    ui::Picture(canvas, "Glow", "ui/circle", {0, 260}, {760, 760}, {0.45f, 0.32f, 0.75f, 0.55f});
    ui::Label(canvas, "Title", "Glyphcast", {0, 300}, 150.f, ui::GOLD, {1000, 200});
    ui::Label(canvas, "Tagline", "Draw the rune. Cast the spell.", {0, 150}, 52.f, ui::WHITE, {1000, 80});

    engine::SceneObject& bar =
        ui::Picture(canvas, "LoadingBar", "ui/bar", {0, -520}, {760, 60}, {0.1f, 0.06f, 0.2f, 1.f});
    engine::SceneObject& fill = ui::Picture(bar, "Fill", "ui/bar", {0, 0}, {740, 44}, ui::GOLD);
    auto* fillImage = fill.GetComponent<engine::Image>();
    fillImage->fillMethod = engine::FillMethod::Horizontal;
    fillImage->fillAmount = 0.f;
    // A child of the bar, so the two keep together wherever the bar is anchored on a tall screen.
    ui::Label(bar, "Loading", "Loading...", {0, 90}, 48.f, ui::WHITE, {600, 70});
    engine::SceneObject& version = ui::Label(canvas, "Version", "", {0, -880}, 36.f, {1, 1, 1, 0.7f}, {600, 60});

    auto& preload = scene.CreateObject("PreloadManager").AddComponent<PreloadManager>();
    preload._version = engine::Ref<engine::TextLabel>(version.GetComponent<engine::TextLabel>());
    preload._fillImage = engine::Ref<engine::Image>(fillImage);
}

}  // namespace content
