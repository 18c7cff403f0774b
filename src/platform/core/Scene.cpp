/*
 * Keeps a scene's object tree and its component lists, and drives the component callbacks from
 * them. Activate wakes the components registered so far; QueueStart, StartQueued and RunUpdates
 * then carry a component from waiting, through its first frame, to one OnFrame per pass. Destroy
 * only marks and queues, and DestroyDue removes, so an object destroyed from its own callback
 * lives on until then. The lists hold raw pointers: a component that leaves has its entry set to
 * null, which keeps indexes right for a loop under way, and the nulls are squeezed out later.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}

Scene::~Scene() { DestroyAll(); }

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    if (parent) {
        // The child takes its scene from the parent, not from this scene, and is owned by the
        // parent rather than by _roots.
        SceneObject& child = parent->CreateChild(std::move(name));
        return child;
    }
    auto obj = std::make_unique<SceneObject>(std::move(name));
    obj->_scene = this;
    SceneObject& ref = *obj;
    _roots.push_back(std::move(obj));
    return ref;
}

namespace {
SceneObject* FindTagIn(SceneObject& o, std::string_view tag) {
    // An inactive or dying object hides everything below it, so checking ActiveSelf on the way
    // down amounts to checking the whole chain.
    if (!o.ActiveSelf() || o.IsDestroying()) return nullptr;
    if (o.CompareTag(tag)) return &o;
    for (auto& c : o.Children())
        if (auto* f = FindTagIn(*c, tag)) return f;
    return nullptr;
}
void FindAllTagIn(SceneObject& o, std::string_view tag, std::vector<SceneObject*>& out) {
    if (!o.ActiveSelf() || o.IsDestroying()) return;
    if (o.CompareTag(tag)) out.push_back(&o);
    for (auto& c : o.Children()) FindAllTagIn(*c, tag, out);
}
}  // namespace

SceneObject* Scene::FindWithTag(std::string_view tag) const {
    for (auto& r : _roots)
        if (auto* f = FindTagIn(*r, tag)) return f;
    return nullptr;
}

std::vector<SceneObject*> Scene::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (auto& r : _roots) FindAllTagIn(*r, tag, out);
    return out;
}

SceneObject* Scene::Find(std::string_view name) const {
    for (auto& r : _roots)
        if (auto* f = r->FindInHierarchy(name, false)) return f;
    return nullptr;
}

void Scene::Register(Component& component) {
    component._order = _nextOrder++;
    // Lets Unregister reach the entry without a search; DestroyDue rewrites it when entries move
    // down.
    component._slot = _components.size();
    _components.push_back(&component);
}

void Scene::QueueStart(Component& component) {
    // Keeps a component to one entry however often this is called before it starts.
    if (component._queued) return;
    component._queued = true;
    _unstarted.push_back(&component);
}

void Scene::Unregister(Component& component) {
    // The registry is found by the component's slot, the two short lists by a search (only
    // where the component's flags say it is).
    if (component._slot < _components.size() && _components[component._slot] == &component) {
        // Nulled, not erased, so the slots of the others stay right until DestroyDue renumbers
        // them.
        _components[component._slot] = nullptr;
        _firstGap = std::min(_firstGap, component._slot);
    } else if (auto it = std::find(_components.begin(), _components.end(), &component); it != _components.end()) {
        *it = nullptr;
        _firstGap = std::min(_firstGap, static_cast<std::size_t>(it - _components.begin()));
    }
    const auto clear = [&component](std::vector<Component*>& list) {
        if (auto it = std::find(list.begin(), list.end(), &component); it != list.end()) *it = nullptr;
    };
    if (component._queued) clear(_unstarted);
    if (component._listed) clear(_updaters);
    component._queued = false;
    component._listed = false;
    _compact = true;
}

void Scene::AdoptRoot(std::unique_ptr<SceneObject> object) {
    object->_parent = nullptr;
    // Moves the registrations of the whole subtree; an object already in this scene keeps its
    // slots and order.
    if (object->_scene != this) object->SetSceneRecursive(this);
    _roots.push_back(std::move(object));
}

// Hands ownership to the caller, or returns null when the object is not a root here. Its _scene
// and its components' registrations stay as they were.
std::unique_ptr<SceneObject> Scene::ReleaseRoot(SceneObject* object) {
    for (auto it = _roots.begin(); it != _roots.end(); ++it) {
        if (it->get() == object) {
            std::unique_ptr<SceneObject> out = std::move(*it);
            _roots.erase(it);
            return out;
        }
    }
    return nullptr;
}

void Scene::Activate() {
    if (_running) return;
    // Set before any callback, so that SceneObject::Attach wakes components added from OnCreated;
    // the order list below does not include them.
    _running = true;
    std::vector<Component*> order;
    for (auto* c : _components)
        if (c) order.push_back(c);
    std::stable_sort(order.begin(), order.end(),
                     [](Component* a, Component* b) { return a->ExecutionOrder() < b->ExecutionOrder(); });
    std::vector<std::pair<Lifetime::Token, Component*>> alive;
    alive.reserve(order.size());
    // A callback may end a component further on in the list; the token tells so without touching
    // the pointer.
    for (auto* c : order) alive.emplace_back(c->LifeToken(), c);
    for (auto& [token, c] : alive) {
        if (token.expired() || c->_destroying || c->_awoken) continue;
        // Left asleep; PropagateActivation wakes it when its object becomes active.
        if (!c->_object->ActiveInHierarchy()) continue;
        c->_awoken = true;
        c->OnCreated();
        // OnCreated may have ended, disabled or already started running the component, so
        // everything is checked afresh, the token first.
        if (!token.expired() && c->_enabled && !c->_running && !c->_destroying && c->_object->ActiveInHierarchy()) {
            c->MarkRunning();
            c->OnEnabled();
        }
    }
}

void Scene::RunUpdates() {
    if (!_running) return;
    if (!_unstarted.empty()) StartQueued();
    // Components whose OnFrame turns out to be the empty base one leave the list (LeavePass).
    _passEnd = _updaters.size();
    // Index and end are members because Resume may insert into _updaters during OnFrame and then
    // has to shift them.
    for (_passAt = 0; _passAt < _passEnd; ++_passAt)
        if (Component* c = _updaters[_passAt]) c->OnFrame();
    _passAt = NO_PASS;
}

void Scene::StartQueued() {
    // OnFirstFrame before the first OnFrame; components added during this pass start next frame.
    const std::size_t n = _unstarted.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = _unstarted[i];
        _unstarted[i] = nullptr;
        if (c) c->_queued = false;
        if (!c || c->_started || !c->_running || c->_destroying) continue;  // queued again when enabled
        c->_started = true;
        // Listed before its OnFirstFrame, which may already stop it.
        c->_listed = true;
        c->_startOrder = _nextStart++;
        // Start orders only grow, so appending keeps _updaters sorted, which Resume relies on.
        _updaters.push_back(c);
        c->OnFirstFrame();
    }
    std::erase(_unstarted, nullptr);
}

// Must be called from within the component's own OnFrame, since it clears whatever entry _passAt
// points to.
void Scene::LeavePass(Component& component) {
    _updaters[_passAt] = nullptr;
    component._listed = false;
    _compact = true;
}

void Scene::Pause(Component& component) {
    if (auto it = std::find(_updaters.begin(), _updaters.end(), &component); it != _updaters.end()) {
        *it = nullptr;
        _compact = true;
    }
}

void Scene::Resume(Component& component) {
    // Just after the last one started before it (into a cleared entry there, if there is one).
    std::size_t at = _updaters.size();
    while (at > 0 && (!_updaters[at - 1] || _updaters[at - 1]->_startOrder > component._startOrder)) --at;
    // With start orders 1, null, 4, a component of order 2 walks back past 4 and the null, and
    // fills index 1; no other entry moves.
    if (at < _updaters.size() && !_updaters[at]) {
        _updaters[at] = &component;
        return;
    }
    _updaters.insert(_updaters.begin() + static_cast<std::ptrdiff_t>(at), &component);
    if (_passAt == NO_PASS) return;
    ++_passEnd;
    // With orders 1, 3, 4 and 3 running at _passAt 1, order 2 goes in at index 1. _passAt becomes
    // 2, still on 3, so 4 runs next and 2 waits for the next frame. An insertion beyond _passAt
    // runs in this pass, as _passEnd has grown.
    if (at <= _passAt) ++_passAt;
}

void Scene::Destroy(SceneObject& object, float delay) {
    if (object._destroying) return;
    if (delay > 0.f) {
        const double dueAt = Time::GameTime() + delay;
        // The object is not marked yet, so it can still be destroyed sooner; the expired token
        // then voids this entry.
        _delayed.push_back({object.LifeToken(), &object, dueAt});
        _nextDue = std::min(_nextDue, dueAt);
        return;
    }
    object._destroying = true;
    _pendingObjects.emplace_back(object.LifeToken(), &object);
}

void Scene::Destroy(Component& component) {
    if (component._destroying) return;
    component._destroying = true;
    // Out of the pass already: it runs no more frames, and nothing starts it again.
    if (component._listed) Pause(component);
    _pendingComponents.emplace_back(component.LifeToken(), &component);
}

namespace {
// The pending list to work through; in its place goes the emptied room of the one worked through
// before, so the frames that destroy something do not grow their lists from nothing. A list
// taken while another is being worked through (destruction that destroys) finds no room to reuse.
template <class T>
std::vector<T> TakeList(std::vector<T>& pending, std::vector<T>& spare) {
    std::vector<T> taken = std::move(pending);
    pending = std::move(spare);
    pending.clear();
    return taken;
}
template <class T>
void GiveBack(std::vector<T>& done, std::vector<T>& spare) {
    done.clear();
    spare = std::move(done);
}
}  // namespace

void Scene::DestroyDelayedDue(double now) {
    // Rebuilt from the entries that stay: at 21.6, one due at 21.5 is queued for destruction and
    // one due at 22 makes _nextDue 22.
    _nextDue = NOT_DUE;
    for (std::size_t i = 0; i < _delayed.size();) {
        auto& d = _delayed[i];
        if (d.token.expired()) {
            _delayed.erase(_delayed.begin() + static_cast<long>(i));
        } else if (now >= d.dueAt) {
            // Copied because d refers to the entry about to be erased. The index stays put, as the
            // next entry slides into this place.
            SceneObject* o = d.object;
            _delayed.erase(_delayed.begin() + static_cast<long>(i));
            Destroy(*o);
        } else {
            _nextDue = std::min(_nextDue, d.dueAt);
            ++i;
        }
    }
}

void Scene::DestroyDue() {
    const double now = Time::GameTime();
    if (now >= _nextDue) DestroyDelayedDue(now);
    // Destruction may request more destruction; keep going until none is left.
    for (int round = 0; round < 64 && (!_pendingObjects.empty() || !_pendingComponents.empty()); ++round) {
        // Requests made by the callbacks below land in the fresh pending list for the next round;
        // after 64 rounds the rest wait for the next call.
        auto comps = TakeList(_pendingComponents, _spareComponents);
        for (auto& [token, c] : comps) {
            if (token.expired()) continue;
            c->EndMoments();
            c->StopAllRoutines();
            Unregister(*c);
            SceneObject* owner = c->_object;
            auto& list = owner->_components;
            for (auto it = list.begin(); it != list.end(); ++it)
                if (it->get() == c) {
                    std::unique_ptr<Component> dying = std::move(*it);
                    list.erase(it);
                    // The component is already out of its owner's list here, and is freed when
                    // dying leaves scope.
                    dying->EndLife();
                    break;
                }
        }
        GiveBack(comps, _spareComponents);
        auto objs = TakeList(_pendingObjects, _spareObjects);
        for (auto& [token, o] : objs) {
            if (token.expired()) continue;
            // Ends the whole subtree before the object is taken from its holder and freed. A child
            // listed after its parent is gone by its turn, which the token check catches.
            o->DestroyNow();
            std::unique_ptr<SceneObject> dying = o->_parent ? o->_parent->DetachChild(o) : ReleaseRoot(o);
        }
        GiveBack(objs, _spareObjects);
    }
    if (_compact) {
        _compact = false;
        for (auto* list : {&_unstarted, &_updaters}) std::erase(*list, nullptr);
        // Components before the first gap keep their slots.
        if (_firstGap < _components.size()) {
            const auto gap = _components.begin() + static_cast<std::ptrdiff_t>(_firstGap);
            _components.erase(std::remove(gap, _components.end(), nullptr), _components.end());
            // If slots 5 and then 3 were cleared, _firstGap is 3: slots 0 to 2 stay, and the
            // entries behind are numbered afresh from 3.
            for (std::size_t i = _firstGap; i < _components.size(); ++i) _components[i]->_slot = i;
        }
        _firstGap = NO_GAP;
    }
}

void Scene::DestroyAll() {
    _delayed.clear();
    _nextDue = NOT_DUE;
    for (auto& r : _roots) {
        r->_destroying = true;
        // Queued directly, because Destroy would skip a root already marked; a root listed twice
        // is passed over the second time by its token.
        _pendingObjects.emplace_back(r->LifeToken(), r.get());
    }
    RunDestructions();
    _roots.clear();
    _components.clear();
    _firstGap = NO_GAP;
    _unstarted.clear();
    _updaters.clear();
    // Comes last, so the scene still counts as running while its components end.
    _running = false;
}

}  // namespace engine
