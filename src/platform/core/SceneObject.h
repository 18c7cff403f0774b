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
// its parent or anything above it change. A change marks the objects below it at once, so a
// read of an unchanged matrix is one test, not a walk up to the root.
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
    void SetActive(bool active) {
        if (active != _activeSelf) ChangeActive(active);  // interfaces set it every frame, mostly as it is
    }

    Scene* GetScene() const { return _scene; }
    bool IsTemplate() const { return _scene == nullptr; }
    // True once Destroy has been requested (the object still exists until the end of the frame).
    bool IsDestroying() const { return _destroying; }

    // --- transform, local ---
    glm::vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const glm::vec3& p) {
        _localPosition = p;
        Moved();
    }
    glm::quat LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const glm::quat& q) {
        _localRotation = glm::normalize(q);
        Turned();
    }
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    glm::vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(const glm::vec3& s) {
        _localScale = s;
        Turned();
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
    void ChangeActive(bool active);
    void PropagateActivation(bool becameActive);
    std::unique_ptr<SceneObject> DetachChild(SceneObject* child);
    void DestroyNow();
    const glm::mat4& World() const { return _worldStale ? RebuildWorld() : _world; }
    [[gnu::noinline]] const glm::mat4& RebuildWorld() const;
    // After a change: only the position moved (the matrix's translation is made again), or
    // the rotation or scale changed or the object changed places (all of it is made again).
    // Either way all the matrices below it are made again in full, since their parents' turn
    // or place changed; they are marked only if one of them was read since.
    void Moved() {
        _worldStale = true;
        if (_childRead) [[unlikely]]
            MarkChildrenFull();
    }
    void Turned() {
        _worldStale = _worldFull = true;
        if (_childRead) [[unlikely]]
            MarkChildrenFull();
    }
    [[gnu::noinline]] void MarkChildrenFull() const;
    [[gnu::noinline]] glm::vec3 InParent(const glm::vec3& world) const;  // a world point in the parent's space

    std::string _name;
    std::string _tag = "Untagged";
    bool _activeSelf = true;
    bool _destroying = false;
    Scene* _scene = nullptr;
    SceneObject* _parent = nullptr;
    glm::vec3 _localPosition{0.f};
    glm::quat _localRotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 _localScale{1.f};
    // The cached world matrix. Stale: it is made again when read; full: all of it, otherwise
    // only its translation (a bobbing body, a panel following a head: nothing above turned).
    // The children of a stale object are full, and so is everything below a full one, so
    // marking stops at the first object marked already, and at once where no child's matrix
    // was made since the last marking (most objects are never read in a frame).
    mutable glm::mat4 _world{1.f};
    mutable std::uint64_t _worldStamp = 0;  // unique in the process, new each time it is made
    mutable bool _worldStale = true;
    mutable bool _worldFull = true;
    mutable bool _childRead = false;  // some child's matrix was made since the last marking
    PooledVector<std::unique_ptr<SceneObject>> _children;
    PooledVector<std::unique_ptr<Component>> _components;
};

}  // namespace engine
