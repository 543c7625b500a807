// The exploding world: in an explosion run the game-mode controller adds it to
// the level; the first explosion comes 3 s after the countdown (2.8 s of quiet,
// then more than one interval of 0.2 s), up the left edge of a run to the
// right; in any other mode, or with a camera that does not scroll the run,
// nothing blows up; a point in open air makes no explosion. On three peers
// the host's blasts, from its own camera, go off alike on every peer and break
// the same ground, and a client's blast is refused.

#include <gtest/gtest.h>

#include "../map/level_fixture.hpp"
#include "app/game_flow_setup.hpp"
#include "feedback/camera_feedback.hpp"
#include "map/environment_types.hpp"
#include "map/map.hpp"
#include "net/networking.hpp"
#include "objects/exploding_world.hpp"
#include "peer_group.hpp"
#include "players/hero_controller.hpp"
#include "rules/game_mode_controller.hpp"

namespace {

class ExplodingWorldRun : public level_test::LevelFixture {
  protected:
    // The level scene gets its game-mode controller, as in the game.
    ExplodingWorldRun() { app::InstallGameFlow(engine_); }
    void TearDown() override { GameModeController::SetGameMode(GameMode::Campaign); }
    // A level of solid earth with a band of open air along the top.
    ExplodingWorld* Start(GameMode mode, CameraFollowMode follow) {
        GameModeController::SetGameMode(mode);
        std::vector<std::string> rows(30, std::string(60, '#'));
        rows[0] = rows[1] = std::string(60, '.');
        auto record = level_test::Draw(rows);
        record->cameraFollowMode = follow;
        Load(record);
        HeroController::SetCountdownFinished(true);
        engine_.StepFrames(1);  // the level's objects start
        return engine_.FindObjectOfType<ExplodingWorld>();
    }
};

TEST_F(ExplodingWorldRun, TheFirstBlastComesThreeSecondsAfterTheCountdown) {
    ExplodingWorld* world = Start(GameMode::ExplosionRun, CameraFollowMode::ForcedHorizontal);
    ASSERT_NE(world, nullptr);
    engine_.StepFrames(60 * 3 - 6);
    EXPECT_EQ(world->explosionIndex, 0);
    engine_.StepFrames(12);
    // The first has come; the next may follow within a random part of 0.2 s.
    EXPECT_GE(world->explosionIndex, 1);
    engine_.StepFrames(60);
    // A blast every random part of 0.2 s: more than five a second.
    EXPECT_GT(world->explosionIndex, 5);
    EXPECT_GT(world->explosionsMade, 0);
    // Open air, nothing within 24: no blast.
    const int made = world->explosionsMade;
    EXPECT_FALSE(world->MakeEffects(30.0f * 16.0f, 29.0f * 16.0f + 200.0f));
    EXPECT_EQ(world->explosionsMade, made);
}

TEST_F(ExplodingWorldRun, NothingBlowsUpOutsideTheRunOrWithACameraThatDoesNotScrollIt) {
    const struct {
        GameMode mode;
        CameraFollowMode follow;
    } cases[] = {
        {GameMode::Campaign, CameraFollowMode::ForcedHorizontal},
        {GameMode::ExplosionRun, CameraFollowMode::Normal},
    };
    for (const auto& c : cases) {
        ExplodingWorld* world = Start(c.mode, c.follow);
        if (world == nullptr)  // outside the run the controller does not add it
            world = &engine_.CreateObject("world").AddComponent<ExplodingWorld>();
        engine_.StepFrames(60 * 5);
        EXPECT_EQ(world->explosionsMade, 0) << static_cast<int>(c.mode);
    }
}

// A scrolling run's camera, each peer's own: the clients' sit 200 units right
// of the host's and 40 up, as a peer with another screen or a lag would.
class RunCamera final : public CameraFeedback {
  public:
    explicit RunCamera(float shift) : shift_(shift) {}
    CameraFollowMode FollowMode() override { return CameraFollowMode::ForcedHorizontal; }
    float MinX() override { return shift_; }
    float MaxX() override { return 400.0f + shift_; }
    float MinY() override { return 200.0f + shift_ / 5.0f; }
    float MaxY() override { return 472.0f + shift_ / 5.0f; }
    engine::Vector3 FollowPos() override { return {200.0f + shift_, 336.0f + shift_ / 5.0f, 0}; }

  private:
    float shift_;
};

TEST(ExplodingWorldPeers, TheHostsBlastsGoOffAlikeOnEveryPeer) {
    PeerGroup peers;
    std::vector<std::string> rows(30, std::string(60, '#'));
    rows[0] = rows[1] = std::string(60, '.');
    std::vector<RunCamera> cameras{RunCamera(0.0f), RunCamera(200.0f), RunCamera(200.0f)};
    for (int i = 0; i < 3; ++i)
        peers.Add(static_cast<std::uint8_t>(6 + i), [&](engine::Engine& e) {
            level_test::SetUpLevelEngine(e);
            LevelSelectionController::LoadFromMapData(level_test::Draw(rows));
            e.LoadScene(LevelSceneLayout::kName);
        });
    for (std::size_t i = 0; i < peers.engines.size(); ++i) peers.Handshake(i);
    peers.Step(4);
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            CameraFeedback::Install(&cameras[i]);
            GameModeController::SetGameMode(GameMode::ExplosionRun);
            HeroController::SetCountdownFinished(true);
            engine::GameObject::Create("Exploding World").AddComponent<ExplodingWorld>();
            return 0;
        });
    auto blasts = [] {
        ExplodingWorld* w = ExplodingWorld::Instance();
        return w ? w->Blasts() : std::vector<ExplodingWorld::Blast>{};
    };
    // A client's blast is refused everywhere, its own peer too.
    peers.On(1, [] {
        Networking::RPC(PID::TargetAll(), RpcSignature::Static<ExplodingWorld>("BlastRPC"), false,
                        0, 100.0f, 300.0f, 272.0f, 336.0f);
        return 0;
    });
    ASSERT_TRUE(peers.StepUntil([&] { return peers.On(0, blasts).size() >= 10; }, 60 * 8))
        << "the host's world blew up along its left edge";
    peers.StepAt(1.0f / 60, 30);  // the last ones reach the others
    const auto host = peers.On(0, blasts);
    for (const auto& b : host) EXPECT_FLOAT_EQ(b.x, 16.0f) << "the host's own left edge";
    for (std::size_t i = 1; i < 3; ++i) {
        const auto seen = peers.On(i, blasts);
        ASSERT_GE(seen.size(), 10u) << "peer " << i;
        EXPECT_EQ(std::vector(seen.begin(), seen.begin() + 10),
                  std::vector(host.begin(), host.begin() + 10))
            << "peer " << i;
        for (const auto& b : seen) EXPECT_NE(b.x, 100.0f) << "the client's blast on peer " << i;
    }
    // The blasts broke the same ground on every peer.
    auto broken = [] {
        std::vector<std::pair<int, int>> cells;
        for (int c = 0; c < Map::Width(); ++c)
            for (int r = 0; r < Map::Height() - 2; ++r)
                if (!Map::IsBlockSolid(c, r)) cells.emplace_back(c, r);
        return cells;
    };
    const auto hostBroken = peers.On(0, broken);
    EXPECT_FALSE(hostBroken.empty()) << "the blasts reach the ground";
    for (std::size_t i = 1; i < 3; ++i) EXPECT_EQ(peers.On(i, broken), hostBroken) << "peer " << i;
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            CameraFeedback::Uninstall(&cameras[i]);
            GameModeController::SetGameMode(GameMode::Campaign);
            return 0;
        });
}

}  // namespace
