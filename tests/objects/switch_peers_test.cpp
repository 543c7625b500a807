// A switch pressed by a joiner's hero sets its trigger off once on every peer,
// and a press the owner takes counts on every peer even where the switch has
// not re-armed yet; a peer cannot press for a hero it does not own, nor without
// a unit unless it is the host, nor speak as the switch's owner; a villager is
// freed from another peer only for that peer's own hero.

#include "../players/players_fixture.hpp"

#include "engine/console/console.hpp"
#include "net/connect.hpp"
#include "net/network_object.hpp"
#include "net/registry.hpp"
#include "objects/switches.hpp"
#include "objects/tortured_villager.hpp"
#include "triggers/trigger_manager.hpp"

namespace {

using players_test::PlayerPeers;

const std::vector<std::string>& kLevel = players_test::kTwoSpawnFloor;

int Fired(const std::string& name) {
    int n = 0;
    for (const std::string& line : TriggerManager::History())
        if (line.starts_with(name + " @ ")) ++n;
    return n;
}

class SwitchPeers : public PlayerPeers {
  protected:
    std::vector<Switch*> switches;

    // The same object on both peers, as a level places it: made from the
    // template at the cell, under one fixed-order id, owned by the host.
    template <class T>
    std::vector<T*> OnBoth(const char* templateName, int c) {
        std::vector<T*> made;
        for (std::size_t i : {0u, 1u})
            made.push_back(On(i, [&] {
                engine::Engine& e = engine::Engine::Current();
                auto& go = e.Instantiate(e.Template(templateName), Map::GetCenterPosition(c, 1),
                                         engine::Quaternion::identity());
                Registry::RegisterDeterminsiticGameObject(go);
                for (NetworkObject* n : go.GetComponentsInChildren<NetworkObject>(true))
                    n->SetOwner(PID::ServerID());
                return go.GetComponent<T>();
            }));
        peers.Step(2);
        return made;
    }

    void SetUp() override {
        StartLevel(kLevel, 2);
        HostAndJoinerPlay(60);
        ASSERT_TRUE(HeroOn(0, 0) && HeroOn(0, 1) && HeroOn(1, 0) && HeroOn(1, 1));
        switches = OnBoth<Switch>("Jungle Switch", 20);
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
    // The ask, the owner's press held the decision delay, the trigger's firing
    // and its call to all.
    peers.Step(20);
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
                        HeroOn(1, 1), static_cast<double>(::Connect::Timef()));
        return 0;
    });
    peers.Step(30);
    EXPECT_EQ(Presses(), std::make_pair(0, 0));
    EXPECT_EQ(Fires(), std::make_pair(0, 0));
    EXPECT_TRUE(console.Contains("a press from peer 7 for a unit it does not own was refused"));
    EXPECT_TRUE(console.Contains("Refused Switch.PressedRPC from peer 7"));
}

TEST_F(SwitchPeers, AMobileSwitchIsTakenAwayOnlyForTheSendersOwnUnit) {
    // A switch that rides on something, such as the ropes of a torture post.
    std::vector<MobileSwitch*> lifts;
    for (TorturedVillager* post : OnBoth<TorturedVillager>("Jungle Torture Post", 24))
        lifts.push_back(post->gameObject().GetComponentInChildren<MobileSwitch>());
    engine::ConsoleCapture console(peers.engines[0]->console());
    On(1, [&] {
        Networking::RPC(PID::TargetAll(), RpcSignature(*lifts[1], "RemoveSwitchRPC"), false,
                        HeroOn(1, 0));
        return 0;
    });
    peers.Step(6);
    EXPECT_FALSE(lifts[0]->used) << "the host's hero did not use it";
    EXPECT_TRUE(
        console.Contains("taking it away from peer 7 for a unit it does not own was refused"));
    On(1, [&] {
        Networking::RPC(PID::TargetAll(), RpcSignature(*lifts[1], "RemoveSwitchRPC"), false,
                        HeroOn(1, 1));
        return 0;
    });
    peers.Step(6);
    EXPECT_TRUE(lifts[0]->used && lifts[1]->used);
}

TEST_F(SwitchPeers, AVillagerIsFreedFromAnotherPeerOnlyForItsOwnHero) {
    std::vector<TorturedVillager*> posts = OnBoth<TorturedVillager>("Jungle Torture Post", 26);
    engine::ConsoleCapture console(peers.engines[0]->console());
    On(1, [&] {
        Networking::RPC(PID::TargetServer(), RpcSignature(*posts[1], "FreeVillagerRPC"), false,
                        HeroOn(1, 0));
        return 0;
    });
    peers.Step(6);
    EXPECT_FALSE(posts[0]->VillagerFreed) << "not for the host's hero";
    EXPECT_TRUE(console.Contains("freeing the villager from peer 7 for a unit it does not own"));
    // The joiner's hero cuts the ropes on its own peer: freed on both, armed
    // for the joiner's player.
    On(1, [&] {
        posts[1]->ArmVillager(HeroOn(1, 1));
        return 0;
    });
    peers.Step(6);
    for (std::size_t i : {0u, 1u}) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(posts[i]->VillagerFreed);
        EXPECT_EQ(posts[i]->villagerInstance->GetComponent<Villager>()->playerNum(), 1);
    }
}

}  // namespace
