#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/SceneObject.h"

namespace engine {

// A template: a detached object tree that can be copied into a scene any number of times.
// Copies are independent; references inside the template to its own objects and
// components point, in a copy, to the copy's own parts. A template can be inspected
// (Root) without copying it. Copying shares nothing but the template's own data.
class Template {
public:
    Template() = default;
    explicit Template(std::shared_ptr<SceneObject> root) : _root(std::move(root)) {}
    // Builds a template by filling in its root object.
    static Template Build(std::string name, const std::function<void(SceneObject& root)>& fill);

    explicit operator bool() const { return _root != nullptr; }
    const SceneObject* Root() const { return _root.get(); }
    SceneObject* MutableRoot() const { return _root.get(); }
    const std::string& Name() const;
    bool operator==(const Template& other) const { return _root == other._root; }

private:
    std::shared_ptr<SceneObject> _root;
};

// Copies a template into the running scene. With a parent the copy keeps the template's
// local placement under it; without, the template's local placement becomes the world one.
SceneObject& Spawn(const Template& tpl, SceneObject* parent = nullptr);
SceneObject& Spawn(const Template& tpl, Scene& scene, SceneObject* parent = nullptr);
// Copies an object tree that is already in a scene (or part of a template).
SceneObject& Spawn(const SceneObject& original, Scene& scene, SceneObject* parent = nullptr);

// Deferred destruction in the object's own scene; delay in game seconds.
void Destroy(SceneObject* object, float delay = 0.f);
void Destroy(Component* component);

}  // namespace engine
