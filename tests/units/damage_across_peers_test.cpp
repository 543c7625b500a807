// Harm seen by several peers at once: each hit is decided by one peer and told
// to the others, a death and a gib are announced once, a forged hit or a forged
// end of someone else's hero changes nothing, and a blast hurts the same units
// once on every peer.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "character_fixture.hpp"
#include "map/map_controller.hpp"
#include "net/networking.hpp"
#include "peer_group.hpp"
#include "recording_world.hpp"
#include "terrain/block.hpp"
#include "units/unit_blasts.hpp"
#include "units/unit_hits.hpp"

namespace {
using namespace units_test;

// What happened to one peer's copy of a character, kept outside the object
// (which a gib removes).
struct Tally {
    int deaths = 0, gibs = 0;
};

class TalliedCharacter : public TestMarvadiAnim {
    KAVOX_COMPONENT(TalliedCharacter, TestMarvadiAnim)

  public:
    std::shared_ptr<Tally> tally = std::make_shared<Tally>();
    // Counts the deaths, not the further hits on the corpse (which call Death
    // again to push it about).
    void Death(float xI_, float yI_, const DamageObject* d) override {
        if (actionState() != ActionState::Dead) ++tally->deaths;
        TestMarvadiAnim::Death(xI_, yI_, d);
    }
    void CreateGibEffects(DamageType, float, float) override { ++tally->gibs; }
};
KAVOX_REGISTER(TalliedCharacter) {}

const PID kHost(std::uint8_t{6});

class DamageAcrossPeers : public ::testing::Test {
  protected:
    PeerGroup peers;
    std::vector<std::shared_ptr<RecordingWorld>> worlds;

    void SetUp() override {
        for (std::uint8_t id : {6, 7, 8}) peers.Add(id);
        peers.Connect();
        for (std::size_t i = 0; i < peers.engines.size(); ++i) {
            worlds.push_back(std::make_shared<RecordingWorld>());
            peers.On(i, [&] {
                peers.engines[i]->AddService(std::make_unique<GridMapCollision>());
                UnitWorld::Install(worlds[i]);
                MakeLevel(40, 10);
                Fill(*peers.engines[i], 0, 39, 0, 0);
                return 0;
            });
        }
    }
    // One character per peer under one id, owned by `owner`, standing at x.
    std::vector<TalliedCharacter*> Character(float x, PID owner, int playerNum, bool hero) {
        return peers.CharacterOnEach<TalliedCharacter>(hero ? "hero" : "mook", x, kFloor, owner,
                                                       playerNum, hero);
    }
    // A level block on every peer under one id: a sender every peer runs alike.
    std::vector<Block*> Barrel() { return peers.OnEach<Block>("barrel"); }
};

// A blast from the level (a barrel, on every peer) hits peer 7's hero: that
// peer decides, the hero is torn apart there, and every peer sees one death and
// one gib; only the owner takes the player's life.
TEST_F(DamageAcrossPeers, AHeroDyingOnItsOwnersPeerDiesOnceEverywhere) {
    auto heroes = Character(100.0f, PID(std::uint8_t{7}), 0, true);
    auto barrels = Barrel();
    std::vector<std::shared_ptr<Tally>> tallies;
    for (auto* h : heroes) tallies.push_back(h->tally);
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            MapUnitHits::KnockAndDamageUnit(barrels[i], heroes[i], 20, DamageType::Explosion, 0.0f,
                                            100.0f, 1, false, 100.0f, 8.0f, false);
            return 0;
        });
    peers.Step(20);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_EQ(tallies[i]->deaths, 1);
        EXPECT_EQ(tallies[i]->gibs, 1);
        EXPECT_EQ(worlds[i]->deaths, i == 1 ? std::vector<int>{0} : std::vector<int>{});
        EXPECT_EQ(peers.On(i, [] { return Map::State().units.Count(); }), 0u);  // removed
    }
}

// The same blast on an enemy of the host's: the host decides; the others apply
// what it forwards, once.
TEST_F(DamageAcrossPeers, AnEnemyHitByTheLevelIsHurtOnceOnEveryPeer) {
    auto mooks = Character(100.0f, kHost, -1, false);
    auto barrels = Barrel();
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            MapUnitHits::KnockAndDamageUnit(barrels[i], mooks[i], 2, DamageType::Explosion, 0.0f,
                                            0.0f, 1, false);
            return 0;
        });
    peers.Step(20);
    for (auto* m : mooks) EXPECT_EQ(m->health, 1);
}

// A hit forwarded by a peer the policy does not name as its decider is refused
// everywhere, whoever it claims to come from; the decider's own is applied.
TEST_F(DamageAcrossPeers, AForgedForwardedHitChangesNothing) {
    auto mooks = Character(100.0f, kHost, -1, false);
    auto heroes = Character(60.0f, PID(std::uint8_t{7}), 0, true);
    auto barrels = Barrel();
    peers.On(2, [&] {
        // Peer 8 passes off a hit of the level (decided by the host) and one of
        // peer 7's hero (decided by peer 7) as its own decisions.
        Networking::RPC(PID::TargetOthers(), RpcSignature(*mooks[2], "Damage"), false, 2,
                        DamageType::Bullet, 0.0f, 0.0f, 1, static_cast<engine::Object*>(barrels[2]),
                        100.0f, 8.0f, 0.0, true);
        Networking::RPC(PID::TargetOthers(), RpcSignature(*mooks[2], "Damage"), false, 2,
                        DamageType::Bullet, 0.0f, 0.0f, 1, static_cast<engine::Object*>(heroes[2]),
                        100.0f, 8.0f, 0.0, true);
        Networking::RPC(PID::TargetOthers(), RpcSignature(*mooks[2], "HeadShot"), false, 2,
                        DamageType::Bullet, 0.0f, 0.0f, 1, 100.0f, 8.0f,
                        static_cast<engine::Object*>(heroes[2]), 0.0, true);
        return 0;
    });
    peers.Step(20);
    EXPECT_EQ(mooks[0]->health, 3);
    EXPECT_EQ(mooks[1]->health, 3);
    // Peer 7's hero's shot, forwarded by peer 7: applied on every peer (the
    // hero's first hit, which lands half a second after it was decided).
    peers.On(1, [&] {
        MapUnitHits::KnockAndDamageUnit(heroes[1], mooks[1], 1, DamageType::Bullet, 0.0f, 0.0f, 1,
                                        false);
        return 0;
    });
    peers.Step(40);
    for (auto* m : mooks) EXPECT_EQ(m->health, 2);
}

// Another peer's hero dies, is torn apart or is raised only on its owner's
// word (or the reviver's owner's).
TEST_F(DamageAcrossPeers, OnlyTheOwnerEndsItsHero) {
    auto heroes = Character(100.0f, PID(std::uint8_t{7}), 0, true);
    auto mooks = Character(140.0f, kHost, -1, false);
    peers.On(2, [&] {
        Networking::RPC(PID::TargetOthers(), RpcSignature(*heroes[2], "DeathRPC"), false, 0.0f,
                        0.0f, 100.0f, 8.0f, 0.0f, 0.0f, 0);
        Networking::RPC(PID::TargetOthers(), RpcSignature(*heroes[2], "GibRPC"), false,
                        DamageType::OutOfBounds, 0.0f, 0.0f, 500.0f, 500.0f);
        return 0;
    });
    peers.Step(20);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(heroes[i]->tally->deaths, 0);
        EXPECT_EQ(heroes[i]->tally->gibs, 0);
        EXPECT_FLOAT_EQ(heroes[i]->x, 100.0f);
    }
    // An enemy's death is taken from a peer with a unit by it that could have
    // killed it (peer 7's hero, 40 units off), not from one with nothing there.
    for (const char* call : {"DeathRPC", "QuietDeathRPC"}) {
        peers.On(2, [&] {
            if (std::string(call) == "DeathRPC")
                Networking::RPC(PID::TargetOthers(), RpcSignature(*mooks[2], call), false, 0.0f,
                                0.0f, 140.0f, 8.0f, 0.0f, 0.0f, 0);
            else
                Networking::RPC(PID::TargetOthers(), RpcSignature(*mooks[2], call), false, 140.0f,
                                8.0f);
            return 0;
        });
        peers.Step(20);
        EXPECT_NE(mooks[0]->actionState(), ActionState::Dead) << call;
        EXPECT_NE(mooks[1]->actionState(), ActionState::Dead) << call;
    }
    peers.On(1, [&] {
        Networking::RPC(PID::TargetOthers(), RpcSignature(*mooks[1], "DeathRPC"), false, 0.0f, 0.0f,
                        140.0f, 8.0f, 0.0f, 0.0f, 0);
        return 0;
    });
    peers.Step(20);
    EXPECT_EQ(mooks[0]->actionState(), ActionState::Dead);
    EXPECT_EQ(mooks[2]->actionState(), ActionState::Dead);
    // A revival from a peer that does not own the reviver is refused.
    peers.On(0, [&] {
        mooks[0]->health = 0;
        mooks[1]->health = 0;
        return 0;
    });
    peers.On(2, [&] {
        Networking::RPC2(PID::TargetOthers(), RpcSignature(*mooks[2], "ReviveRPC"), false, 0, true,
                         static_cast<engine::Object*>(heroes[2]));
        return 0;
    });
    peers.Step(20);
    EXPECT_EQ(mooks[0]->health, 0);
    EXPECT_EQ(mooks[1]->health, 0);
}

// A grenade of player 0's hero (owned by peer 7) goes off on every peer beside an
// enemy soldier, an alien and player 1's hero: the two that player 0 may hurt
// lose the blast's damage once on every peer; the friend is only shoved.
TEST_F(DamageAcrossPeers, ABlastHurtsExactlyTheUnitsTheRulesSayOnceOnEveryPeer) {
    auto thrower = Character(20.0f, PID(std::uint8_t{7}), 0, true);
    auto mook = Character(100.0f, kHost, -1, false);
    auto alien = Character(110.0f, kHost, -2, false);
    auto friendHero = Character(90.0f, PID(std::uint8_t{8}), 1, true);
    for (auto* m : mook) m->health = 5;
    for (auto* a : alien) a->health = 5;
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            MapUnitBlasts::ExplodeUnits(thrower[i], 2, DamageType::Explosion, 60.0f, 40.0f, 100.0f,
                                        10.0f, 100.0f, 50.0f, 0, false, false, true);
            return 0;
        });
    // The hero's first hits land half a second after the blast.
    peers.Step(40);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_EQ(mook[i]->health, 3);
        EXPECT_EQ(alien[i]->health, 3);
        EXPECT_EQ(friendHero[i]->health, 3);
    }
}

}  // namespace
