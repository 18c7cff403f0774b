/*
 * Animates a panel open and shut by scale for an owning component and remembers which state was
 * last asked for. The state and the haptic tick follow even when there is no panel.
 */
#include "menus/ChooserPopup.h"

#include "platform/core/Ref.h"
#include "platform/presentation/Haptics.h"
#include "platform/tween/Easing.h"
#include "platform/tween/ObjectTweens.h"

void ChooserPopup::Open(engine::Component& owner, engine::SceneObject* panel) {
    if (panel) {
        panel->SetActive(true);
        // A closing animation left running would go on to deactivate the panel just opened.
        _animation.Kill();
        _animation = engine::ObjectTweens::Scale(*panel, 1.f, DURATION);
        _animation.Eased(engine::Ease::OutBack).BoundTo(owner);
    }
    _isOpen = true;
    engine::Haptics::Play(engine::HapticKind::Selection);
}

void ChooserPopup::Close(engine::Component& owner, engine::SceneObject* panel) {
    if (panel) {
        engine::Ref<engine::SceneObject> ref(panel);
        _animation.Kill();
        _animation = engine::ObjectTweens::Scale(*panel, 0.f, DURATION);
        // Hidden only once the shrink is done, or it could not be seen.
        _animation.Eased(engine::Ease::InBack).BoundTo(owner).WhenDone([ref] {
            if (ref) ref->SetActive(false);
        });
    }
    // Set as the animation starts, so a Switch during the shrink opens the panel again.
    _isOpen = false;
    engine::Haptics::Play(engine::HapticKind::Selection);
}

void ChooserPopup::Switch(engine::Component& owner, engine::SceneObject* panel) {
    if (_isOpen)
        Close(owner, panel);
    else
        Open(owner, panel);
}

// An index outside the list turns every mark off.
void ChooserPopup::MarkChoice(const std::vector<engine::Ref<engine::SceneObject>>& marks, int chosen) {
    for (std::size_t i = 0; i < marks.size(); ++i)
        if (auto* mark = marks[i].Get()) mark->SetActive(static_cast<int>(i) == chosen);
}
