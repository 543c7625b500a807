// Idle drop-out online: a player who gives no input for 35 s while others play
// on drops out on every peer; a peer whose own slots are at least as many as
// the living heroes never times out.

#include "players_fixture.hpp"

#include "engine/input/input_system.hpp"

namespace {

using players_test::PlayerPeers;

const std::vector<std::string>& kLevel = players_test::kTwoSpawnFloor;

constexpr std::size_t kHost = 0, kJoiner = 1;  // peers 6, 7

class IdleDropout : public PlayerPeers {};

TEST_F(IdleDropout, AnIdlePlayerDropsOutAtThirtyFiveSecondsAndALonePlayerNever) {
    StartLevel(kLevel, 2);
    engine::InputSystem* hostKeys = On(kHost, [] {
        return &engine::Engine::Current().AddService(std::make_unique<engine::InputSystem>());
    });
    HostAndJoinerPlay(60);
    ASSERT_NE(HeroOn(kHost, 0), nullptr);
    ASSERT_NE(HeroOn(kJoiner, 1), nullptr);
    // The host's player looks up all along; the joiner's gives nothing.
    hostKeys->script().KeyDown(engine::KeyCode::UpArrow);
    auto seconds = [&](float s) { peers.Step(static_cast<int>(s * 60.0f)); };
    seconds(Player::AFKTimeLimit - 2.0f);
    for (std::size_t i : {kHost, kJoiner}) EXPECT_EQ(Owners(i), "6 7 - -") << "too early";
    seconds(3.0f);
    for (std::size_t i : {kHost, kJoiner}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Owners(i), "6 - - -");
        EXPECT_EQ(Players(i), "1000");
    }
    // Alone now, the host's player may stand as long as it likes.
    hostKeys->script().KeyUp(engine::KeyCode::UpArrow);
    seconds(Player::AFKTimeLimit + 5.0f);
    EXPECT_EQ(Owners(kHost), "6 - - -");
}

}  // namespace
