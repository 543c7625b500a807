// What the aliens' owner decides on three loopback peers starts on one frame
// on every peer: an egg the host opens launches its hugger on the same frame
// everywhere, and a xenomorph the host makes grow out of a chest starts its
// growth and its brain's wait on the same frame everywhere, though the host
// runs its own call at once and the joiners a frame or more later. A joiner's
// forged opening opens no egg anywhere. Whether an alien far from view sleeps
// is one decision for every peer, whatever each peer's own camera frames: the
// owner's, from its view and the views about every player's hero; the host's
// nest releases by those views too.

#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "../ai/seated_hero.hpp"
#include "../map/level_fixture.hpp"
#include "ai/xenomorph_ai.hpp"
#include "enemies/aliens/alien_xenomorph.hpp"
#include "enemy_fixture.hpp"
#include "feedback/camera_feedback.hpp"
#include "map/doodad_info.hpp"
#include "map/level_selection.hpp"
#include "net/networking.hpp"
#include "objects/alien_egg.hpp"
#include "objects/alien_spawner.hpp"
#include "units/character_controller.hpp"
#include "units/disable_when_off_camera.hpp"
#include "units/face_hugger.hpp"

namespace {

constexpr std::size_t kPeers = 3;
using Frames = std::array<int, kPeers>;

// Steps the peers one frame at a time, for at most `limit` frames, and gives
// the frame on which `happened` first held on each peer (-1: never).
Frames FirstFrames(PeerGroup& peers, int limit, const std::function<bool(std::size_t)>& happened) {
    Frames first{-1, -1, -1};
    for (int f = 1; f <= limit; ++f) {
        peers.Step(1);
        bool all = true;
        for (std::size_t i = 0; i < kPeers; ++i) {
            if (first[i] < 0 && peers.On(i, [&] { return happened(i); })) first[i] = f;
            all = all && first[i] >= 0;
        }
        if (all) break;
    }
    return first;
}

// An explosive egg standing on the floor at column 10 of the same level on
// every peer, no hero near it.
class EggPeers : public ::testing::Test {
  protected:
    PeerGroup peers;
    std::array<engine::Ref<AlienEggExplosive>, kPeers> eggs;

    void SetUp() override {
        for (std::uint8_t id : {6, 7, 8})
            peers.Add(id, [](engine::Engine& e) {
                level_test::SetUpLevelEngine(e);
                Networking::SetSeed(4242);
                LevelSelectionController::LoadFromMapData(level_test::Draw({
                    "........................",
                    "........................",
                    "........................",
                    "..........O.............",
                    "SSSSSSSSSSSSSSSSSSSSSSSS",
                }));
                e.LoadScene(LevelSceneLayout::kName);
            });
        for (std::size_t i = 0; i < kPeers; ++i) peers.Handshake(i);
        peers.Step(5);
        for (std::size_t i = 0; i < kPeers; ++i)
            eggs[i] = peers.On(
                i, [] { return engine::Engine::Current().FindObjectOfType<AlienEggExplosive>(); });
    }
    bool Opening(std::size_t i) {
        return peers.On(
            i, [&] { return eggs[i] && (eggs[i]->eggOpening || eggs[i]->OpeningWaits()); });
    }
};

TEST_F(EggPeers, TheHostsOpeningLaunchesTheHuggerOnOneFrameOnEveryPeer) {
    for (std::size_t i = 0; i < kPeers; ++i) {
        ASSERT_TRUE(eggs[i]) << i;
        ASSERT_TRUE(peers.On(i, [&] { return static_cast<bool>(eggs[i]->faceHugger); })) << i;
    }
    std::array<engine::Ref<TestMarvadiAnim>, kPeers> huggers;
    for (std::size_t i = 0; i < kPeers; ++i)
        huggers[i] = peers.On(i, [&] { return eggs[i]->faceHugger; });
    // The host hears the step (an alert, as a noise gives) and opens it.
    peers.On(0, [&] {
        eggs[0]->Alert();
        return 0;
    });
    const Frames opened =
        FirstFrames(peers, 60, [&](std::size_t i) { return eggs[i]->eggOpening; });
    EXPECT_NE(opened[0], -1);
    EXPECT_EQ(opened[1], opened[0]) << "peer 1 opens the egg on the host's frame";
    EXPECT_EQ(opened[2], opened[0]) << "peer 2";
    const Frames launched = FirstFrames(
        peers, 60 * 4, [&](std::size_t i) { return eggs[i] && eggs[i]->faceHuggerReleased; });
    ASSERT_NE(launched[0], -1) << "the host's egg launched its hugger";
    EXPECT_EQ(launched[1], launched[0]);
    EXPECT_EQ(launched[2], launched[0]);
    // A standing egg throws its hugger up at 250: a few frames into its flight
    // it stands at one height on every peer.
    peers.Step(4);
    const float hostY = peers.On(0, [&] { return huggers[0] ? huggers[0]->y : -1.0f; });
    for (std::size_t i = 0; i < kPeers; ++i) {
        const float y = peers.On(i, [&] { return huggers[i] ? huggers[i]->y : -1.0f; });
        EXPECT_GT(y, 16.0f * 1) << "in the air above the floor on peer " << i;
        EXPECT_FLOAT_EQ(y, hostY) << i;
    }
}

TEST_F(EggPeers, AJoinersForgedOpeningOpensNoEgg) {
    peers.On(1, [&] {
        Networking::RPC(PID::TargetOthers(), RpcSignature(*eggs[1], "OpenEggRPC"), false);
        return 0;
    });
    peers.Step(30);
    for (std::size_t i = 0; i < kPeers; ++i) EXPECT_FALSE(Opening(i)) << i;
    // The host's own opening reaches every peer.
    peers.On(0, [&] {
        Networking::RPC(PID::TargetAll(), RpcSignature(*eggs[0], "OpenEggRPC"), false);
        return 0;
    });
    peers.Step(30);
    for (std::size_t i = 0; i < kPeers; ++i) EXPECT_TRUE(Opening(i)) << i;
}

// A xenomorph on a flat level on every peer under one id, the host owning it.
class GrowthPeers : public ::testing::Test {
  protected:
    PeerGroup peers;
    std::vector<AlienXenomorph*> xenos;

    void SetUp() override {
        enemy_test::FightPeers(peers, {6, 7, 8}, 48, 10);
        PolymorphicAI::thinkingEnabled = false;
        for (std::size_t i = 0; i < kPeers; ++i)
            peers.On(i, [&] {
                auto& go = engine::GameObject::Create("alien");
                auto& u = go.AddComponent<AlienXenomorph>();
                u.health = u.maxHealth = 5;
                u.SetXY(16.0f * 20, enemy_test::kFloor);
                u.SetPosition();
                go.AddComponent<PathAgent>();
                go.AddComponent<XenomorphAI>();
                RegisterDeterministic(go);
                xenos.push_back(&u);
                return 0;
            });
        peers.Step(2);
    }
    void TearDown() override { PolymorphicAI::thinkingEnabled = true; }
};

TEST_F(GrowthPeers, TheHostsChestBurstGrowsTheAlienOnOneFrameOnEveryPeer) {
    // The host's queue holds a long walk-free wait, which the growth replaces
    // with its one-second wait.
    for (std::size_t i = 0; i < kPeers; ++i)
        peers.On(i, [&] {
            xenos[i]->enemyAI->AddAction(EnemyActionType::Wait, 9.0f);
            return 0;
        });
    peers.On(0, [&] {
        Networking::RPC(PID::TargetAll(), RpcSignature(*xenos[0], "GrowFromChestBurster"), true);
        return 0;
    });
    const Frames grew =
        FirstFrames(peers, 60, [&](std::size_t i) { return xenos[i]->growingFrames > 0; });
    ASSERT_NE(grew[0], -1);
    EXPECT_EQ(grew[1], grew[0]) << "peer 1 grows it on the host's frame";
    EXPECT_EQ(grew[2], grew[0]) << "peer 2";
    for (std::size_t i = 0; i < kPeers; ++i) {
        const ActionObject* head = peers.On(i, [&] { return xenos[i]->enemyAI->CurrentAction(); });
        ASSERT_NE(head, nullptr) << i;
        EXPECT_EQ(head->type, EnemyActionType::Wait) << i;
        EXPECT_LE(head->duration, 1.0f) << "the growth's wait replaced the long one on peer " << i;
    }
}

// A view over a set stretch of x (every height).
struct StretchView : CameraFeedback {
    float minX = 0.0f, maxX = 0.0f;
    bool IsItSortOfVisible(float x, float, float bx, float) override {
        return x >= minX - bx && x <= maxX + bx;
    }
};

// A xenomorph that sleeps off view, at column 40 (x 640) on every peer, the
// host owning it; each peer's camera frames its own stretch.
class SleepPeers : public GrowthPeers {
  protected:
    std::array<StretchView, kPeers> views;
    std::vector<engine::Ref<AlienXenomorph>> far;

    void SetUp() override {
        GrowthPeers::SetUp();
        for (std::size_t i = 0; i < kPeers; ++i)
            peers.On(i, [&] {
                CameraFeedback::Install(&views[i]);
                auto& go = engine::GameObject::Create("far alien");
                auto& u = go.AddComponent<AlienXenomorph>();
                u.health = u.maxHealth = 5;
                u.SetXY(16.0f * 40, enemy_test::kFloor);
                u.SetPosition();
                go.AddComponent<PathAgent>();
                go.AddComponent<XenomorphAI>();
                go.AddComponent<DisableWhenOffCamera>();
                RegisterDeterministic(go);
                far.emplace_back(&u);
                return 0;
            });
    }
    void TearDown() override {
        for (std::size_t i = 0; i < kPeers; ++i)
            peers.On(i, [] {
                CameraFeedback::Install(nullptr);
                return 0;
            });
        GrowthPeers::TearDown();
    }
    void Frame(std::size_t i, float minX, float maxX) {
        views[i].minX = minX;
        views[i].maxX = maxX;
    }
    bool Awake(std::size_t i) {
        return peers.On(i, [&] { return far[i] && far[i]->enabled(); });
    }
    // Steps `frames` frames; false as soon as the peers disagree on whether
    // the alien is awake.
    bool StepAgreeing(int frames) {
        for (int f = 0; f < frames; ++f) {
            peers.Step(1);
            if (Awake(1) != Awake(0) || Awake(2) != Awake(0)) return false;
        }
        return true;
    }
};

// Only the second joiner's camera frames the alien (its buffer is 160): the
// host, whose view and heroes are far from it, puts it to sleep on every
// peer on one frame, the joiner's too.
TEST_F(SleepPeers, AnAlienFarFromThePlayersSleepsOnEveryPeerAtOnce) {
    Frame(0, 0.0f, 200.0f);
    Frame(1, 500.0f, 760.0f);
    Frame(2, 0.0f, 200.0f);
    EXPECT_TRUE(StepAgreeing(60)) << "the peers switch it off on one frame";
    for (std::size_t i = 0; i < kPeers; ++i) EXPECT_FALSE(Awake(i)) << i;
}

// The first joiner's hero stands 40 from the alien, far off the host's own
// view: the alien stays awake on every peer, though two of the cameras frame
// neither. A second joiner's forged word to sleep is refused everywhere.
TEST_F(SleepPeers, AnAlienNearAJoinersHeroStaysAwakeAndAForgedSleepIsRefused) {
    for (std::size_t i = 0; i < kPeers; ++i) {
        Frame(i, 0.0f, 200.0f);
        peers.On(i, [&] {
            enemy_test::PeerHero(PID(std::uint8_t{7}), 16.0f * 40 - 40.0f);
            return 0;
        });
    }
    EXPECT_TRUE(StepAgreeing(60));
    for (std::size_t i = 0; i < kPeers; ++i) EXPECT_TRUE(Awake(i)) << i;
    peers.On(2, [&] {
        auto* sleeper = far[2]->GetComponent<DisableWhenOffCamera>();
        Networking::RPC(PID::TargetOthers(), RpcSignature(*sleeper, "SetAwakeRPC"), false, false,
                        -1.0f);
        return 0;
    });
    EXPECT_TRUE(StepAgreeing(30));
    for (std::size_t i = 0; i < kPeers; ++i) EXPECT_TRUE(Awake(i)) << i;
}

// An idle alien far off the host's own view, a joiner's hero 40 in front of
// it: the host's brain, the one that thinks, still looks (the alien lies in
// the view about the joiner's hero) and alerts it on every peer.
TEST_F(SleepPeers, AnIdleAlienOffTheHostsViewNoticesAJoinersHero) {
    PolymorphicAI::thinkingEnabled = true;
    for (std::size_t i = 0; i < kPeers; ++i) {
        Frame(i, 0.0f, 200.0f);
        peers.On(i, [&] {
            // Kept awake, so that only the brain's own skip is at stake.
            far[i]->GetComponent<DisableWhenOffCamera>()->canDisable = false;
            enemy_test::PeerHero(PID(std::uint8_t{7}), 16.0f * 40 + 40.0f);
            return 0;
        });
    }
    auto noticed = [&](std::size_t i) {
        return peers.On(i, [&] { return far[i]->enemyAI->mentalState != MentalState::Idle; });
    };
    EXPECT_TRUE(peers.StepUntil([&] { return noticed(0) && noticed(1) && noticed(2); }, 120));
}

// A nest at x 160 on every peer; a hero stands at x 400 on each, so the nest
// lies just beyond the left edge of a view about him (his 227 across and the
// nest's 8, but within its 80). The joiners' cameras frame him; the host's
// frames the far end of the level. The host, which alone releases, still lets
// the hugger out, once, and every peer counts that one release.
TEST(NestPeers, TheHostReleasesFromTheViewsAboutThePlayersHeroes) {
    PeerGroup peers;
    std::array<StretchView, kPeers> views;
    for (std::uint8_t id : {6, 7, 8}) {
        StretchView* view = &views[peers.engines.size()];
        view->minX = id == 6 ? 560.0f : 200.0f;
        view->maxX = id == 6 ? 640.0f : 600.0f;
        peers.Add(id, [view](engine::Engine& e) {
            level_test::SetUpLevelEngine(e);
            Networking::SetSeed(77);
            auto data = level_test::Draw({
                "........................................",
                "........................................",
                "........................................",
                "........................................",
                "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS",
            });
            data->DoodadList().push_back(
                std::make_shared<DoodadInfo>(GridPoint::New(10, 1), DoodadType::AlienSpawner, 0));
            LevelSelectionController::LoadFromMapData(data);
            e.LoadScene(LevelSceneLayout::kName);
            CameraFeedback::Install(view);
        });
    }
    for (std::size_t i = 0; i < kPeers; ++i) peers.Handshake(i);
    for (std::size_t i = 0; i < kPeers; ++i)
        peers.On(i, [] {
            auto& go = engine::GameObject::Create("hero");
            auto& hero = go.AddComponent<TestMarvadiAnim>();
            hero.SetUpHero(0, false);
            hero.SetXY(400.0f, 8.0f);
            hero.SetPosition();
            ai_test::SeatHero(hero, 0);
            return 0;
        });
    auto hugger = [] { return engine::Engine::Current().FindObjectOfType<AlienFaceHugger>(); };
    EXPECT_TRUE(peers.StepUntilOnEvery(60 * 3, [&] { return hugger() != nullptr; }));
    // A release every 1.2 s: only the first has come yet.
    peers.Step(5);
    const auto counts = peers.Collect([] {
        auto* nest = engine::Engine::Current().FindObjectOfType<AlienSpawner>();
        return nest ? nest->aliensSpawnedCount : -1;
    });
    for (std::size_t i = 0; i < kPeers; ++i) EXPECT_EQ(counts[i], 1) << i;
    for (std::size_t i = 0; i < kPeers; ++i)
        peers.On(i, [] {
            CameraFeedback::Install(nullptr);
            return 0;
        });
}

}  // namespace
