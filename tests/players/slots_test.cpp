// The four player slots across peers: the host decides every slot, joins come
// from local devices, peers and bots, players drop out, and a hostile peer's
// forged joins and drop-outs change nothing.

#include "players_fixture.hpp"

#include <memory>

#include "engine/console/console.hpp"
#include "engine/input/input_system.hpp"
#include "flow/level_flow.hpp"
#include "flow/pause_controller.hpp"
#include "net/instantiation_controller.hpp"
#include "net/networking.hpp"
#include "platform_probe.hpp"
#include "players/input_reader.hpp"
#include "units/character_controller.hpp"

namespace {

using players_test::PlayerPeers;

const std::vector<std::string> kFlat = {
    "................................",
    "................................",
    "..X.X.X.X.......................",
    "################################",
};

constexpr std::size_t kHost = 0, kJoiner = 1, kHostile = 2;  // peers 6, 7, 8

void Send(const PID& to, const char* method, auto&&... args) {
    Networking::RPC(to, RpcSignature(*HeroController::Instance(), method), true, args...);
}

class Slots3 : public PlayerPeers {
  protected:
    void SetUp() override { StartLevel(kFlat, 3); }
    // Two local players on the host, one on the joiner, a bot on the host.
    void FillFourSlots() {
        On(kHost, [] {
            HeroController::AutoJoinLocalHost();
            HeroController::AddLocalPlayer(-1, 1);
            return 0;
        });
        peers.Step(3);
        On(kJoiner, [] {
            HeroController::AddLocalPlayer(-1, InputReader::kKeyboardController);
            return 0;
        });
        peers.Step(8);
        On(kHost, [] {
            HeroController::AddLocalBot();
            return 0;
        });
        peers.Step(12);
    }
};

TEST_F(Slots3, FourSlotsFillFromDevicesPeersAndBotsAndEveryPeerAgrees) {
    FillFourSlots();
    for (std::size_t i : {kHost, kJoiner, kHostile}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Owners(i), "6 6 7 6");
        EXPECT_EQ(Players(i), "1111");
        for (int p = 0; p < PlayerSlots::kSlots; ++p)
            EXPECT_TRUE(On(i, [&] { return HeroController::IsPlayerPlaying(p); })) << p;
    }
    // Each player object is its slot's owner's.
    for (int p = 0; p < PlayerSlots::kSlots; ++p)
        EXPECT_EQ(PlayerOn(kHostile, p)->Owner().AsByte(), p == 2 ? 7 : 6);
    // The bot's slot is driven by a bot on its own peer.
    EXPECT_TRUE(On(kHost, [] { return Slots().UseBotBrain[3]; }));
    EXPECT_EQ(On(kHost, [] { return HeroController::GetLocalPlayerCount(); }), 3);
    EXPECT_EQ(On(kJoiner, [] { return HeroController::GetLocalPlayerCount(); }), 1);
    EXPECT_EQ(On(kJoiner, [] { return HeroController::NumberOfConnectedMachines(); }), 3)
        << "it counts slots, not peers";

    // A fifth player finds no free slot; nothing moves.
    On(kHostile, [] {
        HeroController::AddLocalPlayer(-1, InputReader::kKeyboardController);
        return 0;
    });
    peers.Step(4);
    for (std::size_t i : {kHost, kJoiner, kHostile}) EXPECT_EQ(Owners(i), "6 6 7 6");
}

// Online, a machine whose own user plays no slot is invited to join, and told
// when the game is full; the invitation goes once that user plays.
TEST_F(Slots3, TheJoinPromptInvitesAMachineWhoseOwnUserDoesNotPlay) {
    auto prompts = [&] {
        std::string out;
        for (std::size_t i : {kHost, kJoiner, kHostile})
            out += std::to_string(
                On(i, [] { return HeroController::Instance()->JoinMessageShown(); }));
        return out;
    };
    peers.Step(2);
    EXPECT_EQ(prompts(), "111");
    FillFourSlots();
    EXPECT_EQ(prompts(), "002") << "the hostile peer plays no slot, and all four are taken";
}

// After a kick-out the host sends away, 2 s later, a machine left without a
// slot, and keeps one that still plays.
TEST_F(Slots3, AMachineLeftWithoutPlayersAfterAKickOutIsSentAway) {
    FillFourSlots();
    auto joinerLog = On(kJoiner, [] { return std::make_unique<engine::ConsoleCapture>(); });
    auto hostileLog = On(kHostile, [] { return std::make_unique<engine::ConsoleCapture>(); });
    On(kHost, [] {
        HeroController::KickPlayersIfHeHasNotJoined(PID(std::uint8_t{7}));
        HeroController::KickPlayersIfHeHasNotJoined(PID(std::uint8_t{8}));
        return 0;
    });
    peers.Step(110);
    EXPECT_FALSE(hostileLog->Contains("Kicked by")) << "not before 2 s";
    peers.Step(20);
    EXPECT_TRUE(hostileLog->Contains("Kicked by"));
    EXPECT_FALSE(joinerLog->Contains("Kicked by")) << "the joiner still plays slot 2";
}

TEST_F(Slots3, TheSameControllerAskingTwiceGetsOneSlot) {
    for (int k = 0; k < 2; ++k) {
        On(kJoiner, [] {
            Send(PID::TargetServer(), "RequestJoinGame", 0, PID::MyID(), std::string("P"));
            return 0;
        });
        peers.Step(8);
    }
    EXPECT_EQ(Owners(kHost), "7 - - -");
    EXPECT_EQ(Owners(kHostile), "7 - - -");
}

// A peer asking in another peer's name is refused: the joiner is the peer the
// request came from. Only the host hands out slots.
TEST_F(Slots3, AForgedJoinChangesNothing) {
    engine::ConsoleCapture console;
    On(kHostile, [] {
        Send(PID::TargetServer(), "RequestJoinGame", 3, PID(std::uint8_t{6}), std::string("x"));
        // Slot tables only the host may send; a player only the host or the
        // peer it is for.
        Send(PID::TargetOthers(), "AddPlayer", 0, 0, PID(std::uint8_t{7}));
        Send(PID::TargetOthers(), "UpdatePlayerData", 1, true, PID(std::uint8_t{8}),
             std::string("me"), 0);
        return 0;
    });
    peers.Step(4);
    for (std::size_t i : {kHost, kJoiner}) {
        EXPECT_EQ(Owners(i), "- - - -");
        EXPECT_EQ(Players(i), "0000");
        EXPECT_FALSE(On(i, [] { return HeroController::IsPlayerPlaying(1); }));
    }
}

// A peer that makes a player for a slot the host never gave it (here an empty
// slot, naming itself as the maker) gets it nowhere: the host refuses it at
// once, every other peer waits for the host's tables to name the maker and
// refuses it when they never do. The slot is still free for an honest join.
TEST_F(Slots3, APlayerForASlotTheHostNeverGaveIsTakenNowhere) {
    On(kHostile, [] {
        engine::Engine& e = engine::Engine::Current();
        Networking::InstantiateBuffered(
            e.Template(HeroController::kPlayerTemplate), {0, 0, 0}, engine::Quaternion{},
            {WireValue(std::int32_t{1}), WireValue(std::int32_t{0}), WireValue(PID::MyID())}, true);
        return 0;
    });
    auto expectFree = [&] {
        for (std::size_t i : {kHost, kJoiner}) {
            SCOPED_TRACE(i);
            EXPECT_EQ(Owners(i), "- - - -");
            EXPECT_EQ(Players(i), "0000");
            EXPECT_FALSE(On(i, [] { return HeroController::IsPlayerPlaying(1); }));
        }
    };
    peers.Step(6);
    expectFree();
    // Past the wait (at the fixed frame time) the forged player is put away.
    peers.Step(static_cast<int>((Player::kSlotWaitSeconds + 1.0f) * 60.0f));
    expectFree();
    EXPECT_EQ(On(kJoiner,
                 [] {
                     int active = 0;
                     for (Player* p : engine::Engine::Current().FindObjectsOfType<Player>())
                         active += p->gameObject().activeInHierarchy() ? 1 : 0;
                     return active;
                 }),
              0);
    On(kJoiner, [] {
        HeroController::AddLocalPlayer(-1, InputReader::kKeyboardController);
        return 0;
    });
    peers.Step(8);
    for (std::size_t i : {kHost, kJoiner, kHostile}) EXPECT_EQ(Owners(i), "7 - - -");
    EXPECT_EQ(Players(kJoiner), "1000");
}

TEST_F(Slots3, AForgedDropOutChangesNothingAndAnOwnDropOutClearsTheSlotEverywhere) {
    FillFourSlots();
    On(kHostile, [] {
        Send(PID::TargetAll(), "DropoutRPC", 0);
        Send(PID::TargetAll(), "DropoutRPC", 2);
        return 0;
    });
    peers.Step(4);
    for (std::size_t i : {kHost, kJoiner}) {
        EXPECT_EQ(Owners(i), "6 6 7 6");
        EXPECT_EQ(Players(i), "1111");
    }
    // The joiner drops its own player: gone on every (honest) peer, slot free again.
    On(kJoiner, [] {
        HeroController::Dropout(2, true);
        return 0;
    });
    peers.Step(4);
    for (std::size_t i : {kHost, kJoiner}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Owners(i), "6 6 - 6");
        EXPECT_EQ(Players(i), "1101");
    }
    EXPECT_EQ(On(kHost, [] { return HeroController::GetNextUnusedPlayerNumber(); }), 2);
    // The host may drop anyone.
    On(kHost, [] {
        HeroController::Dropout(1, true);
        return 0;
    });
    peers.Step(4);
    EXPECT_EQ(Owners(kJoiner), "6 - - 6");
}

TEST_F(Slots3, ADroppedSlotLeavesTheDeathOrderAndTheOthersKeepTheirs) {
    FillFourSlots();
    On(kHost, [] {
        HeroController::Instance()->playerDeathOrder = {1, 0, 1, 3, 1};
        HeroController::Dropout(1, false);
        EXPECT_EQ(HeroController::Instance()->playerDeathOrder, (std::vector<int>{0, 3}));
        return 0;
    });
}

// The keyboard's player paused the game: another player's drop-out leaves the
// pause, his own lifts it (nobody else could).
TEST_F(Slots3, APlayerWhoDropsOutWhileHoldingThePauseLiftsIt) {
    FillFourSlots();
    On(kHost, [&] {
        engine::Engine& e = *peers.engines[kHost];
        auto& input = e.AddService(std::make_unique<engine::InputSystem>());
        LevelFlow::Install();  // the shell keeps the pause the leaving player takes along
        PauseController::AddToScene(e);
        e.Step();
        input.script().PressKey(engine::KeyCode::P, 1);
        e.Step();
        EXPECT_EQ(PauseController::Status(), PauseStatus::MenuPause);
        EXPECT_EQ(PauseController::PausedByController(), InputReader::kKeyboardController);
        HeroController::Dropout(1, true);  // the second pad's player
        EXPECT_EQ(PauseController::Status(), PauseStatus::MenuPause);
        HeroController::Dropout(0, true);  // the keyboard's
        EXPECT_EQ(PauseController::Status(), PauseStatus::UnPaused);
        return 0;
    });
}

// The machine's user on a pad plays while its slot does.
class SlotsAlone : public PlayerPeers {};

TEST_F(SlotsAlone, APadsUserPlaysWhileItsSlotDoes) {
    platform_probe::Reset();
    StartLevel(kFlat, 1);
    const int pad = InputReader::GamepadStartID;
    On(0, [&] {
        HeroController::AddLocalPlayer(-1, pad);
        return 0;
    });
    peers.Step(6);
    ASSERT_NE(PlayerOn(0, 0), nullptr);
    EXPECT_EQ(platform_probe::PlayingControllers(), std::vector<int>{pad})
        << "the pad's user, not the keyboard's";
    On(0, [] {
        HeroController::Dropout(0, false);
        return 0;
    });
    EXPECT_TRUE(platform_probe::PlayingControllers().empty());
}

// A peer may ask for the next hero of its own slots only, in its own name.
TEST_F(Slots3, AHeroRequestForAnotherPeersSlotIsNotAnswered) {
    FillFourSlots();
    peers.Step(30);
    const auto before = On(kHost, [] { return Slots().heroAlreadyChosenTypes; });
    TestMarvadiAnim* hostHero = HeroOn(kHost, 0);
    On(kJoiner, [] {
        const std::vector<HeroType> unlocked = {static_cast<HeroType>(1)};
        // Slot 0 is the host's: asked in the joiner's own name...
        Send(PID::TargetServer(), "RequestHeroTypeFromMasterRPC", PID::MyID(), 0, unlocked,
             HeroType::None, std::vector<HeroType>{}, Ack("RequestHeroTypeFromMasterRPC"), true);
        // ...and in the host's.
        Send(PID::TargetServer(), "RequestHeroTypeFromMasterRPC", PID(std::uint8_t{6}), 0, unlocked,
             HeroType::None, std::vector<HeroType>{}, Ack("RequestHeroTypeFromMasterRPC"), true);
        return 0;
    });
    peers.Step(10);
    EXPECT_EQ(On(kHost, [] { return Slots().heroAlreadyChosenTypes; }), before);
    EXPECT_EQ(HeroOn(kHost, 0), hostHero) << "no new hero for the host's slot";
}

}  // namespace
