/*
 * Assembles wizards, arenas and a straw dummy from coloured primitive solids, each returned as a
 * template whose object tree is filled in by a lambda passed to Template::Build. Most pieces go
 * through one helper that creates a child, places it and gives it a mesh. Parts that must move
 * together hang under a common parent, so positions are relative to that parent, not to the model.
 * The wizard's rig receives its references last, when the parts exist. An arena settles its
 * colours and prop shape first, then uses one fixed layout for each kind.
 */
#include "content/Models.h"

#include <cmath>

#include "content/WizardRig.h"
#include "platform/presentation/Animator.h"
#include "platform/presentation/MeshShape.h"

namespace content {
namespace {
using engine::MeshKind;
using engine::MeshShape;
using engine::SceneObject;

// The new child is returned so that callers can adjust it further, as the arena's sky does. The
// size goes to the MeshShape; the object's own local scale is not touched here.
SceneObject& Solid(SceneObject& parent, const std::string& name, MeshKind kind, glm::vec3 pos, glm::vec3 size,
                   glm::vec4 color) {
    SceneObject& o = parent.CreateChild(name);
    o.SetLocalPosition(pos);
    o.AddComponent<MeshShape>(kind, size, color);
    return o;
}
}  // namespace

engine::Template BuildWizard(const std::string& name, const WizardLook& look) {
    // The lambda captures look by reference, so it relies on Build calling it before this function
    // returns.
    return engine::Template::Build(name, [&](SceneObject& root) {
        // All measures below are for a height of 1. With a height of 1.2 the head's centre rises
        // from 1.42 to about 1.70, and widths grow by the same factor.
        root.SetLocalScale(glm::vec3(look.height));
        SceneObject& rigObject = root.CreateChild("Rig");
        rigObject.AddComponent<engine::Animator>();

        // The visible parts hang under Body, not directly under the root, so the rig can hold one
        // object that carries them all.
        SceneObject& body = root.CreateChild("Body");
        // Upright pieces are centred at half their height: 0.55 for a robe 1.1 tall, which puts
        // its hem at y = 0.
        Solid(body, "Robe", MeshKind::Cone, {0, 0.55f, 0}, {0.9f, 1.1f, 0.9f}, look.robe);
        Solid(body, "Belt", MeshKind::Cylinder, {0, 0.72f, 0}, {0.46f, 0.08f, 0.46f}, look.trim);
        Solid(body, "Chest", MeshKind::Cylinder, {0, 1.0f, 0}, {0.42f, 0.45f, 0.42f}, look.robe);
        // Face, beard and hat are children of the head and follow when it turns. The eyes lie
        // about 0.186 from its centre, just inside the sphere's radius of 0.19, on the +z side,
        // which is the front.
        SceneObject& head = body.CreateChild("head");
        head.SetLocalPosition({0, 1.42f, 0});
        head.AddComponent<MeshShape>(MeshKind::Sphere, glm::vec3(0.38f), look.skin);
        Solid(head, "EyeL", MeshKind::Sphere, {-0.07f, 0.03f, 0.17f}, glm::vec3(0.05f), {0.1f, 0.1f, 0.15f, 1.f});
        Solid(head, "EyeR", MeshKind::Sphere, {0.07f, 0.03f, 0.17f}, glm::vec3(0.05f), {0.1f, 0.1f, 0.15f, 1.f});
        // The negative height mirrors the cone top to bottom, so the beard tapers downwards.
        if (look.beard)
            Solid(head, "Beard", MeshKind::Cone, {0, -0.2f, 0.1f}, {0.3f, -0.35f, 0.2f}, {0.92f, 0.92f, 0.95f, 1.f});
        Solid(head, "Brim", MeshKind::Disc, {0, 0.15f, 0}, {0.7f, 0.02f, 0.7f}, look.hat);
        // Centre and height change together to keep the hat's base near the brim at 0.15: 0.45 -
        // 0.325 = 0.125 for the tall hat, 0.32 - 0.19 = 0.13 for the short one.
        Solid(head, "Hat", MeshKind::Cone, {0, look.tallHat ? 0.45f : 0.32f, 0},
              {0.42f, look.tallHat ? 0.65f : 0.38f, 0.42f}, look.hat);
        Solid(head, "HatBand", MeshKind::Cylinder, {0, 0.19f, 0}, {0.44f, 0.06f, 0.44f}, look.trim);

        // The arm's origin is the shoulder, with sleeve and hand hanging below it, so rotating
        // this object swings the whole arm from there.
        SceneObject& armR = body.CreateChild("Arm_R");
        armR.SetLocalPosition({0.26f, 1.15f, 0});
        Solid(armR, "Sleeve", MeshKind::Capsule, {0.05f, -0.22f, 0}, {0.16f, 0.5f, 0.16f}, look.robe);
        // Only the right hand bears the bone name promised in the header; the left is a plain
        // "Hand". Keep the name when changing the model.
        SceneObject& hand = armR.CreateChild("index_01_r");
        hand.SetLocalPosition({0.06f, -0.5f, 0.02f});
        hand.AddComponent<MeshShape>(MeshKind::Sphere, glm::vec3(0.12f), look.skin);

        SceneObject& armL = body.CreateChild("Arm_L");
        armL.SetLocalPosition({-0.26f, 1.15f, 0});
        Solid(armL, "Sleeve", MeshKind::Capsule, {-0.05f, -0.22f, 0}, {0.16f, 0.5f, 0.16f}, look.robe);
        Solid(armL, "Hand", MeshKind::Sphere, {-0.06f, -0.5f, 0.02f}, glm::vec3(0.12f), look.skin);

        auto& rig = root.AddComponent<WizardRig>();
        rig.body = engine::Ref<SceneObject>(body);
        rig.head = engine::Ref<SceneObject>(head);
        rig.handArm = engine::Ref<SceneObject>(armR);
        rig.otherArm = engine::Ref<SceneObject>(armL);
    });
}

engine::Template BuildArena(const std::string& name, const std::string& kind, const ArenaPlacement& placement) {
    struct Palette {
        glm::vec4 ground, ring, prop, accent, sky;
    };
    // These defaults are the forest look. There is no branch for "forest", so an unknown or
    // misspelt kind also gives this palette with cone props.
    Palette p{{0.36f, 0.62f, 0.33f, 1}, {0.55f, 0.45f, 0.75f, 1}, {0.20f, 0.45f, 0.22f, 1}, {0.45f, 0.30f, 0.18f, 1},
              {0.55f, 0.78f, 0.95f, 1}};
    MeshKind propKind = MeshKind::Cone;
    if (kind == "desert") {
        p = {{0.89f, 0.76f, 0.50f, 1}, {0.80f, 0.45f, 0.25f, 1}, {0.40f, 0.65f, 0.35f, 1}, {0.75f, 0.55f, 0.35f, 1},
             {0.98f, 0.82f, 0.60f, 1}};
        propKind = MeshKind::Capsule;
    } else if (kind == "ice") {
        p = {{0.86f, 0.93f, 0.98f, 1}, {0.45f, 0.70f, 0.95f, 1}, {0.65f, 0.85f, 0.98f, 1}, {0.55f, 0.75f, 0.90f, 1},
             {0.75f, 0.85f, 0.98f, 1}};
        propKind = MeshKind::Cone;
    } else if (kind == "volcano") {
        p = {{0.30f, 0.22f, 0.22f, 1}, {0.95f, 0.40f, 0.15f, 1}, {0.25f, 0.20f, 0.20f, 1}, {1.0f, 0.55f, 0.1f, 1},
             {0.45f, 0.25f, 0.25f, 1}};
        propKind = MeshKind::Cone;
    }
    return engine::Template::Build(name, [&](SceneObject& root) {
        // The ring lies at the root; the duel runs along the root's forward axis, so the sky
        // and most scenery stand behind the opponent.
        root.SetLocalPosition(placement.position);
        // Yaw turns local +z onto the duel's direction: at 75 degrees it becomes about (0.97, 0,
        // 0.26). Everything below can therefore treat +z as "towards the opponent".
        root.SetLocalEulerAngles({0.f, placement.yaw, 0.f});
        Solid(root, "Sky", MeshKind::Plane, {0, 7, 28}, {90, 34, 1}, p.sky).GetComponent<MeshShape>()->emissive = true;
        // The three discs are equally thick but centred at -0.02, 0 and 0.005, so their surfaces
        // do not coincide and flicker. RingInner repeats the ground colour and leaves only a band
        // half a unit wide showing as the ring.
        Solid(root, "Ground", MeshKind::Disc, {0, -0.02f, 0}, {70, 0.02f, 70}, p.ground);
        Solid(root, "Ring", MeshKind::Disc, {0, 0.0f, 0}, {10, 0.02f, 10}, p.ring);
        Solid(root, "RingInner", MeshKind::Disc, {0, 0.005f, 0}, {9, 0.02f, 9}, p.ground);
        // Scenery on arcs around the ring, thickest behind the opponent.
        for (int i = 0; i < 18; ++i) {
            // Dividing by 17 makes the 18 props reach both ends, from -1.6 to 1.6 radians, with 0
            // straight ahead.
            const float a = -1.6f + 3.2f * static_cast<float>(i) / 17.f;
            // Radii cycle through 10, 11.5 and 13, while the heights below cycle through 1.6, 3.4,
            // 2.8 and 2.2. The pairing repeats only after 12 props, which looks irregular yet is
            // identical on every build.
            const float r = 10.f + static_cast<float>(i % 3) * 1.5f;
            const glm::vec3 at{r * std::sin(a), 0, 2.f + r * std::cos(a)};
            const float h = 1.6f + 0.6f * static_cast<float>((i * 7) % 4);
            SceneObject& prop = root.CreateChild("Prop" + std::to_string(i));
            prop.SetLocalPosition(at);
            Solid(prop, "Base", MeshKind::Cylinder, {0, 0.3f, 0}, {0.35f, 0.6f, 0.35f}, p.accent);
            // The top starts where the 0.6 tall base ends: for h = 3.4 its centre is at 2.3 and it
            // spans 0.6 to 4.0.
            Solid(prop, "Top", propKind, {0, 0.6f + h * 0.5f, 0}, {1.3f, h, 1.3f}, p.prop);
        }
        for (int i = 0; i < 5; ++i) {
            // Angles run from -1.8 to 1.8 in steps of 0.9. A radius of 6 keeps the stones' centres
            // outside the ring, whose radius is 5.
            const float a = 0.9f * static_cast<float>(i) - 1.8f;
            Solid(root, "Stone" + std::to_string(i), MeshKind::Sphere, {6.f * std::sin(a), 0.15f, 6.f * std::cos(a)},
                  {0.7f, 0.4f, 0.6f}, p.accent);
        }
    });
}

}  // namespace content

namespace content {
engine::Template BuildScarecrow(const std::string& name) {
    const glm::vec4 straw{0.93f, 0.78f, 0.38f, 1.f}, wood{0.5f, 0.33f, 0.18f, 1.f}, cloth{0.65f, 0.25f, 0.25f, 1.f},
        sack{0.85f, 0.72f, 0.52f, 1.f};
    return engine::Template::Build(name, [&](SceneObject& root) {
        Solid(root, "Post", MeshKind::Cylinder, {0, 0.9f, 0}, {0.12f, 1.8f, 0.12f}, wood);
        Solid(root, "Bar", MeshKind::Box, {0, 1.35f, 0}, {1.5f, 0.1f, 0.1f}, wood);
        Solid(root, "Shirt", MeshKind::Cylinder, {0, 1.15f, 0}, {0.55f, 0.6f, 0.4f}, cloth);
        // The bar ends at x = 0.75 on either side, so tufts centred at 0.8 stick out past it like
        // hands.
        Solid(root, "StrawL", MeshKind::Cone, {-0.8f, 1.35f, 0}, {0.18f, 0.3f, 0.18f}, straw);
        Solid(root, "StrawR", MeshKind::Cone, {0.8f, 1.35f, 0}, {0.18f, 0.3f, 0.18f}, straw);
        SceneObject& head = root.CreateChild("head");
        head.SetLocalPosition({0, 1.75f, 0});
        head.AddComponent<MeshShape>(MeshKind::Sphere, glm::vec3(0.42f), sack);
        Solid(head, "EyeL", MeshKind::Box, {-0.08f, 0.04f, 0.19f}, {0.07f, 0.07f, 0.02f}, {0.2f, 0.15f, 0.1f, 1.f});
        Solid(head, "EyeR", MeshKind::Box, {0.08f, 0.04f, 0.19f}, {0.07f, 0.07f, 0.02f}, {0.2f, 0.15f, 0.1f, 1.f});
        Solid(head, "Hat", MeshKind::Cone, {0, 0.3f, 0}, {0.5f, 0.35f, 0.5f}, {0.45f, 0.35f, 0.2f, 1.f});
        Solid(head, "Brim", MeshKind::Disc, {0, 0.15f, 0}, {0.8f, 0.02f, 0.8f}, {0.45f, 0.35f, 0.2f, 1.f});
    });
}
}  // namespace content
