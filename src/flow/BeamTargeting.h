#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// Keeps its object's forward axis pointed at a target, every frame.
class BeamTargeting : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<engine::GameObject> _target;

    std::string_view TypeName() const override { return "BeamTargeting"; }

protected:
    void Update() override;
};
