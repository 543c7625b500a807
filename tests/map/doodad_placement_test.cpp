// Doodad placement: filters, variations written back, the spawn point's cage,
// hardcore cages, and network ids in placement order.

#include "level_fixture.hpp"
#include "net/registry.hpp"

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
