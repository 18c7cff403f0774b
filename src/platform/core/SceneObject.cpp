#include "platform/core/SceneObject.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Scene.h"

namespace engine {
namespace {
constexpr float DEG = 3.14159265358979323846f / 180.f;

glm::quat FromEuler(const glm::vec3& degrees) {
    // z first, then x, then y: (qy * qx) * qz. A turn of zero is the identity, and a product
    // with the identity is the other factor itself, so only the axes that turn cost a sine and
    // a product (most bones and interface rotations turn about one axis); the products that
    // remain are taken in the same order.
    glm::quat q(1.f, 0.f, 0.f, 0.f);
    bool turned = false;
    const auto turn = [&](float radians, const glm::vec3& axis) {
        if (radians == 0.f) return;
        const glm::quat r = glm::angleAxis(radians, axis);
        q = turned ? q * r : r;
        turned = true;
    };
    turn(degrees.y * DEG, glm::vec3(0, 1, 0));
    turn(degrees.x * DEG, glm::vec3(1, 0, 0));
    turn(degrees.z * DEG, glm::vec3(0, 0, 1));
    return q;
}

// The product of two transform matrices (bottom rows 0 0 0 1) as glm's 4 x 4 product computes
// it, less the terms that are zero: the same sums in the same order, a quarter less work.
// The translation column of AffineProduct(a, b) for b's translation t.
[[gnu::always_inline]] inline glm::vec4 AffineTranslation(const glm::mat4& a, const glm::vec3& t) {
    return a[0] * t[0] + a[1] * t[1] + a[2] * t[2] + a[3];
}

glm::mat4 AffineProduct(const glm::mat4& a, const glm::mat4& b) {
    glm::mat4 r;
    for (int c = 0; c < 3; ++c) r[c] = a[0] * b[c][0] + a[1] * b[c][1] + a[2] * b[c][2];
    r[3] = AffineTranslation(a, glm::vec3(b[3]));
    return r;
}

float Wrap360(float a) {
    a = std::fmod(a, 360.f);
    if (a < 0.f) a += 360.f;
    if (a >= 359.9995f) a = 0.f;
    return a;
}

// Inverse of FromEuler, angles in [0, 360).
glm::vec3 ToEuler(const glm::quat& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]; R = Ry * Rx * Rz gives R(1,2) = -sin x, R(1,0) = cos x sin z, R(1,1) = cos x cos z,
    // R(0,2) = sin y cos x, R(2,2) = cos y cos x.
    const float r12 = std::clamp(m[2][1], -1.f, 1.f);
    float x = std::asin(-r12);
    float y, z;
    if (std::abs(r12) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: put the whole turn in y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.f;
    }
    return {Wrap360(x / DEG), Wrap360(y / DEG), Wrap360(z / DEG)};
}
}  // namespace

SceneObject::SceneObject(std::string name) : _name(std::move(name)) {}

SceneObject::~SceneObject() {
    _components.clear();
    _children.clear();
}

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->_parent)
        if (!o->_activeSelf) return false;
    return true;
}

void SceneObject::ChangeActive(bool active) {
    const bool was = ActiveInHierarchy();
    _activeSelf = active;
    const bool now = ActiveInHierarchy();
    if (was != now && _scene && _scene->IsRunning()) PropagateActivation(now);
}

void SceneObject::PropagateActivation(bool becameActive) {
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        if (c->_destroying) continue;
        if (becameActive) {
            if (!c->_awoken) {
                c->_awoken = true;
                c->OnCreated();
            }
            if (i < _components.size() && c->_enabled && !c->_running && !c->_destroying && ActiveInHierarchy()) {
                c->MarkRunning();
                c->OnEnabled();
            }
        } else if (c->_running) {
            c->MarkStopped();
            c->OnDisabled();
        }
    }
    for (std::size_t i = 0; i < _children.size(); ++i) {
        SceneObject* child = _children[i].get();
        if (child->_activeSelf && !child->_destroying) child->PropagateActivation(becameActive);
    }
}

glm::vec3 SceneObject::LocalEulerAngles() const { return ToEuler(_localRotation); }
void SceneObject::SetLocalEulerAngles(const glm::vec3& degrees) {
    _localRotation = FromEuler(degrees);
    Turned();
}

glm::mat4 SceneObject::LocalMatrix() const {
    glm::mat4 m = glm::mat4_cast(_localRotation);
    m[0] *= _localScale.x;
    m[1] *= _localScale.y;
    m[2] *= _localScale.z;
    m[3] = glm::vec4(_localPosition, 1.f);
    return m;
}

const glm::mat4& SceneObject::RebuildWorld() const {
    static std::uint64_t lastStamp = 0;
    if (_parent) {
        const glm::mat4& parent = _parent->World();
        if (_worldFull)
            _world = AffineProduct(parent, LocalMatrix());
        else
            _world[3] = AffineTranslation(parent, _localPosition);
        _parent->_childRead = true;
    } else if (_worldFull) {
        _world = LocalMatrix();
    } else {
        _world[3] = glm::vec4(_localPosition, 1.f);  // as LocalMatrix() makes it
    }
    _worldStamp = ++lastStamp;
    _worldStale = _worldFull = false;
    return _world;
}

void SceneObject::MarkChildrenFull() const {
    _childRead = false;
    for (auto& child : _children) {
        if (child->_worldFull) continue;  // and so is everything below it
        child->_worldStale = child->_worldFull = true;
        if (child->_childRead) child->MarkChildrenFull();
    }
}

glm::vec3 SceneObject::Position() const {
    if (!_parent) return _localPosition;
    // The parent's matrix applied to (p, 1), summed in the order of glm's matrix-vector product.
    const glm::mat4& m = _parent->World();
    const glm::vec3 p = _localPosition;
    return (glm::vec3(m[0]) * p.x + glm::vec3(m[1]) * p.y) + (glm::vec3(m[2]) * p.z + glm::vec3(m[3]));
}

void SceneObject::SetPosition(const glm::vec3& world) {
    // Most objects placed in the world are roots: their path sets up nothing for the other.
    if (_parent)
        SetLocalPosition(InParent(world));
    else
        SetLocalPosition(world);
}

glm::vec3 SceneObject::InParent(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(_parent->World()) * glm::vec4(world, 1.f));
}

glm::quat SceneObject::Rotation() const { return _parent ? _parent->Rotation() * _localRotation : _localRotation; }

void SceneObject::SetRotation(const glm::quat& world) {
    _localRotation = glm::normalize(_parent ? glm::inverse(_parent->Rotation()) * world : world);
    Turned();
}

glm::vec3 SceneObject::EulerAngles() const { return ToEuler(Rotation()); }
void SceneObject::SetEulerAngles(const glm::vec3& degrees) { SetRotation(FromEuler(degrees)); }

glm::vec3 SceneObject::LossyScale() const { return _parent ? _parent->LossyScale() * _localScale : _localScale; }

glm::vec3 SceneObject::Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
glm::vec3 SceneObject::Up() const { return Rotation() * glm::vec3(0, 1, 0); }
glm::vec3 SceneObject::Right() const { return Rotation() * glm::vec3(1, 0, 0); }

void SceneObject::LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp) {
    glm::vec3 f = worldPoint - Position();
    if (!(glm::dot(f, f) > 1e-12f) || !std::isfinite(glm::dot(f, f))) return;
    f = glm::normalize(f);
    glm::vec3 r = glm::cross(worldUp, f);
    if (glm::dot(r, r) < 1e-12f) r = glm::cross(glm::vec3(0, 0, 1), f);
    if (glm::dot(r, r) < 1e-12f) r = glm::vec3(1, 0, 0);
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    SetRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
    if (parent == _parent || parent == this) return;
    for (SceneObject* p = parent; p; p = p->_parent)
        if (p == this) return;  // would make a cycle
    const glm::vec3 wp = Position();
    const glm::quat wr = Rotation();
    const glm::vec3 ws = LossyScale();
    const bool wasActive = ActiveInHierarchy();

    std::unique_ptr<SceneObject> self;
    if (_parent) {
        self = _parent->DetachChild(this);
    } else if (_scene) {
        self = _scene->ReleaseRoot(this);
    }
    if (!self) return;  // a template root cannot be re-parented this way
    if (parent) {
        self->_parent = parent;
        parent->_children.push_back(std::move(self));
        if (parent->_scene != _scene) SetSceneRecursive(parent->_scene);
    } else {
        _parent = nullptr;
        _scene->AdoptRoot(std::move(self));
    }
    Turned();  // its place in the world is another one now, whichever parent it left
    if (keepWorld) {
        SetPosition(wp);
        SetRotation(wr);
        const glm::vec3 ps = _parent ? _parent->LossyScale() : glm::vec3(1.f);
        _localScale =
            glm::vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z);
        Turned();
    }
    const bool nowActive = ActiveInHierarchy();
    if (wasActive != nowActive && _scene && _scene->IsRunning()) PropagateActivation(nowActive);
}

std::unique_ptr<SceneObject> SceneObject::DetachChild(SceneObject* child) {
    for (auto it = _children.begin(); it != _children.end(); ++it) {
        if (it->get() == child) {
            std::unique_ptr<SceneObject> out = std::move(*it);
            _children.erase(it);
            out->_parent = nullptr;
            return out;
        }
    }
    return nullptr;
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (auto& c : _children)
        if (c->_name == name && !c->_destroying) return c.get();
    return nullptr;
}

SceneObject* SceneObject::FindInHierarchy(std::string_view name, bool activeOnly) {
    if (_destroying || (activeOnly && !_activeSelf)) return nullptr;
    if (_name == name) return this;
    for (auto& c : _children)
        if (auto* found = c->FindInHierarchy(name, activeOnly)) return found;
    return nullptr;
}

SceneObject& SceneObject::CreateChild(std::string name) {
    auto child = std::make_unique<SceneObject>(std::move(name));
    SceneObject& ref = *child;
    child->_parent = this;
    child->_scene = _scene;
    _children.push_back(std::move(child));
    return ref;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->_object = this;
    _components.push_back(std::move(component));
    if (!_scene) return;
    _scene->Register(*c);
    if (_scene->IsRunning() && ActiveInHierarchy()) {
        c->_awoken = true;
        c->OnCreated();
        if (c->_enabled && !c->_running && !c->_destroying && ActiveInHierarchy()) {
            c->MarkRunning();
            c->OnEnabled();
        }
    }
}

void SceneObject::SetSceneRecursive(Scene* scene) {
    if (_scene && _scene != scene)
        for (auto& c : _components) _scene->Unregister(*c);
    const bool changed = _scene != scene;
    _scene = scene;
    if (changed && scene)
        for (auto& c : _components) scene->Register(*c);
    for (auto& child : _children) child->SetSceneRecursive(scene);
}

void SceneObject::DestroyNow() {
    // Parents hear of their end before their children.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        c->EndMoments();
    }
    for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->DestroyNow();
    for (auto& c : _components) {
        c->StopAllRoutines();
        if (_scene) _scene->Unregister(*c);
        c->EndLife();
    }
    EndLife();
}

}  // namespace engine
