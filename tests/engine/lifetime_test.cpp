// Object lifetime: destruction at the end of the frame, references that test as
// absent afterwards, delayed and immediate destruction.
#include <gtest/gtest.h>

#include "fixtures.hpp"

using namespace engine;
using engine_test::Journal;
using engine_test::Recorder;

namespace {

// Destroys its target in the middle of its Update and records whether the target
// was still there right after.
class Destroyer : public Behaviour {
    KAVOX_COMPONENT(Destroyer, Behaviour)

  public:
    Ref<GameObject> target;
    bool presentAfterDestroy = false;
    void Update() override {
        if (!target) return;
        Destroy(*target);
        presentAfterDestroy = static_cast<bool>(target) && !target->components().empty();
    }
};

// Notes when the game quits.
class Quitter : public Behaviour {
    KAVOX_COMPONENT(Quitter, Behaviour)

  public:
    std::string label;
    void OnApplicationQuit() override { Journal().push_back(label + ".Quit"); }
};

}  // namespace

KAVOX_REGISTER(Destroyer) {}
KAVOX_REGISTER(Quitter) {}

TEST(Lifetime, DestroyTakesEffectAtTheEndOfTheFrame) {
    Engine e;
    Engine::Scope s(e);
    Journal().clear();
    GameObject& victim = e.CreateObject("victim");
    auto& rec = victim.AddComponent<Recorder>("v");
    Ref<GameObject> held(victim);
    Ref<Recorder> heldComponent(rec);

    GameObject& killer = e.CreateObject("killer");
    killer.AddComponent<Destroyer>().target = held;
    e.Step();  // starts both; the destroyer acts in its first Update

    const auto& d = *killer.GetComponent<Destroyer>();
    EXPECT_TRUE(d.presentAfterDestroy);
    EXPECT_FALSE(held);
    EXPECT_FALSE(heldComponent);
    EXPECT_TRUE(held == nullptr);
    EXPECT_EQ(held.get(), nullptr);
    EXPECT_THROW((void)held->name(), MissingReferenceError);
    // The victim was made before the killer, so it still stepped in that frame.
    std::vector<std::string> expected = {"v.Awake",      "v.OnEnable",  "v.Start",    "v.Update",
                                         "v.LateUpdate", "v.OnDisable", "v.OnDestroy"};
    EXPECT_EQ(Journal(), expected);
    EXPECT_EQ(e.AllObjects().size(), 1u);
}

TEST(Lifetime, DelayedAndImmediateDestruction) {
    Engine e;
    Engine::Scope s(e);
    GameObject& later = e.CreateObject("later");
    GameObject& now = e.CreateObject("now");
    Ref<GameObject> laterRef(later), nowRef(now);
    Destroy(later, 0.1f);  // 6 frames of 1/60 s
    DestroyImmediate(now);
    EXPECT_FALSE(nowRef);
    for (int frame = 1; frame <= 5; ++frame) {
        e.Step();
        EXPECT_TRUE(laterRef) << "frame " << frame;
    }
    e.Step();
    EXPECT_FALSE(laterRef);
}

TEST(Lifetime, DestroyingAParentTakesItsChildrenAndAComponentAlone) {
    Engine e;
    Engine::Scope s(e);
    GameObject& parent = e.CreateObject("parent");
    GameObject& child = parent.CreateChild("child");
    auto& rec = parent.AddComponent<Recorder>();
    Ref<GameObject> childRef(child);
    Ref<Recorder> recRef(rec);

    Destroy(rec);
    e.Step();
    EXPECT_FALSE(recRef);
    EXPECT_TRUE(childRef);
    EXPECT_EQ(parent.components().size(), 1u);

    Destroy(parent.transform());  // a transform stands for its object
    e.Step();
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(e.AllObjects().empty());
}

TEST(Lifetime, ReferencesToReusedSlotsStayAbsent) {
    Engine e;
    Engine::Scope s(e);
    Ref<GameObject> old(e.CreateObject("a"));
    DestroyImmediate(*old.get());
    // New objects may take the freed slot; the old reference must not see them.
    for (int i = 0; i < 10; ++i) e.CreateObject("b");
    EXPECT_FALSE(old);
}

TEST(Lifetime, AnEarlierDestroyBringsTheEndForwardAndALaterOneDoesNotPutItOff) {
    // Requests in seconds of game time, and the frame (of 1/60 s) the object
    // is gone after.
    struct Case {
        const char* name;
        std::vector<float> delays;
        int goneAfterFrame;
    };
    const Case cases[] = {
        {"one delayed", {0.1f}, 6},
        {"sooner after later", {0.1f, 0.05f}, 3},
        {"later after sooner", {0.05f, 0.1f}, 3},
        {"now after later", {0.1f, 0.0f}, 1},
        {"later after now", {0.0f, 0.1f}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e;
        Engine::Scope s(e);
        Ref<GameObject> target(e.CreateObject("target"));
        for (float d : c.delays) Destroy(*target, d);
        int frame = 0;
        while (target && frame < 20) {
            e.Step();
            ++frame;
        }
        EXPECT_EQ(frame, c.goneAfterFrame);
    }
}

TEST(Lifetime, QuittingTellsEveryAwokenBehaviourInTheOrderItJoined) {
    Engine e;
    Engine::Scope s(e);
    Journal().clear();
    GameObject& first = e.CreateObject("first");
    first.AddComponent<Quitter>().label = "a";
    GameObject& second = e.CreateObject("second");
    second.AddComponent<Quitter>().label = "b";
    GameObject& asleep = e.CreateObject("asleep");
    asleep.SetActive(false);
    asleep.AddComponent<Quitter>().label = "never woke";
    // Added later to the first object: after those made before it.
    first.AddComponent<Quitter>().label = "c";
    e.Step();
    e.Shutdown();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a.Quit", "b.Quit", "c.Quit"}));
}
