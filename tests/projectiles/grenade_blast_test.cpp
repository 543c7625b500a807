// What a plain grenade is heard and seen doing: its blast plays its own death
// clip at 0.7 over a silent explosion (or the huge explosion, for a grenade
// marked so) and breaks the doodads within its range; its bounces sound once
// they are fast enough, louder the faster; and a hard landing on its owner's
// peer clicks a mine in the block.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../map/level_fixture.hpp"
#include "engine/resources/asset_system.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "heard_sounds.hpp"
#include "net/registry.hpp"
#include "objects/doodad.hpp"
#include "objects/mine.hpp"
#include "projectiles/grenades/grenade.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/projectile_templates.hpp"
#include "terrain/explosion_ground_wave.hpp"

namespace {

// The huge explosion's figures, in the order it is asked with.
struct Huge {
    float x, y, offsetX, offsetY, disturb, delayM, puffSpeed, shakeM, volume;
    int extra, shrapnel;
    float shrapnelForce, flashM, lowPassM;
};

// The volumes of the explosions shown, and the huge ones.
class Eye : public EffectFeedback {
  public:
    std::vector<float> plainVolumes;
    std::vector<Huge> huge;
    void ShowExploded(float, float, float, float, float, float, float, float,
                      float volume) override {
        plainVolumes.push_back(volume);
    }
    void ShowHugeExplosion(float x, float y, float ox, float oy, float disturb, float delayM,
                           float puffSpeed, float shakeM, float volume, int extra, int shrapnel,
                           float shrapnelForce, float flashM, float lowPassM) override {
        huge.push_back({x, y, ox, oy, disturb, delayM, puffSpeed, shakeM, volume, extra, shrapnel,
                        shrapnelForce, flashM, lowPassM});
    }
};

class GrenadeBlast : public level_test::LevelFixture {
  protected:
    HeardSounds ear;
    Eye eye;

    GrenadeBlast() {
        // The generated clips, which the grenade's template carries.
        engine_.AddService(std::make_unique<engine::AssetSystem>(engine::AssetPaths{
            KAVOX_SOURCE_DIR "/content/Resources", KAVOX_BINARY_DIR "/StreamingAssets"}));
        Load(level_test::Draw({
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "##############################",
        }));
        SoundFeedback::Install(&ear);
        EffectFeedback::Install(&eye);
    }
    ~GrenadeBlast() override {
        EffectFeedback::Install(nullptr);
        SoundFeedback::Uninstall(&ear);
    }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i) engine_.Step(1.0f / 60);
    }
    Grenade& Throw(float x, float y) {
        return *ProjectileController::SpawnGrenadeLocally(
            engine_.Template(projectile_templates::kGrenade), nullptr, x, y, 0.001f, 0.011f, 0.0f,
            0.0f, 0, 5);
    }
    Doodad& Breakable(float x, float y) {
        auto& go = engine_.CreateObject("doodad");
        go.transform().SetPosition({x, y, 5.0f});
        auto& d = go.AddComponent<Doodad>();
        d.isDamageable = true;
        d.width = d.height = 0.0f;
        Registry::RegisterDeterminsiticGameObject(go);
        return d;
    }
    int HeardCount(const std::string& clip) const { return ear.Count(clip); }
};

}  // namespace

// The blast is shown at volume 0 and heard through the grenade's own death
// clip at 0.7; a doodad 40 from it (range 48) breaks and one 60 away does not.
TEST_F(GrenadeBlast, ItIsHeardAtSevenTenthsAndBreaksTheDoodadsInItsRange) {
    Doodad& near = Breakable(240.0f, 100.0f);
    Doodad& far = Breakable(260.0f, 100.0f);
    Seconds(0.1f);
    Grenade& g = Throw(200.0f, 100.0f);
    engine_.Step(1.0f / 60);
    g.x = 200.0f;
    g.y = 100.0f;
    g.Death();
    ASSERT_EQ(HeardCount("explosion"), 1) << "one death clip";
    EXPECT_FLOAT_EQ(ear.volumes.back(), 0.7f);
    ASSERT_EQ(eye.plainVolumes.size(), 1u);
    EXPECT_FLOAT_EQ(eye.plainVolumes[0], 0.0f) << "the explosion itself is silent";
    EXPECT_TRUE(near.isDead) << "40 from the blast";
    EXPECT_FALSE(far.isDead) << "60 from the blast";
}

// A grenade marked for the huge explosion (range 48) shows it in place of the
// plain one: offsets 12, disturbing 120, puffs at 24, shake 1, volume 0.5, two
// more blasts, 140 pieces at 250, the sound muffled by 0.1 and a flash of 0.2,
// and a ground wave running 72 each way; its death clip is still heard at 0.7.
TEST_F(GrenadeBlast, AHugeGrenadeShowsTheHugeExplosionWithItsMuffle) {
    Seconds(0.1f);
    Grenade& g = Throw(200.0f, 100.0f);
    engine_.Step(1.0f / 60);
    g.hugeExplosion = true;
    g.x = 200.0f;
    g.y = 100.0f;
    g.Death();
    EXPECT_TRUE(eye.plainVolumes.empty()) << "no plain explosion";
    ASSERT_EQ(eye.huge.size(), 1u);
    const Huge& h = eye.huge[0];
    EXPECT_FLOAT_EQ(h.x, 200.0f);
    EXPECT_FLOAT_EQ(h.y, 100.0f);
    EXPECT_FLOAT_EQ(h.offsetX, 12.0f);
    EXPECT_FLOAT_EQ(h.offsetY, 12.0f);
    EXPECT_FLOAT_EQ(h.disturb, 120.0f);
    EXPECT_FLOAT_EQ(h.delayM, 1.0f);
    EXPECT_FLOAT_EQ(h.puffSpeed, 24.0f);
    EXPECT_FLOAT_EQ(h.shakeM, 1.0f);
    EXPECT_FLOAT_EQ(h.volume, 0.5f);
    EXPECT_EQ(h.extra, 2);
    EXPECT_EQ(h.shrapnel, 140);
    EXPECT_FLOAT_EQ(h.shrapnelForce, 250.0f);
    EXPECT_FLOAT_EQ(h.flashM, 0.2f);
    EXPECT_FLOAT_EQ(h.lowPassM, 0.1f);
    const auto waves = engine_.FindObjectsOfType<ExplosionGroundWave>();
    ASSERT_EQ(waves.size(), 1u);
    EXPECT_FLOAT_EQ(waves[0]->range, 72.0f);
    ASSERT_EQ(HeardCount("explosion"), 1);
    EXPECT_FLOAT_EQ(ear.volumes.back(), 0.7f);
}

// A bounce sounds when the speed after it (|xI| + |yI|) is above 33, at
// (v / 210)² capped at 0.25, plus 0.05; never in the level's first 0.4 s.
TEST_F(GrenadeBlast, ABounceSoundsLouderTheFasterOnceTheLevelHasSettled) {
    struct Case {
        const char* what;
        float xI, yI;
        bool heard;
        float volume;
    } cases[] = {
        {"a floor met at -100 leaves 40: heard", 0.0f, -100.0f, true,
         (40.0f / 210.0f) * (40.0f / 210.0f) + 0.05f},
        {"a floor met at -50 leaves 20: silent", 0.0f, -50.0f, false, 0.0f},
        {"a hard bounce is capped", 300.0f, -500.0f, true, 0.3f},
    };
    Grenade& early = Throw(200.0f, 100.0f);
    early.yI = -100.0f;
    early.Bounce(false, true);
    EXPECT_EQ(HeardCount("bomb_bounce"), 0) << "nothing in the level's first 0.4 s";
    Seconds(0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ear.Clear();
        Grenade& g = Throw(200.0f, 100.0f);
        g.xI = c.xI;
        g.yI = c.yI;
        g.Bounce(false, true);
        ASSERT_EQ(HeardCount("bomb_bounce"), c.heard ? 1 : 0);
        if (c.heard) {
            EXPECT_FLOAT_EQ(ear.volumes.back(), c.volume);
        }
        engine_.Destroy(g.gameObject());
    }
}

// A landing faster than 40 on the grenade's own peer clicks the mine in the
// block under it; a slower one, or another peer's grenade, leaves it.
TEST_F(GrenadeBlast, AHardLandingOfItsOwnersGrenadeClicksAMineInTheBlock) {
    struct Case {
        const char* what;
        float yI;
        bool owned, clicked;
    } cases[] = {
        {"falling at 100", -100.0f, true, true},
        {"falling at 30", -30.0f, true, false},
        {"another peer's grenade", -100.0f, false, false},
    };
    int column = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& go = engine_.CreateObject("mine");
        go.transform().SetPosition(Map::GetCenterPosition(column, 0));
        auto& mine = go.AddComponent<Mine>();
        Registry::RegisterDeterminsiticGameObject(go);
        Mine::PlantIn(*(*Map::State().blocks)(column, 0), mine);
        Grenade& g = Throw(Map::GetBlockCenterX(column), 12.0f);
        engine_.Step(1.0f / 60);
        if (!c.owned) g.SetOwner(PID(std::uint8_t{9}));
        g.SetXY(Map::GetBlockCenterX(column), 12.0f);
        g.xI = 0.0f;
        g.yI = c.yI;
        g.Bounce(false, true);
        engine_.Step(1.0f / 60);
        EXPECT_EQ(mine.detonated, c.clicked);
        engine_.Destroy(g.gameObject());
        column += 4;
    }
}
