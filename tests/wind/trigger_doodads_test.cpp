// The trigger-building doodads: each places one trigger around its cell in the
// first frame of play, with its action, and switches itself off; the valley's
// alarm floods its flash with each wail.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "../map/level_fixture.hpp"
#include "ai/alarm_system.hpp"
#include "map/level_file.hpp"
#include "projectiles/flash_bang_explosion.hpp"
#include "projectiles/grid_blast_release.hpp"
#include "triggers/actions/destruction_action_infos.hpp"
#include "triggers/actions/spawn_action_infos.hpp"
#include "triggers/doodads/trigger_doodads.hpp"
#include "triggers/trigger_manager.hpp"

namespace {

class TriggerDoodads : public level_test::LevelFixture {
  protected:
    // Returns the info of the first trigger in the manager with that name, or null when there is
    // none, so a caller has to check before reading the result. Triggers without an info are
    // passed over, and an unset name matches no string.
    std::shared_ptr<TriggerInfo> Find(const std::string& name) {
        for (const auto& t : TriggerManager::Instance()->triggers)
            if (t && t->info && t->info->name == name) return t->info;
        return nullptr;
    }
};

}  // namespace

TEST_F(TriggerDoodads, EachPlacesItsTriggerAroundItsCellAndGoesAway) {
    // Rows are drawn top first, so the ground is rows 0 and 1, and the doodads' row 2 is the
    // lowest open one.
    std::vector<std::string> rows(12, std::string(40, '.'));
    rows.push_back(std::string(40, '#'));
    rows.push_back(std::string(40, '#'));
    auto data = level_test::Draw(rows);
    for (auto [c, v] : {std::pair{10, 0}, {20, 1}, {30, 2}})
        data->DoodadList().push_back(
            std::make_shared<DoodadInfo>(GridPoint::New(c, 2), DoodadType::QuickTrigger, v));
    Load(data);
    engine_.Step(1.0f / 60);
    engine_.Step(1.0f / 60);

    struct Want {
        const char* name;
        int c0, r0, c1, r1;
        TriggerActionType action;
    };
    // The rectangles are measured from the doodad's cell. The switches reach two columns and three
    // rows each way: column 10 gives 8 to 12, row 2 gives -1 to 5. The airdrop reaches one column
    // each way, four rows down and twelve up, so -2 to 14. Negative rows are kept, not cut off at
    // the bottom of the map.
    const Want wants[] = {
        {"Switch at 10, 2", 8, -1, 12, 5, TriggerActionType::SpawnMooks},
        {"Airdrop at 20, 2", 19, -2, 21, 14, TriggerActionType::SpawnBlock},
        {"Switch at 30, 2", 28, -1, 32, 5, TriggerActionType::Bombardment},
    };
    for (const Want& w : wants) {
        SCOPED_TRACE(w.name);
        auto t = Find(w.name);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->type, TriggerType::Area);
        EXPECT_EQ(t->bottomLeft->collumn, w.c0);
        EXPECT_EQ(t->bottomLeft->row, w.r0);
        EXPECT_EQ(t->upperRight->collumn, w.c1);
        EXPECT_EQ(t->upperRight->row, w.r1);
        ASSERT_EQ(t->actions->size(), 1u);
        EXPECT_EQ(t->actions->front()->type, w.action);
    }
    auto drop =
        std::dynamic_pointer_cast<SpawnMooksActionInfo>(Find("Switch at 10, 2")->actions->front());
    EXPECT_TRUE(drop->parachute);
    EXPECT_EQ(drop->mooksCount, 3);
    EXPECT_EQ(drop->xRange, 64);
    auto crate =
        std::dynamic_pointer_cast<SpawnBlockActionInfo>(Find("Airdrop at 20, 2")->actions->front());
    EXPECT_EQ(crate->groundType, static_cast<int>(GroundType::AmmoCrate));
    EXPECT_EQ(crate->targetPoint->row, 14) << "twelve rows over the doodad";
    EXPECT_TRUE(crate->disturbed);
    auto shell =
        std::dynamic_pointer_cast<BombardmentActionInfo>(Find("Switch at 30, 2")->actions->front());
    EXPECT_FALSE(shell->repeat);
    EXPECT_EQ(shell->targetPoint->collumn, 30);
    // The true asks for inactive objects as well; without it the switched-off doodads would not be
    // found.
    for (auto* d : engine_.FindObjectsOfType<TriggerBuildingDoodad>(true))
        EXPECT_FALSE(d->gameObject().activeSelf()) << "it switched itself off";
    // The count keeps the loop above from passing on an empty list, and shows that the doodads are
    // switched off, not destroyed.
    EXPECT_EQ(engine_.FindObjectsOfType<TriggerBuildingDoodad>(true).size(), 3u);
}

TEST_F(TriggerDoodads, TheValleysAlarmFloodsItsFlashWithEachWailAndItsDropsWait) {
    const auto file = std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels/05_valley.bytes";
    Load(LevelFile::Read(file));
    engine_.Step(1.0f / 60);
    AlarmSystem* alarm = engine_.FindObjectOfType<AlarmSystem>();
    ASSERT_NE(alarm, nullptr) << "the valley has an alarm";
    EXPECT_EQ(alarm->flashBangExplosion, grid_blasts::kAlarmFlash);
    std::set<std::pair<int, int>> flooded;
    int wailsSeen = 0;
    // Four seconds leave room for two wails, at about 0.25 s and 3.25 s. Cells are gathered before
    // the count is read, so the frame that brings the second wail still adds its own. The set
    // holds a cell once, however many frames or wails reach it.
    for (int f = 0; f < 60 * 4 && wailsSeen < 2; ++f) {
        engine_.Step(1.0f / 60);
        for (auto* b : engine_.FindObjectsOfType<FlashBangExplosion>())
            for (const auto& p : b->Reached()) flooded.insert({p.collumn, p.row});
        wailsSeen = alarm->wails;
    }
    EXPECT_GE(wailsSeen, 2) << "it wails every 3 s from a quarter of a second in";
    ASSERT_FALSE(flooded.empty()) << "each wail floods its flash";
    const int c = Map::GetCollumn(alarm->transform().position().x);
    for (auto [fc, fr] : flooded) EXPECT_LE(std::abs(fc - c), 40) << "a flood of at most 40 cells";
    // Two wails of at most 40 cells each give no more than 80 different cells.
    EXPECT_LE(flooded.size(), 80u);
    // The drops wait for the heroes as triggers of their own.
    int drops = 0;
    // A trigger without an info or a name counts as an empty string, which has neither prefix.
    for (const auto& t : TriggerManager::Instance()->triggers) {
        const std::string name = t && t->info ? t->info->name.value_or("") : "";
        drops += name.starts_with("Switch at ") || name.starts_with("Airdrop at ");
    }
    EXPECT_EQ(drops, 3);
}
