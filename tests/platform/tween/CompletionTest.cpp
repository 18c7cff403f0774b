// Ending tweens early: complete all, complete one, kill, and targets that go away.
#include "TweenFixture.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/ObjectTweens.h"
#include "platform/tween/Sequence.h"

using namespace engine;

namespace {
glm::vec3 P(const SceneObject& o) { return o.LocalPosition(); }
}  // namespace

// CompleteAll meets a plain tween, a sequence midway and an endless loop here. The first two jump
// to their ends and run their own WhenDone, while the callbacks inside the sequence, explosion and
// inner tween, stay silent.
TEST_F(TweenTest, CompleteAllEndsEverythingButRunsOnlyOwnCompletions) {
    SceneObject& number = Make("damage number");
    SceneObject& projectile = Make("projectile");
    SceneObject& glow = Make("glow");
    ObjectTweens::LocalMove(number, {0.f, 4.f, 0.f}, 1.2f).WhenDone(Mark("number removed"));
    Sequence cast = Sequence::Create()
                        .Then(ObjectTweens::LocalMove(projectile, {0.f, 1.f, 5.f}, 1.f).WhenDone(Mark("inner tween")))
                        .ThenCall(Mark("explosion"))
                        .Then(ObjectTweens::Scale(projectile, 3.f, 1.f))
                        .WhenDone(Mark("cast over"));
    // A count of -1 repeats without end, so there is no final value to jump to.
    Tween pulse = ObjectTweens::Scale(glow, 2.f, 0.5f).Repeat(-1, LoopType::Yoyo);
    Seconds(0.25f);

    TweenManager::CompleteAll();

    EXPECT_EQ(P(number), glm::vec3(0.f, 4.f, 0.f));
    EXPECT_EQ(P(projectile), glm::vec3(0.f, 1.f, 5.f));  // in flight: lands at once
    EXPECT_EQ(projectile.LocalScale(), glm::vec3(3.f));  // not yet started: started and ended
    // Each mark is a name and the frame it was made in. The clock runs 64 frames a second here, so
    // 0.25 s is frame 16.
    EXPECT_EQ(marks, (std::vector<Marked>{{"number removed", 16}, {"cast over", 16}}));
    EXPECT_FALSE(cast.IsActive());
    EXPECT_TRUE(pulse.IsActive());  // loops forever: untouched
    const glm::vec3 scale = glow.LocalScale();
    Frames(1);
    EXPECT_NE(glow.LocalScale(), scale);
}

TEST_F(TweenTest, WhatCompleteAllsCallbacksBuildKeepsRunning) {
    SceneObject& o = Make("o");
    Tween second;
    // Runs inside CompleteAll. The tween it builds must not be swept up by the same call, or x
    // would be 20 at once rather than 10.
    ObjectTweens::LocalMoveX(o, 10.f, 1.f).WhenDone([&] {
        second = ObjectTweens::LocalMoveX(o, 20.f, 1.f).Eased(Ease::Linear);
    });
    Tween fresh = ObjectTweens::LocalMoveY(o, 3.f, 1.f).WhenDone(Mark("fresh"));  // built this frame
    TweenManager::CompleteAll();
    EXPECT_EQ(P(o), glm::vec3(10.f, 3.f, 0.f));
    // Frame 0, as no frame has run: a tween can be completed before its first step.
    EXPECT_EQ(marks, (std::vector<Marked>{{"fresh", 0}}));
    ASSERT_TRUE(second.IsActive());
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(P(o).x, 15.f);
}

TEST_F(TweenTest, CompleteAllFromInsideASequenceCallback) {
    // The last hit of a duel: the projectile's damage callback ends the duel, which completes
    // every tween, the running sequence included.
    SceneObject& other = Make("other");
    ObjectTweens::LocalMoveX(other, 10.f, 1.f).WhenDone(Mark("other done"));
    // Completed by the hit below at 0.25 s, before its callback is due at 0.5 s, so next segment
    // is never marked.
    Sequence drawing = Sequence::Create().ThenWait(0.5f).ThenCall(Mark("next segment"));
    Sequence hit = Sequence::Create()
                       .ThenWait(0.25f)
                       .ThenCall([this] {
                           Mark("hit")();
                           TweenManager::CompleteAll();
                       })
                       .ThenCall(Mark("after hit"))
                       .WhenDone(Mark("hit over"));
    Seconds(1.f);
    // All in frame 16. The hit sequence is completed from within its own callback: after hit is
    // skipped, but hit over still runs, following the older tween's completion.
    EXPECT_EQ(marks, (std::vector<Marked>{{"hit", 16}, {"other done", 16}, {"hit over", 16}}));
    EXPECT_FALSE(hit.IsActive());
    EXPECT_FALSE(drawing.IsActive());
    EXPECT_EQ(P(other).x, 10.f);
}

// Both movers last 0.5 s and so end in the same step, the one built first going first. The second
// callback therefore acts on tweens which the first has just made and which have not yet moved
// anything.
TEST_F(TweenTest, WhatACallbackBuildsMidStepCanBeKilledAndCompletedInThatStep) {
    // A hit spawns a damage number and a flash; the duel's end, later in the same step, kills
    // the flash by its target and completes everything else.
    SceneObject& number = Make("damage number");
    SceneObject& flash = Make("flash");
    // Starts at -1, so a callback that never ran can't be mistaken for one that killed nothing.
    int killed = -1;
    ObjectTweens::LocalMoveX(Make("projectile"), 1.f, 0.5f).WhenDone([&] {
        ObjectTweens::LocalMoveY(number, 4.f, 1.f).WhenDone(Mark("number done"));
        ObjectTweens::Scale(flash, 2.f, 1.f);
    });
    ObjectTweens::LocalMoveX(Make("timer"), 1.f, 0.5f).WhenDone([&] {
        killed = TweenManager::Kill(flash);
        TweenManager::CompleteAll();
    });
    Seconds(0.5f);
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(flash.LocalScale(), glm::vec3(1.f));
    EXPECT_EQ(P(number).y, 4.f);
    EXPECT_EQ(marks, (std::vector<Marked>{{"number done", Time::FrameCount()}}));
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(TweenTest, CompletingOneJumpsToItsEndAndRunsItsCallback) {
    SceneObject& bar = Make("fill");
    int done = 0;
    Tween fill = ObjectTweens::ScaleX(bar, 0.5f, 1.f).WhenDone([&] { ++done; });
    Seconds(0.25f);
    fill.Complete();
    // The second call finds the tween ended and does nothing, so done stays at 1.
    fill.Complete();
    EXPECT_EQ(bar.LocalScale().x, 0.5f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(fill.IsActive());
}

TEST_F(TweenTest, CompletingASequenceRunsItsInnerCallbacksOnlyWhenAsked) {
    for (bool inner : {false, true}) {
        SCOPED_TRACE(inner);
        marks.clear();
        Sequence s = Sequence::Create()
                         .ThenWait(0.5f)
                         .ThenCall(Mark("inside"))
                         .Then(TweenManager::To<float>([] { return 0.f; }, [](const float&) {}, 1.f, 0.5f)
                                   .WhenDone(Mark("inner tween")))
                         .WhenDone(Mark("own"));
        // Called before any frame. With inner true the marks are inside, inner tween and own,
        // three in all; with false there is own alone. Own comes last either way.
        s.Complete(inner);
        EXPECT_EQ(marks.size(), inner ? 3u : 1u);
        EXPECT_EQ(marks.back().name, "own");
    }
}

TEST_F(TweenTest, ASequenceEndedFromItsOwnCallbackStopsThere) {
    struct Case {
        const char* name;
        std::function<void(Sequence&)> end;
        bool completes;
    } cases[] = {
        {"kill", [](Sequence& s) { s.Kill(); }, false},
        {"complete", [](Sequence& s) { s.Complete(); }, true},
        {"complete all", [](Sequence&) { TweenManager::CompleteAll(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        marks.clear();
        // Time runs on from case to case, so the frame is relative: 16 frames are the 0.25 s wait.
        const long due = Time::FrameCount() + 16;
        SceneObject& o = Make("o");
        // Declared before it is assigned because the callback captures s by reference and needs
        // the handle when it runs, frames later.
        Sequence s;
        s = Sequence::Create()
                .ThenWait(0.25f)
                .ThenCall([&] { c.end(s); })
                .ThenCall(Mark("same moment"))
                .Then(ObjectTweens::LocalMoveX(o, 4.f, 0.25f))
                .ThenCall(Mark("later"))
                .WhenDone(Mark("own"));
        Seconds(1.f);
        // Completing runs the sequence's own completion once, in the frame of the callback;
        // killing runs nothing. Same moment is due at that very time too, yet it is skipped in all
        // three cases.
        const std::vector<Marked> expected = c.completes ? std::vector<Marked>{{"own", due}} : std::vector<Marked>{};
        EXPECT_EQ(marks, expected);
        EXPECT_FALSE(s.IsActive());
        // Completed: the move not yet reached jumps to its end; killed: it never starts.
        EXPECT_EQ(o.LocalPosition().x, c.completes ? 4.f : 0.f);
    }
}

TEST_F(TweenTest, KillStopsWhereItIsWithoutCallback) {
    SceneObject& a = Make("a");
    SceneObject& b = Make("b");
    Tween t = ObjectTweens::LocalMoveX(a, 10.f, 1.f).Eased(Ease::Linear).WhenDone(Mark("a done"));
    ObjectTweens::Scale(a, 2.f, 1.f);
    ObjectTweens::LocalMoveX(b, 10.f, 1.f).WhenDone(Mark("b done"));
    Seconds(0.5f);
    // The count covers the move and the scale on a; the tween on b is left to finish.
    EXPECT_EQ(TweenManager::Kill(a), 2);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(TweenManager::IsTweening(a));
    EXPECT_TRUE(TweenManager::IsTweening(b));
    Seconds(1.f);
    EXPECT_FLOAT_EQ(P(a).x, 5.f);
    EXPECT_EQ(marks, (std::vector<Marked>{{"b done", 64}}));
    TweenManager::KillAll();
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(TweenTest, KillByTargetCanCompleteInstead) {
    SceneObject& panel = Make("panel");
    ObjectTweens::Scale(panel, 0.f, 0.4f).WhenDone(Mark("closed"));
    Seconds(0.125f);
    // With true the tween is completed, not dropped: 0.125 s into its 0.4 s the scale goes
    // straight to 0 and closed runs.
    EXPECT_EQ(TweenManager::Kill(panel, true), 1);
    EXPECT_EQ(panel.LocalScale(), glm::vec3(0.f));
    EXPECT_EQ(marks.size(), 1u);
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedEndsQuietly) {
    SceneObject& coin = Make("coin");
    Tween t = ObjectTweens::LocalMoveX(coin, 10.f, 1.f).WhenDone(Mark("arrived"));
    Seconds(0.25f);
    SceneRef().Destroy(coin);
    Frames(1);  // removed at the end of this frame
    EXPECT_FALSE(t.IsActive());
    Seconds(1.f);
    // Must find nothing of the coin's tween left to complete, or arrived would be marked.
    TweenManager::CompleteAll();
    EXPECT_TRUE(marks.empty());
}

TEST_F(TweenTest, ATweenWhoseLinkIsDestroyedEndsQuietly) {
    SceneObject& owner = Make("label");
    float alpha = 1.f;
    // Reads and writes a plain float, so it has no target object; BoundTo is what ties its life to
    // the owner.
    Tween fade = TweenManager::To<float>([&] { return alpha; }, [&](const float& v) { alpha = v; }, 0.f, 1.f)
                     .BoundTo(owner)
                     .WhenDone(Mark("faded"));
    Seconds(0.25f);
    SceneRef().Destroy(owner);
    Frames(1);  // the owner is removed at the end of this frame
    const float seen = alpha;
    Seconds(1.f);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(alpha, seen);
    EXPECT_TRUE(marks.empty());
}

TEST_F(TweenTest, ASequenceOutlivesAnItemWhoseTargetIsDestroyed) {
    // The coin flight: the coin is destroyed by one callback, the coins are paid by the next.
    SceneObject& coin = Make("coin");
    SceneObject* c = &coin;
    Sequence::Create()
        .ThenWait(0.25f)
        .Then(ObjectTweens::LocalMove(coin, {1.f, 2.f, 0.f}, 0.25f))
        .ThenWait(0.25f)
        .ThenCall([this, c] { SceneRef().Destroy(*c); })
        .ThenCall(Mark("paid"));
    Seconds(1.f);
    // The waits and the move take 0.75 s, or 48 frames. Both callbacks fall in that frame, and the
    // destroyed coin does not take the sequence with it.
    EXPECT_EQ(marks, (std::vector<Marked>{{"paid", 48}}));
}

TEST_F(TweenTest, AnItemThatEndsItsSequenceMidFrameStopsTheItemsAfterIt) {
    // Two bars fill together in one sequence; in the frame the first passes a quarter, its
    // setter ends something. The second bar moves on that frame only if nothing stopped it.
    struct Case {
        const char* name;
        bool nested;  // the pair plays in a sequence inside the one that is ended
        std::function<void(Sequence& ended, Tween& second)> end;
        float secondAfter;  // the second bar once that frame is over
    } cases[] = {
        {"kill the sequence", false, [](Sequence& s, Tween&) { s.Kill(); }, 0.25f},
        {"complete the sequence", false, [](Sequence& s, Tween&) { s.Complete(); }, 1.f},
        {"kill the second item", false, [](Sequence&, Tween& second) { second.Kill(); }, 0.25f},
        {"kill the outer sequence", true, [](Sequence& s, Tween&) { s.Kill(); }, 0.25f},
        {"complete the outer sequence", true, [](Sequence& s, Tween&) { s.Complete(); }, 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float first = 0.f, second = 0.f;
        Sequence ended;
        Tween secondTween;
        bool done = false;
        // Each bar goes linearly from 0 to 1 in a second, 1/64 a frame. The setter stores the
        // value before it calls after, so the callback sees the new one.
        auto fill = [](float& bar, std::function<void()> after) {
            return TweenManager::To<float>([&bar] { return bar; },
                                           [&bar, after](const float& v) {
                                               bar = v;
                                               if (after) after();
                                           },
                                           1.f, 1.f)
                .Eased(Ease::Linear);
        };
        Tween firstTween = fill(first, [&] {
            if (done || first <= 0.25f) return;
            // Set before the call because completing writes this bar again, which comes back
            // through this callback; without the flag it would try to end the sequence anew.
            done = true;
            c.end(ended, secondTween);
        });
        secondTween = fill(second, nullptr);
        Sequence pair = Sequence::Create().Then(firstTween).With(secondTween);
        // In the nested cases the outer sequence is the one ended, so the stop has to reach an
        // item two levels down.
        ended = c.nested ? Sequence::Create().Then(pair) : pair;
        Seconds(0.25f);
        // After 16 frames the bars are at 16/64, exactly 0.25, which the callback's test does not
        // count as past.
        ASSERT_EQ(second, 0.25f);
        Frames(1);
        EXPECT_TRUE(done);
        // The first bar reaches 17/64 and ends things before the second has its turn. A second bar
        // that still moved would read 0.265625 in the kill cases.
        EXPECT_EQ(second, c.secondAfter);
        Seconds(0.25f);
        EXPECT_EQ(second, c.secondAfter);
        TweenManager::KillAll();  // what is left writes to this case's bars
    }
}
