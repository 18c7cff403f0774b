#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

// Keeps its object's forward axis pointed at a target, every frame.
class BeamTargeting : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<engine::SceneObject> _target;

    std::string_view TypeName() const override { return "BeamTargeting"; }

protected:
    void OnFrame() override;
};
