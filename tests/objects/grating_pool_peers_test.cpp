// Three peers on shipped levels see gratings and pools alike. In the city the
// joiner's hero steps gently onto the grating over the vent, then lands hard
// on it twice: every peer's grating keeps its ten at the step, takes five
// crush at each hard landing and is gone after the second. On "The gull
// shore" the pit's three blood pools stay full between its walls on every peer
// until the joiner's shot breaks the left wall: then, on every peer, the left
// pool drains first (three a second) and each partner starts once the one
// before it is below 0.9, each down to a tenth.

#include "../players/players_fixture.hpp"

#include <array>
#include <filesystem>

#include "map/doodad_info.hpp"
#include "map/map_controller.hpp"
#include "objects/floor_grating.hpp"
#include "objects/pools.hpp"
#include "terrain/block.hpp"

namespace {

using players_test::PlayerPeers;

class GratingPeers : public PlayerPeers {
  protected:
    void SetUp() override {
        StartShippedLevel("10_city.bytes", 5959, 77, 3,
                          [](MapData& record) { record.propaneTankSpawnProbability = 0; });
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(Each<bool>([] { return Grating() != nullptr; }), (std::vector<bool>(3, true)));
    }
    static DoodadFloorGrating* Grating() {
        for (const auto& d : Map::GetMapData()->DoodadList())
            if (d->type == DoodadType::IndoorDoodad && d->position->collumn == 31 &&
                d->position->row == 2 && d->entity.get())
                return d->entity.get()->GetComponent<DoodadFloorGrating>();
        return nullptr;
    }
    // The grating's health on each peer, -1 where it is gone.
    std::vector<int> Health() {
        return Each<int>([] {
            DoodadFloorGrating* g = Grating();
            return g && !g->isDead ? g->health : -1;
        });
    }
    // The joiner's own peer puts its hero `above` over the grating's top, at rest.
    void DropJoinersHero(float above) {
        On(1, [&] {
            TestMarvadiAnim* hero = HeroOn(1, 1);
            DoodadFloorGrating* g = Grating();
            hero->SetXY(g->x, g->y + 8.0f + above);
            hero->SetPosition();
            hero->xI = hero->yI = 0.0f;
            return 0;
        });
    }
};

TEST_F(GratingPeers, TheJoinersHardLandingsCrushItAlikeOnEveryPeerAGentleStepDoesNot) {
    ASSERT_EQ(Health(), (std::vector<int>(3, 10)));
    DropJoinersHero(2.0f);
    peers.Step(60);
    EXPECT_EQ(Health(), (std::vector<int>(3, 10))) << "a gentle step";
    // From five cells up he lands well past 200 downward.
    DropJoinersHero(80.0f);
    peers.Step(90);
    EXPECT_EQ(Health(), (std::vector<int>(3, 5))) << "one hard landing";
    DropJoinersHero(80.0f);
    peers.Step(90);
    EXPECT_EQ(Health(), (std::vector<int>(3, -1))) << "the second broke it";
}

class PoolPeers : public PlayerPeers {
  protected:
    void SetUp() override { StartShippedLevel("38_gull_shore.bytes", 5959, 77, 3); }
    // The pit's pools on this peer, left to right.
    static std::array<DoodadBloodPool*, 3> Pit() {
        std::array<DoodadBloodPool*, 3> pit{};
        for (auto* p : engine::Engine::Current().FindObjectsOfType<DoodadBloodPool>())
            if (p->row == 2 && p->collumn >= 54 && p->collumn <= 56) pit[p->collumn - 54] = p;
        return pit;
    }
};

TEST_F(PoolPeers, TheJoinersShotOpensThePitAndItsPoolsDrainInTurnOnEveryPeer) {
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        On(i, [] {
            for (DoodadBloodPool* p : Pit()) {
                ASSERT_NE(p, nullptr);
                EXPECT_EQ(p->fullness, 1.0f) << "walled in";
            }
        });
    }
    ASSERT_FALSE(HasFailure());
    // The host's and the joiner's heroes walk up to the pit, so that every
    // peer's view, following them, takes it in.
    for (std::size_t i = 0; i < 2; ++i)
        On(i, [&] {
            TestMarvadiAnim* hero = HeroOn(i, static_cast<int>(i));
            ASSERT_NE(hero, nullptr);
            hero->SetXY(16.0f * 50.0f, 40.0f);
            hero->SetPosition();
            hero->xI = hero->yI = 0.0f;
        });
    peers.Step(60);
    // The joiner's hero shoots out the pit's left wall.
    On(1, [&] {
        Block* wall = Map::GetBlock(53, 2);
        EXPECT_NE(wall, nullptr);
        if (wall)
            MapController::Damage_Networked(HeroOn(1, 1), &wall->gameObject(), 100,
                                            DamageType::Bullet, 0.0f, 0.0f, wall->x, wall->y);
        return 0;
    });
    // On each peer, the frames from the wall's fall to each pool's first drop
    // below 0.9.
    std::array<int, 3> wallGone{-1, -1, -1};
    std::vector<std::array<int, 3>> below(3, {-1, -1, -1});
    for (int f = 0; f < 240; ++f) {
        peers.Step();
        for (std::size_t i = 0; i < 3; ++i)
            On(i, [&] {
                Block* wall = Map::GetBlock(53, 2);
                if (wallGone[i] < 0 && (!wall || !wall->NotBroken())) wallGone[i] = f;
                const auto pit = Pit();
                for (int k = 0; k < 3; ++k)
                    if (below[i][k] < 0 && pit[k] && pit[k]->fullness < 0.9f)
                        below[i][k] = f - wallGone[i];
                return 0;
            });
    }
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(wallGone[i], 0) << "the wall fell";
        // Each loses its first tenth in the same two or three frames (three a
        // second), the next starting once the one before is below 0.9.
        const int first = below[i][0], second = below[i][1] - below[i][0],
                  third = below[i][2] - below[i][1];
        EXPECT_GE(first, 2);
        EXPECT_LE(first, 3);
        EXPECT_EQ(second, first) << "the next once the open pool is below 0.9";
        EXPECT_EQ(third, first) << "and the last after it";
        On(i, [] {
            for (DoodadBloodPool* p : Pit()) EXPECT_NEAR(p->fullness, 0.1f, 1e-4f);
            return 0;
        });
    }
    EXPECT_EQ(below[1], below[0]);
    EXPECT_EQ(below[2], below[0]);
}

}  // namespace
