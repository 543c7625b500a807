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

}  // namespace

KAVOX_REGISTER(Destroyer) {}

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
