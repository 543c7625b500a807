// A switch pressed on the host and its joiner, and then a third peer joins the
// running level. A late joiner builds its switches as the level was built, so
// the join state must say how the owner's stands: a switch that may be pressed
// once stays pressed there, one that re-arms does so when the owner's does, and
// the ropes of a torture post a hero cut are out of the switch list. Without
// that the late copy showed them all ready to be pressed again.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include "../players/players_fixture.hpp"
#include "ai/polymorphic_ai.hpp"
#include "map/map.hpp"
#include "net/connect.hpp"
#include "net/network_object.hpp"
#include "net/registry.hpp"
#include "net/vantor_stream.hpp"
#include "objects/switches.hpp"
#include "objects/tortured_villager.hpp"
#include "rules/statistics_controller.hpp"
#include "switch_floor.hpp"

namespace {

using players_test::PlayerPeers;

// The floor with a switch on it at column 20 and a torture post at column 24,
// made in the same order on every peer. `onceOnly`: a switch that never re-arms.
void LoadFloor(engine::Engine& e, bool onceOnly) {
    lan_test::LoadFloorWithSwitch(e);
    if (auto* sw = e.FindObjectOfType<Switch>()) sw->repeatable = !onceOnly;
    auto& post = e.Instantiate(e.Template("Jungle Torture Post"), Map::GetCenterPosition(24, 1),
                               engine::Quaternion::identity());
    Registry::RegisterDeterminsiticGameObject(post);
}
void LoadOnceOnly(engine::Engine& e) {
    LoadFloor(e, true);
}
void LoadRepeatable(engine::Engine& e) {
    LoadFloor(e, false);
}

// The level's switch (the post's ropes are a switch too).
Switch* TheSwitch() {
    for (Switch* sw : engine::Engine::Current().FindObjectsOfType<Switch>(true))
        if (!dynamic_cast<MobileSwitch*>(sw) && !sw->gameObject().isTemplate()) return sw;
    return nullptr;
}
MobileSwitch* Ropes() {
    for (TorturedVillager* post : engine::Engine::Current().FindObjectsOfType<TorturedVillager>())
        if (!post->gameObject().isTemplate())
            return post->gameObject().GetComponentInChildren<MobileSwitch>();
    return nullptr;
}

struct SwitchSeen {
    bool pressed = false;
    int presses = 0;
    bool ropesUsed = false, ropesListed = false;
    bool operator==(const SwitchSeen&) const = default;
};
std::ostream& operator<<(std::ostream& os, const SwitchSeen& s) {
    return os << "{pressed " << s.pressed << " presses " << s.presses << " ropes used "
              << s.ropesUsed << " listed " << s.ropesListed << "}";
}

class LateSwitchJoinPeers : public PlayerPeers {
  protected:
    void SetUp() override { PolymorphicAI::thinkingEnabled = false; }
    void TearDown() override { PolymorphicAI::thinkingEnabled = true; }
    // A host and a joiner play, each with a hero.
    void Start(void (*load)(engine::Engine&)) {
        for (std::uint8_t id : {6, 7}) peers.Add(id, load);
        for (std::size_t i = 0; i < 2; ++i) peers.Handshake(i);
        peers.Step(4);
        HostAndJoinerPlay(60);
        ASSERT_NE(HeroOn(0, 0), nullptr);
        ASSERT_NE(HeroOn(1, 1), nullptr);
        ASSERT_TRUE(On(0, TheSwitch) && On(0, Ropes));
    }
    void Join(void (*load)(engine::Engine&)) {
        peers.Add(8, load);
        peers.Handshake(2);
    }
    float LevelTime(std::size_t i) {
        return On(i, [] { return StatisticsController::Stats().elapsedTime; });
    }
    SwitchSeen Seen(std::size_t i) {
        return On(i, [] {
            SwitchSeen s;
            Switch* sw = TheSwitch();
            MobileSwitch* ropes = Ropes();
            if (!sw || !ropes) return s;
            s.pressed = sw->hasBeenActivated;
            s.presses = sw->timesTriggered;
            s.ropesUsed = ropes->used;
            s.ropesListed = Map::State().switches.Contains(engine::Ref<Switch>(ropes));
            return s;
        });
    }
    // The host's hero presses the level's switch.
    void HostPresses() {
        On(0, [&] {
            TheSwitch()->Press(HeroOn(0, 0));
            return 0;
        });
    }
};

// The host's hero presses a switch that may be pressed once and the joiner's
// hero cuts the post's ropes; a third peer joins a second later. Its switch
// stays pressed with the press counted, its ropes are used and out of the
// switch list, and another press of the host's hero counts nowhere.
TEST_F(LateSwitchJoinPeers, ASwitchPressedOnceAndCutRopesStayUsedOnTheLateCopy) {
    Start(LoadOnceOnly);
    ASSERT_FALSE(HasFatalFailure());
    HostPresses();
    On(1, [&] {
        Ropes()->Press(HeroOn(1, 1));
        return 0;
    });
    peers.Step(60);
    const SwitchSeen used{true, 1, true, false};
    ASSERT_EQ(Seen(0), used);
    ASSERT_EQ(Seen(1), used);
    Join(LoadOnceOnly);
    ASSERT_TRUE(peers.StepUntil([&] { return LevelTime(2) > 1.0f; }, 120)) << "the join sync came";
    ASSERT_EQ(On(2, [] { return Registry::GetNID(*Ropes()); }),
              On(0, [] { return Registry::GetNID(*Ropes()); }))
        << "the late copy's post is the host's";
    peers.Step(60);
    EXPECT_EQ(Seen(2), used) << "the late copy's";
    HostPresses();
    peers.Step(60);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(Seen(i), used) << "peer " << i;
}

// A peer joins as the host's press of a switch that re-arms has just landed:
// its copy shows the switch pressed from the sync on and re-arms it the sync's
// travel after the host's, where without the state it stood armed throughout.
TEST_F(LateSwitchJoinPeers, ASwitchPressedAsAPeerJoinsReArmsOnTheLateCopyWithTheHosts) {
    Start(LoadRepeatable);
    ASSERT_FALSE(HasFatalFailure());
    HostPresses();
    ASSERT_TRUE(peers.StepUntil([&] { return Seen(0).pressed; }, 30)) << "the press landed";
    Join(LoadRepeatable);
    int reArmed[3] = {-1, -1, -1};
    bool latePressed = false;
    for (int f = 1; f <= 60; ++f) {
        peers.Step();
        for (std::size_t i = 0; i < 3; ++i) {
            const SwitchSeen s = Seen(i);
            if (i == 2 && s.pressed) latePressed = true;
            if (reArmed[i] < 0 && !s.pressed && (i != 2 || latePressed)) reArmed[i] = f;
        }
    }
    std::cout << "  re-armed on frames " << reArmed[0] << " " << reArmed[1] << " " << reArmed[2]
              << " after the peer connected\n";
    EXPECT_TRUE(latePressed) << "the late copy showed the switch pressed";
    ASSERT_GT(reArmed[0], 0);
    EXPECT_GE(reArmed[2], reArmed[0]);
    EXPECT_LE(reArmed[2], reArmed[0] + 6) << "within the sync's travel of the host's";
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Seen(i), (SwitchSeen{false, 1, false, true})) << "peer " << i;
    }
}

// The bytes of a switch's join state, and a kind's own fields after them.
std::vector<std::uint8_t> State(bool pressed, float reArmIn, std::int32_t presses,
                                const std::function<void(VantorStream&)>& own = {}) {
    VantorStream s(Registry::Resolver());
    s.Serialize(pressed);
    s.Serialize(reArmIn);
    s.Serialize(presses);
    s.Serialize(false);
    s.Serialize(static_cast<engine::Object*>(nullptr));
    s.Serialize(0.0);
    if (own) own(s);
    return s.ByteArray();
}

// A switch's join state out of bounds is refused whole, and the copy keeps
// what it had; one within bounds is taken.
TEST(LateSwitchStates, ASwitchsJoinStateIsBoundedOnArrival) {
    PeerGroup peers;
    peers.Add(6, LoadRepeatable);
    peers.Handshake(0);
    peers.Step(4);
    peers.On(0, [] {
        Switch* sw = TheSwitch();
        MobileSwitch* ropes = Ropes();
        EXPECT_TRUE(sw && ropes);
        if (!sw || !ropes) return 0;
        auto& lever = engine::GameObject::Create("lever").AddComponent<SimpleSwitch>();
        lever.activateTime = 1.0f;
        lever.delay = 2.0f;
        const float nan = std::numeric_limits<float>::quiet_NaN();
        const Registry::JoinSyncStates joinSync;
        struct Bad {
            const char* what;
            std::vector<std::uint8_t> bytes;
        };
        for (const Bad& bad : {Bad{"a re-arm time that is no number", State(true, nan, 1)},
                               Bad{"a re-arm time below none", State(true, -0.1f, 1)},
                               Bad{"a re-arm time past a press's", State(true, 0.6f, 1)},
                               Bad{"a count below none", State(true, 0.3f, -1)},
                               Bad{"a count past any", State(true, 0.3f, 1000001)},
                               Bad{"a record of ints", [] {
                                       VantorStream s(Registry::Resolver());
                                       s.Serialize(std::int32_t{1});
                                       s.Serialize(std::int32_t{2});
                                       return s.ByteArray();
                                   }()}}) {
            EXPECT_THROW(sw->SetState(bad.bytes), std::exception) << bad.what;
            EXPECT_FALSE(sw->hasBeenActivated) << bad.what;
            EXPECT_EQ(sw->timesTriggered, 0) << bad.what;
            EXPECT_EQ(sw->resetDelay, 0.0f) << bad.what;
        }
        auto leverState = [](float shownFor, float sendIn) {
            return State(false, 0.0f, 0, [=](VantorStream& s) {
                s.Serialize(shownFor);
                s.Serialize(sendIn);
            });
        };
        for (const Bad& bad : {Bad{"a lever shown past its time", leverState(1.5f, 0.0f)},
                               Bad{"a send past its delay", leverState(0.0f, 2.5f)},
                               Bad{"a send that is no number", leverState(0.0f, nan)},
                               Bad{"no lever's fields", State(false, 0.0f, 0)}}) {
            EXPECT_THROW(lever.SetState(bad.bytes), std::exception) << bad.what;
            EXPECT_EQ(lever.activationDelay, 0.0f) << bad.what;
        }
        EXPECT_THROW(ropes->SetState(State(false, 0.0f, 0,
                                           [](VantorStream& s) { s.Serialize(std::int32_t{1}); })),
                     std::exception)
            << "a use that is no flag";
        EXPECT_FALSE(ropes->used);
        auto& shop = engine::GameObject::Create("shop").AddComponent<SwitchWithDetails>();
        EXPECT_THROW(shop.SetState(State(false, 0.0f, 0)), std::exception) << "no shop's fields";
        EXPECT_FALSE(shop.Used());
        // Within bounds.
        sw->SetState(State(true, 0.25f, 3));
        EXPECT_TRUE(sw->hasBeenActivated);
        EXPECT_EQ(sw->timesTriggered, 3);
        EXPECT_EQ(sw->resetDelay, 0.25f);
        // A copy that counted more presses than the state took a later word:
        // it keeps its own.
        sw->SetState(State(false, 0.0f, 2));
        EXPECT_TRUE(sw->hasBeenActivated);
        EXPECT_EQ(sw->timesTriggered, 3);
        lever.SetState(leverState(0.5f, 1.0f));
        EXPECT_EQ(lever.activationDelay, 1.0f);
        ropes->SetState(State(false, 0.0f, 0, [](VantorStream& s) { s.Serialize(true); }));
        EXPECT_TRUE(ropes->used);
        EXPECT_FALSE(Map::State().switches.Contains(engine::Ref<Switch>(ropes)));
        shop.SetState(State(false, 0.0f, 0, [](VantorStream& s) { s.Serialize(true); }));
        EXPECT_TRUE(shop.Used()) << "a used shop switch";
        return 0;
    });
}

}  // namespace
