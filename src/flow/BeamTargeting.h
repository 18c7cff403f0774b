#pragma once

#include <cstdint>
#include <optional>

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

private:
    struct Aim {  // no padding: compared as bytes
        glm::vec3 target, from;
        std::uint64_t parentVersion;  // of the parent's world matrix; 0 without a parent
        glm::quat rotation;           // the rotation it gave
    };
    static_assert(sizeof(Aim) == 2 * sizeof(glm::vec3) + sizeof(std::uint64_t) + sizeof(glm::quat));
    std::optional<Aim> _aim;  // the last one
};
