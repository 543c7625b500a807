// Heroes of the roster fire in a loaded level with the game's own templates: the
// cadence of a held fire button, shots that kill a soldier once and break the
// blocks of a wall, and the gun's recoil cells.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "../map/level_fixture.hpp"
#include "damage_recorder.hpp"
#include "heroes/hero_templates.hpp"
#include "heroes/roster/base_weapon_heroes.hpp"
#include "projectiles/grenades/grenade.hpp"
#include "projectiles/projectile.hpp"
#include "projectiles/shrapnel.hpp"
#include "units/unit_input_source.hpp"

namespace {

using level_test::Draw;

// Notes the frame each new shot appears in, by its handle.
struct ShotWatch {
    std::vector<engine::Ref<Projectile>> seen;
    std::vector<int> flashFrames;  // the frames in which a shot left the gun
    int frame = 0;
    void Look(engine::Engine& e) {
        for (Projectile* p : e.FindObjectsOfType<Projectile>()) {
            engine::Ref<Projectile> ref(p);
            if (std::find(seen.begin(), seen.end(), ref) != seen.end()) continue;
            seen.push_back(ref);
            flashFrames.push_back(frame);
        }
    }
};

// A character that counts the times it died (not the further hits on its corpse).
class CountedMook : public TestMarvadiAnim {
    KAVOX_COMPONENT(CountedMook, TestMarvadiAnim)

  public:
    std::shared_ptr<int> deaths = std::make_shared<int>(0);
    void Death(float xI_, float yI_, const DamageObject* d) override {
        if (actionState() != ActionState::Dead) ++*deaths;
        TestMarvadiAnim::Death(xI_, yI_, d);
    }
};
KAVOX_REGISTER(CountedMook) {}

class HeroFiring : public level_test::LevelFixture {
  protected:
    std::shared_ptr<ShotWatch> flashes = std::make_shared<ShotWatch>();
    std::shared_ptr<ScriptedUnitInput> input = std::make_shared<ScriptedUnitInput>();

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            ++flashes->frame;
            engine_.Step();
            flashes->Look(engine_);
        }
    }
    TestMarvadiAnim& Hero(HeroType type, float x, float y) {
        auto& go = engine_.Instantiate(engine_.Template(hero_templates::TemplateName(type)),
                                       {x, y, 0.0f}, engine::Quaternion::identity());
        auto& hero = *go.GetComponent<TestMarvadiAnim>();
        hero.SetUpHero(0, type, false);
        hero.player = input;
        return hero;
    }
    void HoldFire(bool right = false) {
        UnitButtons b;
        b.fire = true;
        b.right = right;
        input->Set(b);
    }
    std::vector<int> Intervals() const {
        std::vector<int> out;
        for (std::size_t i = 1; i < flashes->flashFrames.size(); ++i)
            out.push_back(flashes->flashFrames[i] - flashes->flashFrames[i - 1]);
        return out;
    }
};

// A fast gun (fire rate under 0.3 s) shoots on the press and then once a fire
// rate; Vintrell's delay and counter both run out, so his shots come two fire
// rates apart.
TEST_F(HeroFiring, HeldFireShootsOnceAFireRateAndVintrellTwice) {
    Load(Draw({"..............................", "##############################"}));
    struct Case {
        HeroType hero;
        float fireRate;
        int interval;  // frames of 1/60 s between shots
    };
    for (const Case& c : {Case{HeroType::Wystrel, 0.15f, 9}, Case{HeroType::Vintrell, 0.2f, 24}}) {
        SCOPED_TRACE(hero_templates::TemplateName(c.hero));
        flashes->flashFrames.clear();
        auto& hero = Hero(c.hero, 40.0f, 8.0f);
        hero.fireRate = c.fireRate;
        Frames(3);
        const int pressed = flashes->frame;
        HoldFire();
        Frames(90);
        input->Set({});
        ASSERT_GE(flashes->flashFrames.size(), 3u);
        EXPECT_EQ(flashes->flashFrames.front(), pressed + 1);  // at once on the press
        for (int gap : Intervals()) {
            EXPECT_GE(gap, c.interval);
            EXPECT_LE(gap, c.interval + 1);
        }
        engine_.Destroy(hero.gameObject());
        Frames(2);
    }
}

// Shots fly along the level, hit the soldier in front and kill him once, however
// many shots follow into his corpse.
TEST_F(HeroFiring, ShotsKillASoldierOnce) {
    Load(Draw({"..............................", "##############################"}));
    auto& mookGo = engine_.CreateObject("mook");
    mookGo.SetLayer(engine::LayerMask::NameToLayer("Units"));
    mookGo.transform().SetPosition({150.0f, 8.0f, 0.0f});
    auto& mook = mookGo.AddComponent<CountedMook>();
    mook.SetPlayerNum(-1);
    auto deaths = mook.deaths;
    auto& hero = Hero(HeroType::Wystrel, 40.0f, 8.0f);
    Frames(3);
    HoldFire(true);
    Frames(2);
    UnitButtons b;
    b.fire = true;  // keeps facing right
    input->Set(b);
    Frames(60);
    EXPECT_LT(mook.health, 1);
    EXPECT_EQ(*deaths, 1);
    EXPECT_GT(hero.health, 0);
}

// A wall in front of the hero is sent each shot's damage, from the hero, at the
// point the shot met it; the lower block takes the shots fired level.
TEST_F(HeroFiring, ShotsDamageTheBlocksOfAWall) {
    Load(Draw({
        "..............................",
        "..........#...................",
        "..........#...................",
        "##############################",
    }));
    ASSERT_NE(Front(10, 1), nullptr);
    // Strong enough to stand every shot.
    Front(10, 1)->health = 1000;
    auto& low = Front(10, 1)->gameObject().AddComponent<DamageRecorder>();
    auto& high = Front(10, 2)->gameObject().AddComponent<DamageRecorder>();
    auto& hero = Hero(HeroType::Wystrel, 60.0f, 8.0f);
    Frames(3);
    HoldFire(true);
    Frames(2);
    UnitButtons b;
    b.fire = true;
    input->Set(b);
    Frames(60);
    input->Set({});
    Frames(30);
    const std::size_t shots = flashes->flashFrames.size();
    ASSERT_GE(shots, 5u);
    EXPECT_EQ(low.damage.size(), shots);
    EXPECT_TRUE(high.damage.empty());
    for (const DamageObject& d : low.damage) {
        EXPECT_EQ(d.damage, 3);
        EXPECT_EQ(d.damageType, DamageType::Bullet);
        EXPECT_EQ(d.damageSender.get(), &hero);
        EXPECT_GT(d.x, 140.0f);  // where the shot met the wall's face at x 152
        EXPECT_LT(d.x, 152.0f);
    }
}

// Wystrel's gun throws out one shell a shot, behind him (15 back, 3 up), flying
// back and up; Vintrell's throws none.
TEST_F(HeroFiring, WystrelsGunThrowsOutAShellAtEachShot) {
    Load(Draw({"..............................", "##############################"}));
    for (HeroType type : {HeroType::Wystrel, HeroType::Vintrell}) {
        SCOPED_TRACE(hero_templates::TemplateName(type));
        auto& hero = Hero(type, 200.0f, 8.0f);
        Frames(3);
        HoldFire(true);
        Frames(1);
        input->Set({});
        std::vector<Shrapnel*> shells;
        for (Shrapnel* s : engine_.FindObjectsOfType<Shrapnel>())
            if (!s->isDead && s->gameObject().activeSelf()) shells.push_back(s);
        if (type == HeroType::Vintrell) {
            EXPECT_TRUE(shells.empty());
            continue;
        }
        ASSERT_EQ(shells.size(), 1u);
        EXPECT_NEAR(shells[0]->x, hero.x - 15.0f, 8.0f);
        EXPECT_LT(shells[0]->xI, 0.0f);
        EXPECT_GT(shells[0]->yI, 100.0f);
        engine_.Destroy(hero.gameObject());
        Frames(120);  // the shell runs out
    }
}

// After a shot the gun shows the recoil cells 3, 2, 1 and 0, a cell each
// 0.0334 s, and stays at 0.
TEST_F(HeroFiring, TheGunStepsBackThroughItsRecoilCells) {
    Load(Draw({"..............................", "##############################"}));
    auto& hero = Hero(HeroType::Wystrel, 40.0f, 8.0f);
    auto& gunGo = hero.gameObject().CreateChild("Gun");
    auto& gun = gunGo.AddComponent<engine::SpriteSM>();
    hero.gunSprite = &gun;
    hero.gunSpritePixelWidth = 32;
    hero.gunSpritePixelHeight = 32;
    Frames(3);
    UnitButtons b;
    b.fire = true;
    input->Queue(b, 1);
    input->Queue({}, 1);
    std::vector<int> cells;
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        const int cell = static_cast<int>(gun.lowerLeftPixel().x) / 32;
        if (cells.empty() || cells.back() != cell) cells.push_back(cell);
    }
    EXPECT_EQ(cells, (std::vector<int>{3, 2, 1, 0}));
    EXPECT_EQ(gun.lowerLeftPixel().y, 32.0f);  // row 0 is the band one cell up
}

// Gethwick's special throws three grenades, each farther than the last, and
// spends one unit of ammunition, on the third throw.
TEST_F(HeroFiring, GethwicksSpecialThrowsThreeGrenadesForOneAmmunition) {
    Load(Draw({"..............................", "##############################"}));
    auto& hero = Hero(HeroType::Gethwick, 40.0f, 8.0f);
    Frames(3);
    hero.SetSpecialAmmo(1);
    UnitButtons b;
    b.special = true;
    input->Queue(b, 1);
    input->Queue({}, 30);
    std::vector<engine::Ref<Grenade>> thrown;
    std::vector<float> speeds;
    for (int i = 0; i < 31; ++i) {
        Frames(1);
        for (Grenade* g : engine_.FindObjectsOfType<Grenade>()) {
            engine::Ref<Grenade> ref(g);
            if (std::find(thrown.begin(), thrown.end(), ref) != thrown.end()) continue;
            thrown.push_back(ref);
            speeds.push_back(g->xI);
        }
    }
    ASSERT_EQ(speeds.size(), 3u);
    EXPECT_NEAR(speeds[0], 115.0f, 1.0f);
    EXPECT_NEAR(speeds[1], 160.0f, 1.0f);
    EXPECT_NEAR(speeds[2], 200.0f, 1.0f);
    EXPECT_EQ(hero.SpecialAmmo(), 0);
}

}  // namespace
