// A mech drop on three peers of the roster as shipped: the host's marker goes
// off and one armoured suit falls in from 200 above the screen over it, in the
// supply drop's colours on every peer, and smashes itself to an empty shell
// where it lands, for a hero to climb into. Another peer cannot repaint a suit.
// The peers load the game's art (the art target built first).

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "../map/level_fixture.hpp"
#include "enemies/field/mook_armoured_guy.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/resources/asset_system.hpp"
#include "feedback/camera_feedback.hpp"
#include "map/level_file.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "peer_group.hpp"
#include "projectiles/grenades/airstrike_grenade.hpp"
#include "projectiles/projectile_controller.hpp"
#include "view_at.hpp"

namespace {

using test_views::ViewAt;

constexpr float kMarkerX = 16.0f * 8, kMarkerY = 56.0f;

struct RosterPeers : PeerGroup {
    ViewAt views[3];
    ~RosterPeers() {
        for (std::size_t i = 0; i < engines.size(); ++i)
            On(i, [&] { return CameraFeedback::Uninstall(&views[i]), 0; });
    }
    void Load() {
        for (int i = 0; i < 3; ++i)
            Add(static_cast<std::uint8_t>(6 + i), [&](engine::Engine& en) {
                // With the game's art: the suit's colours are its sprite's.
                en.AddService(
                    std::make_unique<engine::Renderer>(std::make_unique<engine::NullBackend>()));
                en.AddService(std::make_unique<engine::AssetSystem>(engine::AssetPaths{
                    KAVOX_SOURCE_DIR "/content/Resources", KAVOX_BINARY_DIR "/StreamingAssets"}));
                level_test::SetUpLevelEngine(en);
                Networking::SetSeed(5555);
                LevelSelectionController::LoadFromMapData(LevelFile::Read(
                    std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels/12_roster.bytes"));
                en.LoadScene(LevelSceneLayout::kName);
            });
        for (std::size_t i = 0; i < engines.size(); ++i) Handshake(i);
        Step(10);
        for (std::size_t i = 0; i < engines.size(); ++i)
            On(i, [&] {
                views[i].cx = kMarkerX;
                views[i].cy = kMarkerY + 48.0f;
                return CameraFeedback::Install(&views[i]), 0;
            });
    }
};

// The suits a drop brought (the level's own suit stands far off, unpainted).
std::vector<MookArmouredGuy*> Dropped() {
    std::vector<MookArmouredGuy*> out;
    for (MookArmouredGuy* s : engine::Engine::Current().FindObjectsOfType<MookArmouredGuy>())
        if (std::abs(s->x - kMarkerX) < 48.0f) out.push_back(s);
    return out;
}

bool SameColor(engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f &&
           std::abs(a.b - b.b) < 1e-4f;
}

TEST(SupplyDropPeers, TheHostsMechDropFallsInPaintedOnEveryPeerAndLandsAnEmptyShell) {
    RosterPeers peers;
    peers.Load();
    peers.On(0, [&] {
        engine::GameObject* marker = ProjectileController::GetMechDropGrenadePrefab();
        EXPECT_NE(marker, nullptr) << "the pocket's mech drop has its marker";
        if (marker == nullptr) return 0;
        Grenade* g = ProjectileController::SpawnGrenadeOverNetwork(
            *marker, nullptr, kMarkerX, kMarkerY, 0.0f, 0.0f, 0.0f, 0.0f, 0, 1.0f);
        if (g) g->Death();
        return 0;
    });
    ASSERT_TRUE(peers.StepUntilOnEvery(30, [] { return !Dropped().empty(); }));
    const float top = kMarkerY + 48.0f + 128.0f;
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            SCOPED_TRACE("peer " + std::to_string(i));
            const auto suits = Dropped();
            EXPECT_EQ(suits.size(), 1u) << "one suit";
            MookArmouredGuy* s = suits.front();
            EXPECT_NEAR(s->x, kMarkerX, 1.0f);
            EXPECT_GT(s->y, top + 100.0f) << "falling in from above the screen";
            EXPECT_TRUE(s->americanSupplySmash);
            engine::SpriteSM* art = s->Sprite();
            EXPECT_TRUE(art && SameColor(art->color(), s->americaOriginalColor));
            EXPECT_TRUE(SameColor(s->hurtColor, s->americaHurtColor));
            EXPECT_GT(s->health, 0);
            return 0;
        });
    const auto ids = peers.Collect(
        [] { return Registry::GetNID(Dropped().front()->gameObject()).GameObjectID(); });
    EXPECT_EQ(ids[1], ids[0]);
    EXPECT_EQ(ids[2], ids[0]);
    // It lands and smashes itself to an empty shell on every peer, still painted.
    ASSERT_TRUE(peers.StepUntilOnEvery(600, [] {
        const auto suits = Dropped();
        return suits.size() == 1 && suits.front()->health <= 0;
    }));
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            SCOPED_TRACE("peer " + std::to_string(i));
            MookArmouredGuy* s = Dropped().front();
            EXPECT_FALSE(s->americanSupplySmash) << "the smash is spent";
            EXPECT_LT(s->y, kMarkerY + 16.0f) << "down on the ground";
            EXPECT_TRUE(s->CanPilotUnit(0)) << "a shell a hero may climb into";
            engine::SpriteSM* art = s->Sprite();
            EXPECT_TRUE(art && SameColor(art->color(), s->americaOriginalColor));
            return 0;
        });
}

// A joiner's marker, its fuse run out on every peer: the host's copy drops the
// one suit, painted on every peer.
TEST(SupplyDropPeers, AJoinersMechDropFallsInOnceFromTheHost) {
    RosterPeers peers;
    peers.Load();
    peers.On(1, [&] {
        engine::GameObject* marker = ProjectileController::GetMechDropGrenadePrefab();
        if (marker != nullptr)
            ProjectileController::SpawnGrenadeOverNetwork(*marker, nullptr, kMarkerX, kMarkerY,
                                                          0.0f, 0.0f, 0.0f, 0.0f, 1, 1.0f);
        return 0;
    });
    ASSERT_TRUE(peers.StepUntilOnEvery(600, [] { return !Dropped().empty(); }));
    peers.Step(30);
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            SCOPED_TRACE("peer " + std::to_string(i));
            const auto suits = Dropped();
            EXPECT_EQ(suits.size(), 1u) << "one suit";
            if (suits.empty()) return 0;
            engine::SpriteSM* art = suits.front()->Sprite();
            EXPECT_TRUE(art && SameColor(art->color(), suits.front()->americaOriginalColor));
            return 0;
        });
    const auto ids = peers.Collect(
        [] { return Registry::GetNID(Dropped().front()->gameObject()).GameObjectID(); });
    EXPECT_EQ(ids[1], ids[0]);
    EXPECT_EQ(ids[2], ids[0]);
}

// Only the suit's owner paints it: a joiner's word leaves every copy as it was.
TEST(SupplyDropPeers, AJoinerCannotPaintTheLevelsSuit) {
    RosterPeers peers;
    peers.Load();
    auto suitOf = [] {
        return engine::Engine::Current().FindObjectsOfType<MookArmouredGuy>().front();
    };
    peers.On(1, [&] {
        Networking::RPC(PID::TargetOthers(), RpcSignature(*suitOf(), "SetAmericaMaterialsRPC"),
                        true);
        return 0;
    });
    peers.Step(6);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(peers.On(i, [&] { return suitOf()->americanSupplySmash; })) << i;
}

}  // namespace
