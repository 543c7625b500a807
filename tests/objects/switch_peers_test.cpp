// A switch pressed by a joiner's hero sets its trigger off once on every peer,
// and a press the owner takes counts on every peer even where the switch has
// not re-armed yet; a peer cannot press for a hero it does not own, nor without
// a unit unless it is the host, nor speak as the switch's owner.

#include "../players/players_fixture.hpp"

#include "engine/console/console.hpp"
#include "net/registry.hpp"
#include "objects/switches.hpp"
#include "triggers/trigger_manager.hpp"

namespace {

using players_test::PlayerPeers;

const std::vector<std::string> kLevel = {
    "................................",
    "................................",
    "..X.X...........................",
    "################################",
};

int Fired(const std::string& name) {
    int n = 0;
    for (const std::string& line : TriggerManager::History())
        if (line.starts_with(name + " @ ")) ++n;
    return n;
}

class SwitchPeers : public PlayerPeers {
  protected:
    std::vector<Switch*> switches;

    void SetUp() override {
        StartLevel(kLevel, 2);
        HostAndJoinerPlay(60);
        ASSERT_TRUE(HeroOn(0, 0) && HeroOn(0, 1) && HeroOn(1, 0) && HeroOn(1, 1));
        // The same switch on both peers, as a level places it: one fixed-order
        // id, owned by the host.
        for (std::size_t i : {0u, 1u})
            switches.push_back(On(i, [&] {
                engine::Engine& e = engine::Engine::Current();
                auto& go = e.Instantiate(e.Template("Jungle Switch"), Map::GetCenterPosition(20, 1),
                                         engine::Quaternion::identity());
                Registry::RegisterDeterminsiticGameObject(go);
                auto* sw = go.GetComponent<Switch>();
                sw->SetOwner(PID::ServerID());
                return sw;
            }));
        peers.Step(2);
        ASSERT_TRUE(switches[0]->trigger && switches[1]->trigger);
        ASSERT_EQ(switches[0]->trigger->id, switches[1]->trigger->id);
    }
    std::pair<int, int> Presses() {
        return {switches[0]->timesTriggered, switches[1]->timesTriggered};
    }
    std::pair<int, int> Fires() {
        return {On(0, [] { return Fired("Switch at 20, 1"); }),
                On(1, [] { return Fired("Switch at 20, 1"); })};
    }
};

TEST_F(SwitchPeers, AJoinersPressSetsTheTriggerOffOnceOnEveryPeer) {
    // Every peer sees the joiner's hero press; only its own peer sends it.
    for (std::size_t i : {0u, 1u})
        On(i, [&] {
            switches[i]->Press(HeroOn(i, 1));
            return 0;
        });
    // The ask, the owner's word, the trigger's firing and its call to all.
    peers.Step(12);
    EXPECT_EQ(Presses(), std::make_pair(1, 1));
    EXPECT_EQ(Fires(), std::make_pair(1, 1));
    // Once it has re-armed on the host (the owner), the host's hero presses it
    // again while the joiner's copy runs behind and has not re-armed yet (as
    // after a hitch): it takes the press all the same.
    for (int frame = 0; frame < 60 && switches[0]->hasBeenActivated; ++frame) peers.Step(1);
    ASSERT_FALSE(switches[0]->hasBeenActivated);
    switches[1]->hasBeenActivated = true;
    switches[1]->resetDelay = 0.4f;
    On(0, [&] {
        switches[0]->Press(HeroOn(0, 0));
        return 0;
    });
    peers.Step(12);
    EXPECT_EQ(Presses(), std::make_pair(2, 2));
    EXPECT_EQ(Fires(), std::make_pair(2, 2));
}

TEST_F(SwitchPeers, APeerCannotPressForAHeroItDoesNotOwnNorWithoutAUnit) {
    engine::ConsoleCapture console(peers.engines[0]->console());
    On(1, [&] {
        // Its own Press refuses to speak for the host's hero ...
        switches[1]->Press(HeroOn(1, 0));
        switches[1]->Press(nullptr);
        // ... and forged calls are refused where they arrive.
        Networking::RPC(PID::TargetServer(), RpcSignature(*switches[1], "PressRequestRPC"), true,
                        HeroOn(1, 0));
        Networking::RPC(PID::TargetServer(), RpcSignature(*switches[1], "PressRequestRPC"), true,
                        static_cast<Unit*>(nullptr));
        Networking::RPC(PID::TargetAll(), RpcSignature(*switches[1], "PressedRPC"), true,
                        HeroOn(1, 1));
        return 0;
    });
    peers.Step(30);
    EXPECT_EQ(Presses(), std::make_pair(0, 0));
    EXPECT_EQ(Fires(), std::make_pair(0, 0));
    EXPECT_TRUE(console.Contains("a press from peer 7 for a unit it does not own was refused"));
    EXPECT_TRUE(console.Contains("Refused Switch.PressedRPC from peer 7"));
}

TEST_F(SwitchPeers, AMobileSwitchIsTakenAwayOnlyForTheSendersOwnUnit) {
    // A lift's up switch on both peers, under one fixed-order id.
    std::vector<MobileSwitch*> lifts;
    for (std::size_t i : {0u, 1u})
        lifts.push_back(On(i, [&] {
            auto& go = engine::GameObject::Create("Lift Switch");
            go.transform().SetPosition(Map::GetCenterPosition(24, 1));
            auto& sw = go.AddComponent<MobileSwitch>();
            Registry::RegisterDeterminsiticGameObject(go);
            sw.SetOwner(PID::ServerID());
            return &sw;
        }));
    peers.Step(2);
    engine::ConsoleCapture console(peers.engines[0]->console());
    On(1, [&] {
        Networking::RPC(PID::TargetAll(), RpcSignature(*lifts[1], "RemoveSwitchRPC"), false,
                        HeroOn(1, 0));
        return 0;
    });
    peers.Step(6);
    EXPECT_FALSE(lifts[0]->used) << "the host's hero did not use it";
    EXPECT_TRUE(console.Contains("may not take it away for a unit it does not own"));
    On(1, [&] {
        Networking::RPC(PID::TargetAll(), RpcSignature(*lifts[1], "RemoveSwitchRPC"), false,
                        HeroOn(1, 1));
        return 0;
    });
    peers.Step(6);
    EXPECT_TRUE(lifts[0]->used && lifts[1]->used);
}

}  // namespace
