#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Event.h"

using engine::Event;
using engine::Subscription;

TEST(EventTest, RunsInOrderAddedAndOnlyWhenNotEmpty) {
    Event<int> e;
    std::vector<int> seen;
    e.Raise(1);  // nothing subscribed: nothing happens
    e.Add([&](int v) { seen.push_back(v * 10); });
    e.Add([&](int v) { seen.push_back(v * 100); });
    e.Raise(2);
    EXPECT_EQ(seen, (std::vector<int>{20, 200}));
}

TEST(EventTest, HandlerRemovingAnotherDuringRaiseStopsIt) {
    Event<> e;
    std::vector<std::string> seen;
    engine::HandlerId second = 0;
    e.Add([&] {
        seen.push_back("first");
        e.Remove(second);
    });
    second = e.Add([&] { seen.push_back("second"); });
    e.Add([&] {
        seen.push_back("third");
        e.Add([&] { seen.push_back("added"); });  // runs from the next raise on
    });
    e.Raise();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "third"}));
    seen.clear();
    e.Raise();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "third", "added"}));
}

TEST(EventTest, SubscriptionEndsWithItsOwnerAndOutlivesTheEvent) {
    std::vector<std::string> seen;
    auto e = std::make_unique<Event<>>();
    {
        Subscription s = e->Subscribe([&] { seen.push_back("scoped"); });
        e->Raise();
    }
    e->Raise();
    EXPECT_EQ(seen.size(), 1u);
    Subscription late = e->Subscribe([&] {});
    e.reset();
    late.Reset();  // the event is gone: nothing to do, nothing breaks
    EXPECT_FALSE(late.Active());
}

TEST(EventTest, HandlerMayRemoveItselfAndDestroyTheEvent) {
    auto e = std::make_unique<Event<>>();
    int runs = 0;
    engine::HandlerId self = 0;
    self = e->Add([&] {
        ++runs;
        e->Remove(self);
    });
    e->Add([&] { e.reset(); });
    e->Raise();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(e, nullptr);
}

TEST(EventTest, AHandlerThatAddsManyHandlersWhileItRunsKeepsItsOwnState) {
    // The list of handlers grows several times over inside the first handler; that handler
    // must still see what it captured, and the new ones run from the next raise on.
    Event<int> e;
    std::vector<int> seen;
    e.Add([event = &e, out = &seen](int v) {
        for (int k = 0; k < 64; ++k) event->Add([out](int) { out->push_back(-1); });
        out->push_back(7 * v);
        EXPECT_EQ(event->Count() % 64, 1u);
    });
    e.Raise(3);
    EXPECT_EQ(seen, (std::vector<int>{21}));
    seen.clear();
    e.Raise(1);  // the first handler adds 64 more again; the 64 from before run after it
    std::vector<int> expected(65, -1);
    expected[0] = 7;
    EXPECT_EQ(seen, expected);
}

TEST(EventTest, AHandlerRemovedDuringARaiseLetsGoOfWhatItHoldsWhenTheRaiseEnds) {
    // However it is removed while the event is raised, the handler (and what it captured) is
    // gone once the raise is over; the others stay.
    enum class How { ByAnother, Itself, Cleared, InAnInnerRaise };
    for (const How how : {How::ByAnother, How::Itself, How::Cleared, How::InAnInnerRaise}) {
        Event<int> e;
        auto held = std::make_shared<int>(1);
        const std::weak_ptr<int> watch = held;
        engine::HandlerId removed = 0;
        e.Add([&](int depth) {
            if (how == How::ByAnother) e.Remove(removed);
            if (how == How::Cleared) e.Clear();
            if (how == How::InAnInnerRaise && depth == 0) e.Raise(1);
        });
        removed = e.Add([&e, &removed, how, held](int depth) {
            if (how == How::Itself || (how == How::InAnInnerRaise && depth == 1)) e.Remove(removed);
        });
        int kept = 0;
        e.Add([&](int) { ++kept; });
        held.reset();
        e.Raise(0);
        EXPECT_TRUE(watch.expired()) << int(how);
        EXPECT_EQ(e.Count(), how == How::Cleared ? 0u : 2u) << int(how);
        EXPECT_EQ(kept, how == How::Cleared ? 0 : how == How::InAnInnerRaise ? 2 : 1) << int(how);
    }
}
