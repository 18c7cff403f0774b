#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentCast.h"
#include "platform/core/Lifetime.h"

namespace engine {

class Scene;

// A scene object: name, tag, active flag, transform, children and components.
// A parent owns its children and its components; the scene owns the root objects.
// Objects outside any scene are templates (or parts of one): their components never run.
//
// Transform: positions in world units, rotations as quaternions with Euler angles in degrees
// applied z, then x, then y (y up, z forward, x right), scale per axis. World values are
// derived from the parent chain; the world matrix is kept until this object's local values,
// its parent or the parent's world matrix change (a read checks the chain up to the root,
// which costs comparisons, not products).
class SceneObject : public Lifetime {
public:
    explicit SceneObject(std::string name = "SceneObject");
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }

    // Activation. ActiveInHierarchy is true when this object and all its parents are active.
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    Scene* GetScene() const { return _scene; }
    bool IsTemplate() const { return _scene == nullptr; }
    // True once Destroy has been requested (the object still exists until the end of the frame).
    bool IsDestroying() const { return _destroying; }

    // --- transform, local ---
    glm::vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const glm::vec3& p) {
        _localPosition = p;
        _localChanged = true;
    }
    glm::quat LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const glm::quat& q) {
        _localRotation = glm::normalize(q);
        _localChanged = _localTurned = true;
    }
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    glm::vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(const glm::vec3& s) {
        _localScale = s;
        _localChanged = _localTurned = true;
    }

    // --- transform, world ---
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 LossyScale() const;
    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorld() const { return World(); }
    // Changes each time the world matrix is made again (brought up to date first): while it
    // stays, nothing on the way to the root was moved, turned, scaled or re-parented.
    std::uint64_t WorldVersion() const {
        World();
        return _worldStamp;
    }
    glm::vec3 Forward() const;
    glm::vec3 Up() const;
    glm::vec3 Right() const;
    // Turns the object so that its forward axis points at the world point.
    void LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp = {0.f, 1.f, 0.f});

    // --- hierarchy ---
    SceneObject* Parent() const { return _parent; }
    // Moves the object under a new parent (nullptr: to the scene's roots). With
    // keepWorld the world placement is kept, otherwise the local values are.
    void SetParent(SceneObject* parent, bool keepWorld = true);
    std::size_t ChildCount() const { return _children.size(); }
    SceneObject* Child(std::size_t index) const { return _children[index].get(); }
    const PooledVector<std::unique_ptr<SceneObject>>& Children() const { return _children; }
    // A direct child by exact name.
    SceneObject* FindChild(std::string_view name) const;
    // This object or a descendant by exact name, depth first, parents before children.
    SceneObject* FindInHierarchy(std::string_view name, bool activeOnly = true);
    // Creates an empty child (in this object's scene, or inside the template).
    SceneObject& CreateChild(std::string name);

    // --- components ---
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (!c->IsDestroying())
                if (auto* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (!c->IsDestroying())
                if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        return out;
    }
    // This object and its active descendants, depth first, parents before children.
    // The object itself is searched even when inactive only if includeInactive is set.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeSelf) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : _children)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !_activeSelf) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto& child : _children) child->GetComponentsInChildren<T>(out, includeInactive);
    }
    const PooledVector<std::unique_ptr<Component>>& Components() const { return _components; }

private:
    friend class Scene;
    friend class Component;
    friend class Template;
    friend struct TemplateCopier;
    void Attach(std::unique_ptr<Component> component);
    void SetSceneRecursive(Scene* scene);
    void PropagateActivation(bool becameActive);
    std::unique_ptr<SceneObject> DetachChild(SceneObject* child);
    void DestroyNow();
    const glm::mat4& World() const;
    // Makes the world matrix again from the parent's (nullptr for a root object).
    [[gnu::noinline]] const glm::mat4& RebuildWorld(const glm::mat4* parent) const;

    std::string _name;
    std::string _tag = "Untagged";
    bool _activeSelf = true;
    bool _destroying = false;
    Scene* _scene = nullptr;
    SceneObject* _parent = nullptr;
    glm::vec3 _localPosition{0.f};
    glm::quat _localRotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 _localScale{1.f};
    // The cached world matrix: valid while the local values are unchanged, the parent is the
    // same and the parent's cached matrix is the one it was computed from (its stamp).
    mutable glm::mat4 _world{1.f};
    mutable std::uint64_t _worldStamp = 0;  // 0: never computed; otherwise unique in the process
    mutable std::uint64_t _parentStampSeen = 0;
    mutable const SceneObject* _parentSeen = nullptr;
    mutable bool _localChanged = true;
    // The rotation or scale among the local changes: without it only the world matrix's
    // translation is made again (a bobbing body, a panel following a head).
    mutable bool _localTurned = true;
    PooledVector<std::unique_ptr<SceneObject>> _children;
    PooledVector<std::unique_ptr<Component>> _components;
};

}  // namespace engine
