// Object lifetime: destruction at the end of the frame, references that test as
// absent afterwards, delayed and immediate destruction.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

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
    std::function<void()> then;
    void OnApplicationQuit() override {
        Journal().push_back(label + ".Quit");
        if (then) then();
    }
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

// An object's generation is its slot's: the object made next takes the slot
// freed last, under a generation of its own, and the references each was
// given hold their own object's.
TEST(Lifetime, AnObjectInAFreedSlotTakesANewGenerationAndItsReferencesFollowIt) {
    Engine e;
    Engine::Scope s(e);
    GameObject& a = e.CreateObject("a");
    const std::uint32_t slot = a.slot(), generation = a.generation();
    Ref<GameObject> old(a);
    Ref<Transform> oldTransform(a.transform());
    EXPECT_EQ(old.generation(), generation);
    EXPECT_EQ(oldTransform.generation(), a.transform().generation());
    DestroyImmediate(a);

    GameObject& b = e.CreateObject("b");
    ASSERT_EQ(b.slot(), slot) << "the slot freed last is used first";
    EXPECT_NE(b.generation(), generation);
    Ref<GameObject> now(b);
    EXPECT_EQ(now.generation(), b.generation());
    EXPECT_FALSE(old);
    EXPECT_FALSE(oldTransform);
    ASSERT_TRUE(now);
    EXPECT_EQ(now->name(), "b");
}

TEST(Lifetime, AQuitCallThatLoadsASceneLeavesTheSurvivorsToQuit) {
    Engine e;
    Engine::Scope s(e);
    Journal().clear();
    e.RegisterScene("Empty", [](Engine&) {});
    // The loader and "kept" survive the load; the list of objects closes up.
    for (const char* label : {"before", "loader", "gone", "kept"}) {
        GameObject& go = e.CreateObject(label);
        go.AddComponent<Quitter>().label = label;
        if (label == std::string("loader") || label == std::string("kept")) e.DontDestroyOnLoad(go);
    }
    e.Find("loader")->GetComponent<Quitter>()->then = [&e] { e.LoadScene("Empty"); };
    e.Step();
    e.Shutdown();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"before.Quit", "loader.Quit", "kept.Quit"}));
}

TEST(Lifetime, ManyFreedSlotsAreReusedWithoutReviving) {
    // More objects than the table keeps free room for when a scene goes.
    Engine e;
    Engine::Scope s(e);
    std::vector<Ref<GameObject>> old;
    for (int i = 0; i < 30000; ++i) old.emplace_back(e.CreateObject("a"));
    for (auto& r : old) DestroyImmediate(*r.get());
    std::vector<Ref<GameObject>> made;
    for (int i = 0; i < 40000; ++i) made.emplace_back(e.CreateObject("b"));
    EXPECT_EQ(std::count_if(old.begin(), old.end(), [](auto& r) { return bool(r); }), 0);
    EXPECT_EQ(std::count_if(made.begin(), made.end(), [](auto& r) { return bool(r); }), 40000);
}

TEST(Lifetime, RemovingComponentsKeepsTheRestInOrder) {
    // Around the room an object keeps for its components without the heap.
    for (int count : {2, 3, 4, 5, 8}) {
        Engine e;
        Engine::Scope s(e);
        GameObject& go = e.CreateObject("go");
        std::vector<Recorder*> added;
        for (int i = 0; i < count; ++i)
            added.push_back(&go.AddComponent<Recorder>("r" + std::to_string(i)));
        DestroyImmediate(*added.front());
        if (count > 2) DestroyImmediate(*added[static_cast<std::size_t>(count) - 2]);
        std::vector<std::string> left;
        for (auto& c : go.components())
            if (auto* r = dynamic_cast<Recorder*>(c.get())) left.push_back(r->label);
        std::vector<std::string> expected;
        for (int i = 1; i < count; ++i)
            if (count <= 2 || i != count - 2) expected.push_back("r" + std::to_string(i));
        EXPECT_EQ(left, expected) << count << " components";
        EXPECT_EQ(go.components()[0].get(), &go.transform()) << count;
        go.AddComponent<Recorder>("late");
        EXPECT_EQ(go.GetComponents<Recorder>().back()->label, "late") << count;
    }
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

TEST(Lifetime, QuittingSkipsWhatAQuitCallFreedAndCallsWhatItMadeAfterTheRest) {
    Engine e;
    Engine::Scope s(e);
    Journal().clear();
    GameObject& first = e.CreateObject("first");
    auto& a = first.AddComponent<Quitter>();
    a.label = "a";
    GameObject& second = e.CreateObject("second");
    second.AddComponent<Quitter>().label = "b";
    GameObject& third = e.CreateObject("third");
    third.AddComponent<Quitter>().label = "freed";
    e.CreateObject("fourth").AddComponent<Quitter>().label = "d";
    a.then = [&e, &third] {
        e.DestroyImmediate(third);
        e.CreateObject("late").AddComponent<Quitter>().label = "made by a";
    };
    e.Step();
    e.Shutdown();
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"a.Quit", "b.Quit", "d.Quit", "made by a.Quit"}));
}
