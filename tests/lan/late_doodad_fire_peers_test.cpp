// A tuft of grass burning on "the palm grove" as a third peer joins the
// running level. The host and the first joiner set it alight on one frame, as
// a burning block does on every peer; the late joiner builds the level whole,
// so only the join sync can tell it of the fire. Without the fire in the
// doodad's join state the late copy's grass stood unburnt for good.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "../players/players_fixture.hpp"
#include "map/map.hpp"
#include "net/registry.hpp"
#include "net/vantor_stream.hpp"
#include "objects/vegetation.hpp"
#include "projectiles/projectile.hpp"
#include "rules/statistics_controller.hpp"
#include "units/damage_object.hpp"

namespace {

using players_test::PlayerPeers;

constexpr const char* kLevel = "46_palm_grove.bytes";
constexpr std::int32_t kRunSeed = 4646, kNetSeed = 46;

void LoadGrove(engine::Engine& e) {
    players_test::LoadShippedLevel(e, kLevel, kRunSeed, kNetSeed);
}

class LateDoodadFirePeers : public PlayerPeers, public ::testing::WithParamInterface<int> {
  protected:
    // The leftmost tuft of grass of the level (the same one on every peer).
    static DoodadGrass* Grass() {
        DoodadGrass* first = nullptr;
        for (DoodadGrass* g : engine::Engine::Current().FindObjectsOfType<DoodadGrass>(true))
            if (!g->gameObject().isTemplate() &&
                (first == nullptr || g->x < first->x || (g->x == first->x && g->y < first->y)))
                first = g;
        return first;
    }
    struct Fire {
        float left = 0.0f;
        int health = 0;
        bool scorched = false;
    };
    Fire FireOn(std::size_t i) {
        return On(i, [] {
            DoodadGrass* g = Grass();
            return g ? Fire{g->burnTime, g->health, g->isScorched} : Fire{-99.0f, -1, false};
        });
    }
    float LevelTime(std::size_t i) {
        return On(i, [] { return StatisticsController::Stats().elapsedTime; });
    }
};

// The late peer connects `GetParam()` frames after the grass caught. Its
// grass burns on with the host's: the same time left within the few frames
// the join sync travels, and it ends on the host's last step of the fire.
TEST_P(LateDoodadFirePeers, ALateJoinersGrassBurnsOnFromTheHostsFire) {
    StartShippedLevel(kLevel, kRunSeed, kNetSeed, 2);
    ASSERT_FALSE(HasFatalFailure());
    for (std::size_t i = 0; i < 2; ++i)
        On(i, [] {
            Grass()->SetAlight_Local();
            return 0;
        });
    peers.Step(GetParam());
    peers.Add(8, LoadGrove);
    peers.Handshake(2);
    ASSERT_TRUE(peers.StepUntil([&] { return LevelTime(2) > 1.0f; }, 120)) << "the join sync came";
    peers.Step(2);
    const Fire host = FireOn(0), late = FireOn(2);
    ASSERT_GT(host.left, 0.0f) << "the host's grass still burns";
    EXPECT_NEAR(late.left, host.left, 0.1f) << "the late copy's fire, against the host's";
    EXPECT_TRUE(late.scorched == host.scorched);
    // The eight seconds of the fire out on every peer, and the burn's one
    // damage taken alike.
    int outOn[3] = {-1, -1, -1};
    for (int f = 1; f <= 9 * 60; ++f) {
        peers.Step();
        for (std::size_t i = 0; i < 3; ++i)
            if (outOn[i] < 0 && !(FireOn(i).left > 0.0f)) outOn[i] = f;
    }
    ASSERT_GT(outOn[0], 0) << "the host's fire went out";
    EXPECT_NEAR(outOn[2], outOn[0], 6) << "the frames the late copy's fire went out on";
    EXPECT_EQ(FireOn(2).health, FireOn(0).health) << "the late copy's grass, burnt";
    EXPECT_EQ(FireOn(1).health, FireOn(0).health);
}

INSTANTIATE_TEST_SUITE_P(FramesFromTheCatch, LateDoodadFirePeers, ::testing::Values(2, 120));

// The first joiner's hero's shot meets the leftmost tuft of grass, and a third
// peer connects `GetParam()` frames later. Ten frames on, the hit waits for its
// moment on the two peers that heard of it: the joiner told the host and nobody
// else, so the late copy's tuft takes the hit from the host's join sync, and is
// worn as the others' are. 120 frames on, the hit has landed long before and
// the grass comes worn in the join state.
using LateGrassHitPeers = LateDoodadFirePeers;

TEST_P(LateGrassHitPeers, AJoinersShotHitOnGrassAsAPeerJoinsWearsTheLateCopysToo) {
    StartShippedLevel(kLevel, kRunSeed, kNetSeed, 2);
    ASSERT_FALSE(HasFatalFailure());
    On(1, [&] {
        TestMarvadiAnim* hero = HeroOn(1, 1);
        DoodadGrass* g = Grass();
        EXPECT_TRUE(hero && g);
        if (!hero || !g) return 0;
        auto& shot = engine::Engine::Current().CreateObject("shot").AddComponent<Projectile>();
        shot.wordHero = Registry::KeyOf(hero->Nid());
        shot.wordOwner = 7;
        shot.wordFirer = engine::Ref<engine::Behaviour>(hero);
        shot.playerNum = 1;
        Map::DamageDoodads(1, DamageType::Bullet, g->centerX(), g->centerY(), 0.0f, 0.0f, 4.0f, 1,
                           nullptr, &shot);
        engine::Destroy(shot.gameObject());
        return 0;
    });
    EXPECT_EQ(FireOn(1).health, 3) << "the hit waits for its moment";
    peers.Step(GetParam());
    peers.Add(8, LoadGrove);
    peers.Handshake(2);
    ASSERT_TRUE(peers.StepUntil([&] { return LevelTime(2) > 1.0f; }, 120)) << "the join sync came";
    peers.Step(90);
    EXPECT_EQ(FireOn(0).health, 2) << "the hit took one of the host's grass's 3";
    EXPECT_EQ(FireOn(1).health, 2);
    EXPECT_EQ(FireOn(2).health, 2) << "the late copy's grass";
}

INSTANTIATE_TEST_SUITE_P(FramesFromTheHit, LateGrassHitPeers, ::testing::Values(10, 120));

// A worn doodad's join state as its owner writes it: health 3 (the grass's
// whole), unworn, and the fire's fields as given.
struct FireState {
    std::int32_t burnDamage = 1;
    float burnTime = 4.0f, burnCounter = 0.5f, burnUnitsCounter = 0.1f, flameCounter = 0.02f;
    double fireClock = 0.01;
    std::vector<std::uint8_t> Bytes() const {
        VantorStream s(Registry::Resolver());
        s.Serialize(std::int32_t{3});
        s.Serialize(false);
        s.Serialize(0.0f);
        s.Serialize(false);
        s.Serialize(1.0f);
        s.Serialize(burnDamage);
        s.Serialize(burnTime);
        s.Serialize(burnCounter);
        s.Serialize(burnUnitsCounter);
        s.Serialize(flameCounter);
        s.Serialize(fireClock);
        s.Serialize(std::int32_t{0});  // no held hits
        return s.ByteArray();
    }
};

// A fire no doodad can hold is refused with the whole state, and the grass
// stays unburnt; a fire within the bounds burns on.
TEST_F(LateDoodadFirePeers, ADoodadsFireInAJoinStateIsBoundedOnArrival) {
    peers.Add(6, LoadGrove);
    peers.Handshake(0);
    peers.Step(4);
    On(0, [] {
        DoodadGrass* g = Grass();
        EXPECT_NE(g, nullptr);
        if (!g) return 0;
        const float nan = std::numeric_limits<float>::quiet_NaN();
        struct Bad {
            const char* what;
            FireState state;
        };
        FireState endless, longFire, deepBurn, farClock, lateClock, bigCounter, nanCounter;
        endless.burnTime = std::numeric_limits<float>::infinity();
        longFire.burnTime = 61.0f;
        deepBurn.burnDamage = 3001;
        farClock.fireClock = 1.5;
        lateClock.fireClock = -0.01;
        bigCounter.flameCounter = 5.0f;
        nanCounter.burnUnitsCounter = nan;
        for (const Bad& bad :
             {Bad{"an endless fire", endless}, Bad{"a fire of 61 s", longFire},
              Bad{"a burn of 3001", deepBurn}, Bad{"a clock 1.5 s on", farClock},
              Bad{"a clock short of none", lateClock}, Bad{"a flame counter of 5", bigCounter},
              Bad{"a counter that is no number", nanCounter}}) {
            EXPECT_THROW(g->SetState(bad.state.Bytes()), std::exception) << bad.what;
            EXPECT_FALSE(g->burnTime > 0.0f) << bad.what;
            EXPECT_EQ(g->burnDamage, 0) << bad.what;
        }
        g->SetState(FireState{}.Bytes());
        EXPECT_FLOAT_EQ(g->burnTime, 4.0f) << "a fire within the bounds burns on";
        EXPECT_EQ(g->burnDamage, 1);
        return 0;
    });
}

}  // namespace
