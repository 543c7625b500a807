// Blocks kept across a level's reload, played through the game's own flow: a
// lost campaign level is played again with the blocks still in their cells (the
// same objects under the same network ids on every peer, put back whole) and
// fresh ones where blocks were taken out; a won level's blocks go with it, and
// so do those of a level left for the main menu or restarted by the host.

#include "flow_fixture.hpp"

#include <functional>
#include <utility>
#include <vector>

#include "flow/fader.hpp"
#include "map/map.hpp"
#include "scenes/level_over_screen.hpp"
#include "terrain/block.hpp"

namespace {

using flow_test::CampaignPeers;

// Runs a call once, inside a frame, as the game's own callers do (a scene load
// asked for in a frame takes effect at its end).
class InFrame final : public engine::Behaviour {
    KAVOX_COMPONENT(InFrame, engine::Behaviour)

  public:
    std::function<void()> call;
    void Update() override {
        if (auto f = std::exchange(call, nullptr)) f();
    }
};

struct Cell {
    int c, r;
};

class KeptBlocks : public CampaignPeers {
  protected:
    // Each hero falls on its own peer, again after a respawn, until no life
    // is left.
    void KillBothHeroes() {
        for (int round = 0; round < 4; ++round)
            for (int slot : {0, 1}) {
                const std::size_t owner = On(0, [&] { return Slots().PIDS[slot].AsByte(); }) - 6u;
                On(owner, [&] {
                    TestMarvadiAnim* hero = HeroOn(owner, slot);
                    if (hero && hero->health > 0) hero->Death(0.0f, 0.0f, nullptr);
                    return 0;
                });
                peers.Step(60);
            }
    }
    // The first `n` cells, columns outer, whose front block may be carried.
    static std::vector<Cell> CarriableCells(int n) {
        std::vector<Cell> out;
        const BlockGrid& grid = *Map::State().blocks;
        for (int c = 0; c < grid.GetLength0() && static_cast<int>(out.size()) < n; ++c)
            for (int r = 0; r < grid.GetLength1() && static_cast<int>(out.size()) < n; ++r)
                if (Block* b = grid(c, r).get(); b && b->canPersist && b->size == 1)
                    out.push_back({c, r});
        return out;
    }
    static Block* Front(Cell at) { return (*Map::State().blocks)(at.c, at.r).get(); }
    // Each peer's block in each cell: its handle and its network id.
    std::vector<std::vector<std::pair<engine::Ref<Block>, NID>>> BlocksIn(
        const std::vector<Cell>& cells) {
        std::vector<std::vector<std::pair<engine::Ref<Block>, NID>>> out;
        for (std::size_t i = 0; i < Count(); ++i)
            out.push_back(On(i, [&] {
                std::vector<std::pair<engine::Ref<Block>, NID>> row;
                for (Cell at : cells) {
                    Block* b = Front(at);
                    row.emplace_back(engine::Ref<Block>(b), b ? b->Nid() : NID());
                }
                return row;
            }));
        return out;
    }
};

TEST_F(KeptBlocks, ALostLevelKeepsItsBlocksAndAWonOneLetsThemGo) {
    Start(2, 1);
    ASSERT_TRUE(InLevel(0));
    ASSERT_TRUE(On(0, [] { return Map::TryingToReduceLoadingTimes(); }))
        << "blocks are kept across loads unless switched off";
    const std::vector<Cell> cells = On(0, [] { return CarriableCells(7); });
    ASSERT_EQ(cells.size(), 7u);
    // Two blocks are taken out of the level in play, two collapse where they
    // stand, one is hurt; the rest stand whole. The same on every peer.
    const std::vector<Cell> removed(cells.begin(), cells.begin() + 2),
        collapsed(cells.begin() + 2, cells.begin() + 4), kept(cells.begin() + 2, cells.end());
    for (std::size_t i = 0; i < Count(); ++i)
        On(i, [&] {
            for (Cell at : removed) Map::ClearForegroundBlock(at.c, at.r);
            for (Cell at : collapsed) Front(at)->CollapseForced();
            Front(cells[4])->health = 1;
            return 0;
        });
    const auto gone = BlocksIn(removed);
    peers.Step(30);
    On(0, [&] {
        for (Cell at : collapsed) {
            EXPECT_FALSE(Front(at)->NotBroken()) << "it collapsed";
            engine::Collider* collider = Front(at)->OwnCollider();
            EXPECT_TRUE(collider && !collider->enabled()) << "nothing stands on it";
        }
        return 0;
    });
    const auto before = BlocksIn(kept);
    for (std::size_t i = 0; i < Count(); ++i)
        for (std::size_t k = 0; k < kept.size(); ++k) {
            ASSERT_TRUE(before[i][k].first) << "peer " << i;
            EXPECT_EQ(before[i][k].second, before[0][k].second) << "peer " << i;
        }

    KillBothHeroes();
    ASSERT_TRUE(ScreenShows("MISSION FAILED!"));
    ASSERT_TRUE(InLevel(0)) << "the lost level is played again";
    const auto after = BlocksIn(kept);
    const auto fresh = BlocksIn(removed);
    for (std::size_t i = 0; i < Count(); ++i) {
        // The blocks still in their cells are the same objects under the same
        // ids, the collapsed ones too: the retry puts them back whole.
        for (std::size_t k = 0; k < kept.size(); ++k) {
            ASSERT_TRUE(before[i][k].first) << "peer " << i << ": a kept block was lost";
            EXPECT_TRUE(after[i][k].first == before[i][k].first) << "peer " << i << ", cell " << k;
            EXPECT_EQ(after[i][k].second, before[i][k].second) << "peer " << i << ", cell " << k;
        }
        // The blocks taken out stay gone; their cells are built afresh, alike
        // on every peer.
        for (std::size_t k = 0; k < removed.size(); ++k) {
            EXPECT_FALSE(gone[i][k].first) << "peer " << i << ": a removed block came back";
            ASSERT_TRUE(fresh[i][k].first) << "peer " << i << ": the cell is built afresh";
            EXPECT_EQ(fresh[i][k].second, fresh[0][k].second) << "peer " << i;
        }
        On(i, [&] {
            for (Cell at : kept) {
                Block* b = Front(at);
                EXPECT_TRUE(b->NotBroken());
                EXPECT_EQ(b->health, b->startHealth);
                EXPECT_TRUE(b->gameObject().activeInHierarchy());
                engine::Collider* collider = b->OwnCollider();
                EXPECT_TRUE(collider && collider->enabled()) << "solid again";
            }
            return 0;
        });
    }

    On(0, [] {
        GameModeController::LevelFinish(LevelResult::Success);
        return 0;
    });
    ASSERT_TRUE(ScreenShows("AREA LIBERATED!"));
    for (std::size_t i = 0; i < Count(); ++i)
        On(i, [] {
            GameModeController::SendReady();
            return 0;
        });
    ASSERT_TRUE(InLevel(1));
    for (std::size_t i = 0; i < Count(); ++i) {
        for (const auto& [block, nid] : after[i])
            EXPECT_FALSE(block) << "peer " << i << ": a won level's block outlived it";
        EXPECT_FALSE(On(i, [] { return Map::State().hasPersistedPastLevelLoad; }));
    }
}

// Switched off, a lost level's blocks go with it: the retry is built afresh and
// none of the old blocks is left hanging on past the load.
TEST_F(KeptBlocks, SwitchedOffALostLevelIsBuiltAfresh) {
    Start(1);
    ASSERT_TRUE(InLevel(0));
    On(0, [] {
        Map::SetTryReduceLoadingTimes(false);
        return 0;
    });
    const std::vector<Cell> cells = On(0, [] { return CarriableCells(3); });
    const auto before = BlocksIn(cells);
    KillBothHeroes();
    ASSERT_TRUE(ScreenShows("MISSION FAILED!"));
    ASSERT_TRUE(InLevel(0));
    const auto after = BlocksIn(cells);
    for (std::size_t k = 0; k < cells.size(); ++k) {
        EXPECT_FALSE(before[0][k].first) << "cell " << k << ": an old block outlived the load";
        EXPECT_TRUE(after[0][k].first) << "cell " << k;
    }
    EXPECT_FALSE(On(0, [] { return Map::State().persistPastLevelLoad; }));
}

// Leaving a lost level for the main menu, or the host restarting it, drops the
// blocks kept for the retry: the screen goes black at once and the next level
// is built afresh.
class KeptBlocksDropped : public KeptBlocks, public ::testing::WithParamInterface<bool> {};

TEST_P(KeptBlocksDropped, BeforeTheSceneChanges) {
    const bool toMenu = GetParam();
    Start(1);
    ASSERT_TRUE(InLevel(0));
    const std::vector<Cell> cells = On(0, [] { return CarriableCells(3); });
    const auto before = BlocksIn(cells);
    KillBothHeroes();
    ASSERT_TRUE(ScreenShows("MISSION FAILED!"));
    ASSERT_TRUE(On(0, [] { return Map::State().persistPastLevelLoad; }))
        << "the lost level's blocks are kept for the retry";
    bool called = false;
    On(0, [&] {
        engine::Engine::Current().CreateObject("Caller").AddComponent<InFrame>().call = [&] {
            called = true;
            if (toMenu) {
                engine::Engine::Current().RegisterScene(LevelSelectionController::MainMenuScene,
                                                        [](engine::Engine&) {});
                GameState state = GameState::Current();
                state.sceneToLoad = LevelSelectionController::MainMenuScene;
                GameModeController::LoadNextScene(state);
            } else {
                GameModeController::RestartLevel();
            }
            EXPECT_FALSE(Map::State().persistentForegroundBlocks.has_value());
            ASSERT_NE(Fader::Instance(), nullptr);
            EXPECT_FLOAT_EQ(Fader::Instance()->alpha, 1.0f) << "black at once";
            EXPECT_FLOAT_EQ(Fader::Instance()->delay, 0.5f);
        };
        return 0;
    });
    peers.Step(1);
    ASSERT_TRUE(called);
    if (!toMenu) {
        ASSERT_TRUE(InLevel(0));
    }
    peers.Step(5);
    for (const auto& [block, nid] : before[0]) EXPECT_FALSE(block);
}

// The host's restart of a lost level is every peer's: the joiner lets its kept
// blocks go too and builds the level afresh, as the host does, so that the
// retry stands on the same blocks under the same ids everywhere.
TEST_F(KeptBlocks, AHostsRestartBuildsAfreshOnEveryPeer) {
    Start(2, 1);
    ASSERT_TRUE(InLevel(0));
    const std::vector<Cell> cells = On(0, [] { return CarriableCells(3); });
    ASSERT_EQ(cells.size(), 3u);
    const auto before = BlocksIn(cells);
    KillBothHeroes();
    ASSERT_TRUE(ScreenShows("MISSION FAILED!"));
    for (std::size_t i = 0; i < Count(); ++i)
        ASSERT_TRUE(On(i, [] { return Map::State().persistPastLevelLoad; }))
            << "peer " << i << " keeps the lost level's blocks for the retry";
    On(0, [] {
        engine::Engine::Current().CreateObject("Caller").AddComponent<InFrame>().call = [] {
            GameModeController::RestartLevel();
        };
        return 0;
    });
    peers.Step(1);
    ASSERT_TRUE(InLevel(0));
    peers.Step(5);
    const auto after = BlocksIn(cells);
    for (std::size_t i = 0; i < Count(); ++i) {
        EXPECT_FALSE(On(i, [] { return Map::State().hasPersistedPastLevelLoad; })) << "peer " << i;
        for (std::size_t k = 0; k < cells.size(); ++k) {
            EXPECT_FALSE(before[i][k].first) << "peer " << i << ", cell " << k << ": kept";
            ASSERT_TRUE(after[i][k].first) << "peer " << i << ", cell " << k;
            EXPECT_EQ(after[i][k].second, after[0][k].second) << "peer " << i << ", cell " << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(MenuOrRestart, KeptBlocksDropped, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "ToTheMainMenu" : "Restart"; });

}  // namespace

KAVOX_REGISTER(InFrame) {}
