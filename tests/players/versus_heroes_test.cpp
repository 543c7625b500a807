// The heroes of a versus match: with no hero selection screen, the host picks a
// slot's hero from its own versus heroes when the slot first asks, and the slot
// keeps that hero for the match whatever its peer offers; a new match forgets it.

#include "players_fixture.hpp"

#include "net/networking.hpp"
#include "players/hero_unlocks.hpp"
#include "rules/game_mode_controller.hpp"

namespace {

using players_test::PlayerPeers;

constexpr std::size_t kHost = 0, kJoiner = 1;  // peers 6, 7

// The joiner asks the host for a hero for its own slot 1, offering `offered`.
void AskForSlotOne(std::vector<HeroType> offered) {
    Networking::RPC(PID::TargetServer(),
                    RpcSignature(*HeroController::Instance(), "RequestHeroTypeFromMasterRPC"), true,
                    PID::MyID(), 1, std::move(offered), HeroType::None, std::vector<HeroType>{},
                    Ack("RequestHeroTypeFromMasterRPC"), true);
}

class VersusHeroes : public PlayerPeers {
  protected:
    void SetUp() override {
        StartLevel(players_test::kTwoSpawnFloor, 2);
        HostAndJoinerPlay(60);
        for (std::size_t i : {kHost, kJoiner})
            On(i, [] {
                GameModeController::SetGameMode(GameMode::DeathMatch);
                GameModeController::ResetPlayerRoundWins();
                return 0;
            });
    }
    // The slot's record names a new hero's kind a second after its maker set
    // it up (on every peer at once).
    void UntilTheRecordNamesTheHero() {
        peers.Step(static_cast<int>(Player::kHeroKindDelay * 60.0) + 2);
    }
    HeroType PickedOnHost(int slot) {
        return On(kHost, [&] { return GameModeController::GetDeathmatchHero(slot); });
    }
};

TEST_F(VersusHeroes, TheHostPicksASlotsHeroFromItsVersusHeroesAndKeepsItForTheMatch) {
    ASSERT_EQ(PickedOnHost(1), HeroType::None);
    // Pellica is no versus hero: a peer offering only her does not get her.
    On(kJoiner, [] {
        AskForSlotOne({HeroType::Pellica});
        return 0;
    });
    peers.Step(10);
    const HeroType picked = PickedOnHost(1);
    ASSERT_NE(picked, HeroType::None);
    EXPECT_NE(picked, HeroType::Pellica);
    EXPECT_TRUE(On(kHost, [&] { return HeroUnlockController::IsDeathMatchVek(picked); }));
    UntilTheRecordNamesTheHero();
    EXPECT_EQ(On(kJoiner, [] { return HeroController::GetPlayer(1)->heroType; }), picked)
        << "the joiner's player plays the host's pick";

    // Asked again in the same match, with another offer, the slot keeps its hero.
    for (int round = 0; round < 3; ++round) {
        On(kJoiner, [] {
            AskForSlotOne({HeroType::Kordath, HeroType::Velkis});
            return 0;
        });
        peers.Step(10);
        EXPECT_EQ(PickedOnHost(1), picked) << round;
        EXPECT_EQ(On(kJoiner, [] { return HeroController::GetPlayer(1)->heroType; }), picked)
            << round;
    }

    // A new match forgets the picks.
    On(kHost, [] {
        GameModeController::ResetPlayerRoundWins();
        return 0;
    });
    EXPECT_EQ(PickedOnHost(1), HeroType::None);
}

TEST_F(VersusHeroes, OutsideTheVersusModesTheSlotsOfferIsWhatTheHostChoosesFrom) {
    for (std::size_t i : {kHost, kJoiner})
        On(i, [] {
            GameModeController::SetGameMode(GameMode::Campaign);
            return 0;
        });
    On(kJoiner, [] {
        AskForSlotOne({HeroType::Pellica});
        return 0;
    });
    peers.Step(10);
    UntilTheRecordNamesTheHero();
    EXPECT_EQ(On(kJoiner, [] { return HeroController::GetPlayer(1)->heroType; }),
              HeroType::Pellica);
    EXPECT_EQ(PickedOnHost(1), HeroType::None) << "nothing is kept for a versus match";
}

}  // namespace
