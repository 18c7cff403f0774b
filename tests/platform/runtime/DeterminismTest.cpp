#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "TestSupport.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"
#include "platform/runtime/Platform.h"
#include "platform/tween/ObjectTweens.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"

using namespace engine;

namespace {
// A small scripted scene: movers driven by sequences with joins, intervals and callbacks,
// shakes, a routine that waits and draws random numbers, objects spawned and destroyed.
class Script : public Component {
public:
    std::uint64_t hash = 1469598103934665603ull;
    // Beside the exact hash: the sum of everything hashed, which builds whose C libraries'
    // maths differ in the last bits (native and wasm) agree on to many digits.
    double sum = 0.0;
    void Mix(float v) {
        sum += static_cast<double>(v);
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        hash = (hash ^ bits) * 1099511628211ull;
    }
    Routine Chatter() {
        for (int i = 0; i < 40; ++i) {
            co_await WaitSeconds{Random::Range(0.05f, 0.4f)};
            Mix(static_cast<float>(Random::Range(0, 1000)));
            SceneObject& spark = Object().CreateChild("spark");
            spark.SetLocalPosition({Random::Value(), Random::Value(), 0.f});
            Destroy(&spark, Random::Range(0.1f, 1.f));
        }
    }

protected:
    void OnFirstFrame() override {
        for (int i = 0; i < 6; ++i) {
            SceneObject& mover = Object().CreateChild("mover" + std::to_string(i));
            Sequence::Create()
                .Then(ObjectTweens::LocalMove(mover, {Random::Range(-5.f, 5.f), 1.f, 0.f}, 0.7f))
                .With(ObjectTweens::Scale(mover, Random::Range(0.5f, 2.f), 0.3f))
                .ThenWait(Random::Range(0.1f, 0.5f))
                .ThenCall([this, &mover] { Mix(mover.LocalPosition().x); })
                .Then(ObjectTweens::ShakePosition(mover, 0.5f, 0.4f, 12.f))
                .Repeat(3, i % 2 ? LoopType::Yoyo : LoopType::Restart)
                .BoundTo(*this);
        }
        StartRoutine(Chatter());
    }
    void OnFrame() override {
        for (std::size_t i = 0; i < Object().ChildCount(); ++i) {
            const glm::vec3 p = Object().Child(i)->LocalPosition();
            Mix(p.x);
            Mix(p.y);
            Mix(Object().Child(i)->LocalScale().x);
        }
    }
};

struct ScriptResult {
    std::uint64_t hash;
    double sum;
};

ScriptResult RunScriptFully(std::uint64_t seed, int frames) {
    Platform::Reset();
    Random::InitState(seed);
    SceneManager::Register(901, "Determinism", [](Scene& s) { s.CreateObject("root").AddComponent<Script>(); });
    SceneManager::LoadNow(901);
    Script* script = SceneManager::Active()->FindComponent<Script>();
    for (int i = 0; i < frames; ++i) Engine::Step(1.f / 60.f);
    const ScriptResult result{script->hash, script->sum};
    Platform::Reset();
    return result;
}

std::uint64_t RunScript(std::uint64_t seed, int frames) { return RunScriptFully(seed, frames).hash; }
}  // namespace

TEST(DeterminismTest, AScriptedSceneFromASeedHashesTheSameEveryRun) {
    const ScriptResult run = RunScriptFully(42, 600);
    const std::uint64_t first = run.hash;
    // Printed so that a change meant to keep behaviour can be checked against the hash before it,
    // and the web build against the native one (the sum to 9 significant digits).
    std::printf("determinism hash: %016llx\n", static_cast<unsigned long long>(first));
    std::printf("determinism sum: %.8e\n", run.sum);
    EXPECT_EQ(first, RunScript(42, 600));
    EXPECT_NE(first, RunScript(43, 600));  // the hash does see the random draws
}
