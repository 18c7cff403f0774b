/*
 * Checks scene objects and their components: the order of lifecycle calls, lookups, delayed
 * destruction, template copies, world placement and the per-frame pass. Probe writes its lifecycle
 * calls to a log reached through the global g_log, which the fixture points at its own vector for
 * the length of a test. Ticker writes down the order in which components run within a frame.
 * Destruction takes effect at the end of a frame, so the tests ask for it, run frames, and then
 * look through a Ref or the log, not through the old reference.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "TestSupport.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

using namespace engine;
using testing_support::FrameTest;

namespace {
// While this is null, Note writes nothing. Whoever sets it must clear it before the vector it
// points to goes.
std::vector<std::string>* g_log = nullptr;

class Probe : public Component {
    ENGINE_CLONEABLE(Probe)
public:
    explicit Probe(std::string id = "p", int order = 0) : _id(std::move(id)), _exec(order) {}
    int ExecutionOrder() const override { return _exec; }
    Ref<SceneObject> other;  // may point inside the same template
    Ref<Probe> sibling;
    int updates = 0;

protected:
    void OnCreated() override { Note("OnCreated"); }
    void OnEnabled() override { Note("OnEnabled"); }
    void OnFirstFrame() override { Note("OnFirstFrame"); }
    void OnFrame() override { ++updates; }
    void OnDisabled() override { Note("OnDisabled"); }
    void OnDestroyed() override { Note("OnDestroyed"); }

private:
    void Note(const char* what) {
        if (g_log) g_log->push_back(_id + "." + what);
    }
    std::string _id;
    int _exec;
};

class SceneObjectTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        g_log = &log;
    }
    void TearDown() override {
        // The base goes first, while g_log still points to log, so components ended there can
        // still note it. Clearing the pointer afterwards keeps later tests from writing to a
        // vector that is gone.
        FrameTest::TearDown();
        g_log = nullptr;
    }
    std::vector<std::string> log;
};
}  // namespace

TEST_F(SceneObjectTest, MomentsComeInOrderAcrossFramesAndDestruction) {
    auto& o = Make("o");
    auto& p = o.AddComponent<Probe>("a");
    EXPECT_EQ(log, (std::vector<std::string>{"a.OnCreated", "a.OnEnabled"}));  // at once at run time
    Frames(1);
    EXPECT_EQ(log.back(), "a.OnFirstFrame");
    EXPECT_EQ(p.updates, 1);
    o.SetActive(false);
    Frames(2);
    EXPECT_EQ(p.updates, 1);
    o.SetActive(true);
    Frames(1);
    EXPECT_EQ(p.updates, 2);
    Destroy(&o);
    EXPECT_TRUE(o.Alive());  // still there until the end of the frame
    // Taken after Destroy was asked for and still valid, since the object lives on to the end of
    // the frame. After the next Frames call only the Ref may be used, not o or p.
    Ref<Probe> ref(p);
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(log, (std::vector<std::string>{"a.OnCreated", "a.OnEnabled", "a.OnFirstFrame", "a.OnDisabled",
                                             "a.OnEnabled", "a.OnDisabled", "a.OnDestroyed"}));
}

TEST(SceneActivationTest, BuiltSceneWakesInExecutionOrderThenAddOrder) {
    std::vector<std::string> log;
    g_log = &log;
    {
        Scene scene("s");
        scene.CreateObject("x").AddComponent<Probe>("late", 10);
        scene.CreateObject("y").AddComponent<Probe>("first", -100);
        scene.CreateObject("z").AddComponent<Probe>("mid", 0);
        auto& hidden = scene.CreateObject("h");
        hidden.SetActive(false);
        hidden.AddComponent<Probe>("hidden");
        EXPECT_TRUE(log.empty());  // nothing runs while the scene is built
        // Lower orders wake first: -100, 0, then 10, against the order x, y, z in which the
        // objects were made. Each component gets OnCreated and OnEnabled together before the next
        // one wakes, and the one on the inactive object gets neither.
        scene.Activate();
        EXPECT_EQ(log, (std::vector<std::string>{"first.OnCreated", "first.OnEnabled", "mid.OnCreated", "mid.OnEnabled",
                                                 "late.OnCreated", "late.OnEnabled"}));
    }
    g_log = nullptr;
}

TEST_F(SceneObjectTest, LookupsByTagKindAndName) {
    auto& root = Make("root");
    auto& a = Make("a", &root);
    auto& a1 = Make("a1", &a);
    auto& b = Make("b", &root);
    a1.SetTag("Enemy");
    b.SetTag("Enemy");
    auto& pa1 = a1.AddComponent<Probe>("a1");
    auto& pb = b.AddComponent<Probe>("b");
    // Depth first, parents before children: a's subtree comes before b.
    EXPECT_EQ(root.GetComponentInChildren<Probe>(), &pa1);
    EXPECT_EQ(SceneRef().FindWithTag("Enemy"), &a1);
    a.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Probe>(), &pb);
    EXPECT_EQ(SceneRef().FindWithTag("Enemy"), &b);
    EXPECT_EQ(SceneRef().Find("a1"), &a1);  // by name, active or not
    EXPECT_EQ(root.FindInHierarchy("a1"), nullptr);
    EXPECT_EQ(root.FindInHierarchy("a1", false), &a1);
    EXPECT_EQ(root.FindChild("b"), &b);
}

TEST_F(SceneObjectTest, DelayedDestructionCountsGameTime) {
    auto& o = Make("o");
    Ref<SceneObject> ref(o);
    Destroy(&o, 0.5f);
    // At 64 frames a second 0.5 s is 32 frames: after 31 the object is still there, and the 32nd
    // takes it. Steps of 1/64 are exact in binary, so the times add up without rounding.
    Seconds(0.5f - 1.f / 64.f);
    EXPECT_TRUE(ref);
    Frames(1);
    EXPECT_FALSE(ref);

    auto& slow = Make("slow");
    Ref<SceneObject> slowRef(slow);
    Time::SetTimeScale(0.5f);
    Destroy(&slow, 0.5f);
    // At scale 0.5 a frame is 1/128 s of game time, so 63 frames make 63/128 = 0.492 s and the
    // 64th reaches 0.5.
    Frames(63);  // 63 real frames = 0.49 game seconds
    EXPECT_TRUE(slowRef);
    Frames(1);
    EXPECT_FALSE(slowRef);
}

TEST_F(SceneObjectTest, DelayedDestructionsGoEachAtItsOwnTimeWhateverTheOrderAsked) {
    // Asked latest first; one of them is destroyed at once as well, before its time.
    auto& late = Make("late");
    auto& soon = Make("soon");
    auto& middle = Make("middle");
    auto& early = Make("early");
    Ref<SceneObject> lateRef(late), soonRef(soon), middleRef(middle), earlyRef(early);
    Destroy(&late, 0.75f);
    Destroy(&middle, 0.5f);
    Destroy(&soon, 0.25f);
    Destroy(&early, 0.5f);
    // early now also has a destruction pending for 0.5 s, but the object is gone after the first
    // frame. When that time comes the leftover request must do nothing, and must not disturb
    // middle, which is due at the same moment.
    Destroy(&early);
    Frames(1);
    EXPECT_FALSE(earlyRef);
    const auto alive = [&] { return std::vector<bool>{bool(soonRef), bool(middleRef), bool(lateRef)}; };
    // One frame has run already, so 14 more make 15 and the next is the 16th, at 0.25 s. The later
    // steps do the same: 31 then 32 for middle, 47 then 48 for late.
    Seconds(0.25f - 2.f / 64.f);
    EXPECT_EQ(alive(), (std::vector<bool>{true, true, true}));
    Frames(1);
    EXPECT_EQ(alive(), (std::vector<bool>{false, true, true}));
    Seconds(0.25f - 1.f / 64.f);
    EXPECT_EQ(alive(), (std::vector<bool>{false, true, true}));
    Frames(1);
    EXPECT_EQ(alive(), (std::vector<bool>{false, false, true}));
    Seconds(0.25f - 1.f / 64.f);
    EXPECT_EQ(alive(), (std::vector<bool>{false, false, true}));
    Frames(1);
    EXPECT_EQ(alive(), (std::vector<bool>{false, false, false}));
}

TEST_F(SceneObjectTest, DestroyingAParentEndsChildrenAndTheirComponents) {
    auto& parent = Make("parent");
    auto& child = Make("child", &parent);
    Ref<Probe> probe(child.AddComponent<Probe>("c"));
    Ref<SceneObject> childRef(child);
    Destroy(&parent);
    Frames(1);
    EXPECT_FALSE(probe);
    EXPECT_FALSE(childRef);
    EXPECT_NE(std::find(log.begin(), log.end(), "c.OnDestroyed"), log.end());
    EXPECT_EQ(SceneRef().Find("child"), nullptr);
}

TEST_F(SceneObjectTest, TemplateCopiesAreIndependentAndPointToTheirOwnParts) {
    Template tpl = Template::Build("Card", [](SceneObject& root) {
        root.SetLocalPosition({1, 2, 3});
        auto& bar = root.CreateChild("Bar");
        auto& p = root.AddComponent<Probe>("card");
        auto& barProbe = bar.AddComponent<Probe>("bar");
        p.other = Ref<SceneObject>(bar);
        p.sibling = Ref<Probe>(barProbe);   // a component copied after this one
    });
    auto& holder = Make("holder");
    holder.SetLocalPosition({10, 0, 0});
    auto& c1 = Spawn(tpl, &holder);
    auto& c2 = Spawn(tpl);
    EXPECT_EQ(c1.LocalPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(c1.Position(), glm::vec3(11, 2, 3));
    EXPECT_EQ(c2.Position(), glm::vec3(1, 2, 3));
    auto* p1 = c1.GetComponent<Probe>();
    auto* p2 = c2.GetComponent<Probe>();
    // A copy that kept the template's own pointers would still give a live object here, so the
    // test compares with the Bar of that very copy and not just with null.
    EXPECT_EQ(p1->other.Get(), c1.FindChild("Bar"));
    EXPECT_EQ(p2->other.Get(), c2.FindChild("Bar"));
    EXPECT_EQ(p1->sibling.Get(), c1.FindChild("Bar")->GetComponent<Probe>());
    c1.FindChild("Bar")->SetName("Changed");
    EXPECT_NE(c2.FindChild("Bar"), nullptr);
    EXPECT_NE(tpl.Root()->FindChild("Bar"), nullptr);  // the template itself is untouched
    EXPECT_EQ(tpl.Root()->GetComponent<Probe>()->updates, 0);
}

TEST_F(SceneObjectTest, TransformEulerWorldAndLookAt) {
    auto& parent = Make("parent");
    parent.SetLocalPosition({0, 1, 0});
    parent.SetLocalEulerAngles({0, 90, 0});
    auto& child = Make("child", &parent);
    child.SetLocalPosition({0, 0, 1});  // one unit forward of the parent
    // A yaw of 90 turns forward, +z, to +x, so the child lies (1, 0, 0) away from the parent at
    // (0, 1, 0), which makes (1, 1, 0).
    EXPECT_NEAR(child.Position().x, 1.f, 1e-5f);
    EXPECT_NEAR(child.Position().z, 0.f, 1e-5f);
    EXPECT_NEAR(child.Position().y, 1.f, 1e-5f);

    struct Case {
        // Angles must come back as they were set: 350 may not return as -10, nor a yaw of 170 as
        // an equal turn written with other numbers.
        glm::vec3 euler;
    } cases[] = {{{0, 170, 0}}, {{10, 20, 30}}, {{0, 0, 90}}, {{350, 75, 5}}};
    for (auto& c : cases) {
        auto& o = Make("e");
        o.SetLocalEulerAngles(c.euler);
        glm::vec3 back = o.LocalEulerAngles();
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(back[i], c.euler[i], 1e-3f) << i;
    }

    auto& eye = Make("eye");
    eye.SetPosition({0, 0, 0});
    eye.LookAt({-3, 0, 0});
    EXPECT_NEAR(eye.Forward().x, -1.f, 1e-5f);
    EXPECT_NEAR(eye.EulerAngles().y, 270.f, 1e-3f);

    child.SetParent(nullptr);  // keeps its world placement
    EXPECT_NEAR(child.Position().x, 1.f, 1e-5f);
    EXPECT_NEAR(child.EulerAngles().y, 90.f, 1e-3f);
}

TEST_F(SceneObjectTest, WorldPlacementFollowsEveryChangeUpTheChainAfterItWasRead) {
    auto& root = Make("root");
    auto& arm = Make("arm", &root);
    auto& hand = Make("hand", &arm);
    auto& other = Make("other");
    arm.SetLocalPosition({1, 0, 0});
    hand.SetLocalPosition({0, 1, 0});
    // Each case builds on the ones before it, so their order matters. hand's own locals stay as
    // set above, so every new position comes from a change higher up, and a placement kept from
    // the previous read would fail.
    struct Case {
        const char* change;
        std::function<void()> apply;
        glm::vec3 hand;
    } cases[] = {
        {"nothing", [] {}, {1, 1, 0}},
        {"the root moves",
         [&] {
             root.SetLocalPosition({0, 0, 2});
         },
         {1, 1, 2}},
        {"the root is scaled",
         [&] {
             root.SetLocalScale({2, 2, 2});
         },
         {2, 2, 2}},
        {"the middle turns",
         [&] {
             // Half a turn about z flips the hand's offset to (0, -1, 0), so it lies (1, -1, 0)
             // from the root before scaling; doubled, and moved by the root's z of 2, this gives
             // (2, -2, 2).
             arm.SetLocalEulerAngles({0, 0, 180});
         },
         {2, -2, 2}},
        {"the root is placed in the world",
         [&] {
             root.SetPosition({0, 0, 0});
         },
         {2, -2, 0}},
        {"the middle moves to another parent, keeping its locals", [&] { arm.SetParent(&other, false); }, {1, -1, 0}},
        {"the new parent moves",
         [&] {
             other.SetLocalPosition({0, 0, -1});
         },
         {1, -1, -1}},
        {"the middle goes to the roots", [&] { arm.SetParent(nullptr, false); }, {1, -1, 0}},
        {"the middle goes from the roots back to the root, keeping its locals", [&] { arm.SetParent(&root, false); },
         {2, -2, 0}},
    };
    for (auto& c : cases) {
        c.apply();
        const glm::vec3 p = hand.Position();
        const glm::vec3 m = glm::vec3(hand.LocalToWorld()[3]);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(p[i], c.hand[i], 1e-5f) << c.change << ", axis " << i;
            EXPECT_NEAR(m[i], c.hand[i], 1e-5f) << c.change << ", matrix, axis " << i;
        }
    }
}

TEST_F(SceneObjectTest, AWorldMatrixMadeAgainAfterMovesIsTheOneMadeFromScratch) {
    // A turned, scaled chain read after every change, against a chain built afresh with the
    // same locals: moves alone and turns after moves give the very same matrices.
    auto& root = Make("root");
    auto& body = Make("body", &root);
    auto& head = Make("head", &body);
    root.SetLocalEulerAngles({10, 20, 30});
    body.SetLocalScale({1.5f, 0.5f, 2});
    body.SetLocalEulerAngles({0, 45, 0});
    head.SetLocalEulerAngles({5, 0, 0});
    enum class Kind { Move, Turn, Scale, Place };
    struct Change {
        SceneObject* object;
        Kind kind;
        glm::vec3 value;
    };
    // The order mixes moves with what comes before them: a move after a move, a move high in a
    // turned chain, a move just after a turn or a scale. Place gives a world position, from which
    // body's local one has to be worked out under root.
    const Change changes[] = {
        {&body, Kind::Move, {0, 0.03f, 0}}, {&body, Kind::Move, {0, -0.02f, 0.1f}}, {&root, Kind::Move, {1, 2, 3}},
        {&head, Kind::Move, {0.2f, 1, 0}},  {&body, Kind::Turn, {8, 45, 0}},        {&body, Kind::Move, {0, 0.01f, 0}},
        {&head, Kind::Scale, {2, 2, 2}},    {&head, Kind::Move, {0.3f, 1, 0}},      {&root, Kind::Turn, {0, 0, 0}},
        {&body, Kind::Place, {4, 5, 6}},
    };
    int step = 0;
    for (const Change& change : changes) {
        switch (change.kind) {
            case Kind::Move:
                change.object->SetLocalPosition(change.value);
                break;
            case Kind::Turn:
                change.object->SetLocalEulerAngles(change.value);
                break;
            case Kind::Scale:
                change.object->SetLocalScale(change.value);
                break;
            case Kind::Place:
                change.object->SetPosition(change.value);
                break;
        }
        ++step;
        auto& freshRoot = Make("fresh root");
        auto& freshBody = Make("fresh body", &freshRoot);
        auto& freshHead = Make("fresh head", &freshBody);
        // The fresh objects are new at each step, so nothing from an earlier read can enter. The
        // rotation is copied through LocalRotation and not as Euler angles, whose conversion could
        // change the last bits.
        for (auto [fresh, old] : {std::pair{&freshRoot, &root}, {&freshBody, &body}, {&freshHead, &head}}) {
            fresh->SetLocalPosition(old->LocalPosition());
            fresh->SetLocalRotation(old->LocalRotation());
            fresh->SetLocalScale(old->LocalScale());
        }
        // Compared with == and no tolerance: an update that reaches the same place through other
        // arithmetic, such as adding the difference of two positions, could fail on rounding
        // alone.
        EXPECT_EQ(body.LocalToWorld(), freshBody.LocalToWorld()) << "after change " << step;
        EXPECT_EQ(head.LocalToWorld(), freshHead.LocalToWorld()) << "after change " << step;
        EXPECT_EQ(head.Position(), freshHead.Position()) << "after change " << step;
    }
}

TEST_F(SceneObjectTest, AReadAnywhereInATreeSeesEveryChangeAboveItWhateverWasReadBefore) {
    // A wizard-like tree where, between changes, only some parts are read: the others must
    // still see every change made above them since their own last read, on every branch.
    auto& root = Make("root");
    auto& body = Make("body", &root);
    auto& head = Make("head", &body);
    auto& hat = Make("hat", &head);
    auto& armL = Make("armL", &body);
    auto& armR = Make("armR", &body);
    auto& hand = Make("hand", &armR);
    head.SetLocalPosition({0, 1.4f, 0});
    hat.SetLocalPosition({0, 0.3f, 0.1f});
    armL.SetLocalPosition({-0.3f, 1.1f, 0});
    armR.SetLocalPosition({0.3f, 1.1f, 0});
    hand.SetLocalPosition({0.1f, -0.5f, 0});
    // Multiplies the local matrices along the parents and never asks LocalToWorld, so the expected
    // value does not rest on what is being tested. It is a std::function because it calls itself.
    const std::function<glm::mat4(const SceneObject&)> fromScratch = [&](const SceneObject& o) {
        return o.Parent() ? fromScratch(*o.Parent()) * o.LocalMatrix() : o.LocalMatrix();
    };
    // The cases that read the whole tree take the range from all to all + 7, so that number must
    // change together with this list.
    SceneObject* all[] = {&root, &body, &head, &hat, &armL, &armR, &hand};
    struct Case {
        const char* change;
        std::function<void()> apply;
        std::vector<SceneObject*> read;
    } cases[] = {
        {"nothing", [] {}, {all, all + 7}},
        {"the root moves",
         [&] {
             root.SetLocalPosition({1, 0, 2});
         },
         {&hat}},
        {"the body turns",
         [&] {
             // hand was last read before the root moved, so this one read must take in two
             // changes, the root's and the body's.
             body.SetLocalEulerAngles({0, 90, 0});
         },
         {&hand}},
        {"the head moves",
         [&] {
             head.SetLocalPosition({0, 1.5f, 0});
         },
         {&hat, &armL}},
        {"the root moves again",
         [&] {
             root.SetLocalPosition({-1, 0, 0});
         },
         {&armL, &hand, &hat}},
        {"the body bobs",
         [&] {
             body.SetLocalPosition({0, 0.05f, 0});
         },
         {&armR}},
        {"the body bobs again",
         [&] {
             // armR was read after the first bob and hand was not, so a parent that is up to date
             // does not mean its child is: hand still has both bobs to take in.
             body.SetLocalPosition({0, -0.05f, 0});
         },
         {&hand, &armL}},
        {"the hand goes to the head, keeping its locals", [&] { hand.SetParent(&head, false); }, {&hand}},
        {"the head turns",
         [&] {
             head.SetLocalEulerAngles({20, 0, 0});
         },
         {&hat, &hand}},
        {"the right arm is scaled",
         [&] {
             armR.SetLocalScale({2, 2, 2});
         },
         {&armR}},
        {"the right arm moves, then the body turns",
         [&] {
             armR.SetLocalPosition({0.4f, 1.1f, 0});
             body.SetLocalEulerAngles({0, 45, 0});
         },
         {&armR}},
        {"the root is scaled",
         [&] {
             root.SetLocalScale({0.5f, 0.5f, 0.5f});
         },
         {&head}},
        {"the head goes to the roots, keeping its place", [&] { head.SetParent(nullptr, true); }, {&hat}},
        {"the old root moves",
         [&] {
             // The head left the root in the case before and took the hand with it, so armL must
             // follow this move and hand must not.
             root.SetLocalPosition({3, 3, 3});
         },
         {&armL, &hand}},
        {"the head moves as a root",
         [&] {
             head.SetLocalPosition({0, 2, 0});
         },
         {all, all + 7}},
    };
    const auto expectPlaced = [&](const SceneObject& o, const std::string& when) {
        const glm::mat4 expected = fromScratch(o);
        const glm::mat4 world = o.LocalToWorld();
        const glm::vec3 position = o.Position();
        // Rows 0 to 2 are enough, as the last row of a placement matrix is fixed. Indexing is
        // column first, so expected[3] below is the position.
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 3; ++r) EXPECT_NEAR(world[c][r], expected[c][r], 1e-5f) << o.Name() << ", " << when;
        for (int r = 0; r < 3; ++r) EXPECT_NEAR(position[r], expected[3][r], 1e-5f) << o.Name() << ", " << when;
    };
    for (auto& c : cases) {
        c.apply();
        for (SceneObject* o : c.read) expectPlaced(*o, c.change);
    }
    for (SceneObject* o : all) expectPlaced(*o, "at the end");
}

TEST_F(SceneObjectTest, ComponentsEndedOutOfOrderLeaveTheOthersRunningInOrder) {
    // Ended one or two a frame, from the middle, the front and the back: the others keep
    // their frames and their order, and each one ended is the one asked for.
    auto& holder = Make("holder");
    std::vector<Probe*> probes;
    const auto name = [](int i) { return std::string(1, 'p').append(std::to_string(i)); };
    for (int i = 0; i < 8; ++i) probes.push_back(&holder.AddComponent<Probe>(name(i)));
    Frames(1);
    const std::vector<std::vector<int>> endings{{4}, {1, 6}, {0}, {7, 2}};
    std::vector<bool> ended(probes.size(), false);
    for (const auto& batch : endings) {
        for (int i : batch) {
            Destroy(probes[static_cast<std::size_t>(i)]);
            ended[static_cast<std::size_t>(i)] = true;
        }
        std::vector<int> before(probes.size(), 0);
        // Entries marked as ended must not be read any more: once the frames have run, their
        // pointers lead to components that are gone.
        for (std::size_t i = 0; i < probes.size(); ++i)
            if (!ended[i]) before[i] = probes[i]->updates;
        log.clear();
        Frames(2);
        std::vector<std::string> gone;
        for (int i : batch) gone.push_back(name(i).append(".OnDestroyed"));
        std::sort(gone.begin(), gone.end());
        std::vector<std::string> seen;
        for (const auto& entry : log)
            if (entry.ends_with(".OnDestroyed")) seen.push_back(entry);
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(seen, gone);
        for (std::size_t i = 0; i < probes.size(); ++i) {
            if (ended[i]) continue;
            // Exactly 2 for two frames: 1 would mean that a probe was passed over when another one
            // ended, 3 that it ran twice in a frame.
            EXPECT_EQ(probes[i]->updates, before[i] + 2) << name(static_cast<int>(i));
        }
    }
    const auto left = holder.GetComponents<Probe>();
    EXPECT_EQ(left, (std::vector<Probe*>{probes[3], probes[5]}));
}

namespace {
// Notes its name in the frame log on every OnFrame, then runs what it was given for that frame.
class Ticker : public Component {
public:
    Ticker(std::string id, std::vector<std::string>& log) : _id(std::move(id)), _log(log) {}
    std::function<void()> during;

protected:
    void OnFrame() override {
        _log.push_back(_id);
        // The action is taken out before it is called, so it runs once and may itself set during
        // or stop this ticker. The name is logged first, so s comes before whatever it switches
        // on.
        if (auto act = std::exchange(during, nullptr)) act();
    }

private:
    std::string _id;
    std::vector<std::string>& _log;
};
}  // namespace

TEST_F(SceneObjectTest, ComponentsStoppedAndRunningAgainKeepTheirPlaceInTheFrame) {
    // Six tickers started in the order a, b, c, s, d, e, each on an object of its own; s
    // switches others in the middle of the pass. A ticker back from a stop runs at its old
    // place: this frame if that place is still ahead of the pass, from the next frame if not.
    std::vector<std::string> frame;
    std::map<std::string, Ticker*> t;
    for (const char* id : {"a", "b", "c", "s", "d", "e"}) t[id] = &Make(id).AddComponent<Ticker>(id, frame);
    Frames(1);
    // "off b" / "on b" disable and enable b, "hide b" / "show b" switch its object, "destroy b"
    // ends it.
    const auto apply = [&](const std::vector<std::string>& actions) {
        for (const std::string& action : actions) {
            // An action is a word, one space and an id: "off b" splits at 3 into "off" and "b".
            // The id must be in the map, since an unknown one would add a null pointer and use it,
            // and its ticker must not have been destroyed in an earlier frame.
            const std::size_t space = action.find(' ');
            const std::string what = action.substr(0, space);
            Ticker& ticker = *t[action.substr(space + 1)];
            if (what == "off" || what == "on") ticker.SetEnabled(what == "on");
            if (what == "hide" || what == "show") ticker.Object().SetActive(what == "show");
            if (what == "destroy") Destroy(&ticker);
        }
    };
    struct Step {
        std::vector<std::string> before;  // between frames
        std::vector<std::string> during;  // in s's OnFrame
        std::vector<std::string> ran;
    };
    // In the third step s has a's place behind it and e's ahead, so of the two switched on only e
    // still runs in that frame. In the fifth, b has already run when it is switched off, while d
    // and e are caught in time. In the sixth, b comes back too late, and c, stopped and started
    // after its turn, does not run twice. In the seventh, d is switched several times and still
    // runs once.
    const std::vector<Step> steps{
        {{"off b", "hide d"}, {}, {"a", "c", "s", "e"}},
        {{"show d", "on b"}, {}, {"a", "b", "c", "s", "d", "e"}},
        {{"off a", "off e"}, {"on e", "on a"}, {"b", "c", "s", "d", "e"}},
        {{}, {}, {"a", "b", "c", "s", "d", "e"}},
        {{}, {"off d", "hide e", "off b"}, {"a", "b", "c", "s"}},
        {{}, {"on b", "off c", "on c"}, {"a", "c", "s"}},
        {{}, {"show e", "on d", "off d", "on d"}, {"a", "b", "c", "s", "d", "e"}},
        // s stops and runs again within its own frame: once a frame, in its place.
        {{}, {"hide s", "show s"}, {"a", "b", "c", "s", "d", "e"}},
        {{"off s", "off c"}, {}, {"a", "b", "d", "e"}},
        {{"on c", "on s"}, {}, {"a", "b", "c", "s", "d", "e"}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        apply(steps[i].before);
        // When s is off, as in the ninth step, the action is not taken and waits until the next
        // step replaces it. i is captured by value because the action may outlast this turn of the
        // loop.
        t["s"]->during = [&, i] { apply(steps[i].during); };
        frame.clear();
        Frames(1);
        EXPECT_EQ(frame, steps[i].ran) << "step " << i;
    }
    // A ticker destroyed while stopped never runs again; one destroyed ahead of the pass does
    // not run in that frame any more; the others keep their order.
    apply({"off c", "off a", "destroy c"});
    Frames(1);
    apply({"on a", "destroy b"});
    t["s"]->during = [&] { apply({"destroy e"}); };
    frame.clear();
    Frames(1);
    // a is back at the front. b was asked to go before the frame and e during it, with its place
    // still ahead, so neither runs, although a destroyed component is only removed at the end of
    // the frame.
    EXPECT_EQ(frame, (std::vector<std::string>{"a", "s", "d"}));
    frame.clear();
    Frames(1);
    EXPECT_EQ(frame, (std::vector<std::string>{"a", "s", "d"}));
}
