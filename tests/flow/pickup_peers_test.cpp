// A pickup touched in the same frame by the heroes of two peers is collected
// once, pays out once and is gone on every peer; a peer cannot take it for a
// hero it does not own. Perks, dollars and flex powers pay the same on every
// peer, and ammunition in the explosion run slows every peer's world.

#include "../players/players_fixture.hpp"

#include "engine/console/console.hpp"
#include "engine/time/time.hpp"
#include "map/level_rules.hpp"
#include "net/registry.hpp"
#include "objects/pickup_creators.hpp"
#include "objects/pickupable.hpp"
#include "players/player_inventory.hpp"
#include "rules/game_mode_controller.hpp"

namespace {

using players_test::PlayerPeers;

const std::vector<std::string>& kLevel = players_test::kTwoSpawnFloor;

class PickupPeers : public PlayerPeers {
  protected:
    std::vector<Pickupable*> pickups;

    void SetUp() override {
        StartLevel(kLevel, 2);
        HostAndJoinerPlay(60);
        ASSERT_TRUE(HeroOn(0, 0) && HeroOn(0, 1) && HeroOn(1, 0) && HeroOn(1, 1));
        pickups = Place(PickupType::TimeSlow);
    }

    // The same pickup on both peers under the same fixed-order id, owned by
    // the host, out of the heroes' reach.
    std::vector<Pickupable*> Place(PickupType type, const BasePerk* perk = nullptr) {
        std::vector<Pickupable*> made;
        for (std::size_t i : {0u, 1u})
            made.push_back(On(i, [&] {
                const float x = HeroOn(i, 0)->x + 200.0f, y = HeroOn(i, 0)->y + 4.0f;
                Pickupable* p = perk ? PickupCreators::CreateSpecificPerkPickupable(x, y, *perk)
                                     : PickupCreators::Create(type, x, y);
                Registry::RegisterDeterminsiticGameObject(p->gameObject());
                p->SetOwner(PID::ServerID());
                p->pickupDelay = 0.0f;  // ready at once
                return p;
            }));
        return made;
    }

    // Peer `taker`'s own hero touches the pickup; the request's way to the
    // host and the decision delay (six frames) pass.
    void Touch(const std::vector<Pickupable*>& p, std::size_t taker) {
        On(taker, [&] {
            PickupableController::UsePickupables(HeroOn(taker, static_cast<int>(taker)), 64.0f,
                                                 p[taker]->x, p[taker]->y, false);
            return 0;
        });
        peers.Step(16);
    }
};

TEST_F(PickupPeers, TouchedByHeroesOfTwoPeersAtOnceItPaysOutOnce) {
    // Each peer's own hero touches it in the same frame (as the heroes' frames
    // do, from where the pickup lies).
    for (std::size_t i : {0u, 1u})
        On(i, [&] {
            TestMarvadiAnim* mine = HeroOn(i, static_cast<int>(i));
            PickupableController::UsePickupables(mine, 64.0f, pickups[i]->x, pickups[i]->y, false);
            return 0;
        });
    peers.Step(10);
    for (std::size_t i : {0u, 1u}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(pickups[i]->collected);
        EXPECT_EQ(pickups[i]->payouts, 1);
        EXPECT_FALSE(pickups[i]->gameObject().activeSelf()) << "gone on every peer";
        // The host's own request came first.
        EXPECT_EQ(pickups[i]->collectedBy.get(), HeroOn(i, 0));
    }
}

TEST_F(PickupPeers, APeerCannotTakeItForAHeroItDoesNotOwn) {
    engine::ConsoleCapture console(peers.engines[0]->console());
    On(1, [&] {
        Networking::RPC(PID::TargetServer(), RpcSignature(*pickups[1], "CollectRequestRPC"), true,
                        HeroOn(1, 0));
        Networking::RPC(PID::TargetAll(), RpcSignature(*pickups[1], "Collect"), true, HeroOn(1, 1));
        return 0;
    });
    peers.Step(10);
    EXPECT_FALSE(pickups[0]->collected) << "the host's hero was not the asker's";
    EXPECT_EQ(pickups[0]->payouts, 0);
    EXPECT_TRUE(console.Contains("Refused Pickupable.Collect from peer 7"));
    EXPECT_TRUE(pickups[0]->gameObject().activeSelf());
}

// Ammunition taken by the joiner's hero in the explosion run slows every
// peer's world and boosts every peer's copies of both heroes, each on its own
// clock, once.
TEST_F(PickupPeers, AmmunitionTakenInTheExplosionRunSlowsEveryPeersWorld) {
    for (std::size_t i : {0u, 1u})
        On(i, [] {
            GameModeController::SetGameMode(GameMode::ExplosionRun);
            return 0;
        });
    const auto p = Place(PickupType::Ammo);
    Touch(p, 1);
    for (std::size_t i : {0u, 1u}) {
        SCOPED_TRACE(i);
        On(i, [&] {
            EXPECT_EQ(p[i]->payouts, 1);
            EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
            // 1.25 s of the slowed clock, less the few frames since the take.
            EXPECT_GT(HeroController::TimeBoostTime(), 1.15f);
            EXPECT_LT(HeroController::TimeBoostTime(), 1.25f);
            EXPECT_TRUE(HeroOn(i, 0)->highFiveBoost);
            EXPECT_TRUE(HeroOn(i, 1)->highFiveBoost);
            GameModeController::SetGameMode(GameMode::Campaign);
            return 0;
        });
    }
}

}  // namespace

namespace {

// What every peer holds once peer `taker`'s hero (player `taker`) took a
// pickup: each player's perk count and flex power, and the purse.
struct PayoutCase {
    const char* name;
    PickupType type;
    bool revivePerk;
    bool sharedFlexHero;
    bool generatedLevelRules;
    std::size_t taker;
    int perks0, perks1;
    PickupType flex0, flex1;
    int dollars;
};

class PickupPayouts : public PickupPeers, public ::testing::WithParamInterface<PayoutCase> {};

TEST_P(PickupPayouts, EveryPeerPaysTheSameOnce) {
    const PayoutCase& c = GetParam();
    for (std::size_t i : {0u, 1u})
        On(i, [&] {
            LevelRules::Current().useProcGenRules = c.generatedLevelRules;
            if (c.sharedFlexHero)
                HeroOn(i, static_cast<int>(c.taker))->heroType = HeroType::Lothmar;
            return 0;
        });
    const auto p = Place(c.type, c.revivePerk ? &BasePerk::Revive() : nullptr);
    Touch(p, c.taker);
    // A second touch after the first was granted pays nothing more.
    Touch(p, 1 - c.taker);
    for (std::size_t i : {0u, 1u}) {
        SCOPED_TRACE(i);
        On(i, [&] {
            EXPECT_FALSE(p[i]->gameObject().activeSelf());
            EXPECT_EQ(PlayerInventory::items()[0].Count("Revive"), c.perks0);
            EXPECT_EQ(PlayerInventory::items()[1].Count("Revive"), c.perks1);
            EXPECT_EQ(HeroController::GetPlayer(0)->GetFlexPower(), c.flex0);
            EXPECT_EQ(HeroController::GetPlayer(1)->GetFlexPower(), c.flex1);
            EXPECT_EQ(PlayerInventory::Dollars(), c.dollars);
            return 0;
        });
    }
}

using T = PickupType;
INSTANTIATE_TEST_SUITE_P(
    Kinds, PickupPayouts,
    ::testing::Values(PayoutCase{"PerkToEveryPlayer", T::Perk, true, false, false, 1, 1, 1, T::None,
                                 T::None, 0},
                      PayoutCase{"DollarsUnderGeneratedRules", T::Dollars, false, false, true, 0, 0,
                                 0, T::None, T::None, 5},
                      PayoutCase{"DollarsElsewhereNothing", T::Dollars, false, false, false, 0, 0,
                                 0, T::None, T::None, 0},
                      PayoutCase{"FlexToTheTakersPlayer", T::FlexTeleport, false, false, false, 1,
                                 0, 0, T::None, T::FlexTeleport, 0},
                      PayoutCase{"FlexSharedByItsHero", T::FlexAirJump, false, true, false, 0, 0, 0,
                                 T::FlexAirJump, T::FlexAirJump, 0}),
    [](const ::testing::TestParamInfo<PayoutCase>& info) { return std::string(info.param.name); });

}  // namespace
