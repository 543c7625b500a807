// Face huggers and the vote kick seen by several peers: the host makes the one
// alien that bursts from a client's hero, and a kick starts from one press
// beside the idle hero, told by the host; a client can neither kick by itself
// nor press in another's name or from afar.

#include <gtest/gtest.h>

#include <memory>

#include "character_fixture.hpp"
#include "feedback/effect_feedback.hpp"
#include "net/instantiation_controller.hpp"
#include "net/networking.hpp"
#include "peer_group.hpp"
#include "units/face_hugger.hpp"

namespace {
using namespace units_test;

const PID kHost(std::uint8_t{6});
const PID kClient(std::uint8_t{7});

class AfflictionsAcrossPeers : public ::testing::Test {
  protected:
    PeerGroup peers;

    void SetUp() override {
        for (std::uint8_t id : {6, 7})
            peers.Add(id, [](engine::Engine&) {
                InstantiationController::SetSpawnables({{"Burster", "burster"}});
            });
        for (auto& e : peers.engines)
            e->RegisterTemplate("Burster",
                                [](engine::GameObject& go) { go.AddComponent<TestMarvadiAnim>(); });
        peers.Connect();
        for (std::size_t i = 0; i < peers.engines.size(); ++i)
            peers.On(i, [&] {
                peers.engines[i]->AddService(std::make_unique<GridMapCollision>());
                MakeLevel(40, 10);
                Fill(*peers.engines[i], 0, 39, 0, 0);
                return 0;
            });
    }
    template <class T>
    std::vector<T*> OnEach(const std::string& name, float x, PID owner, int playerNum) {
        return peers.CharacterOnEach<T>(name, x, kFloor, owner, playerNum, playerNum >= 0, false);
    }
    std::vector<TestMarvadiAnim*> Heroes(float x, PID owner, int playerNum) {
        return peers.CharacterOnEach<TestMarvadiAnim>("hero", x, kFloor, owner, playerNum, true);
    }
    int Bursters(std::size_t peer) {
        return peers.On(peer, [] {
            int n = 0;
            for (auto* u : engine::Engine::Current().FindObjectsOfType<TestMarvadiAnim>())
                if (u->gameObject().name().rfind("Burster", 0) == 0) ++n;
            return n;
        });
    }
};

// Two of the client's heroes, one caught by the host's hugger and one by the
// client's: were the hero's or the hugger's peer to decide, a client (which may
// not make the level's creatures) would decide the second and no alien would
// come out, or two peers would make one each. The host makes one per hero.
TEST_F(AfflictionsAcrossPeers, OneAlienBurstsFromEachHeroOnBothPeers) {
    auto first = Heroes(100.0f, kClient, 0);
    auto second = Heroes(400.0f, kClient, 1);
    for (auto* h : first) h->alienBursterPrefab = "Burster";
    for (auto* h : second) h->alienBursterPrefab = "Burster";
    auto hostsHugger = OnEach<AlienFaceHugger>("hugger", 102.0f, kHost, -1);
    auto clientsHugger = OnEach<AlienFaceHugger>("hugger", 402.0f, kClient, -1);
    // Each copy holds its leap's touch (no brain lets go of it).
    for (auto* h : hostsHugger) h->fire = true;
    for (auto* h : clientsHugger) h->fire = true;
    peers.Step(10);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(peers.On(i, [&] { return first[i]->HasFaceHugger(); })) << i;
        EXPECT_TRUE(peers.On(i, [&] { return second[i]->HasFaceHugger(); })) << i;
    }
    peers.Step(120 + 95);  // the 2 s hold, then the 1.5 s eggs
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_EQ(Bursters(i), 2);
        EXPECT_FALSE(
            peers.On(i, [&] { return static_cast<bool>(hostsHugger[i]->inseminatedUnit); }));
        EXPECT_FALSE(
            peers.On(i, [&] { return static_cast<bool>(clientsHugger[i]->inseminatedUnit); }));
    }
}

// A hero's acid is its owner's word: the host's forged cover does not reach
// the owner's copy.
TEST_F(AfflictionsAcrossPeers, OnlyTheOwnerCoversItsHeroInAcid) {
    auto heroes = Heroes(100.0f, kClient, 0);
    peers.On(0, [&] {
        Networking::RPC(PID::TargetAll(), RpcSignature(*heroes[0], "CoverInAcidRPC"), false);
        return 0;
    });
    peers.Step(5);
    EXPECT_FALSE(peers.On(1, [&] { return heroes[1]->HasBeenCoveredInAcid(); }));
    peers.On(0, [&] {
        heroes[0]->RemoveAcidRPC();
        return 0;
    });
    peers.On(1, [&] {
        heroes[1]->CoverInAcid();
        return 0;
    });
    peers.Step(5);
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_TRUE(peers.On(i, [&] { return heroes[i]->HasBeenCoveredInAcid(); })) << i;
}

class VoteKick : public AfflictionsAcrossPeers {
  protected:
    std::vector<TestMarvadiAnim*> idle, other;
    std::shared_ptr<ScriptedUnitInput> hostInput = std::make_shared<ScriptedUnitInput>();

    void SetUp() override {
        AfflictionsAcrossPeers::SetUp();
        idle = Heroes(100.0f, kClient, 0);
        other = Heroes(110.0f, kHost, 1);
        peers.On(0, [&] {
            other[0]->player = hostInput;
            return 0;
        });
        for (std::size_t i = 0; i < 2; ++i)
            peers.On(i, [&] {
                idle[i]->ElgilbleToBeKicked = true;  // idled 15 s online
                return 0;
            });
    }
    bool Kicked(std::size_t peer, const std::vector<TestMarvadiAnim*>& h) {
        return peers.On(peer, [&] { return h[peer]->hasBeenKicked; });
    }
};

TEST_F(VoteKick, AClientCanNeitherKickByItselfNorVoteInTheHostsName) {
    // Peer 7 orders the host's own hero kicked, and votes as the host.
    peers.On(1, [&] {
        Networking::RPC(PID::TargetAll(), RpcSignature(*other[1], "KickRPC"), false);
        Networking::RPC(PID::TargetServer(), RpcSignature(*idle[1], "VoteKickRPC"), false, kHost);
        return 0;
    });
    peers.Step(10);
    EXPECT_FALSE(Kicked(0, other));
    EXPECT_FALSE(Kicked(0, idle));
    EXPECT_FALSE(Kicked(1, idle));
}

// With nobody pressing anything, the idle hero's kick bubble shows whether
// another player's hero stands within 16 of it (Manhattan): the host's hero 10
// away stands beside it, then 30 away it waits again.
TEST_F(VoteKick, TheIdleHerosBubbleShowsAVoterBesideWithoutAPress) {
    struct Looks : EffectFeedback {
        int bubbles = 0, told = 0;
        KickBubbleLook last = KickBubbleLook::Kicked;
        engine::GameObject* KickBubbleMade(engine::Transform&, float, float) override {
            ++bubbles;
            return &engine::Engine::Current().CreateObject("kick bubble");
        }
        void KickBubbleLooks(engine::GameObject&, KickBubbleLook look) override {
            ++told;
            last = look;
        }
    };
    Looks looks;  // the host's
    peers.On(0, [&] {
        EffectFeedback::Install(&looks);
        return 0;
    });
    peers.Step(3);
    EXPECT_EQ(looks.bubbles, 1);
    EXPECT_GT(looks.told, 0);
    EXPECT_EQ(looks.last, KickBubbleLook::VoterBeside);
    peers.On(0, [&] {
        other[0]->x = 130.0f;
        other[0]->SetPosition();
        return 0;
    });
    peers.Step(1);
    const int told = looks.told;
    EXPECT_EQ(looks.last, KickBubbleLook::Waiting);
    peers.Step(1);
    EXPECT_GT(looks.told, told) << "told every frame";
    peers.On(0, [&] {
        EffectFeedback::Install(nullptr);
        return 0;
    });
}

// One press from beside the idle hero kicks it. The kick flashes for about
// 2.1 s, then the hero bursts: 25 of explosion within 36 as an enemy's blast,
// then within 54 as the level's, so the presser 10 away is hurt and a hero 70
// away is not.
TEST_F(VoteKick, OnePressFromBesideKicksAndTheBurstHurtsWhoeverStandsNear) {
    auto far = Heroes(170.0f, kHost, 2);
    const engine::Ref<TestMarvadiAnim> presser(other[0]);
    ASSERT_LT(peers.On(0, [&] { return presser->health; }), 25);
    const int farHealth = peers.On(0, [&] { return far[0]->health; });
    UnitButtons press;
    press.highFive = true;
    hostInput->Queue(press, 1);
    hostInput->Queue(UnitButtons{}, 1);
    peers.Step(8);
    EXPECT_TRUE(Kicked(0, idle));
    EXPECT_TRUE(Kicked(1, idle));
    // 28 flashes of 0.2 s, 0.19 s ... down to 0 or a frame: about 2.1 s.
    const engine::Ref<TestMarvadiAnim> kicked[2] = {idle[0], idle[1]};
    peers.Step(110);
    for (std::size_t i = 0; i < 2; ++i) EXPECT_TRUE(kicked[i]) << "peer " << i;
    peers.Step(40);
    for (std::size_t i = 0; i < 2; ++i) EXPECT_FALSE(kicked[i]) << "peer " << i;
    // 25 is more than the presser's health: he is dead, or blown to pieces.
    EXPECT_TRUE(peers.On(0, [&] { return !presser || presser->health <= 0; }));
    EXPECT_EQ(peers.On(0, [&] { return far[0]->health; }), farHealth);
}

// Three peers: the idle hero is the client 7's; the client 8's hero presses
// beside it while the host's stands far off and does nothing. The one press is
// enough. A press from afar, or a direct order from a client, is not.
class VoteKickOfThree : public ::testing::Test {
  protected:
    PeerGroup peers;
    std::vector<TestMarvadiAnim*> idle, presser, hosts;
    std::shared_ptr<ScriptedUnitInput> input = std::make_shared<ScriptedUnitInput>();
    void SetUp() override {
        ThreePeersOnAFloor(peers, 40, 10);
        const PID c7(std::uint8_t{7}), c8(std::uint8_t{8});
        idle = peers.CharacterOnEach<TestMarvadiAnim>("hero", 100.0f, kFloor, c7, 0, true);
        presser = peers.CharacterOnEach<TestMarvadiAnim>("hero", 300.0f, kFloor, c8, 1, true);
        hosts = peers.CharacterOnEach<TestMarvadiAnim>("hero", 500.0f, kFloor, kHost, 2, true);
        peers.On(2, [&] {
            presser[2]->player = input;
            return 0;
        });
        for (std::size_t i = 0; i < 3; ++i)
            peers.On(i, [&] {
                idle[i]->ElgilbleToBeKicked = true;
                return 0;
            });
    }
    void PressAt(float x) {
        for (std::size_t i = 0; i < 3; ++i)
            peers.On(i, [&] {
                presser[i]->SetXY(x, kFloor);
                presser[i]->SetPosition();
                return 0;
            });
        peers.Step(2);
        UnitButtons press;
        press.highFive = true;
        input->Queue(press, 1);
        input->Queue(UnitButtons{}, 1);
        peers.Step(20);  // the press to the host, and its word back to every peer
    }
    bool Kicked(std::size_t peer) {
        return peers.On(peer, [&] { return idle[peer]->hasBeenKicked; });
    }
};

TEST_F(VoteKickOfThree, OneClientsPressBesideTheIdleHeroKicksItOnEveryPeer) {
    PressAt(300.0f);  // far off: no kick
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(Kicked(i)) << i;
    // The presser's peer asks the host straight out, from afar, and orders the
    // kick itself: the host takes neither.
    peers.On(2, [&] {
        Networking::RPC(PID::TargetServer(), RpcSignature(*idle[2], "VoteKickRPC"), false,
                        PID(std::uint8_t{8}));
        Networking::RPC(PID::TargetAll(), RpcSignature(*idle[2], "KickRPC"), false);
        return 0;
    });
    peers.Step(20);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(Kicked(i)) << i;
    PressAt(110.0f);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(Kicked(i)) << i;
}

}  // namespace
