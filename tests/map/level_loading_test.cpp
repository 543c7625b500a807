// Loading whole levels into the level scene: the grids against the record, the
// load offsets, cells and doodads that fail alone, a missing or bad record, a
// level file by name, the start location and blocks carried over a reload.

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/physics/layers.hpp"
#include "engine/render/camera.hpp"
#include "level_fixture.hpp"
#include "map/campaign.hpp"
#include "map/level_file.hpp"
#include "net/registry.hpp"
#include "rules/game_mode_controller.hpp"
#include "test_support.hpp"

using level_test::Draw;
using level_test::LevelFixture;
using G = GroundType;

TEST_F(LevelFixture, ShippedLevelsLoadIntoGridsThatMatchTheirRecords) {
    for (const auto& path : testing_support::ShippedLevels()) {
        SCOPED_TRACE(path.filename().string());
        std::shared_ptr<MapData> record = LevelFile::Read(path);
        Map& map = Load(record);
        ASSERT_TRUE(map.HasBeenSetup());
        EXPECT_EQ(Map::Width(), record->Width());
        for (int c = 0; c < record->Width(); ++c)
            for (int r = 0; r < record->Height(); ++r) {
                const G want = record->GetForegroundGroundType(c, r);
                // The empty cage over a spawn point fills its 2 x 2 square.
                if (dynamic_cast<CageTemporary*>(Front(c, r))) continue;
                EXPECT_EQ(Kind(c, r), want) << c << "," << r;
                EXPECT_EQ(Front(c, r) != nullptr, want != G::Empty) << c << "," << r;
                if (Block* b = Front(c, r)) {
                    EXPECT_EQ(b->collumn, c);
                    EXPECT_EQ(b->row, r);
                    EXPECT_TRUE(b->isSetup && !(Registry::GetNID(*b) == NID::NoID()) &&
                                b->initialColumn == c);
                }
                // A see-through cell shows its background block.
                const G back = record->GetBackgroundGroundType(c, r);
                if (!Map::DoesForegroundBlockHaveBackground(want) && back != G::Empty) {
                    EXPECT_NE(Back(c, r), nullptr) << c << "," << r;
                }
            }
        // Two for a campaign level; a versus arena or race course has one for
        // each of four players.
        const std::string name = path.filename().string();
        const bool versus = name.find("_arena_") == 2 || name.find("_course_") == 2;
        EXPECT_EQ(Map::State().spawnPoints.Count(), versus ? 4u : 2u);
        // The blocks' boxes answer the map's probes through the collision world.
        EXPECT_TRUE(Map::IsGround(0, 0, false));
        EXPECT_FALSE(Map::IsGround(0, record->Height() - 1, false));
        // Every doodad record has its object.
        for (const auto& d : record->DoodadList()) EXPECT_TRUE(d->entity) << int(d->type);
        engine_.Step();
        EXPECT_TRUE(Front(0, 0)->hasDoneFirstFrame && Front(0, 0)->hasDoneSecondFrame);
    }
}

TEST_F(LevelFixture, LoadOffsetShiftsTheRecordIntoTheGrid) {
    auto record = Draw({
        "..........T.....",
        "##########T#####",
    });
    Map::State().nextXLoadOffset = 10;
    Load(record);
    EXPECT_EQ(Map::lastXLoadOffset(), 10);
    EXPECT_EQ(Kind(0, 1), G::Steel);  // record column 10
    EXPECT_EQ(Kind(1, 0), G::EarthTop);
    for (int c = 16 - 10; c < 16; ++c) EXPECT_EQ(Front(c, 0), nullptr) << c;
    // While editing the offsets are dropped.
    Map::ClearSuperCheckpointStatus();
    Map::SetStartFromHorizontalSuperCheckPoint(-3);
    EXPECT_EQ(Map::State().nextXLoadOffset, 0);
    Map::State().nextXLoadOffset = 4;
    Map::State().isEditing = true;
    Load(Draw({"T...", "####"}));
    EXPECT_EQ(Map::lastXLoadOffset(), 0);
    EXPECT_EQ(Kind(0, 1), G::Steel);
    Map::State().isEditing = false;
}

TEST_F(LevelFixture, ACellOrDoodadWithoutATemplateFailsAlone) {
    // A jungle without sandbags.
    auto& jungle = *engine_.Template("Theme Jungle").GetComponent<ThemeHolder>();
    jungle.SandbagBlock.clear();
    jungle.SandbagBlockTop.clear();
    auto record = Draw({
        "..M.q.M..",
        "#########",
    });
    // A vehicle the game does not have yet (variation 12).
    record->DoodadList().push_back(
        std::make_shared<DoodadInfo>(GridPoint::New(1, 1), DoodadType::Vehicle, 12));
    std::vector<std::string> warnings;
    auto id = engine_.console().AddWriter([&](const engine::ConsoleMessage& m) {
        if (m.channel == engine::LogChannel::Warning) warnings.push_back(m.text);
    });
    Map& map = Load(record);
    engine_.console().RemoveWriter(id);
    EXPECT_TRUE(map.HasBeenSetup());
    EXPECT_EQ(Front(4, 1), nullptr);  // the sandbag: no template
    EXPECT_NE(Front(5, 0), nullptr);
    EXPECT_TRUE(record->DoodadList()[1]->entity);  // the mook after the failed cell
    EXPECT_FALSE(record->DoodadList()[2]->entity);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("Level cell 4, 1"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("Sandbag"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("Level doodad 2"), std::string::npos) << warnings[1];
}

TEST_F(LevelFixture, ABadOrMissingRecordBuildsNothing) {
    testing_support::TempFolder tmp;
    const auto path = tmp / "cut.bytes";
    std::string bytes = LevelFile::Encode(*Draw({"####"}));
    {
        std::ofstream out(path, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size() - 3));
    }
    std::vector<std::string> warnings;
    auto id = engine_.console().AddWriter([&](const engine::ConsoleMessage& m) {
        if (m.channel == engine::LogChannel::Warning) warnings.push_back(m.text);
    });
    LevelSelectionController::LoadFromFile(path);
    engine_.LoadScene(LevelSceneLayout::kName);
    engine_.console().RemoveWriter(id);
    Map* map = engine_.FindObjectOfType<Map>();
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(map->HasBeenSetup());
    EXPECT_EQ(Map::GetMapData(), nullptr);
    EXPECT_TRUE(engine_.FindObjectsOfType<Block>().empty());
    ASSERT_FALSE(warnings.empty());
    EXPECT_NE(warnings[0].find("cut.bytes"), std::string::npos) << warnings[0];
    // Nothing chosen at all: the same.
    LevelSelectionController::Current().loadMode = MapLoadMode::NotSet;
    engine_.LoadScene(LevelSceneLayout::kName);
    EXPECT_FALSE(engine_.FindObjectOfType<Map>()->HasBeenSetup());
}

// A level file by name is read as a campaign first: the level at the level
// number, wrapped by the campaign's length, and the campaign becomes current.
// When that fails in any way, an empty campaign included, the name is read as
// one level, held as the record in memory. When both fail nothing is built and
// one warning names the file and both reasons.
TEST_F(LevelFixture, ALevelFileByNameIsACampaignFirstThenALevel) {
    std::shared_ptr<Campaign> two = std::make_shared<Campaign>();
    for (const char* row : {"###", "#####"})
        two->levels.push_back(LevelFile::Decode(LevelFile::Encode(*Draw({row})), row));
    const std::shared_ptr<MapData> single = Draw({"####"});
    std::vector<std::string> asked;
    LevelSelectionController::SetNamedFileReaders(
        [&](const std::string& name) -> std::shared_ptr<Campaign> {
            asked.push_back("campaign " + name);
            if (name == "Two") return two;
            if (name == "Empty") return std::make_shared<Campaign>();
            throw std::runtime_error("not a campaign file");
        },
        [&](const std::string& name) -> std::shared_ptr<MapData> {
            asked.push_back("level " + name);
            if (name == "Nothing") throw std::runtime_error("no such file");
            return single;
        });
    struct Case {
        const char* name;
        int levelNumber;
        int width;  // 0: nothing is built
        std::vector<std::string> asked;
    };
    const Case cases[] = {
        {"Two", 3, 5, {"campaign Two"}},
        {"Two", -2, 3, {"campaign Two"}},
        {"Solo", 0, 4, {"campaign Solo", "level Solo"}},
        {"Empty", 0, 4, {"campaign Empty", "level Empty"}},
        {"Nothing", 0, 0, {"campaign Nothing", "level Nothing"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.levelNumber));
        LevelSelectionController& sel = LevelSelectionController::Current();
        sel.currentCampaign = nullptr;
        sel.mapDataInMemory = nullptr;
        sel.CurrentLevelNum = c.levelNumber;
        asked.clear();
        LevelSelectionController::LoadFromFileName(c.name);
        engine::ConsoleCapture console;
        engine_.LoadScene(LevelSceneLayout::kName);
        EXPECT_EQ(asked, c.asked);
        const auto warnings = console.Texts(engine::LogChannel::Warning);
        if (c.width == 0) {
            EXPECT_FALSE(engine_.FindObjectOfType<Map>()->HasBeenSetup());
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_NE(warnings[0].find("\"Nothing\""), std::string::npos) << warnings[0];
            EXPECT_NE(warnings[0].find("not a campaign file"), std::string::npos) << warnings[0];
            EXPECT_NE(warnings[0].find("no such file"), std::string::npos) << warnings[0];
            continue;
        }
        EXPECT_TRUE(warnings.empty());
        EXPECT_EQ(Map::Width(), c.width);
        EXPECT_EQ(sel.currentCampaign, c.asked.size() == 1 ? two : nullptr);
        EXPECT_EQ(sel.mapDataInMemory, c.asked.size() == 1 ? nullptr : single);
    }
    LevelSelectionController::SetNamedFileReaders(nullptr, nullptr);
}

TEST_F(LevelFixture, StartLocationIsOnTheFirstGroundUnderAirInColumnZero) {
    Load(Draw({
        "....",
        "....",
        "#...",
        "#...",
        "....",
        "####",
    }));
    EXPECT_EQ(Map::FindStartLocation(), (engine::Vector3{80, 16 * 3 + 8, 0}));
    // Solid from the top down to row 1: the scan runs out on the top edge of row 1.
    Load(Draw({"#...", "#...", "#...", "####"}));
    EXPECT_EQ(Map::FindStartLocation(), (engine::Vector3{80, 16 * 1 + 8, 0}));
    Map::State().startFromSuperCheckPoint = true;
    Map::State().superCheckpointStartPos = GridPoint::New(5, 2);
    EXPECT_EQ(Map::FindStartLocation(), (engine::Vector3{80, 32, 0}));
    Map::ClearSuperCheckpointStatus();
}

// In deathmatch the starts alternate: the right side of the view (48 inside),
// then the left, at 24 below the top of the highest solid row.
TEST_F(LevelFixture, DeathmatchStartsAlternateBetweenTheSidesOfTheView) {
    GameModeController::SetGameMode(GameMode::DeathMatch);
    Load(Draw({
        "............................",
        "...##.......................",
        "............................",
        "############################",
    }));
    const engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    const float cx = cam->transform().position().x;
    const float half = cam->orthographicSize() * cam->aspect();
    const int before = Map::State().deathMatchHelicopterCount;
    const engine::Vector3 first = Map::FindStartLocation(), second = Map::FindStartLocation();
    GameModeController::SetGameMode(GameMode::Campaign);
    const bool firstOdd = (before + 1) % 2 == 1;
    EXPECT_FLOAT_EQ(first.x, firstOdd ? cx + half - 48.0f : cx - half + 48.0f);
    EXPECT_FLOAT_EQ(second.x, firstOdd ? cx - half + 48.0f : cx + half - 48.0f);
    EXPECT_FLOAT_EQ(first.y, 16.0f * 2 - 24.0f);
    EXPECT_FLOAT_EQ(second.y, first.y);
}

// A level with nothing behind keeps no back grid; its first block behind
// makes one the front grid's size, and the next level starts without it again.
TEST_F(LevelFixture, TheBackGridComesWithTheFirstBlockBehind) {
    Load(Draw({"....", "TTTT"}));
    EXPECT_FALSE(Map::State().backGroundBlocks);
    EXPECT_EQ(Back(2, 1), nullptr);
    Load(Draw({"..w.", "TTTT"}));
    ASSERT_TRUE(Map::State().backGroundBlocks);
    EXPECT_EQ(Map::State().backGroundBlocks->GetLength0(), 4);
    EXPECT_EQ(Map::State().backGroundBlocks->GetLength1(), 2);
    ASSERT_NE(Back(2, 1), nullptr);
    EXPECT_EQ(Back(2, 1)->groundType, G::WoodBackground);
    EXPECT_EQ(Back(1, 1), nullptr);
    Load(Draw({"....", "TTTT"}));
    EXPECT_FALSE(Map::State().backGroundBlocks);
}

TEST_F(LevelFixture, BlocksOfALostLevelAreCarriedOverTheReload) {
    auto record = Draw({"..B.", "####"});
    Map::SetTryReduceLoadingTimes(true);
    Load(record);
    // Handles, not addresses: a new block may take a gone block's memory.
    engine::Ref<Block> earth = Front(0, 0);
    engine::Ref<Block> barrel = Front(2, 1);
    ASSERT_TRUE(earth && barrel);
    earth->health = 0;     // damaged during play; the reload resets it
    Map::PersistBlocks();  // the level was lost
    Map::CheckPersistBlocksPastLevelLoad();
    Load(Draw({"..B.", "####"}));
    ASSERT_TRUE(earth);
    EXPECT_TRUE(engine::Ref<Block>(Front(0, 0)) == earth);
    EXPECT_GT(earth->health, 0);
    EXPECT_NE(Front(2, 1), nullptr);
    EXPECT_FALSE(barrel);  // barrels are never carried: the old one is gone
    // A new super-checkpoint offset carries nothing the next time.
    Map::SetStartFromHorizontalSuperCheckPoint(3);
    Map::PersistBlocks();
    EXPECT_FALSE(Map::State().persistPastLevelLoad);
    EXPECT_FALSE(Map::State().dontPersistedPastLevelLoadThisLevel);
    Map::ClearSuperCheckpointStatus();
    Map::ClearPersistenBlocksInstant();
    engine_.Step();
    EXPECT_FALSE(Map::State().persistentForegroundBlocks.has_value());
}

// Only blocks the load placed, still in their cells, are carried: a block put
// in a cell during play in place of a destroyed one is not, even one that took
// the destroyed block's slot, nor is one moved in from another cell, and
// clearing the carried blocks destroys them.
TEST_F(LevelFixture, OnlyBlocksTheLoadPlacedInTheirCellsAreCarried) {
    Map::SetTryReduceLoadingTimes(true);
    Map& map = Load(Draw({"....", "####"}));
    engine::Ref<Block> stays = Front(0, 0);
    Map::ClearForegroundBlock(1, 0);
    engine_.Step();  // the destruction takes effect and frees its slots
    engine::Ref<Block> replacement = map.PlaceGround(G::Earth, 1, 0, *Map::State().blocks);
    ASSERT_TRUE(replacement);
    ASSERT_EQ(Front(1, 0), replacement.get());
    // A block that takes a gone block's slot: blocks are added to one object
    // until one is given the slot.
    const std::uint32_t goneSlot = Front(2, 0)->slot();
    Map::ClearForegroundBlock(2, 0);
    engine_.Step();
    engine::GameObject& holder = engine_.CreateObject("Slot Taker");
    engine::Ref<Block> inGoneSlot;
    for (int i = 0; i < 256 && !inGoneSlot; ++i)
        if (Block& b = holder.AddComponent<Block>(); b.slot() == goneSlot) inGoneSlot = &b;
    ASSERT_TRUE(inGoneSlot);
    ASSERT_TRUE(Map::AssignBlock(inGoneSlot.get(), 2, 0));
    engine::Ref<Block> moved = Front(3, 0);
    ASSERT_TRUE(Map::SetBlockEmpty(moved.get(), 3, 0));
    ASSERT_TRUE(Map::AssignBlock(moved.get(), 3, 1));
    Map::PersistBlocks();
    Map::CheckPersistBlocksPastLevelLoad();
    Load(Draw({"....", "####"}));
    EXPECT_TRUE(engine::Ref<Block>(Front(0, 0)) == stays);
    EXPECT_FALSE(replacement);  // gone with its level; the cell has a new block
    EXPECT_FALSE(inGoneSlot);
    ASSERT_NE(Front(1, 0), nullptr);
    ASSERT_NE(Front(2, 0), nullptr);
    EXPECT_FALSE(moved);
    EXPECT_NE(Front(3, 0), nullptr);
    EXPECT_EQ(Front(3, 1), nullptr);
    Map::ClearPersistenBlocksInstant();
    engine_.Step();
    EXPECT_FALSE(stays);
}

TEST_F(LevelFixture, ABlocksNameEndsWithTheCellItWasPlacedIn) {
    // Three earth blocks of one template (nothing above them).
    Load(Draw({
        "...",
        "###",
    }));
    // Read first for one block; the others' names are asked for only by search.
    const std::string name = Front(0, 0)->gameObject().name();
    ASSERT_TRUE(name.ends_with("_0_0")) << name;
    const std::string earth = name.substr(0, name.size() - 4);
    ASSERT_FALSE(earth.empty());
    // Found by the whole name, by the engine and below the map alike, and not by
    // a part of it.
    EXPECT_EQ(engine_.Find(earth + "_1_0"), &Front(1, 0)->gameObject());
    EXPECT_EQ(Map::Instance()->transform().Find(earth + "_2_0"), &Front(2, 0)->transform());
    EXPECT_EQ(engine_.Find(earth + "_1_"), nullptr);
    EXPECT_EQ(engine_.Find(earth + "_1_00"), nullptr);
    // A block moved to another cell keeps the name of the cell it was placed in.
    Block* moved = Front(2, 0);
    ASSERT_TRUE(Map::SetBlockEmpty(moved, 2, 0));
    ASSERT_TRUE(Map::AssignBlock(moved, 2, 1));
    moved->SetupBlock(1, 2, nullptr, nullptr);
    EXPECT_EQ(moved->gameObject().name(), earth + "_2_0");
    // The object of a block whose component went alone keeps the whole name.
    engine::GameObject& object = Front(1, 0)->gameObject();
    engine_.Destroy(*Front(1, 0));
    engine_.Step();
    ASSERT_EQ(object.GetComponent<Block>(), nullptr);
    EXPECT_EQ(object.name(), earth + "_1_0");
}

TEST_F(LevelFixture, NeighbourPassHidesSharedEdgesAndLinksAboveAndBelow) {
    Load(Draw({
        ".T.",
        "###",
    }));
    Block* middle = Front(1, 0);
    ASSERT_NE(middle, nullptr);
    EXPECT_TRUE(middle->hiddenLeft && middle->hiddenRight && middle->hiddenTop);
    EXPECT_FALSE(middle->hiddenBottom);  // row 0
    EXPECT_EQ(middle->aboveBlock.get(), Front(1, 1));
    EXPECT_EQ(middle->belowBlock.get(), nullptr);
    EXPECT_EQ(Front(1, 1)->belowBlock.get(), middle);
    EXPECT_FALSE(Front(0, 0)->hiddenLeft);
    EXPECT_FALSE(Front(0, 0)->hiddenTop);
    // Blocks are children of the map and carry their boxes on their layers.
    EXPECT_EQ(&Front(1, 1)->transform().parent()->gameObject(), &Map::Instance()->gameObject());
    EXPECT_EQ(Front(1, 1)->gameObject().layer(),
              engine::LayerMask::NameToLayer("IndestructibleGround"));
    EXPECT_EQ(Front(0, 0)->gameObject().layer(), engine::LayerMask::NameToLayer("Ground"));
}
