#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Template.h"
#include "platform/core/TemplateLibrary.h"
#include "platform/presentation/AnimatorLibrary.h"
#include "platform/presentation/Sprite.h"

namespace catalogue_fixtures {

// A template with the named parts as nested children (e.g. a model's "head" and hand bone).
inline engine::Template Model(const std::string& name, const std::vector<std::string>& parts = {}) {
    return engine::Template::Build(name, [&](engine::SceneObject& root) {
        engine::SceneObject& body = root.CreateChild("Body");
        for (const std::string& part : parts) body.CreateChild(part);
    });
}

// Registers a stand-in under the name unless the content has registered one.
inline void Provide(const std::string& name, const std::vector<std::string>& parts = {}) {
    if (!engine::TemplateLibrary::Has(name)) engine::TemplateLibrary::Register(name, Model(name, parts));
}

inline void ProvideAnimator(const std::string& name) {
    if (engine::AnimatorLibrary::FindController(name)) return;
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = name;
    engine::AnimatorLibrary::RegisterController(name, controller);
}

inline engine::Sprite Picture(const std::string& name) { return engine::Sprite{name, {64.f, 64.f}}; }

}  // namespace catalogue_fixtures
