// The ground wave is play: with no effects installed (a headless peer, a test)
// a blast's dust wave still knocks the soldiers it reaches, and a shock wave
// still hurts them, spares the one it came from and fights for its side.

#include "feedback/effect_feedback.hpp"
#include "terrain/explosion_ground_wave.hpp"
#include "terrain_fixture.hpp"
#include "units/character_controller.hpp"

using terrain_test::TerrainFixture;

namespace {

class GroundWaves : public TerrainFixture {
  protected:
    void SetUp() override {
        // Earth along row 0 of a 40-wide level: its top is at y 8.
        Level({std::string(40, '.'), std::string(40, '.'), std::string(40, '.'),
               std::string(40, '#')});
    }
    // A soldier of `side` standing on the earth at column `c`, open to harm.
    TestMarvadiAnim& Soldier(int c, int side = -1) {
        auto& go = engine_.CreateObject("soldier");
        go.transform().SetPosition({16.0f * static_cast<float>(c), 8.0f, 0.0f});
        auto& unit = go.AddComponent<TestMarvadiAnim>();
        unit.SetPlayerNum(side);
        Frames(2);
        unit.health = 30;
        unit.SetInvulnerable(false);
        unit.SetInvulnerableTime(0.0f);
        return unit;
    }
    int Waves() {
        return static_cast<int>(engine_.FindObjectsOfType<ExplosionGroundWave>().size());
    }
};

}  // namespace

TEST_F(GroundWaves, ABlastsWaveKnocksASoldierOverWithNothingShown) {
    for (const bool groundWave : {false, true}) {
        TestMarvadiAnim& soldier = Soldier(12);
        const float x0 = soldier.x;
        EffectFeedback::Get().Explosion(160, 12, 8, 8, 64, 1, 60, 1, 1, groundWave);
        EXPECT_EQ(Waves(), groundWave ? 1 : 0);
        Frames(60);
        // The wave's knock does no damage; it only throws the soldier aside.
        EXPECT_EQ(soldier.health, 30) << groundWave;
        EXPECT_EQ(soldier.x != x0, groundWave) << groundWave;
        EXPECT_EQ(Waves(), 0) << "the wave is over";
        engine_.Destroy(soldier.gameObject());
        Frames(2);
    }
}

TEST_F(GroundWaves, AShockWaveHurtsTheSoldiersItReachesForItsSideButNotItsOrigin) {
    TestMarvadiAnim& origin = Soldier(10, 0);
    TestMarvadiAnim& enemy = Soldier(12);   // two cells to the right
    TestMarvadiAnim& behind = Soldier(8);   // left, where the wave does not run
    TestMarvadiAnim& farOff = Soldier(16);  // beyond the wave's 48
    ExplosionGroundWave::SpawnShockWave(160, 12, 48, false, false, 0, &origin, false, true);
    Frames(90);
    EXPECT_EQ(enemy.health, 15) << "one step's 15";
    EXPECT_EQ(behind.health, 30);
    EXPECT_EQ(farOff.health, 30);
    EXPECT_EQ(origin.health, 30);
}
