#include "platform/core/Template.h"

#include <unordered_map>
#include <unordered_set>

#include "platform/core/DebugLog.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace engine {
namespace {
// The copy in progress: which parts of the original map to which parts of the copy, and the
// references to components not copied yet (patched once the whole tree is copied).
struct CloneContext {
    std::unordered_set<const Lifetime*> sources;
    std::unordered_map<const Lifetime*, Lifetime*> map;
    struct Fixup {
        const Lifetime** target;
        Lifetime::Token* token;
    };
    std::vector<Fixup> fixups;
};
thread_local CloneContext* g_clone = nullptr;
}  // namespace

namespace detail {
void RemapRefOnCopy(const Lifetime*& target, Lifetime::Token& token) {
    CloneContext* ctx = g_clone;
    if (!ctx || !ctx->sources.count(target)) return;
    auto it = ctx->map.find(target);
    if (it != ctx->map.end()) {
        target = it->second;
        token = it->second->LifeToken();
    } else {
        ctx->fixups.push_back({&target, &token});
    }
}
}  // namespace detail

struct TemplateCopier {
    static void Collect(const GameObject& o, CloneContext& ctx) {
        ctx.sources.insert(&o);
        for (auto& c : o._components) ctx.sources.insert(c.get());
        for (auto& child : o._children) Collect(*child, ctx);
    }

    static std::unique_ptr<GameObject> CopyObjects(const GameObject& src, CloneContext& ctx) {
        auto copy = std::make_unique<GameObject>(src._name);
        copy->_tag = src._tag;
        copy->_activeSelf = src._activeSelf;
        copy->_localPosition = src._localPosition;
        copy->_localRotation = src._localRotation;
        copy->_localScale = src._localScale;
        ctx.map[&src] = copy.get();
        for (auto& child : src._children) {
            auto c = CopyObjects(*child, ctx);
            c->_parent = copy.get();
            copy->_children.push_back(std::move(c));
        }
        return copy;
    }

    static void CopyComponents(const GameObject& src, CloneContext& ctx) {
        GameObject* dst = static_cast<GameObject*>(ctx.map.at(&src));
        for (auto& c : src._components) {
            std::unique_ptr<Component> clone = c->Clone();
            if (!clone) {
                DebugLog::Log("Template copy: component " + std::string(c->TypeName()) + " on \"" + src._name +
                              "\" cannot be copied and was left out");
                continue;
            }
            clone->_object = dst;
            ctx.map[c.get()] = clone.get();
            dst->_components.push_back(std::move(clone));
        }
        for (auto& child : src._children) CopyComponents(*child, ctx);
    }

    // An empty template copies as an empty object (and says so), so a missing piece of
    // content shows as nothing instead of bringing the game down.
    static GameObject& CopyOrEmpty(const Template& tpl, Scene& scene, GameObject* parent) {
        if (tpl.Root()) return Copy(*tpl.Root(), scene, parent);
        DebugLog::Log("Template copy: an empty template was copied as an empty object");
        return scene.CreateObject("(empty template)", parent);
    }

    static GameObject& Copy(const GameObject& src, Scene& scene, GameObject* parent) {
        CloneContext ctx;
        Collect(src, ctx);
        std::unique_ptr<GameObject> root = CopyObjects(src, ctx);
        g_clone = &ctx;
        CopyComponents(src, ctx);
        g_clone = nullptr;
        for (auto& f : ctx.fixups) {
            Lifetime* mapped = ctx.map.at(*f.target);
            *f.target = mapped;
            *f.token = mapped->LifeToken();
        }
        GameObject& ref = *root;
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

Template Template::Build(std::string name, const std::function<void(GameObject& root)>& fill) {
    auto root = std::make_shared<GameObject>(std::move(name));
    fill(*root);
    return Template(std::move(root));
}

const std::string& Template::Name() const {
    static const std::string none;
    return _root ? _root->Name() : none;
}

GameObject& Instantiate(const Template& tpl, Scene& scene, GameObject* parent) {
    return TemplateCopier::CopyOrEmpty(tpl, scene, parent);
}

GameObject& Instantiate(const Template& tpl, GameObject* parent) {
    Scene* scene = parent && parent->GetScene() ? parent->GetScene() : SceneManager::Active();
    return TemplateCopier::CopyOrEmpty(tpl, *scene, parent);
}

GameObject& Instantiate(const GameObject& original, Scene& scene, GameObject* parent) {
    return TemplateCopier::Copy(original, scene, parent);
}

void Destroy(GameObject* object, float delay) {
    if (object && object->GetScene()) object->GetScene()->Destroy(*object, delay);
}

void Destroy(Component* component) {
    if (component && component->GetScene()) component->GetScene()->Destroy(*component);
}

}  // namespace engine
