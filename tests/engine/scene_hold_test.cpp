// A hold on an engine's scenes: the held level's behaviours wait while the
// persistent scene's run on, and letting go runs the level again on the next
// frame. The hold is the
// engine's own: another engine of the same thread held in the middle of this
// one's frame (as one peer's call reaches another's in a one-process game)
// holds nothing of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/scene_hold.hpp"
#include "fixtures.hpp"

using engine::Engine;
using engine_test::Journal;
using engine_test::Recorder;

namespace {

// Holds (or lets go of) another engine's scenes in its Update.
class HoldsAnother : public engine::Behaviour {
    KAVOX_COMPONENT(HoldsAnother, engine::Behaviour)

  public:
    Engine* other = nullptr;
    bool hold = true;
    void Update() override {
        if (other == nullptr) return;
        Engine::Scope scope(*other);
        engine::HoldScenes(hold);
    }
};

bool Noted(const std::string& what) {
    return std::find(Journal().begin(), Journal().end(), what) != Journal().end();
}

// A level with a recorder named `label` (after a holder of another engine's
// scenes, when `holder` is given), and a recorder `label`.keep that outlives
// the scenes.
void Play(Engine& e, const std::string& label, HoldsAnother** holder = nullptr) {
    Engine::Scope s(e);
    e.RegisterScene("Level", [label, holder](Engine& en) {
        if (holder != nullptr) *holder = &en.CreateObject("holder").AddComponent<HoldsAnother>();
        en.CreateObject(label).AddComponent<Recorder>(label);
    });
    engine::DontDestroyOnLoad(
        e.CreateObject("keep").AddComponent<Recorder>(label + ".keep").gameObject());
    e.LoadScene("Level");
    e.Step();
}

}  // namespace

KAVOX_REGISTER(HoldsAnother) {}

TEST(SceneHold, AHeldEnginesLevelWaitsAndAnotherEngineHeldInItsFrameHoldsNothingOfIt) {
    Engine a, b;
    HoldsAnother* holder = nullptr;
    Play(a, "a");
    Play(b, "b", &holder);
    ASSERT_NE(holder, nullptr);
    Journal().clear();

    // Engine a holds: its level waits, its persistent scene runs on, and b
    // (stepped between, on the same thread) is not held.
    {
        Engine::Scope s(a);
        engine::HoldScenes(true);
        EXPECT_TRUE(engine::ScenesHeld());
    }
    a.Step();
    b.Step();
    EXPECT_FALSE(Noted("a.Update"));
    EXPECT_TRUE(Noted("a.keep.Update"));
    EXPECT_TRUE(Noted("b.Update"));
    {
        Engine::Scope s(b);
        EXPECT_FALSE(engine::ScenesHeld());
    }

    // In b's frame, before b's recorder updates, a is held (again): b's
    // frame runs whole.
    holder->other = &a;
    Journal().clear();
    b.Step();
    EXPECT_TRUE(Noted("b.Update"));
    EXPECT_TRUE(Noted("b.LateUpdate"));

    // Let go, a's level runs on its next frame.
    holder->other = nullptr;
    {
        Engine::Scope s(a);
        engine::HoldScenes(false);
    }
    Journal().clear();
    a.Step();
    EXPECT_TRUE(Noted("a.Update"));
}
