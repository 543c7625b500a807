// Doodad placement: filters, variations written back, the spawn point's cage,
// hardcore cages, network ids in placement order, and the run's and the air
// drop's checkpoints.

#include "feedback/camera_feedback.hpp"
#include "feedback/parallax_feedback.hpp"
#include "level_fixture.hpp"
#include "net/registry.hpp"
#include "objects/check_point.hpp"
#include "objects/tortured_villager.hpp"
#include "terrain/backdrop_doodads.hpp"
#include "units/unit.hpp"

using level_test::Draw;
using level_test::LevelFixture;
using D = DoodadType;

namespace {

class DoodadFixture : public LevelFixture {
  protected:
    Map* map_ = nullptr;
    void SetUp() override { map_ = &Load(Draw(std::vector<std::string>(8, std::string(16, '.')))); }
    void TearDown() override { LevelRules::Current() = LevelRules{}; }
    engine::GameObject* Place(int c, int r, D type, int variation = -1) {
        DoodadInfo d(GridPoint::New(c, r), type, variation);
        return map_->PlaceDoodad(d);
    }
};

}  // namespace

TEST_F(DoodadFixture, FiltersAndWrittenBackVariations) {
    DoodadInfo hard(GridPoint::New(2, 2), D::Mook);
    hard.onlyInHardMode = true;
    EXPECT_EQ(map_->PlaceDoodad(hard), nullptr);
    Map::State().isEditing = true;  // the editor shows it anyway
    EXPECT_NE(map_->PlaceDoodad(hard), nullptr);
    Map::State().isEditing = false;
    EXPECT_EQ(Place(20, 2, D::Mook), nullptr);  // outside the loaded area
    DoodadInfo door(GridPoint::New(3, 1), D::MookDoor, -1);
    engine::GameObject* placed = map_->PlaceDoodad(door);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(door.variation, 0);
    EXPECT_EQ(placed->name(), "Jungle Mook Door");
    EXPECT_EQ(door.entity.get(), placed);
    EXPECT_EQ(placed->transform().position(), (engine::Vector3{48, 16, 5}));
    EXPECT_EQ(&placed->transform().parent()->gameObject(), &map_->gameObject());
    EXPECT_EQ(map_->GetDoodadVariationAmount(D::CheckPointRunVertical), 1);
    EXPECT_EQ(map_->GetDoodadVariationAmount(D::Mook), 24);
    // A kind with no template in the theme fails its placement (the jungle
    // names no soldier of the twenty-second kind; only hell has one).
    EXPECT_THROW(Place(4, 4, D::Mook, 21), std::runtime_error);
}

TEST_F(DoodadFixture, SpawnPointStandsInAnEmptyCage) {
    engine::GameObject* placed = Place(10, 4, D::SpawnPoint, 0);
    ASSERT_NE(placed, nullptr);
    auto* spawn = placed->GetComponent<SpawnPoint>();
    ASSERT_NE(spawn, nullptr);
    CageTemporary* cage = spawn->cage.get();
    ASSERT_NE(cage, nullptr);
    EXPECT_EQ(cage->collumn, 9);
    EXPECT_EQ(cage->row, 5);
    for (auto [c, r] : {std::pair{9, 5}, {10, 5}, {9, 4}, {10, 4}}) EXPECT_EQ(Front(c, r), cage);
    EXPECT_EQ(Map::GetSpawnPoint(0), spawn);
    // Destroyed, it takes its cage along.
    engine_.Destroy(*placed);
    engine_.Step();
    EXPECT_TRUE(engine_.FindObjectsOfType<CageTemporary>().empty());
    // In the last column the cage's square is cut at the grid's edge.
    Place(0, 7, D::CageEmpty);
    EXPECT_NE(Front(0, 6), nullptr);
}

TEST_F(DoodadFixture, HardcoreLevelsKeepOneRealCage) {
    LevelRules::Current().hardcoreMode = true;
    Map::State().havePlacedCageForHardcore = false;
    Map::State().cagesSinceLastHardcoreCage = 6;  // the first cage is real for sure
    engine::GameObject* first = Place(4, 4, D::Cage);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->GetComponent<Cage>(), nullptr);
    EXPECT_TRUE(Map::State().havePlacedCageForHardcore);
    engine::GameObject* second = Place(6, 4, D::Cage);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->name(), "Jungle Crate Decoration");
    EXPECT_EQ(second->transform().position().y, 48.0f);  // one cell lower
    EXPECT_EQ(Map::State().cagesSinceLastHardcoreCage, 1);
}

TEST_F(DoodadFixture, EachPlacedDoodadTakesTheNextNetworkId) {
    engine::GameObject* a = Place(2, 2, D::CheckPoint);
    engine::GameObject* b = Place(3, 2, D::Mook, 0);
    ASSERT_TRUE(a && b);
    NID ia = Registry::GetNID(*a), ib = Registry::GetNID(*b);
    EXPECT_FALSE(ia == NID::NoID());
    EXPECT_EQ(ib.GameObjectID(), ia.GameObjectID() + 1);
}

namespace {
// A camera that keeps the run checkpoints it is handed and counts speed resets.
class RunCamera final : public CameraFeedback {
  public:
    std::vector<ExplosionRunCheckPoint*> registered;
    int resets = 0;
    void RegisterExplosionRunCheckPoint(ExplosionRunCheckPoint* cp) override {
        registered.push_back(cp);
    }
    void UnregisterExplosionRunCheckPoint(ExplosionRunCheckPoint* cp) override {
        std::erase(registered, cp);
    }
    void ResetSpeed() override { ++resets; }
};
}  // namespace

// The run's three checkpoints turn the camera right, up and down (a variation
// beyond the kind's one gets the same template); the air-drop checkpoint is
// the high one (0) or the low one (1).
TEST_F(DoodadFixture, RunAndAirdropCheckpointsArePlaced) {
    const struct {
        D type;
        int variation;
        CameraFollowMode mode;
    } runs[] = {{D::CheckPointRunHorizontal, -1, CameraFollowMode::ForcedHorizontal},
                {D::CheckPointRunVertical, 1, CameraFollowMode::ForcedVertical},
                {D::CheckPointRunDescent, 0, CameraFollowMode::ForcedDescent}};
    for (const auto& c : runs) {
        engine::GameObject* placed = Place(4, 2, c.type, c.variation);
        ASSERT_NE(placed, nullptr) << static_cast<int>(c.type);
        auto* cp = placed->GetComponent<CheckPointExplosionRun>();
        ASSERT_NE(cp, nullptr) << placed->name();
        EXPECT_EQ(cp->run.cameraFollowMode, c.mode) << placed->name();
        EXPECT_FLOAT_EQ(cp->run.speedM, 1.0f);
    }
    for (int v : {0, 1}) {
        engine::GameObject* placed = Place(6, 2, D::CheckPointAirdrop, v);
        ASSERT_NE(placed, nullptr) << v;
        ASSERT_NE(placed->GetComponent<CheckPoint>(), nullptr);
        EXPECT_TRUE(placed->GetComponent<CheckPoint>()->airDropCheckPoint) << v;
    }
    // A variation beyond the two is drawn as one of them.
    engine::GameObject* drawn = Place(6, 2, D::CheckPointAirdrop, 2);
    ASSERT_NE(drawn, nullptr);
    EXPECT_TRUE(drawn->GetComponent<CheckPoint>()->airDropCheckPoint);
}

// At its first frame a run checkpoint hands the camera its place and mode, and
// takes them back when it goes; taking it sets the scroll's speed back once.
TEST_F(DoodadFixture, ARunCheckpointRegistersWithTheCameraAndResetsTheSpeedWhenTaken) {
    RunCamera camera;
    CameraFeedback::Install(&camera);
    engine::GameObject* placed = Place(5, 3, D::CheckPointRunVertical);
    ASSERT_NE(placed, nullptr);
    engine_.StepFrames(2);
    auto* cp = placed->GetComponent<CheckPointExplosionRun>();
    ASSERT_EQ(camera.registered.size(), 1u);
    EXPECT_EQ(camera.registered[0], &cp->run);
    EXPECT_EQ(cp->run.position, (engine::Vector3{80, 48, 5}));
    cp->ActivateInternal();
    cp->ActivateInternal();
    EXPECT_EQ(camera.resets, 1);
    EXPECT_TRUE(cp->activated);
    engine::DestroyImmediate(*placed);
    EXPECT_TRUE(camera.registered.empty());
    CameraFeedback::Uninstall(&camera);
}

TEST_F(DoodadFixture, ScenerySpritesComeFromTheirHoldersWithTheirDepths) {
    // Each kind's template, and its depth: 5 plain, 5 + y / 5120 on a slope,
    // 5 to 5.05 with jitter (the position's y is 16 x the row, 64 here).
    enum Depth { Plain, Slope, Jitter };
    const struct {
        D type;
        int variation;
        const char* name;
        Depth depth;
    } cases[] = {
        {D::Scaffolding, 1, "Jungle Scaffolding Braced", Plain},
        {D::ScaffoldingBackground, 0, "Jungle Scaffolding Behind", Plain},
        {D::TreeBackground, 0, "Jungle Tree Behind", Jitter},
        {D::TreeBushBackground, 0, "Jungle Bush Behind", Jitter},
        {D::TreeBushForeground, 0, "Jungle Bush In Front", Jitter},
        {D::TreeFoliageBackground, 0, "Jungle Foliage Behind", Slope},
        {D::PureEvilDecor, 0, "Jungle Evil Decor", Plain},
        {D::WaterSource, 3, "Jungle Water Source", Plain},  // the kind counts one
        {D::BackgroundWindowFactory, 0, "Jungle Factory Window", Plain},
        {D::BackgroundWindowStone, 0, "Jungle Stone Window", Plain},
        {D::BackgroundWindowVault, 0, "Shared Vault Window", Plain},
        {D::BackgroundPiecesAlien, 0, "Shared Alien Backdrop Piece", Plain},
        {D::BackgroundWindowCity, 0, "Shared City Window", Plain},
        {D::SandstormDebris, 0, "Shared Sandstorm Debris", Plain},
        {D::BackgroundTrench, 0, "Shared Trench", Plain},
        {D::BackgroundTemple, 0, "Shared Temple", Plain},
        {D::CityBackgroundProp, 0, "Shared City Mast", Slope},
        {D::DesertParallax, 0, "Shared Desert Dune", Slope},
        {D::DesertParallaxFiller, 0, "Shared Desert Filler", Slope},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        engine::GameObject* placed = Place(3, 4, k.type, k.variation);
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(placed->name(), k.name);
        const engine::Vector3 p = placed->transform().position();
        EXPECT_FLOAT_EQ(p.x, 48.0f);
        EXPECT_FLOAT_EQ(p.y, 64.0f);
        if (k.depth == Plain) EXPECT_FLOAT_EQ(p.z, 5.0f);
        if (k.depth == Slope) EXPECT_FLOAT_EQ(p.z, 5.0f + 64.0f / 5120.0f);
        if (k.depth == Jitter) {
            EXPECT_GE(p.z, 5.0f);
            EXPECT_LE(p.z, 5.05f);
        }
    }
    // The scaffolds' unset variations are drawn and written back: up to 6 in
    // front (the jungle has 2, so the used one is drawn again), up to 3 behind.
    for (int i = 0; i < 8; ++i) {
        DoodadInfo front(GridPoint::New(5, 2), D::Scaffolding, -1);
        ASSERT_NE(map_->PlaceDoodad(front), nullptr);
        EXPECT_GE(front.variation, 0);
        EXPECT_LT(front.variation, 6);
        DoodadInfo back(GridPoint::New(6, 2), D::ScaffoldingBackground, -1);
        ASSERT_NE(map_->PlaceDoodad(back), nullptr);
        EXPECT_GE(back.variation, 0);
        EXPECT_LT(back.variation, 3);
    }
    // The foliage far behind is placed even outside the loaded area.
    EXPECT_NE(Place(40, 2, D::TreeFoliageBackground, 0), nullptr);
    EXPECT_EQ(Place(40, 2, D::TreeBackground, 0), nullptr);
}

TEST_F(DoodadFixture, BackdropLayersArePlacedEvenOutsideTheAreaAndAskedToFollowTheCamera) {
    // What is shown is asked, for each layer, to make it follow the camera.
    struct Follows : ParallaxFeedback {
        std::vector<engine::GameObject*> asked;
        void SetFollow(engine::GameObject& layer) override { asked.push_back(&layer); }
    } follows;
    ParallaxFeedback::Install(&follows);
    const struct {
        D type;
        int variation;
        const char* name;
    } cases[] = {
        {D::Parallax3, 0, "Jungle Parallax Far 0"},
        {D::Parallax2, 1, "Jungle Parallax Middle 1"},
        {D::Parallax1, 3, "Jungle Parallax Near 3"},
        {D::Cloud, 2, "Jungle Parallax Cloud 2"},
        {D::CaveParallax1, 0, "Jungle Cave Parallax Near 0"},
        {D::CaveParallax2, 0, "Jungle Cave Parallax Middle 0"},
        {D::CaveParallax3, 0, "Jungle Cave Parallax Far 0"},
        {D::ParallaxDecoration, 1, "Jungle Parallax Decoration 1"},
    };
    // The grid is 16 by 8: column 40 and row 20 lie outside it, and such
    // layers are placed there all the same, at 16 units a cell and depth 5.
    const int cells[][2] = {{3, 4}, {40, 2}, {5, 20}};
    for (const auto& k : cases)
        for (const auto& cell : cells) {
            SCOPED_TRACE(testing::Message() << k.name << " at " << cell[0] << "," << cell[1]);
            engine::GameObject* placed = Place(cell[0], cell[1], k.type, k.variation);
            ASSERT_NE(placed, nullptr);
            EXPECT_EQ(placed->name(), k.name);
            EXPECT_EQ(placed->transform().position(),
                      (engine::Vector3{16.0f * cell[0], 16.0f * cell[1], 5}));
            const auto* mark = placed->GetComponent<ParallaxLayer>();
            ASSERT_NE(mark, nullptr);
            EXPECT_EQ(mark->kind, k.type);
            EXPECT_EQ(follows.asked.back(), placed);
        }
    EXPECT_EQ(follows.asked.size(), std::size(cases) * std::size(cells));
    // Kinds that are not layers are not asked to follow anything.
    EXPECT_NE(Place(3, 4, D::TreeBackground, 0), nullptr);
    EXPECT_EQ(follows.asked.size(), std::size(cases) * std::size(cells));
    ParallaxFeedback::Uninstall(&follows);
}

TEST_F(DoodadFixture, TheNearLayerAndTheDecorationsStandTurnedAsTheirTemplates) {
    // One template turned by 30 degrees for every layer kind: the near layer
    // and the decoration take its turn, the others stand unturned.
    engine_.RegisterTemplate("Tilted Layer", [](engine::GameObject& go) {
        go.AddComponent<ParallaxLayer>();
        go.transform().SetEulerAngles({0, 0, 30});
    });
    ThemeHolder& theme = *map_->activeTheme;
    for (TemplateNames* list :
         {&theme.parallax3, &theme.parallax2, &theme.parallax1, &theme.parallaxCloudDoodads,
          &theme.caveParallax1, &theme.caveParallax2, &theme.caveParallax3,
          &theme.parallaxDecorations})
        *list = {"Tilted Layer"};
    for (D type : {D::Parallax3, D::Parallax2, D::Parallax1, D::Cloud, D::CaveParallax1,
                   D::CaveParallax2, D::CaveParallax3, D::ParallaxDecoration}) {
        SCOPED_TRACE(static_cast<int>(type));
        engine::GameObject* placed = Place(3, 4, type, 0);
        ASSERT_NE(placed, nullptr);
        const bool turned = type == D::Parallax1 || type == D::ParallaxDecoration;
        EXPECT_NEAR(placed->transform().eulerAngles().z, turned ? 30.0f : 0.0f, 1e-3f);
    }
}

// The captured villager, the aliens' and hell's quick triggers and hell's
// enemies come from their holders' lists by variation, on the record's cell at
// depth 5; the aliens' doors have no template yet, so their list counts 0 and
// places nothing (nor fails the level).
TEST_F(DoodadFixture, CaptivesQuickTriggersAndHellsEnemiesComeFromTheirLists) {
    const struct {
        D type;
        int variation;
        const char* name;
    } cases[] = {
        {D::VillagerCaptured, 0, "Jungle Torture Post"},
        {D::QuickTriggerAliens, 0, "Alien Spawn Doodad"},
        {D::QuickTriggerAliens, 1, "Call Sandworm Doodad"},
        {D::QuickTriggerHell, 0, "Undead Mooks Doodad"},
        {D::HellEnemy, 0, "Hell Undead Mook"},
        {D::HellEnemy, 2, "Hell Dog"},
        {D::HellEnemy, 4, "Hell Big Mook"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        engine::GameObject* placed = Place(3, 4, k.type, k.variation);
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(placed->name(), k.name);
        EXPECT_EQ(placed->transform().position(), (engine::Vector3{48, 64, 5}));
    }
    EXPECT_NE(Place(5, 4, D::VillagerCaptured, 0)->GetComponent<TorturedVillager>(), nullptr);
    EXPECT_NE(Place(6, 4, D::HellEnemy, 0)->GetComponent<Unit>(), nullptr);
    EXPECT_EQ(map_->GetDoodadVariationAmount(D::VillagerCaptured), 1);
    EXPECT_EQ(map_->GetDoodadVariationAmount(D::QuickTriggerAliens), 2);
    EXPECT_EQ(map_->GetDoodadVariationAmount(D::QuickTriggerHell), 1);
    EXPECT_EQ(map_->GetDoodadVariationAmount(D::HellEnemy), 10);
    // Every hell enemy of the list is a unit.
    for (int v = 0; v < 10; ++v) {
        engine::GameObject* enemy = Place(1 + v, 6, D::HellEnemy, v);
        ASSERT_NE(enemy, nullptr) << v;
        EXPECT_NE(enemy->GetComponentInChildren<Unit>(true), nullptr) << enemy->name();
    }
    EXPECT_EQ(map_->GetDoodadVariationAmount(D::AlienDoor), 0);
    EXPECT_EQ(Place(3, 2, D::AlienDoor, 0), nullptr);
}
