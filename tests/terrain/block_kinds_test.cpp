// The kinds built on the block: steel, big blocks, ladders, crates, cages and
// boulders.

#include "heroes/rescue_vek.hpp"
#include "map/level_rules.hpp"
#include "map/map_data.hpp"
#include "objects/parachute.hpp"
#include "objects/pickupable.hpp"
#include "players/saved_progress.hpp"
#include "rules/game_state.hpp"
#include "terrain/boulder_block.hpp"
#include "terrain/cage.hpp"
#include "terrain/crate_block.hpp"
#include "terrain/dirt_block.hpp"
#include "terrain/falling_block.hpp"
#include "terrain/simple_blocks.hpp"
#include "terrain/theme_templates.hpp"
#include "terrain_fixture.hpp"
#include "units/unit.hpp"

using terrain_test::TerrainFixture;

namespace {

// A unit that counts the damage it takes.
class Crushable : public Unit {
    KAVOX_COMPONENT(Crushable, Unit)

  public:
    int taken = 0;
    DamageType lastType = DamageType::None;
    void Damage(int damage, DamageType type, float, float, int, engine::Behaviour*, float,
                float) override {
        taken += damage;
        lastType = type;
    }
};

// A bare big block (the base of the cages) made by hand in cell (c, r).
BigBlock* PlaceBigBlock(int c, int r) {
    auto& go = engine::GameObject::Create("Big Block");
    go.transform().SetPosition({16.0f * c, 16.0f * r, 5.0f});
    auto& big = go.AddComponent<BigBlock>();
    big.groundType = GroundType::BigBlock;
    theme_templates::Solid(go, "LargeObjects");
    (*Map::State().blocks)(c, r) = &big;
    big.OnSpawned();
    big.SetupBlock(r, c, Map::GetBlock(c, r + 1), Map::GetBlock(c, r - 1));
    big.FirstFrame();
    return &big;
}

}  // namespace

KAVOX_REGISTER(Crushable) {}

TEST_F(TerrainFixture, SteelTakesDamageButStaysUntilSomethingDestroysItOutright) {
    Level({"...", ".T.", "###"});
    auto* steel = At<SteelBlock>(1, 1);
    ASSERT_NE(steel, nullptr);
    steel->Damage(Hit(10));
    EXPECT_LT(steel->health, 1);
    EXPECT_FALSE(steel->destroyed);
    // Mended: the map said "not solid" while the steel still stood and blocked.
    EXPECT_TRUE(Map::IsBlockSolid(1, 1));
    steel->Damage(Hit(10));
    EXPECT_FALSE(steel->destroyed);
    steel->Damage(Hit(1, DamageType::InstaGib));
    EXPECT_TRUE(steel->destroyed);
    EXPECT_FALSE(Map::IsBlockSolid(1, 1));
}

TEST_F(TerrainFixture, ABigBlockResistsASpreadingCollapseAndDisturbsAboveOnce) {
    Level({"FF..", "....", "##..", "TTTT"});
    BigBlock* big = PlaceBigBlock(0, 2);
    big->Collapse(0, 0, 0.5f);
    EXPECT_FALSE(big->destroyed);
    Seconds(0.6f);  // the falling blocks above leave their grace
    big->Damage(Hit(10));
    EXPECT_TRUE(big->destroyed);
    EXPECT_TRUE(big->disturbedAbove);
    EXPECT_TRUE(At<FallingBlock>(0, 3)->disturbed);
    EXPECT_TRUE(At<FallingBlock>(1, 3)->disturbed);
}

TEST_F(TerrainFixture, ABigBrickPullsItsQuartersDownButNotTheDiagonalDirectly) {
    Level({"....", "GG..", "GG..", "TTTT"});
    // One two-by-two brick: each quarter shows its corner of the brick face.
    const char* corners[2][2] = {{"Tile brick_bottomLeftCorner", "Tile brick_topLeftCorner"},
                                 {"Tile brick_bottomRightCorner", "Tile brick_topRightCorner"}};
    for (int c = 0; c < 2; ++c)
        for (int r = 1; r <= 2; ++r) {
            auto* quarter = At<BrickBlockBig>(c, r);
            ASSERT_NE(quarter, nullptr) << c << r;
            ASSERT_NE(quarter->extras().centreObject.get(), nullptr) << c << r;
            EXPECT_EQ(quarter->extras().centreObject->gameObject().name(), corners[c][r - 1])
                << c << r;
        }
    At<BrickBlockBig>(0, 2)->Damage(Hit(10));
    Seconds(0.25f);  // past the collapse delay: the quarter beside and the one below
    EXPECT_TRUE(At(1, 2)->destroyed);
    EXPECT_TRUE(At(0, 1)->destroyed);
    EXPECT_FALSE(At(1, 1)->destroyed);
    Seconds(0.25f);  // the diagonal falls when its own neighbours pull it
    EXPECT_TRUE(At(1, 1)->destroyed);
}

TEST_F(TerrainFixture, AnAlienLadderSwingsAfterAUnitClimbsOff) {
    Level({".H.", ".H.", "###"});
    auto* low = At<LadderBlock>(1, 1);
    auto* top = At<LadderBlock>(1, 2);
    ASSERT_TRUE(low && top);
    for (LadderBlock* l : {low, top}) {
        l->isAlien = true;
        l->amplitudeFallOff = 1.0f;
        l->hasDoneFirstFrame = false;
        l->FirstFrame();
    }
    EXPECT_TRUE(top->isTopLadderBlock);
    low->gameObject().SendMessage("OnVekExit");
    EXPECT_FLOAT_EQ(low->jiggleAmplitude, 2.0f);
    EXPECT_FLOAT_EQ(low->jiggleFreq, 5.0f);
    EXPECT_TRUE(low->enabled());
    Seconds(1.0f);
    EXPECT_NEAR(low->jiggleAmplitude, 2.0f - low->amplitudeFallOff * 1.0f, 0.1f);
    top->Jiggle();
    EXPECT_FALSE(top->ShouldEnable());  // the top never swings
}

TEST_F(TerrainFixture, CrateContentsFollowTheLevelsRulesAndTheCratesOwnStream) {
    Level({"...", ".W.", "TTT"});
    auto* crate = At<CrateBlock>(1, 1);
    ASSERT_NE(crate, nullptr);
    bool car = false;
    Randomf random = crate->ContentsRandom();
    // Nothing unlocked, no cheats, not hardcore: standard ammunition only.
    EXPECT_EQ(crate->ContentCandidates(car, random),
              std::vector<PockettedSpecialAmmoType>{PockettedSpecialAmmoType::Standard});
    // With the level's remote-car chance at 1, the car.
    Map::GetMapData()->ammoCrateRemoteCarProbability = 1.0f;
    crate->ContentCandidates(car, random);
    EXPECT_TRUE(car);
    Map::GetMapData()->ammoCrateRemoteCarProbability = 0.0f;
    // In hardcore the sky's pickups join, unless the map is closed above.
    LevelRules::Current().hardcoreMode = true;
    auto list = crate->ContentCandidates(car, random);
    EXPECT_EQ(list.size(), 3u);
    Level({"TTT", "TTT", "TTT", "TTT", "TTT", "TTT", "TTT", "TTT", "TTT", "TTT", ".W.", "TTT"});
    list = At<CrateBlock>(1, 1)->ContentCandidates(car, random);
    EXPECT_EQ(std::count(list.begin(), list.end(), PockettedSpecialAmmoType::Airstrike), 0);
    LevelRules::Current() = LevelRules{};
}

namespace {
// Save slots with a few pickups unlocked.
struct SomeUnlocked : SavedProgress::Source {
    std::vector<PickupType> unlocked;
    bool IsPickupUnlockedInAnySave(PickupType t) override {
        return std::find(unlocked.begin(), unlocked.end(), t) != unlocked.end();
    }
    int TruckBloodSplatter() override { return 0; }
    std::string LastMissionThatBloodiedTheTruck() override { return ""; }
    void BloodyTheTruck(const std::string&) override {}
};
}  // namespace

// Outside the world map a crate may hold what any save slot has unlocked; on
// the world map what the slot played has unlocked, and in a hardcore campaign
// the mech drop and the time slow from the ninth turn on, pheromones (where
// aliens are) from the tenth.
TEST_F(TerrainFixture, CrateContentsTakeTheUnlockedPickups) {
    using P = PockettedSpecialAmmoType;
    Level({"...", ".W.", "TTT"});
    auto* crate = At<CrateBlock>(1, 1);
    ASSERT_NE(crate, nullptr);
    bool car = false;
    Randomf random = crate->ContentsRandom();
    SomeUnlocked saves;
    saves.unlocked = {PickupType::Steroids, PickupType::TimeSlow, PickupType::Airstrike};
    SavedProgress::Provide(&saves);
    EXPECT_EQ(crate->ContentCandidates(car, random),
              (std::vector<P>{P::Standard, P::Airstrike, P::Steroids, P::Timeslow}));
    // Pheromones only where aliens are, and then twice.
    saves.unlocked = {PickupType::AlienPheromones, PickupType::MechDrop};
    EXPECT_EQ(crate->ContentCandidates(car, random), (std::vector<P>{P::Standard, P::MechDrop}));
    Map::State().hasAliens = true;
    EXPECT_EQ(crate->ContentCandidates(car, random),
              (std::vector<P>{P::Standard, P::AlienPheromones, P::MechDrop, P::AlienPheromones}));
    SavedProgress::Provide(nullptr);

    // The world map: the slot's own unlocks only.
    LevelRules::Current().inWorldMapCampaign = true;
    auto& save = GameState::Current().currentWorldmapSave;
    save.emplace();
    save->unlockedPickups = {PickupType::Ammo, PickupType::Steroids};
    EXPECT_EQ(crate->ContentCandidates(car, random), (std::vector<P>{P::Standard, P::Steroids}));
    LevelRules::Current().hardcoreMode = true;
    save->unlockedPickups.clear();
    for (auto [turn, expected] :
         {std::pair{8, std::vector<P>{P::Standard, P::Airstrike, P::RemoteControlCar}},
          std::pair{9, std::vector<P>{P::Standard, P::Airstrike, P::RemoteControlCar, P::MechDrop,
                                      P::Timeslow}},
          std::pair{
              10, std::vector<P>{P::Standard, P::Airstrike, P::RemoteControlCar, P::AlienPheromones,
                                 P::MechDrop, P::Timeslow, P::AlienPheromones}}}) {
        save->currentWorldMapProgress->turnCount = turn;
        EXPECT_EQ(crate->ContentCandidates(car, random), expected) << "turn " << turn;
    }
    save.reset();
    Map::State().hasAliens = false;
    LevelRules::Current() = LevelRules{};
}

TEST_F(TerrainFixture, ACrateBreaksOnAHardLandingAndReleasesItsPickup) {
    Level({"...", "...", "...", "TTT"});
    auto* crate = Place<CrateBlock>(GroundType::AmmoCrate, 1, 3);
    ASSERT_NE(crate, nullptr);
    Pickupable* pickup = crate->pickup.get();
    ASSERT_NE(pickup, nullptr);
    EXPECT_FALSE(pickup->gameObject().activeSelf());  // hidden inside
    crate->SetSpeed(0, 0);
    Seconds(1.0f);
    EXPECT_TRUE(crate->destroyed);  // faster than 72.6 on the ground
    EXPECT_TRUE(pickup->gameObject().activeSelf());
    // Thrown up, it falls back, bounces and comes to rest on the floor.
    Seconds(2.0f);
    EXPECT_TRUE(pickup->settled);
    EXPECT_NEAR(pickup->y, 8.0f + pickup->radius, 0.5f);
}

TEST_F(TerrainFixture, AParachutingCrateTouchesDownWholeButBreaksOnAUnit) {
    Level({"....", "....", "....", "TTTT"});
    auto* floating = Place<CrateBlock>(GroundType::AmmoCrate, 1, 3);
    auto* onUnit = Place<CrateBlock>(GroundType::AmmoCrate, 3, 3);
    ASSERT_TRUE(floating && onUnit);
    for (CrateBlock* c : {floating, onUnit}) {
        auto& chute = c->gameObject().CreateChild("Parachute").AddComponent<Parachute>();
        c->parachute = &chute;
        c->SetParachuteActive(true);
        c->SetSpeed(0, 0);
    }
    EXPECT_FLOAT_EQ(floating->maxFallSpeed, -110.0f);
    auto& unitGo = engine_.CreateObject("unit");
    unitGo.transform().SetPosition({48, 8, 0});
    auto& unit = unitGo.AddComponent<Crushable>();
    unit.SetXY(48, 8);
    unit.health = 100;
    unit.width = 6;
    unit.height = 16;
    Map::RegisterUnit(&unit, false);
    Seconds(2.0f);
    EXPECT_FALSE(floating->destroyed);
    EXPECT_FALSE(floating->IsParachuteActive());  // it closes on touching down
    EXPECT_EQ(Map::GetBlock(1, 1), floating);
    EXPECT_TRUE(onUnit->destroyed);
    EXPECT_EQ(unit.lastType, DamageType::Crush);
    EXPECT_EQ(unit.taken, 20);
}

TEST_F(TerrainFixture, ACageThatFallsWithoutAParachuteBreaksAndFreesItsHero) {
    // Cages fall against the "Ground" layer: earth under them.
    Level({"C...C..", ".......", ".......", "#######"});
    std::vector<Cage*> cages;
    for (const auto& ref : Map::State().cages.Entries())
        if (Cage* c = ref.get()) cages.push_back(c);
    ASSERT_EQ(cages.size(), 2u);
    Cage* plain = cages[0];
    Cage* chuted = cages[1];
    auto& chute = chuted->gameObject().CreateChild("Parachute").AddComponent<Parachute>();
    chuted->parachute = &chute;
    chuted->SetParachuteActive(true);
    Frames(1);
    plain->StartFalling();
    chuted->StartFalling();
    Seconds(3.0f);
    EXPECT_TRUE(plain->destroyed);
    ASSERT_NE(plain->rescueVek.get(), nullptr);
    EXPECT_TRUE(plain->rescueVek->freed);
    EXPECT_FALSE(chuted->destroyed);
    EXPECT_FALSE(chuted->falling);
    EXPECT_EQ(Map::GetBlock(chuted->collumn, chuted->row), chuted);
    // A collapse offered at 0.5 leaves it standing but takes it out of the list.
    chuted->Collapse(0, 0, 0.5f);
    EXPECT_FALSE(chuted->destroyed);
    EXPECT_FALSE(Map::State().cages.Contains(chuted));
}

TEST_F(TerrainFixture, AWideBoulderGrindsTheGroundUnderHalfOfItUntilItFalls) {
    Level({"....", "....", "....", ".#..", "TT.T"});
    // A two-by-two boulder on (1, 2) and (2, 2): earth under its left column, a
    // gap under its right one. It was placed higher and has come down here.
    auto* boulder = Place<BoulderBlock>(GroundType::BoulderBig, 1, 2);
    ASSERT_NE(boulder, nullptr);
    boulder->hasAddedSelfToMapGrid = true;
    boulder->startRow = 4;
    boulder->AssignBlockToMap();
    boulder->invulnerable = false;      // it has rested there a while
    EXPECT_FALSE(boulder->Push(1.0f));  // only a one-cell boulder rolls
    Block* under = At(1, 1);
    EXPECT_EQ(under->health, 5);
    Frames(2);
    EXPECT_LT(under->health, 5);  // 15 crush damage at a test
    Seconds(3.0f);
    EXPECT_TRUE(under->destroyed);
    EXPECT_LT(boulder->y, 32.0f);  // and then it fell
}
