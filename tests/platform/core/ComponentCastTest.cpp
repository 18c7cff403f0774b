#include <gtest/gtest.h>

#include <utility>

#include "platform/core/ComponentCast.h"

using engine::Component;
using engine::ComponentCast;

namespace {
// A small family: a base with two kinds below it, and one that also carries an interface
// placed after the Component part (so its address differs from the component's).
struct Shape : Component {};
struct Round : Shape {};
struct Square : Shape {};
struct Clickable {
    virtual ~Clickable() = default;
    int clicks = 0;
};
struct Knob : Round, Clickable {};
struct Plain : Component {};

// Many classes, for the table of one type to grow past its first size.
template <int N>
struct Numbered : Shape {};

template <class T>
void ExpectSameAsDynamicCast(Component& c) {
    EXPECT_EQ(ComponentCast<T>(&c), dynamic_cast<T*>(&c)) << typeid(c).name() << " as " << typeid(T).name();
    const Component& same = c;
    EXPECT_EQ(ComponentCast<T>(&same), dynamic_cast<const T*>(&same));
}

template <class T>
void AskAll(Component& round, Component& square, Component& knob, Component& plain) {
    for (Component* c : {&round, &square, &knob, &plain}) ExpectSameAsDynamicCast<T>(*c);
}

template <int N>
void AskAboutNumbered() {
    Numbered<N> n;
    Component& c = n;
    EXPECT_EQ(ComponentCast<Shape>(&c), static_cast<Shape*>(&n));
    EXPECT_EQ(ComponentCast<Round>(&c), nullptr);
}
template <int... N>
void AskAboutNumbered(std::integer_sequence<int, N...>) {
    (AskAboutNumbered<N>(), ...);
}
}  // namespace

TEST(ComponentCastTest, AnswersAsDynamicCastForEveryPairAskedTwice) {
    Round round;
    Square square;
    Knob knob;
    Plain plain;
    for (int pass = 0; pass < 2; ++pass) {  // the second pass reads the kept answers
        AskAll<Shape>(round, square, knob, plain);
        AskAll<Round>(round, square, knob, plain);
        AskAll<Square>(round, square, knob, plain);
        AskAll<Knob>(round, square, knob, plain);
        AskAll<Clickable>(round, square, knob, plain);
        AskAll<Plain>(round, square, knob, plain);
    }
}

TEST(ComponentCastTest, AnInterfaceBesideTheComponentPartIsFoundAtItsOwnAddress) {
    Knob first, second;
    Clickable* a = ComponentCast<Clickable>(static_cast<Component*>(&first));
    Clickable* b = ComponentCast<Clickable>(static_cast<Component*>(&second));  // from the kept answer
    ASSERT_EQ(a, static_cast<Clickable*>(&first));
    ASSERT_EQ(b, static_cast<Clickable*>(&second));
    b->clicks = 3;
    EXPECT_EQ(second.clicks, 3);
    EXPECT_EQ(first.clicks, 0);
}

TEST(ComponentCastTest, KeepsEveryAnswerWhenManyClassesAreAskedAbout) {
    AskAboutNumbered(std::make_integer_sequence<int, 40>{});
    AskAboutNumbered(std::make_integer_sequence<int, 40>{});  // all kept after the table grew
    EXPECT_EQ(ComponentCast<Shape>(static_cast<Component*>(nullptr)), nullptr);
}
