/*
 * Puts scene components on objects in a real engine, steps frames and reads back transforms and
 * active flags. Components whose fields must be filled first go on a switched-off holder, which is
 * switched on once the data is in place, because they do their work on waking. Shover supplies
 * movement for the position locks to undo or leave alone.
 */
#include <gtest/gtest.h>

#include "core/components/scene_components.hpp"
#include "engine/math/random.hpp"

namespace {

// Moves its object during Update, after the pins of earlier objects ran.
class Shover : public engine::Behaviour {
    KAVOX_COMPONENT(Shover, engine::Behaviour)
  public:
    void Update() override { transform().Translate({1, 0, 0}); }
};

// The scope is declared after the engine, so it opens on a finished engine and closes before that
// engine is destroyed.
struct Peer {
    engine::Engine engine;
    engine::Engine::Scope scope{engine};
};

}  // namespace

KAVOX_REGISTER(Shover) {}

TEST(SceneComponents, LockAwakePositionUndoesMovesByTheEndOfTheFrame) {
    Peer p;
    auto& go = p.engine.CreateObject("pinned");
    go.transform().SetPosition({3, 4, 0});
    go.AddComponent<LockAwakePosition>();
    go.AddComponent<Shover>();
    p.engine.StepFrames(3);
    // Three shoves of one unit would leave x at 6 without the lock.
    EXPECT_EQ(go.transform().position(), engine::Vector3(3, 4, 0));
}

TEST(SceneComponents, LockPositionDoesNothingInPlayAndLockRotationUnturnsChildren) {
    Peer p;
    auto& free = p.engine.CreateObject("free");
    free.AddComponent<LockPosition>();
    free.AddComponent<Shover>();
    p.engine.StepFrames(2);
    EXPECT_EQ(free.transform().position().x, 2.0f);

    auto& parent = p.engine.CreateObject("parent");
    parent.transform().SetRotation(engine::Quaternion::AngleAxis(45, {0, 0, 1}));
    auto& child = parent.CreateChild("child");
    child.AddComponent<LockRotation>();
    p.engine.Step();
    // Unlocked, the child would share its parent's 45 degree turn and w would be cos(22.5°), about
    // 0.924.
    EXPECT_NEAR(child.transform().rotation().w, 1.0f, 1e-6f);
}

TEST(SceneComponents, EnableRandomChildObjectLeavesExactlyOneOn) {
    Peer p;
    engine::Random::InitState(11);
    auto& holder = p.engine.CreateObject("holder");
    holder.SetActive(false);
    auto& chooser = holder.AddComponent<EnableRandomChildObject>();
    std::vector<engine::GameObject*> kids;
    for (int i = 0; i < 3; ++i) {
        kids.push_back(&holder.CreateChild("k" + std::to_string(i)));
        chooser.childObects.emplace_back(kids.back());
    }
    holder.SetActive(true);  // wakes now
    int on = 0;
    for (auto* k : kids) on += k->activeSelf() ? 1 : 0;
    EXPECT_EQ(on, 1);

    auto& empty = p.engine.CreateObject("empty");
    // This holder is active, so the component wakes at once with an empty list to choose from.
    EXPECT_NO_THROW(empty.AddComponent<EnableRandomChildObject>());
}

TEST(SceneComponents, EnableScriptSwitchesOnOnceTheDelayHasPassed) {
    Peer p;
    for (float delay : {0.0f, 2.0f}) {
        auto& target = p.engine.CreateObject("target");
        auto& holder = p.engine.CreateObject("timer");
        holder.SetActive(false);
        auto& script = holder.AddComponent<EnableScript>();
        script.delay = delay;
        script.gameObjectToActive = &target;
        holder.SetActive(true);
        // Waking the script switches its target off, even with a delay of 0.
        EXPECT_FALSE(target.activeSelf());
        int frames = 0;
        // The cap of 1000 frames makes a target that stays off fail the count below instead of
        // hanging the test.
        while (!target.activeSelf() && frames < 1000) {
            p.engine.Step();
            ++frames;
        }
        // Frames of 1/60 s: the first frame whose summed time exceeds the delay.
        EXPECT_EQ(frames, delay == 0.0f ? 1 : 121) << delay;
    }
    EXPECT_FALSE(Info::IsDevBuild());
}
