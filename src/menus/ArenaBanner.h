#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/presentation/Image.h"
#include "platform/presentation/TextLabel.h"
#include "platform/tween/Sequence.h"

class LocationsData;

// Announces a new arena: when the progress bar's current-arena icon turns to another arena
// (the end of the level change), a banner with that arena's name grows in, stays a moment
// and shrinks away. The arena shown when the menu opens is not announced.
class ArenaBanner : public engine::Component {
public:
    static constexpr float GROW_SECONDS = 0.4f;
    static constexpr float SHOWN_SECONDS = 2.5f;

    // Set in the scene
    engine::Ref<engine::Image> _currentArenaIcon;
    engine::Ref<engine::SceneObject> _banner;
    engine::Ref<engine::TextLabel> _arenaName;
    std::shared_ptr<const LocationsData> _locationsData;

    std::string_view TypeName() const override { return "ArenaBanner"; }

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void Announce(const std::string& iconName);
    std::string _shownIcon;
    engine::Sequence _showing;
};
