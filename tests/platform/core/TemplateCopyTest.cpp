#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

using namespace engine;
using testing_support::FrameTest;

namespace {
// Points at a part of its own copy; may spawn another template under itself when it wakes.
class Linked : public Component {
    ENGINE_CLONEABLE(Linked)
public:
    Ref<SceneObject> part;
    Ref<Linked> partner;
    const Template* spawnOnWake = nullptr;
    SceneObject* spawned = nullptr;

protected:
    void OnEnabled() override {
        if (spawnOnWake) spawned = &Spawn(*spawnOnWake, &Object());
    }
};

// A root with a component pointing at a child and at the child's component, and `extra`
// more children, so that copies of different templates differ in size.
Template Card(const std::string& name, int extra, const Template* spawnOnWake = nullptr) {
    return Template::Build(name, [&](SceneObject& root) {
        for (int i = 0; i < extra; ++i) root.CreateChild("Filler").AddComponent<Linked>();
        auto& face = root.CreateChild("Face");
        auto& own = root.AddComponent<Linked>();
        auto& faceLink = face.AddComponent<Linked>();
        own.part = Ref<SceneObject>(face);
        own.partner = Ref<Linked>(faceLink);
        own.spawnOnWake = spawnOnWake;
    });
}

// The copy's references lead into the copy itself, not into the template or another copy.
void ExpectPointsIntoItself(const SceneObject& copy) {
    auto* own = copy.GetComponent<Linked>();
    ASSERT_NE(own, nullptr);
    const SceneObject* face = copy.FindChild("Face");
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(own->part.Get(), face) << copy.Name();
    EXPECT_EQ(own->partner.Get(), face->GetComponent<Linked>()) << copy.Name();
}
}  // namespace

class TemplateCopyTest : public FrameTest {};

// Copies made one after the other, of templates of different sizes, each with its own
// references: none may lead into the copy made before it.
TEST_F(TemplateCopyTest, CopiesInARowOfDifferentSizesEachPointIntoThemselves) {
    const Template big = Card("Big", 12), small = Card("Small", 0);
    std::vector<SceneObject*> copies;
    for (const Template* tpl : {&big, &small, &big, &small, &small})
        copies.push_back(&Spawn(*tpl, SceneRef(), nullptr));
    for (SceneObject* copy : copies) ExpectPointsIntoItself(*copy);
    // A reference out of a template (here into the other template) stays where it points,
    // even right after a copy of what it points into.
    Linked* bigOwn = big.Root()->GetComponent<Linked>();
    const Template pointer = Template::Build(
        "Pointer", [&](SceneObject& root) { root.AddComponent<Linked>().partner = Ref<Linked>(*bigOwn); });
    Spawn(big, SceneRef(), nullptr);
    EXPECT_EQ(Spawn(pointer, SceneRef(), nullptr).GetComponent<Linked>()->partner.Get(), bigOwn);
    ExpectPointsIntoItself(*big.Root());  // the templates are untouched
    ExpectPointsIntoItself(*small.Root());
}

// A copy whose component spawns another template as it wakes: the copy made inside the
// other's making is whole, and so is the outer one, and the next copy after both.
TEST_F(TemplateCopyTest, ACopySpawnedWhileAnotherWakesAndTheOuterOnePointIntoThemselves) {
    const Template inner = Card("Inner", 3);
    const Template outer = Card("Outer", 7, &inner);
    SceneObject& first = Spawn(outer, SceneRef(), nullptr);
    SceneObject& second = Spawn(outer, SceneRef(), nullptr);
    SceneObject& after = Spawn(inner, SceneRef(), nullptr);
    for (SceneObject* copy : {&first, &second}) {
        ExpectPointsIntoItself(*copy);
        SceneObject* spawned = copy->GetComponent<Linked>()->spawned;
        ASSERT_NE(spawned, nullptr);
        EXPECT_EQ(spawned->Parent(), copy);
        ExpectPointsIntoItself(*spawned);
    }
    ExpectPointsIntoItself(after);
    EXPECT_EQ(first.GetComponent<Linked>()->spawned->GetComponent<Linked>()->spawned, nullptr);
}
