// The order of callbacks within and across frames.
#include <gtest/gtest.h>

#include <cstdint>

#include "fixtures.hpp"

using namespace engine;
using engine_test::Journal;
using engine_test::Recorder;

namespace {

// Makes a new recorder during its first Update.
class Spawner : public Behaviour {
    KAVOX_COMPONENT(Spawner, Behaviour)

  public:
    bool spawned = false;
    void Update() override {
        if (spawned) return;
        spawned = true;
        GameObject::Create("late").AddComponent<Recorder>("late");
    }
};

class FixedCounter : public Behaviour {
    KAVOX_COMPONENT(FixedCounter, Behaviour)

  public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

// Wakes the Update of its targets in its own Update.
class Alarm : public Behaviour {
    KAVOX_COMPONENT(Alarm, Behaviour)

  public:
    std::vector<Ref<Behaviour>> targets;
    bool ring = false;
    void Update() override {
        if (!ring) return;
        ring = false;
        for (auto& t : targets) t->WakeCallbacks(callback::kUpdate);
    }
};

// Turns its targets on in its Start.
class Igniter : public Behaviour {
    KAVOX_COMPONENT(Igniter, Behaviour)

  public:
    std::vector<Ref<Behaviour>> targets;
    void Start() override {
        for (auto& t : targets) t->SetEnabled(true);
    }
};

// In its first Update frees one behaviour that ran before it and one due after
// it at once, makes a new one (which takes the slot freed last) and lets its
// own Update rest.
class Culler : public Behaviour {
    KAVOX_COMPONENT(Culler, Behaviour)

  public:
    Ref<Behaviour> before, after;
    void Update() override {
        Journal().push_back("culler.Update");
        DestroyImmediate(before->gameObject());
        DestroyImmediate(after->gameObject());
        GameObject::Create("made").AddComponent<Recorder>("made");
        RestCallbacks(callback::kUpdate);
    }
};

// A recorder that adds nothing to the per-frame callbacks.
class QuietRecorder : public Recorder {
    KAVOX_COMPONENT(QuietRecorder, Recorder)
};

// The journal's entries of one callback (".Update"), taken out of it.
std::vector<std::string> Taken(std::string_view callback) {
    std::vector<std::string> out;
    for (auto& j : Journal())
        if (j.ends_with(callback)) out.push_back(j);
    Journal().clear();
    return out;
}
std::vector<std::string> Updates() {
    return Taken(".Update");
}
std::vector<std::string> Starts() {
    return Taken(".Start");
}

Recorder& MadeOff(Engine& e, const char* label) {
    auto& r = e.CreateObject(label).AddComponent<Recorder>(label);
    r.SetEnabled(false);
    return r;
}

}  // namespace

KAVOX_REGISTER(Spawner) {}
KAVOX_REGISTER(FixedCounter) {}
KAVOX_REGISTER(Alarm) {}
KAVOX_REGISTER(QuietRecorder) {}
KAVOX_REGISTER(Igniter) {}
KAVOX_REGISTER(Culler) {}

TEST(FrameOrder, LateStepsFollowEveryUpdate) {
    Engine e;
    Engine::Scope s(e);
    Journal().clear();
    e.CreateObject("a").AddComponent<Recorder>("a");
    e.CreateObject("b").AddComponent<Recorder>("b");
    e.Step();
    std::vector<std::string> expected = {"a.Awake",      "a.OnEnable",  "b.Awake",  "b.OnEnable",
                                         "a.Start",      "b.Start",     "a.Update", "b.Update",
                                         "a.LateUpdate", "b.LateUpdate"};
    EXPECT_EQ(Journal(), expected);
}

TEST(FrameOrder, ObjectsMadeDuringAFrameStartInTheNext) {
    Engine e;
    Engine::Scope s(e);
    Journal().clear();
    e.CreateObject("spawner").AddComponent<Spawner>();
    e.Step();
    std::vector<std::string> first = {"late.Awake", "late.OnEnable"};
    EXPECT_EQ(Journal(), first);
    Journal().clear();
    e.Step();
    std::vector<std::string> second = {"late.Start", "late.Update", "late.LateUpdate"};
    EXPECT_EQ(Journal(), second);
}

TEST(FrameOrder, DisabledBehavioursAndInactiveObjectsDoNotStep) {
    Engine e;
    Engine::Scope s(e);
    Journal().clear();
    GameObject& go = e.CreateObject("x");
    auto& r = go.AddComponent<Recorder>("x");
    r.SetEnabled(false);
    e.Step();
    std::vector<std::string> woke = {"x.Awake", "x.OnEnable", "x.OnDisable"};
    EXPECT_EQ(Journal(), woke);
    Journal().clear();
    r.SetEnabled(true);  // starts next frame, then steps
    go.SetActive(false);
    go.SetActive(true);
    e.Step();
    std::vector<std::string> after = {"x.OnEnable", "x.OnDisable", "x.OnEnable",
                                      "x.Start",    "x.Update",    "x.LateUpdate"};
    EXPECT_EQ(Journal(), after);
}

TEST(FrameOrder, PhysicsStepsRunAtTheFixedRate) {
    Engine e;
    Engine::Scope s(e);
    auto& c = e.CreateObject("f").AddComponent<FixedCounter>();
    e.StepFrames(61);        // ~1.0 s at 60 frames a second; the first frame only starts it
    EXPECT_EQ(c.steps, 50);  // 0.02 s steps
    Time::SetTimeScale(0.0f);
    e.StepFrames(10);
    EXPECT_EQ(c.steps, 50);
}

TEST(FrameOrder, EnginesKeepTheirOwnClocksAndStatics) {
    static EngineLocal<int> counter;
    Engine a(EngineConfig{"a"}), b(EngineConfig{"b"});
    {
        Engine::Scope s(a);
        *counter = 5;
        Time::SetTimeScale(0.5f);
    }
    {
        Engine::Scope s(b);
        EXPECT_EQ(*counter, 0);
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    }
    a.StepFrames(60);
    b.StepFrames(60);
    EXPECT_NEAR(a.time().time, 0.5, 1e-6);
    EXPECT_NEAR(b.time().time, 1.0, 1e-6);
    Engine::Scope s(a);
    EXPECT_EQ(*counter, 5);
}

namespace {
struct ClockService : EngineService {
    std::string_view ServiceName() const override { return "clock"; }
};
struct RadioService : EngineService {
    std::string_view ServiceName() const override { return "radio"; }
};
}  // namespace

// Look-ups are remembered, so a service added after a miss must still be found,
// and each engine answers with its own.
TEST(FrameOrder, ServicesAreFoundAfterEarlierMisses) {
    Engine a(EngineConfig{"a"}), b(EngineConfig{"b"});
    EXPECT_EQ(a.FindService<ClockService>(), nullptr);
    auto& clock = a.AddService(std::make_unique<ClockService>());
    EXPECT_EQ(a.FindService<ClockService>(), &clock);
    EXPECT_EQ(a.FindService<RadioService>(), nullptr);
    EXPECT_EQ(b.FindService<ClockService>(), nullptr);
    auto& other = b.AddService(std::make_unique<ClockService>());
    EXPECT_EQ(b.FindService<ClockService>(), &other);
    EXPECT_EQ(a.FindService<ClockService>(), &clock);
}

// A resting callback is skipped until woken; a woken one runs at its place in
// creation order, in the same frame when the frame has not gone by it yet.
TEST(FrameOrder, RestingCallbacksWakeAtTheirPlace) {
    Engine e;
    Engine::Scope s(e);
    Journal().clear();
    auto& early = e.CreateObject("early").AddComponent<Recorder>("early");
    auto& alarm = e.CreateObject("alarm").AddComponent<Alarm>();
    auto& late = e.CreateObject("late").AddComponent<Recorder>("late");
    e.CreateObject("last").AddComponent<Recorder>("last");
    alarm.targets = {&early, &late};
    e.Step();
    using V = std::vector<std::string>;
    EXPECT_EQ(Updates(), (V{"early.Update", "late.Update", "last.Update"}));

    early.RestCallbacks(callback::kUpdate);
    late.RestCallbacks(callback::kUpdate);
    EXPECT_TRUE(late.IsResting(callback::kUpdate));
    EXPECT_FALSE(late.IsResting(callback::kLateUpdate));
    e.StepFrames(3);
    EXPECT_EQ(Updates(), (V{"last.Update", "last.Update", "last.Update"}));

    // Woken between frames: back before the one made after it.
    late.WakeCallbacks(callback::kUpdate);
    e.Step();
    EXPECT_EQ(Updates(), (V{"late.Update", "last.Update"}));

    // Woken during the pass by one made between them: the later one runs in
    // this frame, the earlier one from the next.
    late.RestCallbacks(callback::kUpdate);
    e.Step();
    Journal().clear();
    alarm.ring = true;
    e.Step();
    EXPECT_EQ(Updates(), (V{"late.Update", "last.Update"}));
    e.Step();
    EXPECT_EQ(Updates(), (V{"early.Update", "late.Update", "last.Update"}));
}

// Behaviours freed during a pass are not called, whether the pass went by them
// or not, and neither is the one made in the pass in a freed slot; one that
// rests in its callback is let go of in the same frame.
TEST(FrameOrder, APassSkipsWhatItsCallbacksFreeAndLetsGoOfWhatRests) {
    Engine e;
    Engine::Scope s(e);
    auto& first = e.CreateObject("first").AddComponent<Recorder>("first");
    auto& culler = e.CreateObject("culler").AddComponent<Culler>();
    auto& doomed = e.CreateObject("doomed").AddComponent<Recorder>("doomed");
    e.CreateObject("last").AddComponent<Recorder>("last");
    culler.before = &first;
    culler.after = &doomed;
    Journal().clear();
    e.Step();
    using V = std::vector<std::string>;
    EXPECT_EQ(Updates(), (V{"first.Update", "culler.Update", "last.Update"}));
    // The freed and the resting are let go of: last and made are listed for
    // their Update and LateUpdate, and made waits to start.
    EXPECT_EQ(e.ListedBehaviours(), 5u);
    e.Step();
    EXPECT_EQ(Updates(), (V{"last.Update", "made.Update"}));
}

TEST(FrameOrder, BehavioursTellWhoseCallbackTheyRun) {
    Engine e;
    Engine::Scope s(e);
    auto& quiet = e.CreateObject("q").AddComponent<QuietRecorder>();
    auto& fixed = e.CreateObject("f").AddComponent<FixedCounter>();
    EXPECT_EQ(&quiet.CallbackClass(callback::kLateUpdate), &Recorder::StaticType());
    EXPECT_EQ(&fixed.CallbackClass(callback::kFixedUpdate), &FixedCounter::StaticType());
    EXPECT_EQ(&fixed.CallbackClass(callback::kUpdate), &Behaviour::StaticType());
}

// Behaviours that are off for some frames (which the lists let go of) step
// again at their place in creation order once turned on, whether they were
// disabled, their object inactive or their parent inactive; one that also let
// its Update rest stays at rest.
TEST(FrameOrder, BehavioursTurnedOnAgainStepAtTheirPlace) {
    Engine e;
    Engine::Scope s(e);
    Journal().clear();
    auto& a = e.CreateObject("a").AddComponent<Recorder>("a");
    auto& b = e.CreateObject("b").AddComponent<Recorder>("b");
    GameObject& parent = e.CreateObject("parent");
    auto& c = e.CreateObject("c").AddComponent<Recorder>("c");
    c.transform().SetParent(&parent.transform());
    auto& d = e.CreateObject("d").AddComponent<Recorder>("d");
    e.Step();
    using V = std::vector<std::string>;
    EXPECT_EQ(Updates(), (V{"a.Update", "b.Update", "c.Update", "d.Update"}));

    a.SetEnabled(false);
    b.gameObject().SetActive(false);
    parent.SetActive(false);
    d.RestCallbacks(callback::kUpdate);
    d.SetEnabled(false);
    e.StepFrames(3);
    EXPECT_EQ(Updates(), V{});

    d.SetEnabled(true);
    parent.SetActive(true);
    a.SetEnabled(true);
    e.Step();
    EXPECT_EQ(Updates(), (V{"a.Update", "c.Update"}));
    b.gameObject().SetActive(true);
    d.WakeCallbacks(callback::kUpdate);
    e.Step();
    EXPECT_EQ(Updates(), (V{"a.Update", "b.Update", "c.Update", "d.Update"}));
}

// A behaviour made off starts in the frame after it is turned on, however many
// frames it waited.
TEST(FrameOrder, ABehaviourMadeOffStartsOnceTurnedOn) {
    Engine e;
    Engine::Scope s(e);
    GameObject& go = e.CreateObject("x");
    auto& r = go.AddComponent<Recorder>("x");
    r.SetEnabled(false);
    e.StepFrames(5);
    Journal().clear();
    r.SetEnabled(true);
    e.Step();
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"x.OnEnable", "x.Start", "x.Update", "x.LateUpdate"}));
}

// Behaviours waiting to start keep the order they woke in, however long they
// waited off and in whatever order they are turned on. One turned on by a
// Start starts in that frame when it woke after the one that turned it on, and
// in the next frame when it woke before.
TEST(FrameOrder, WaitingBehavioursStartInTheOrderTheyWoke) {
    Engine e;
    Engine::Scope s(e);
    using V = std::vector<std::string>;
    Journal().clear();
    auto& a = MadeOff(e, "a");
    auto& b = MadeOff(e, "b");
    e.StepFrames(3);
    b.SetEnabled(true);
    a.SetEnabled(true);
    e.Step();
    EXPECT_EQ(Starts(), (V{"a.Start", "b.Start"}));

    auto& early = MadeOff(e, "early");
    e.StepFrames(2);
    auto& igniter = e.CreateObject("igniter").AddComponent<Igniter>();
    auto& late = MadeOff(e, "late");
    e.CreateObject("fresh").AddComponent<Recorder>("fresh");
    igniter.targets = {&early, &late};
    e.Step();
    EXPECT_EQ(Starts(), (V{"late.Start", "fresh.Start"}));
    e.Step();
    EXPECT_EQ(Starts(), (V{"early.Start"}));
}

// Once a frame has gone by, the engine's lists hold only what is on and has
// something to do each frame: behaviours made off, on inactive objects or
// without per-frame callbacks cost an idle frame nothing (a level's blocks).
// Turned on, they start and step again.
TEST(FrameOrder, TheListsHoldOnlyWhatIsOn) {
    Engine e;
    Engine::Scope s(e);
    Journal().clear();
    std::vector<Recorder*> off;
    std::vector<GameObject*> inactive;
    for (int i = 0; i < 20; ++i) {
        off.push_back(&MadeOff(e, "off"));
        GameObject& go = e.CreateObject("inactive");
        go.SetActive(false);
        go.AddComponent<Recorder>("inactive");
        inactive.push_back(&go);
    }
    e.CreateObject("on").AddComponent<Recorder>("on");
    e.CreateObject("quiet").AddComponent<engine_test::Listener>();
    e.StepFrames(2);
    EXPECT_EQ(e.ListedBehaviours(), 2u);  // the one on: its Update and LateUpdate

    for (Recorder* r : off) r->SetEnabled(true);
    for (GameObject* go : inactive) go->SetActive(true);
    Journal().clear();
    e.Step();
    EXPECT_EQ(Starts().size(), 40u);
    EXPECT_EQ(e.ListedBehaviours(), 2u * 41u);
}

// Many behaviours turned on again between frames, interleaved with ones still
// listed, while others are turned off, let their Update rest or are destroyed
// in the same frames: every frame steps exactly the ones on, in creation order.
TEST(FrameOrder, TurnedOnAgainAmongChangesKeepsCreationOrder) {
    Engine e;
    Engine::Scope s(e);
    constexpr int kCount = 12;
    std::vector<Recorder*> r;
    std::vector<std::string> names;
    for (int i = 0; i < kCount; ++i) {
        names.push_back("r" + std::to_string(i));
        r.push_back(&e.CreateObject(names.back()).AddComponent<Recorder>(names.back()));
    }
    e.Step();
    std::vector<bool> on(kCount, true);
    auto expected = [&] {
        std::vector<std::string> out;
        for (int i = 0; i < kCount; ++i)
            if (on[i]) out.push_back(names[i] + ".Update");
        return out;
    };
    // Each round: who is turned off (o), turned on (+), rests (z), wakes (w)
    // or is destroyed (x); '.' leaves one as it is.
    const char* rounds[] = {
        "o.o.o.o.o.o.",  // every other one off
        "+.+o+.+..+.o",  // most back, between ones listed all along, two more off
        "..z.+..+.z.+",  // two rest while others come back
        ".w.x.w.+.+..",  // woken and turned on around one destroyed
        "oooooooooo.+",  // nearly all off: the list is almost empty
        "+++++++++x++",  // all back at once but one, which is gone
        "o.oo.o.o.o.o",  // off again, to be turned on below
        "bk+b.+.b.+..",  // some turned on only for a moment, one on and gone
    };
    std::vector<bool> gone(kCount, false);
    for (const char* round : rounds) {
        for (int i = 0; i < kCount; ++i) {
            if (gone[i]) continue;
            const char change = round[i];
            if (change == 'o') {
                r[i]->SetEnabled(false);
                on[i] = false;
            } else if (change == '+') {
                r[i]->SetEnabled(true);
                on[i] = !r[i]->IsResting(callback::kUpdate);
            } else if (change == 'z') {
                r[i]->RestCallbacks(callback::kUpdate);
                on[i] = false;
            } else if (change == 'w') {
                r[i]->WakeCallbacks(callback::kUpdate);
                on[i] = r[i]->enabled();
            } else if (change == 'x' || change == 'k') {
                // 'k': turned on again first, in the same frame.
                if (change == 'k') r[i]->SetEnabled(true);
                Destroy(r[i]->gameObject());
                gone[i] = true;
                on[i] = false;
            } else if (change == 'b') {
                // Turned on and off again before the frame.
                r[i]->SetEnabled(true);
                r[i]->SetEnabled(false);
                on[i] = false;
            }
        }
        e.Step();
        Journal().clear();
        e.Step();
        EXPECT_EQ(Updates(), expected()) << round;
        // The lists keep what is on: an Update unless it rests, and a LateUpdate.
        std::size_t listed = 0;
        for (int i = 0; i < kCount; ++i)
            if (!gone[i] && r[i]->enabled()) listed += on[i] ? 2 : 1;
        EXPECT_EQ(e.ListedBehaviours(), listed) << round;
    }
}

// In a long list a few that leave stay listed where they were, as gaps, until
// they make up an eighth of it: whatever rests, wakes, is turned off and on,
// or is destroyed while a new one takes its slot, every frame still steps
// exactly the ones on, in creation order, and the gaps go once there are many.
TEST(FrameOrder, ALongListKeepsItsGapsInPlaceUntilTheyAreMany) {
    Engine e;
    Engine::Scope s(e);
    constexpr int kCount = 100;
    std::vector<Ref<Recorder>> r;
    std::vector<std::string> names;
    auto make = [&](const std::string& name) {
        names.push_back(name);
        r.emplace_back(&e.CreateObject(name).AddComponent<Recorder>(name));
    };
    for (int i = 0; i < kCount; ++i) make("r" + std::to_string(i));
    e.Step();
    auto expected = [&] {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < r.size(); ++i)
            if (r[i] && r[i]->enabled() && !r[i]->IsResting(callback::kUpdate))
                out.push_back(names[i] + ".Update");
        return out;
    };
    auto listed = [&] {
        std::size_t n = 0;
        for (auto& one : r)
            if (one && one->enabled()) n += one->IsResting(callback::kUpdate) ? 1 : 2;
        return n;
    };
    // Each round changes a few of the first ten: off (o), on (+), rests (z),
    // wakes (w), destroyed with a new one made in the same frame (x).
    const char* rounds[] = {
        "z.o.x.....",  // a gap of each kind
        "w.+.......",  // found again where they were
        ".z.o.z.o..",  // more gaps, still few
        ".w.+.w.+.x",  // all back, one more made in a freed slot
        "zzzzzooooo",  // still under an eighth of either list
        "+w+w+w+w+w",
    };
    for (const char* round : rounds) {
        for (int i = 0; i < 10; ++i) {
            if (!r[i]) continue;
            Recorder& one = *r[i];
            switch (round[i]) {
                case 'o':
                    one.SetEnabled(false);
                    break;
                case '+':
                    one.SetEnabled(true);
                    break;
                case 'z':
                    one.RestCallbacks(callback::kUpdate);
                    break;
                case 'w':
                    one.WakeCallbacks(callback::kUpdate);
                    one.SetEnabled(true);
                    break;
                case 'x':
                    // The new one takes the slot freed last.
                    DestroyImmediate(one.gameObject());
                    make("made" + std::to_string(names.size()));
                    break;
                default:
                    break;
            }
        }
        e.Step();
        Journal().clear();
        e.Step();
        EXPECT_EQ(Updates(), expected()) << round;
        EXPECT_GE(e.ListedBehaviours(), listed()) << round;
    }
    EXPECT_GT(e.ListedBehaviours(), listed());  // the destroyed ones' gaps are still listed
    // A fifth of them off at once: they go in the next frame's sweep.
    for (int i = 10; i < 30; ++i) r[i]->SetEnabled(false);
    e.Step();
    Journal().clear();
    e.Step();
    EXPECT_EQ(Updates(), expected());
    EXPECT_EQ(e.ListedBehaviours(), listed());
}

// A behaviour keeps its places in the engine's lists in 48 bits: every number
// below 2^48 comes back as it went in, past 16 and 32 bits too.
TEST(FrameOrder, ABehavioursPlacesHoldFortyEightBits) {
    for (std::uint64_t order : {0ull, 1ull, 0xFFFFull, 0x10000ull, 0xFFFFFFFFull, 0x100000000ull,
                                0x123456789ABCull, (1ull << 48) - 1}) {
        detail::PackedOrder kept;
        kept = order;
        EXPECT_EQ(static_cast<std::uint64_t>(kept), order) << std::hex << order;
    }
}
