/*
 * Watches the icon's sprite name every frame and, when it changes, looks the name up among the
 * locations to find the text to announce.
 */
#include "menus/ArenaBanner.h"

#include "menus/LocationsData.h"
#include "platform/tween/Easing.h"
#include "platform/tween/ObjectTweens.h"
#include "platform/tween/Sequence.h"

void ArenaBanner::OnFirstFrame() {
    if (auto* icon = _currentArenaIcon.Get()) _shownIcon = icon->sprite.name;
}

void ArenaBanner::OnFrame() {
    const auto* icon = _currentArenaIcon.Get();
    if (!icon || icon->sprite.name == _shownIcon) return;
    // Stored before announcing, so an icon without a matching location is tried once, not again
    // every frame.
    _shownIcon = icon->sprite.name;
    Announce(_shownIcon);
}

void ArenaBanner::Announce(const std::string& iconName) {
    auto* banner = _banner.Get();
    if (!banner || !_locationsData) return;
    std::string name;
    // The loop runs to the end, so if several locations share a sprite the last one gives the
    // name.
    for (int i = 0; i < _locationsData->GetNumberOfLocations(); ++i)
        if (_locationsData->GetLocationSprite(i).name == iconName) name = _locationsData->GetLocationName(i);
    if (name.empty()) return;
    if (auto* label = _arenaName.Get()) label->text = name;
    _showing.Kill();  // a newer arena replaces one still announced
    // Scaled to zero before it is activated, so the banner never appears at its old size. It is
    // then up for 0.4 + 2.5 + 0.4 = 3.3 s.
    banner->SetLocalScale({0.f, 0.f, 1.f});
    banner->SetActive(true);
    const engine::Ref<engine::SceneObject> shown(banner);
    _showing = engine::Sequence::Create();
    _showing.Then(engine::ObjectTweens::Scale(*banner, 1.f, GROW_SECONDS).Eased(engine::Ease::OutBack))
        .ThenWait(SHOWN_SECONDS)
        .Then(engine::ObjectTweens::Scale(*banner, 0.f, GROW_SECONDS).Eased(engine::Ease::InBack))
        .ThenCall([shown] {
            if (shown) shown->SetActive(false);
        })
        .BoundTo(*this);
}
