// The destruction recorder: a level's recording saved under its number, run
// again at a later level's start (the blocks of protected areas spared), the
// earth blocks' edges refreshed after it, and one recorder for the whole run.

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "level_fixture.hpp"
#include "map/played_level_saver.hpp"
#include "rules/game_mode_controller.hpp"
#include "rules/game_state.hpp"
#include "terrain/dirt_block.hpp"
#include "triggers/trigger_info.hpp"

namespace {

using level_test::Draw;
using level_test::LevelFixture;
using World::PlayedLevelSaver;

DirtBlock* Earth(int c, int r) {
    return dynamic_cast<DirtBlock*>(Map::GetBlock(c, r));
}

bool Shows(const engine::Ref<BlockPiece>& edge) {
    return edge.get() != nullptr;
}

std::shared_ptr<TriggerInfo> Area(int c0, int r0, int c1, int r1, bool protect) {
    auto trigger = std::make_shared<TriggerInfo>();
    trigger->bottomLeft = GridPoint::New(c0, r0);
    trigger->upperRight = GridPoint::New(c1, r1);
    if (protect)
        trigger->actions->push_back(
            std::make_shared<
                World::LevelEdit::Triggers::ProtectAreaFromReplayedDestructionActionInfo>());
    else
        trigger->actions->push_back(std::make_shared<TriggerActionInfo>());
    return trigger;
}

// An earth block whose top neighbour is gone and whose left neighbour is broken
// shows those edges only once an empty recording saved under the number is
// replayed; a number never saved changes nothing. The cell outside the level
// counts as broken to the refresh, so a block at the border shows its edge there.
TEST_F(LevelFixture, AnEmptyRecordingReplayedShowsTheEdgesOfEarthFacingOpenOrBrokenCells) {
    Load(Draw({
        "###",
        "###",
        "###",
    }));
    engine_.Step();
    PlayedLevelSaver* saver = PlayedLevelSaver::Instance();
    ASSERT_NE(saver, nullptr);
    Map::ClearForegroundBlock(1, 2);
    Front(0, 1)->destroyed = true;
    DirtBlock* mid = Earth(1, 1);
    DirtBlock* border = Earth(2, 1);
    ASSERT_NE(mid, nullptr);
    ASSERT_NE(border, nullptr);
    ASSERT_FALSE(Shows(mid->extras().topEdge));
    ASSERT_FALSE(Shows(mid->extras().leftEdge));
    ASSERT_FALSE(Shows(border->extras().rightEdge));

    saver->ReplayRPCS(7);
    EXPECT_FALSE(Shows(mid->extras().topEdge)) << "nothing was saved under 7";
    EXPECT_FALSE(Shows(mid->extras().leftEdge));
    EXPECT_FALSE(Shows(border->extras().rightEdge));

    saver->SaveRPCs(7);
    ASSERT_NE(saver->Saved(7), nullptr);
    EXPECT_TRUE(saver->Saved(7)->empty()) << "the recording hook keeps nothing";
    saver->ReplayRPCS(7);
    EXPECT_TRUE(Shows(mid->extras().topEdge)) << "the cell above is empty";
    EXPECT_TRUE(Shows(mid->extras().leftEdge)) << "the block to the left is broken";
    EXPECT_FALSE(Shows(mid->extras().rightEdge));
    EXPECT_FALSE(Shows(mid->extras().bottomEdge));
    EXPECT_TRUE(Shows(border->extras().rightEdge)) << "outside the level counts as broken";
    EXPECT_FALSE(Shows(Front(0, 1)->extras().rightEdge)) << "a broken block is left alone";
}

TEST_F(LevelFixture, ALaterRecorderGoesAtOnceAndTheFirstKeepsItsRecordings) {
    Load(Draw({"###"}));
    engine_.Step();
    engine::Ref<PlayedLevelSaver> first(PlayedLevelSaver::Instance());
    ASSERT_TRUE(first);
    first->SaveRPCs(3);
    // The next level scene brings a recorder of its own.
    Load(Draw({"###"}));
    engine_.Step();
    ASSERT_TRUE(first) << "the first recorder lives through the scene load";
    EXPECT_TRUE(engine::Ref<PlayedLevelSaver>(PlayedLevelSaver::Instance()) == first);
    EXPECT_NE(first->Saved(3), nullptr);
    EXPECT_EQ(engine_.FindObjectsOfType<PlayedLevelSaver>().size(), 1u);
}

// Saving replaces an earlier recording under the same number, and a level that
// records its destruction saves under its own number when it finishes.
TEST_F(LevelFixture, AFinishedLevelThatRecordsItsDestructionSavesUnderItsNumber) {
    for (bool records : {false, true}) {
        SCOPED_TRACE(records ? "recording" : "not recording");
        auto record = Draw({"###"});
        record->recordDestruction = records;
        Load(record);
        engine_.Step();
        PlayedLevelSaver* saver = PlayedLevelSaver::Instance();
        ASSERT_NE(saver, nullptr);
        const int level = LevelSelectionController::Current().CurrentLevelNum;
        GameModeController::ResetLevelResult();
        GameModeController::LevelFinishRPC(level, LevelResult::Success);
        EXPECT_EQ(saver->Saved(level) != nullptr, records);
    }
}

// At a level's start: the recording saved under `applyDestructionFromIndex` is
// replayed when `applyDestruction` is set, outside the editor only. The replay
// shows through the refresh: the ground row shows its bottom edge (the outside
// below counts as broken), which the level's own set-up never gives it.
TEST_F(LevelFixture, ALevelStartReplaysTheRecordingItNamesOutsideTheEditor) {
    Load(Draw({"###"}));
    engine_.Step();
    ASSERT_NE(PlayedLevelSaver::Instance(), nullptr);
    PlayedLevelSaver::Instance()->SaveRPCs(4);
    struct Case {
        const char* what;
        bool apply;
        int index;
        bool editor;
        bool replayed;
    };
    const Case cases[] = {
        {"applies a saved number", true, 4, false, true},
        {"applies a number never saved", true, 9, false, false},
        {"in the editor", true, 4, true, false},
        {"does not apply", false, 4, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto record = Draw({
            "...",
            "###",
        });
        record->applyDestruction = c.apply;
        record->applyDestructionFromIndex = c.index;
        GameState::Current().levelEditorActive = c.editor;
        Load(record);
        engine_.Step();
        GameState::Current().levelEditorActive = false;
        ASSERT_NE(Earth(1, 0), nullptr);
        EXPECT_EQ(Shows(Earth(1, 0)->extras().bottomEdge), c.replayed);
    }
}

// The protect step marks the blocks of each trigger rectangle holding a protect
// record, corners included and the cells of the grid only; after the replay the
// blocks then standing there lose the mark, and at a level's start no block
// keeps it.
TEST_F(LevelFixture, ProtectedAreasMarkTheirBlocksForTheReplayOnly) {
    auto record = Draw({
        "#.##",
        "####",
        "####",
    });
    record->TriggerList().push_back(Area(1, 1, 2, 2, true));
    record->TriggerList().push_back(Area(3, 0, 3, 2, false));   // no protect record
    record->TriggerList().push_back(Area(-2, -2, 0, 0, true));  // reaches past the level
    record->applyDestruction = true;
    record->applyDestructionFromIndex = 11;
    Load(record);
    engine_.Step();
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 3; ++r)
            if (Front(c, r)) {
                EXPECT_FALSE(Front(c, r)->protectedFromDestruction) << c << "," << r;
            }

    const auto marked = PlayedLevelSaver::ProtectAreas(*Map::GetMapData());
    const std::vector<std::pair<int, int>> expected = {{0, 0}, {1, 1}, {2, 1}, {2, 2}};
    std::vector<std::pair<int, int>> got = marked;
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, expected) << "the empty cell (1, 2) is not marked";
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 3; ++r) {
            const bool want =
                std::find(expected.begin(), expected.end(), std::pair{c, r}) != expected.end();
            if (Front(c, r)) {
                EXPECT_EQ(Front(c, r)->protectedFromDestruction, want) << c << "," << r;
            }
        }
    // The block of a marked cell that is gone by then keeps its mark; the rest lose it.
    Block* gone = Front(2, 2);
    Map::State().blocks->operator()(2, 2) = nullptr;
    PlayedLevelSaver::EndProtection(marked);
    EXPECT_TRUE(gone->protectedFromDestruction);
    EXPECT_FALSE(Front(1, 1)->protectedFromDestruction);
    EXPECT_FALSE(Front(2, 1)->protectedFromDestruction);
    EXPECT_FALSE(Front(0, 0)->protectedFromDestruction);
}

}  // namespace
