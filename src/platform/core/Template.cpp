#include "platform/core/Template.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <vector>

#include "platform/core/DebugLog.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace engine {
namespace {
// The copy in progress: the parts of the original (objects and components, sorted by address)
// with the parts of the copy made for them so far, and the references to components not
// copied yet (patched once the whole tree is copied).
struct CloneContext {
    struct Part {
        const Lifetime* source;
        Lifetime* copy;  // none until made
    };
    std::vector<Part> parts;
    struct Fixup {
        const Lifetime** target;
        Lifetime::Token* token;
    };
    std::vector<Fixup> fixups;

    Part* Find(const Lifetime* source) {
        auto it = std::lower_bound(parts.begin(), parts.end(), source,
                                   [](const Part& p, const Lifetime* s) { return std::less<>()(p.source, s); });
        return it != parts.end() && it->source == source ? &*it : nullptr;
    }
    // The copy made for a part of the original; like a map's at(), it throws for anything else.
    Lifetime* CopyOf(const Lifetime* source) {
        Part* p = Find(source);
        if (!p || !p->copy) throw std::out_of_range("template copy: a reference to a part that was not copied");
        return p->copy;
    }
};
thread_local CloneContext* g_clone = nullptr;
// The lists of the last copy, kept for the next one: the game spawns many small copies (cards,
// projectiles, sparks), and each would otherwise grow its lists from nothing. A copy begun while
// another is being made finds none and makes its own.
thread_local CloneContext g_spare;
}  // namespace

namespace detail {
void RemapRefOnCopy(const Lifetime*& target, Lifetime::Token& token) {
    CloneContext* ctx = g_clone;
    if (!ctx) return;
    CloneContext::Part* part = ctx->Find(target);
    if (!part) return;
    if (part->copy) {
        target = part->copy;
        token = part->copy->LifeToken();
    } else {
        ctx->fixups.push_back({&target, &token});
    }
}
}  // namespace detail

struct TemplateCopier {
    static void Collect(const SceneObject& o, CloneContext& ctx) {
        ctx.parts.push_back({&o, nullptr});
        for (auto& c : o._components) ctx.parts.push_back({c.get(), nullptr});
        for (auto& child : o._children) Collect(*child, ctx);
    }

    static std::unique_ptr<SceneObject> CopyObjects(const SceneObject& src, CloneContext& ctx) {
        auto copy = std::make_unique<SceneObject>(src._name);
        copy->_children.reserve(src._children.size());
        copy->_tag = src._tag;
        copy->_activeSelf = src._activeSelf;
        copy->_localPosition = src._localPosition;
        copy->_localRotation = src._localRotation;
        copy->_localScale = src._localScale;
        ctx.Find(&src)->copy = copy.get();
        for (auto& child : src._children) {
            auto c = CopyObjects(*child, ctx);
            c->_parent = copy.get();
            copy->_children.push_back(std::move(c));
        }
        return copy;
    }

    static void CopyComponents(const SceneObject& src, CloneContext& ctx) {
        SceneObject* dst = static_cast<SceneObject*>(ctx.CopyOf(&src));
        dst->_components.reserve(src._components.size());
        for (auto& c : src._components) {
            std::unique_ptr<Component> clone = c->Clone();
            if (!clone) {
                DebugLog::Log("Template copy: component " + std::string(c->TypeName()) + " on \"" + src._name +
                              "\" cannot be copied and was left out");
                continue;
            }
            clone->_object = dst;
            ctx.Find(c.get())->copy = clone.get();
            dst->_components.push_back(std::move(clone));
        }
        for (auto& child : src._children) CopyComponents(*child, ctx);
    }

    // An empty template copies as an empty object (and says so), so a missing piece of
    // content shows as nothing instead of bringing the game down.
    static SceneObject& CopyOrEmpty(const Template& tpl, Scene& scene, SceneObject* parent) {
        if (tpl.Root()) return Copy(*tpl.Root(), scene, parent);
        DebugLog::Log("Template copy: an empty template was copied as an empty object");
        return scene.CreateObject("(empty template)", parent);
    }

    static SceneObject& Copy(const SceneObject& src, Scene& scene, SceneObject* parent) {
        CloneContext ctx = std::move(g_spare);
        ctx.parts.clear();
        ctx.fixups.clear();
        Collect(src, ctx);
        std::sort(ctx.parts.begin(), ctx.parts.end(),
                  [](const CloneContext::Part& a, const CloneContext::Part& b) { return std::less<>()(a.source, b.source); });
        std::unique_ptr<SceneObject> root = CopyObjects(src, ctx);
        g_clone = &ctx;
        CopyComponents(src, ctx);
        g_clone = nullptr;
        for (auto& f : ctx.fixups) {
            Lifetime* mapped = ctx.CopyOf(*f.target);
            *f.target = mapped;
            *f.token = mapped->LifeToken();
        }
        g_spare = std::move(ctx);
        SceneObject& ref = *root;
        root->SetSceneRecursive(&scene);
        if (parent) {
            root->_parent = parent;
            parent->_children.push_back(std::move(root));
        } else {
            scene.AdoptRoot(std::move(root));
        }
        if (scene.IsRunning() && ref.ActiveInHierarchy()) ref.PropagateActivation(true);
        return ref;
    }
};

Template Template::Build(std::string name, const std::function<void(SceneObject& root)>& fill) {
    auto root = std::make_shared<SceneObject>(std::move(name));
    fill(*root);
    return Template(std::move(root));
}

const std::string& Template::Name() const {
    static const std::string none;
    return _root ? _root->Name() : none;
}

SceneObject& Spawn(const Template& tpl, Scene& scene, SceneObject* parent) {
    return TemplateCopier::CopyOrEmpty(tpl, scene, parent);
}

SceneObject& Spawn(const Template& tpl, SceneObject* parent) {
    Scene* scene = parent && parent->GetScene() ? parent->GetScene() : SceneManager::Active();
    return TemplateCopier::CopyOrEmpty(tpl, *scene, parent);
}

SceneObject& Spawn(const SceneObject& original, Scene& scene, SceneObject* parent) {
    return TemplateCopier::Copy(original, scene, parent);
}

void Destroy(SceneObject* object, float delay) {
    if (object && object->GetScene()) object->GetScene()->Destroy(*object, delay);
}

void Destroy(Component* component) {
    if (component && component->GetScene()) component->GetScene()->Destroy(*component);
}

}  // namespace engine
