// Peers of one process play a level with a crate hung on an anchored chain
// from a ledge and a saw blade on its axle. A hero's shot breaks a link of the
// chain on every peer on one frame, the decision delay after the shot's
// owner's copy met it, and every peer holds the link dead. Each peer's copy of
// the shot met the link on its own view of the owner and broke it there; the
// first peer's collapse reached the others first, whose copies then found the
// link collapsed but alive. A hero that runs into the saw bumps it on every
// peer on one frame too, by its owner's copy alone: each peer's copy of the
// hero bumped its own saw, where and as often as that copy met it.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "../players/players_fixture.hpp"
#include "map/doodad_info.hpp"
#include "map/grid_point.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "map/network_send_message.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/ping_controller.hpp"
#include "net/registry.hpp"
#include "objects/chain_anchor.hpp"
#include "objects/saw_blade.hpp"
#include "projectiles/projectile.hpp"
#include "terrain/block.hpp"
#include "units/damage_type.hpp"

namespace {

// The spawn floor with a ledge over columns 18 to 23; the crate hangs under it.
const std::vector<std::string> kLedgeFloor = {
    "..................######........", "................................",
    "................................", "................................",
    "................................", "..X.X...........................",
    "################################",
};

class TrapHitPeers : public players_test::PlayerPeers {
  protected:
    // Peers 6 (the host), 7 and 8; the host's hero (slot 0) and the first
    // joiner's (slot 1) each hit a floor block once, which starts their first
    // second of hits, and play on past it.
    void SetUp() override {
        for (std::uint8_t id : {6, 7, 8}) peers.Add(id, Load);
        for (std::size_t i = 0; i < peers.engines.size(); ++i) peers.Handshake(i);
        peers.Step(4);
        HostAndJoinerPlay(60);
        for (std::size_t i = 0; i < peers.engines.size(); ++i)
            ASSERT_TRUE(HeroOn(i, 0) && HeroOn(i, 1)) << "both heroes on peer " << 6 + i;
        for (std::size_t decider : {0u, 1u})
            On(decider, [&] {
                MapController::DamageBlock(HeroOn(decider, static_cast<int>(decider)),
                                           Map::GetBlock(28 + static_cast<int>(decider), 0), 1,
                                           DamageType::Bullet, 0.0f, 0.0f);
                return 0;
            });
        peers.Step(90);
        for (std::size_t i = 0; i < peers.engines.size(); ++i)
            ASSERT_GE(LinkCount(i), 4u) << "the chain on peer " << 6 + i;
        for (std::size_t i = 0; i < peers.engines.size(); ++i)
            ASSERT_EQ(On(i, [&] { return SawOn(i)->health; }), 3) << "the saw on peer " << 6 + i;
    }
    static void Load(engine::Engine& e) {
        level_test::SetUpLevelEngine(e);
        players::RegisterTemplates(e);
        auto record = level_test::Draw(kLedgeFloor);
        for (const auto& d : record->DoodadList())
            if (d->type == DoodadType::SpawnPoint) d->variation = 1;
        // The theme's eleventh trap: the chained crate.
        record->DoodadList().push_back(
            std::make_shared<DoodadInfo>(GridPoint::New(20, 2), DoodadType::Trap, 10));
        // And its eighth: the saw blade.
        record->DoodadList().push_back(
            std::make_shared<DoodadInfo>(GridPoint::New(10, 3), DoodadType::Trap, 7));
        Networking::SetSeed(77);
        GameModeController::SetGameMode(GameMode::Campaign);
        LevelSelectionController::LoadFromMapData(record);
        e.LoadScene(LevelSceneLayout::kName);
    }
    ChainAnchor* AnchorOn(std::size_t i) {
        return On(i, []() -> ChainAnchor* {
            for (ChainAnchor* a : engine::Engine::Current().FindObjectsOfType<ChainAnchor>(true))
                if (!a->gameObject().isTemplate()) return a;
            return nullptr;
        });
    }
    SawBlade* SawOn(std::size_t i) {
        return On(i, []() -> SawBlade* {
            for (SawBlade* b : engine::Engine::Current().FindObjectsOfType<SawBlade>(true))
                if (!b->gameObject().isTemplate()) return b;
            return nullptr;
        });
    }
    // Peer i's copy of the first joiner's hero runs into the saw: the bump a
    // unit gives what it runs into, one point.
    void HeroBumpsTheSaw(std::size_t i) {
        On(i, [&] {
            SawBlade* b = SawOn(i);
            b->gameObject().SendMessage("Damage", DamageObject(1, DamageType::Melee, 100.0f, 0.0f,
                                                               b->x, b->y, HeroOn(i, 1)));
            return 0;
        });
    }
    std::size_t LinkCount(std::size_t i) {
        ChainAnchor* a = AnchorOn(i);
        return a ? a->links.size() : 0;
    }
    // Link k from the bottom on peer i (the same id on every peer).
    DoodadChainLink* LinkOn(std::size_t i, std::size_t k) { return AnchorOn(i)->links[k].get(); }
    // Peer i's copy of the first joiner's hero's shot, made from its word,
    // meets link k.
    void ShotMeetsTheLink(std::size_t i, std::size_t k) {
        On(i, [&] {
            TestMarvadiAnim* hero = HeroOn(i, 1);
            DoodadChainLink* l = LinkOn(i, k);
            auto& shot = engine::Engine::Current().CreateObject("shot").AddComponent<Projectile>();
            shot.wordHero = Registry::KeyOf(hero->Nid());
            shot.wordOwner = 7;
            shot.wordFirer = engine::Ref<engine::Behaviour>(hero);
            shot.playerNum = 1;
            Map::DamageDoodads(3, DamageType::Bullet, l->centerX(), l->centerY(), 0.0f, 0.0f, 2.0f,
                               1, nullptr, &shot);
            engine::Destroy(shot.gameObject());
            return 0;
        });
    }
};

// The joiner's copy of its hero's shot meets the third link first, the host's
// eight frames later and the second joiner's fourteen: the link dies on every
// peer six frames (the decision delay) after the joiner's met it, and the
// chain's links below it collapse alike.
TEST_F(TrapHitPeers, AShotLinkDiesOnTheSameFrameOnEveryPeer) {
    const std::size_t k = 3;
    const int meets[3] = {8, 0, 14};
    std::vector<int> died(3, -1);
    for (int f = 0; f <= 60; ++f) {
        for (std::size_t i = 0; i < 3; ++i)
            if (f == meets[i]) ShotMeetsTheLink(i, k);
        for (std::size_t i = 0; i < 3; ++i)
            if (died[i] < 0 && LinkOn(i, k)->isDead) died[i] = f;
        peers.Step();
    }
    EXPECT_EQ(died, std::vector<int>(3, 6));
    // Every link stands alike on every peer: dead where the shot met it (it
    // reaches the next link too), collapsed beneath, whole above.
    const auto states = [&](std::size_t i) {
        std::string out;
        for (std::size_t l = 0; l < LinkCount(i); ++l)
            out += LinkOn(i, l)->isDead ? 'd' : LinkOn(i, l)->collapsed ? 'c' : 'w';
        return out;
    };
    const std::string host = states(0);
    EXPECT_EQ(host[k], 'd') << host;
    EXPECT_EQ(host[0], 'c') << host;
    EXPECT_EQ(host.back(), 'w') << host;
    for (std::size_t i = 1; i < 3; ++i) EXPECT_EQ(states(i), host) << "peer " << 6 + i;
}

// Only the owner of the shot's firer tells of its hit on a link: the second
// joiner telling of the first joiner's hero's hit breaks it nowhere.
TEST_F(TrapHitPeers, AShotsHitOnALinkIsTakenOnlyFromTheFirersOwner) {
    On(2, [&] {
        Networking::RPC(PID::TargetOthers(),
                        RpcSignature::Static<MapController>("ShotHitDoodadRPC"), true, LinkOn(2, 3),
                        DamageObject(3, DamageType::Bullet, 0, 0, 0, 0, HeroOn(2, 1)),
                        double{PingController::HostTime()} + 0.1);
        return 0;
    });
    peers.Step(30);
    for (std::size_t i : {0u, 1u}) {
        EXPECT_FALSE(LinkOn(i, 3)->isDead) << "peer " << 6 + i;
        EXPECT_FALSE(LinkOn(i, 3)->collapsed) << "peer " << 6 + i;
    }
}

// Each peer's copy of the joiner's hero runs into the saw, the joiner's first
// and the host's eight frames later, or the host's alone: the saw loses a point
// on every peer six frames (the decision delay) after the joiner's copy met
// it, and none where only another peer's copy did.
TEST_F(TrapHitPeers, AHeroBumpsTheSawOnTheSameFrameOnEveryPeerByItsOwnersCopy) {
    struct Case {
        const char* name;
        int meets[3];  // the frame each peer's copy runs into it, -1 never
        int landed;    // the frame every peer's saw lost its point, -1 none
    };
    const Case cases[] = {
        {"every copy", {8, 0, 14}, 6},
        {"the host's copy alone", {0, -1, -1}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> before;
        for (std::size_t i = 0; i < 3; ++i)
            before.push_back(On(i, [&] { return SawOn(i)->health; }));
        std::vector<int> lost(3, -1);
        for (int f = 0; f <= 40; ++f) {
            for (std::size_t i = 0; i < 3; ++i)
                if (f == c.meets[i]) HeroBumpsTheSaw(i);
            for (std::size_t i = 0; i < 3; ++i)
                if (lost[i] < 0 && On(i, [&] { return SawOn(i)->health; }) < before[i]) lost[i] = f;
            peers.Step();
        }
        EXPECT_EQ(lost, std::vector<int>(3, c.landed));
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(On(i, [&] { return SawOn(i)->health; }), before[0] - (c.landed < 0 ? 0 : 1))
                << "peer " << 6 + i;
    }
}

// The bump the joiner's hero gave goes as its decided hit, taken only from
// that hero's owner: the second joiner telling of it bumps the saw nowhere.
TEST_F(TrapHitPeers, ABumpOnTheSawIsTakenOnlyFromTheUnitsOwner) {
    On(2, [&] {
        Networking::RPC(PID::TargetOthers(), RpcSignature::Static<NetworkSendMessage>("Damage"),
                        true, &SawOn(2)->gameObject(),
                        DamageObject(1, DamageType::Melee, 0, 0, 0, 0, HeroOn(2, 1)),
                        double{PingController::HostTime()} + 0.1);
        return 0;
    });
    peers.Step(30);
    for (std::size_t i : {0u, 1u})
        EXPECT_EQ(On(i, [&] { return SawOn(i)->health; }), 3) << "peer " << 6 + i;
}

}  // namespace
