// "The oil works" played headless: its mine field blows under a hero, its
// petrol tanker shot at one end drives off and blows compartment by
// compartment, its buried rocket is a rocket, and its tube swallows a hero at
// one mouth and spits him out of the other.

#include <gtest/gtest.h>

#include "../map/level_fixture.hpp"
#include "core/random/run_seeds.hpp"
#include "map/level_file.hpp"
#include "net/registry.hpp"
#include "objects/alien_transport.hpp"
#include "objects/mine.hpp"
#include "objects/mine_field_sign.hpp"
#include "objects/petrol_tank.hpp"
#include "terrain/buried_rocket.hpp"
#include "terrain/mouth_block.hpp"
#include "units/character_controller.hpp"

namespace {

class OilWorksLevel : public level_test::LevelFixture {
  protected:
    void SetUp() override {
        RunSeeds::Fix(5858);
        Load(LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) /
                             "content/levels/09_oil_works.bytes"));
        Steps(4);
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine_.Step();
    }
    TestMarvadiAnim& Hero(float x, float y) {
        auto& go = engine_.CreateObject("hero");
        go.transform().SetPosition({x, y, 0.0f});
        auto& hero = go.AddComponent<TestMarvadiAnim>();
        hero.SetUpHero(0, false);
        Registry::RegisterDeterminsiticGameObject(go);
        Steps(1);
        hero.SetInvulnerable(false);
        hero.SetInvulnerableTime(0.0f);
        return hero;
    }
};

TEST_F(OilWorksLevel, ItsMineFieldBlowsUnderAHero) {
    auto signs = engine_.FindObjectsOfType<MineFieldSign>();
    ASSERT_EQ(signs.size(), 1u);
    ASSERT_EQ(signs[0]->plantedMines.size(), 3u);
    Mine* mine = signs[0]->plantedMines[0].get();
    ASSERT_NE(mine, nullptr);
    EXPECT_FALSE(mine->exploded);
    engine::Ref<TestMarvadiAnim> walker =
        &Hero(mine->transform().position().x, Map::GetCenterPosition(0, 5).y - 8.0f);
    Steps(40);
    EXPECT_TRUE(mine->exploded);
    EXPECT_TRUE(!walker || walker->health <= 0);
}

TEST_F(OilWorksLevel, ItsTankerShotAtItsLeftEndDrivesRightAndBlowsWhole) {
    auto tankers = engine_.FindObjectsOfType<DoodadPetrolTank>();
    ASSERT_EQ(tankers.size(), 1u);
    DoodadPetrolTank* tank = tankers[0];
    ASSERT_EQ(tank->tanks.size(), 3u);
    const float x0 = tank->x;
    tank->tanks[0]->Damage(DamageObject(1, DamageType::Bullet, 200, 0, tank->x, tank->y, nullptr));
    EXPECT_TRUE(tank->launchedRight);
    Steps(140);  // 2.33 s: driving, not yet blowing
    EXPECT_GT(tank->x, x0 + 16.0f);
    for (PetrolTankCompartment* c : tank->tanks) EXPECT_FALSE(c->isDead);
    Steps(60);  // 3.33 s
    for (PetrolTankCompartment* c : tank->tanks) EXPECT_TRUE(c->isDead);
    EXPECT_FALSE(tank->gameObject().activeSelf());
}

TEST_F(OilWorksLevel, ItsBuriedRocketIsARocket) {
    auto rockets = engine_.FindObjectsOfType<BlockBuriedRemoteRocket>();
    ASSERT_EQ(rockets.size(), 1u);
    EXPECT_EQ(rockets[0]->collumn, 44);
    EXPECT_EQ(rockets[0]->row, 4);
}

TEST_F(OilWorksLevel, ItsTubeSwallowsAHeroAtOneMouthAndSpitsHimOutOfTheOther) {
    // The tube runs along row 5 from column 50 to 53, a mouth beyond each end.
    auto mouthOf = [](int c) -> AssMouthOrifice* {
        auto* b = dynamic_cast<AssMouthBlock*>(Map::GetBlock(c, 5));
        return b && b->orificeInstance ? b->orificeInstance->GetComponent<AssMouthOrifice>()
                                       : nullptr;
    };
    AssMouthOrifice* in = mouthOf(50);
    AssMouthOrifice* out = mouthOf(53);
    ASSERT_TRUE(in && out) << "both ends carry a mouth";
    EXPECT_EQ(mouthOf(51), nullptr);
    const engine::Vector3 at = in->transform().position();
    engine::Ref<TestMarvadiAnim> hero = &Hero(at.x, at.y - 8.0f);
    hero->xI = hero->yI = 0.0f;
    ASSERT_TRUE(in->TryConsumeObject(hero.get()));
    // The carriers taking the hero (the soldier by the mouth may ride too).
    auto carriers = [&] {
        int n = 0;
        for (auto* w : engine_.FindObjectsOfType<AssMouthTransportWrapper>())
            n += w->transportedObject.get() == hero.get();
        return n;
    };
    Steps(1);
    EXPECT_EQ(carriers(), 1);
    for (int f = 0; f < 60 * 4 && carriers() > 0; ++f) Steps(1);
    ASSERT_TRUE(hero);
    EXPECT_EQ(carriers(), 0);
    EXPECT_TRUE(hero->gameObject().activeSelf());
    EXPECT_GT(hero->x, out->transform().position().x - 8.0f) << "out of the far mouth";
}

}  // namespace
