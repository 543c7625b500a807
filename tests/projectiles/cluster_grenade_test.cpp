// The cluster grenade in a loaded level: its waves (the early ones pop, the last
// explodes), the three small grenades of each wave thrown from the cluster's
// seed alone, and the small grenade that explodes at its first touch.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "../map/level_fixture.hpp"
#include "projectiles/grenades/cluster_grenade.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/projectile_templates.hpp"

namespace {

using level_test::Draw;

class Clusters : public level_test::LevelFixture {
  protected:
    Clusters() {
        Load(Draw({
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "..................#...........",
            "##############################",
        }));
        engine_.Step();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_.Step(1.0f / 60.0f);
    }
    GrenadeCluster& Throw(float x, float y, int seed) {
        auto* g = ProjectileController::SpawnGrenadeLocally(
            engine_.Template(projectile_templates::kClusterGrenade), nullptr, x, y, 0.0f, 0.0f,
            0.0f, 0.0f, 0, seed);
        return *dynamic_cast<GrenadeCluster*>(g);
    }
    static std::vector<GrenadeSmall*> Smalls() {
        return engine::Engine::Current().FindObjectsOfType<GrenadeSmall>();
    }
};

// The waves: each throws three small grenades upwards at forceM x (40 .. 115) +
// 200; an early wave raises forceM by 1.6 first and comes back 0.1 s later, the
// last explodes and leaves forceM as it was. One wave: it explodes and throws
// its three from where it stood, in the same frame.
TEST_F(Clusters, EachWaveThrowsThreeAndOnlyTheLastExplodes) {
    struct Case {
        int waves;
        std::vector<float> forces;  // the forceM each wave throws with
    };
    const Case cases[] = {{1, {0.5f}}, {3, {0.8f, 1.28f, 1.28f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.waves);
        GrenadeCluster& g = Throw(160.0f, 80.0f, 21);
        g.wavesOfClusters = c.waves;
        g.gravityM = 0.0f;  // it hangs where the waves can be timed
        g.life = 0.05f;
        engine::Ref<GrenadeCluster> ref = &g;
        std::vector<float> burstAt, forces;
        std::vector<std::size_t> thrownBy;
        float time = 0.0f;
        int seen = 0;
        std::size_t before = 0;
        while (ref && time < 1.0f) {
            before = Smalls().size();
            const float forceM = ref->forceM;
            Frames(1);
            time += 1.0f / 60.0f;
            const int burst = ref ? ref->wavesBurst : c.waves;
            if (burst <= seen) continue;
            seen = burst;
            forces.push_back(ref ? ref->forceM : forceM);
            burstAt.push_back(time);
            thrownBy.push_back(Smalls().size() - before);
            // Every small grenade of the wave leaves upwards at the wave's speed.
            const auto smalls = Smalls();
            for (std::size_t k = before; k < smalls.size(); ++k) {
                const float speed = std::hypot(smalls[k]->xI, smalls[k]->yI);
                EXPECT_GT(smalls[k]->yI, 150.0f);
                EXPECT_GE(speed, forces.back() * 40.0f + 200.0f - 10.0f);
                EXPECT_LE(speed, forces.back() * 115.0f + 200.0f + 1.0f);
            }
        }
        Frames(1);
        EXPECT_FALSE(ref) << "the last wave explodes it";
        ASSERT_EQ(forces.size(), c.forces.size());
        for (std::size_t i = 0; i < forces.size(); ++i) EXPECT_NEAR(forces[i], c.forces[i], 1e-4);
        for (std::size_t n : thrownBy) EXPECT_EQ(n, 3u);
        for (std::size_t i = 1; i < burstAt.size(); ++i)
            EXPECT_NEAR(burstAt[i] - burstAt[i - 1], 0.1f, 1.0f / 60.0f + 1e-4);
        for (auto* s : Smalls()) engine_.DestroyImmediate(s->gameObject());
    }
}

// Two clusters of one seed throw the same three small grenades, the first one's
// jitter too (the peers' craters agree), with the seeds 7, 11 and 13 times its
// own; another seed throws them otherwise.
TEST_F(Clusters, TheSmallGrenadesComeFromTheClustersSeedAlone) {
    auto thrown = [this](int seed, float x) {
        GrenadeCluster& g = Throw(x, 80.0f, seed);
        g.life = 0.01f;
        Frames(1);
        std::vector<std::vector<float>> out;
        for (GrenadeSmall* s : Smalls()) {
            if (std::abs(s->x - x) > 20.0f) continue;
            out.push_back({s->xI, s->yI, static_cast<float>(s->seed)});
        }
        return out;
    };
    // The effects' own stream moves between the two throws.
    const auto a = thrown(40, 100.0f);
    const auto b = thrown(40, 300.0f);
    const auto c = thrown(41, 200.0f);
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    std::vector<float> seeds;
    for (const auto& s : a) seeds.push_back(s[2]);
    std::sort(seeds.begin(), seeds.end());
    EXPECT_EQ(seeds, (std::vector<float>{280.0f, 440.0f, 520.0f}));
}

// A small grenade thrown against the wall explodes there; with explodeOnImpact
// off it bounces back like a grenade and flies on.
TEST_F(Clusters, ASmallGrenadeExplodesAtItsFirstTouchUnlessToldNotTo) {
    for (bool onImpact : {true, false}) {
        SCOPED_TRACE(onImpact);
        auto* g = ProjectileController::SpawnGrenadeLocally(
            engine_.Template(projectile_templates::kSmallGrenade), nullptr, 260.0f, 18.0f, 0.0f,
            0.0f, 300.0f, 0.0f, 0, 5);
        auto* small = dynamic_cast<GrenadeSmall*>(g);
        small->explodeOnImpact = onImpact;
        small->gravityM = 0.0f;
        small->life = 5.0f;
        engine::Ref<GrenadeSmall> ref = small;
        bool wentBack = false;
        for (int i = 0; i < 30 && ref; ++i) {
            Frames(1);
            if (ref && ref->xI < 0.0f) wentBack = true;
        }
        if (onImpact) {
            EXPECT_FALSE(ref) << "it exploded at the wall";
        } else {
            EXPECT_TRUE(ref);
            EXPECT_TRUE(wentBack);
            engine_.DestroyImmediate(ref->gameObject());
        }
    }
}

}  // namespace
