/*
 * Creates the panel's pictures and labels first, then adds the status component and stores
 * references to them in it. The template's body lives here and not in the header, so other files
 * can link only against the instantiations at the end.
 */
#include "content/StatusPanel.h"

#include "content/UiBuilder.h"
#include "duel/PlayerStatus.h"
#include "platform/presentation/UIRect.h"

namespace content {

template <class T>
T& BuildStatusPanel(engine::SceneObject& panel, bool flagOnLeft) {
    panel.AddComponent<engine::UIRect>(glm::vec2(460, 150));
    ui::Picture(panel, "Backdrop", "ui/panel", {0, 0}, {460, 150}, ui::PANEL);
    // Flag and name swap sides together. With the flag on the left it covers x from -215 to -105
    // and the name -100 to 200, so they do not overlap.
    const float flagX = flagOnLeft ? -160.f : 160.f;
    engine::SceneObject& flag = ui::Picture(panel, "Flag", "banner_none", {flagX, 22}, {110, 74});
    engine::SceneObject& name =
        ui::Label(panel, "Name", "Player", {flagOnLeft ? 50.f : -50.f, 28}, 40.f, ui::WHITE, {300, 56});
    name.GetComponent<engine::TextLabel>()->fitOneLine = true;
    engine::SceneObject& track =
        ui::Picture(panel, "BarTrack", "ui/bar", {0, -38}, {420, 40}, {0.1f, 0.05f, 0.15f, 1.f});
    // Both bar layers have the same place and size, so the order of creation matters: the fill
    // must come after the back to be drawn over it, and the number after both.
    engine::SceneObject& back = ui::Picture(track, "BarBack", "ui/bar", {0, 0}, {410, 32}, {1.f, 0.85f, 0.6f, 1.f});
    engine::SceneObject& front = ui::Picture(track, "BarFill", "ui/bar", {0, 0}, {410, 32}, {0.90f, 0.22f, 0.28f, 1.f});
    for (auto* img : {back.GetComponent<engine::Image>(), front.GetComponent<engine::Image>()})
        img->fillMethod = engine::FillMethod::Horizontal;
    engine::SceneObject& hp = ui::Label(track, "Hp", "100/100", {0, 0}, 30.f, ui::WHITE, {400, 40});

    T& status = panel.AddComponent<T>();
    status._fillImage = engine::Ref<engine::Image>(front.GetComponent<engine::Image>());
    status._fillBackImage = engine::Ref<engine::Image>(back.GetComponent<engine::Image>());
    status._hpField = engine::Ref<engine::TextLabel>(hp.GetComponent<engine::TextLabel>());
    status._nameField = engine::Ref<engine::TextLabel>(name.GetComponent<engine::TextLabel>());
    status._flagImage = engine::Ref<engine::Image>(flag.GetComponent<engine::Image>());
    return status;
}

// A further status type needs its own line here, or its callers will fail to link.
template CharacterStatus& BuildStatusPanel<CharacterStatus>(engine::SceneObject&, bool);
template PlayerStatus& BuildStatusPanel<PlayerStatus>(engine::SceneObject&, bool);

}  // namespace content
