// Ulgarth as the game makes him, in the first shipped level. The swing's table:
// what a charge gives the plasma bullet (speed factor, bonus damage, life) and
// the waves it raises; a tap of fire swings after two wind-up steps with no
// charge, a held one charges; the leap ignores all damage and slams with its
// huge wave of 144 where it lands, spending a special; landing before the leap
// waited gives no slam. Then a scripted run: his swing's plasma bullet kills a
// soldier, his uppercut hits one, and his leap slams.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "first_level_heroes.hpp"
#include "ground_wave_log.hpp"
#include "heard_sounds.hpp"
#include "heroes/roster/ulgarth.hpp"
#include "projectiles/plasma_bullet.hpp"

namespace {

class UlgarthSword : public FirstLevelHeroes {
  protected:
    hero_test::GroundWaveLog waves;
    HeardSounds sounds;
    Ulgarth* ulgarth = nullptr;

    void SetUp() override {
        LoadFirstLevel(54);
        SoundFeedback::Install(&sounds);
    }
    void TearDown() override {
        SoundFeedback::Uninstall(&sounds);
        FirstLevelHeroes::TearDown();
    }
    // The sword's shock waves started so far (its plain dust waves left out).
    std::vector<hero_test::GroundWaveLog::Wave> ShockWaves() {
        waves.Poll(engine_);
        std::vector<hero_test::GroundWaveLog::Wave> shock;
        for (const auto& w : waves.waves)
            if (w.kind != GroundWaveKind::Ground) shock.push_back(w);
        return shock;
    }
    static bool IsHuge(const hero_test::GroundWaveLog::Wave& w) {
        return w.kind == GroundWaveKind::HugeShock;
    }
    static bool Open(int c, int r, int n, int up) {
        for (int k = 0; k < n; ++k) {
            if (!Solid(c + k, r - 1)) return false;
            for (int h = 0; h < up; ++h)
                if (Solid(c + k, r + h)) return false;
        }
        return true;
    }
    // Ulgarth on open ground with room overhead, facing right.
    void OnOpenGround() {
        int sc = -1, sr = -1;
        for (int r = 1; r < Map::Height() - 5 && sc < 0; ++r)
            for (int c = 4; c < Map::Width() - 10 && sc < 0; ++c)
                if (Open(c, r, 6, 5)) {
                    sc = c;
                    sr = r;
                }
        ASSERT_GE(sc, 0) << "the level has open ground";
        HeroAt(16.0f * sc, sr);
    }
    void HeroAt(float px, int r) {
        auto& go = MakeHero(px, r);
        SoundHolder& voice = Voice(go);
        voice.attackSounds = Named("sword swings");
        voice.alternateMeleeHitSound = Named("uppercut lands");
        voice.special3Sounds = Named("slam booms");
        Stand(go);
        ulgarth = dynamic_cast<Ulgarth*>(hero);
        ASSERT_NE(ulgarth, nullptr);
    }
    std::vector<PlasmaBullet*> Bullets() { return engine_.FindObjectsOfType<PlasmaBullet>(); }
    PlasmaBullet* NewBullet(const std::vector<PlasmaBullet*>& before) {
        for (PlasmaBullet* p : Bullets())
            if (std::find(before.begin(), before.end(), p) == before.end()) return p;
        return nullptr;
    }
};

TEST_P(UlgarthSword, TheChargeGivesTheSwingItsSpeedDamageLifeAndWaves) {
    Frames(30);
    ASSERT_NO_FATAL_FAILURE(OnOpenGround());
    const float baseLife = 0.6f;
    const int baseDamage = 3;
    struct Row {
        float hold, factor;
        int bonus;
        float minorWave;  // 0: none
        float lifeAdded;
        bool hugeWave;
    };
    // A tap; the table's hold of 1.5 (four charge steps, the bonus capped at
    // 30, a wave of 64); past 4.5 a longer life; past 6 the range-72 wave too.
    const Row rows[] = {
        {0.0f, 0.3333f, 0, 0.0f, 0.0f, false},    {1.5f, 0.6663f, 30, 64.0f, 0.0f, false},
        {2.5f, 0.9993f, 30, 88.0f, 0.0f, false},  {4.6f, 0.9993f, 30, 136.0f, 0.075f, false},
        {6.5f, 0.9993f, 30, 136.0f, 0.15f, true},
    };
    for (const Row& row : rows) {
        waves.Clear(engine_);
        ulgarth->xI = 0.0f;
        ulgarth->holdTime = row.hold;
        const auto before = Bullets();
        ulgarth->FireWeapon(ulgarth->x + 15.0f, ulgarth->y + 6.5f, 0.0f, 0.0f);
        PlasmaBullet* shot = NewBullet(before);
        ASSERT_NE(shot, nullptr) << row.hold;
        EXPECT_NEAR(shot->xI, row.factor * 250.0f, 0.01f) << row.hold;
        EXPECT_EQ(shot->damage, baseDamage + row.bonus) << row.hold;
        EXPECT_NEAR(shot->life, baseLife + row.lifeAdded, 0.02f) << row.hold;
        EXPECT_EQ(ulgarth->holdTime, 0.0f);
        EXPECT_EQ(ulgarth->mashCount, 0);
        std::vector<float> minor;
        int huge = 0;
        for (const auto& w : ShockWaves()) {
            if (IsHuge(w)) {
                ++huge;
                EXPECT_FLOAT_EQ(w.range, 72.0f);
            } else {
                minor.push_back(w.range);
            }
            // Facing right: no wave runs back behind him.
            EXPECT_FALSE(w.left);
            EXPECT_TRUE(w.right);
            EXPECT_EQ(w.playerNum, 0);
        }
        EXPECT_EQ(huge, row.hugeWave ? 1 : 0) << row.hold;
        if (row.minorWave > 0.0f) {
            ASSERT_EQ(minor.size(), 1u) << row.hold;
            EXPECT_FLOAT_EQ(minor[0], row.minorWave) << row.hold;
        } else {
            EXPECT_TRUE(minor.empty()) << row.hold;
        }
        engine_.Destroy(shot->gameObject());
        Frames(2);
    }
}

TEST_P(UlgarthSword, ATapSwingsAfterTwoWindUpStepsAndAHoldCharges) {
    Frames(30);
    ASSERT_NO_FATAL_FAILURE(OnOpenGround());
    UnitButtons fire;
    fire.fire = true;
    // A tap: the wind-up's first two steps (0.033 + 0.05 each), then the swing.
    auto before = Bullets();
    input->Queue(fire, 1);
    input->Queue({}, 1);
    int frames = 0;
    PlasmaBullet* tap = nullptr;
    for (; frames < 30 && !tap; ++frames) {
        Frames(1);
        tap = NewBullet(before);
    }
    ASSERT_NE(tap, nullptr) << "the tap swung";
    EXPECT_GE(frames, 5);
    EXPECT_LE(frames, 10);
    EXPECT_EQ(tap->damage, 3) << "no charge, no bonus";
    Frames(40);

    // Held past the wind-up, it charges; let go, it swings a stronger shot.
    before = Bullets();
    input->Queue(fire, 80);
    Frames(80);
    EXPECT_GT(ulgarth->holdTime, 0.6f) << "the charge grew";
    EXPECT_EQ(NewBullet(before), nullptr) << "nothing swung while held";
    input->Queue({}, 1);
    PlasmaBullet* held = nullptr;
    for (int f = 0; f < 10 && !held; ++f) {
        Frames(1);
        held = NewBullet(before);
    }
    ASSERT_NE(held, nullptr);
    EXPECT_GT(held->damage, 3);
    EXPECT_GT(std::abs(held->xI - ulgarth->xI), 0.6f * 250.0f);
}

TEST_P(UlgarthSword, TheLeapIgnoresDamageAndSlamsWithItsHugeWaveWhereItLands) {
    Frames(30);
    ASSERT_NO_FATAL_FAILURE(OnOpenGround());
    ulgarth->SetSpecialAmmo(3);
    const float groundY = ulgarth->y;
    UnitButtons special;
    special.special = true;
    Hold(special, 1);
    ASSERT_TRUE(ulgarth->usingSpecial);
    Frames(6);
    EXPECT_GT(ulgarth->y, groundY + 4.0f) << "he leapt";
    const int health = ulgarth->health;
    ulgarth->Damage(5, DamageType::Bullet, 0.0f, 0.0f, 1, nullptr, ulgarth->x, ulgarth->y);
    ulgarth->Damage(5, DamageType::Explosion, 0.0f, 0.0f, 1, nullptr, ulgarth->x, ulgarth->y);
    EXPECT_EQ(ulgarth->health, health) << "nothing touches him in the leap";
    bool slammed = false;
    for (int f = 0; f < 120 && !slammed; ++f) {
        Frames(1);
        for (const auto& w : ShockWaves()) slammed = slammed || (IsHuge(w) && w.range == 144.0f);
    }
    EXPECT_TRUE(slammed) << "the slam's wave of 144";
    EXPECT_EQ(ulgarth->SpecialAmmo(), 2);
    EXPECT_GT(ulgarth->stampDelay, 0.0f) << "his input locked a moment";
    EXPECT_GT(sounds.Count("slam booms"), 0);
    Frames(60);
    EXPECT_FALSE(ulgarth->usingSpecial) << "the special ended";

    // Landing before the leap waited (a low ceiling) gives no slam.
    waves.Clear(engine_);
    ulgarth->readyForBlast = false;
    ulgarth->Land();
    EXPECT_TRUE(ShockWaves().empty());
    EXPECT_EQ(ulgarth->SpecialAmmo(), 2);
}

TEST_P(UlgarthSword, FireKillsASoldierTheUppercutHitsAndTheLeapSlams) {
    Frames(30);
    int mc = 0, mr = 0;
    // The uppercut: right in front of a soldier.
    engine::Ref<TestMarvadiAnim> mook(SoldierWithRoom(3, mc, mr));
    ASSERT_TRUE(mook) << "the level has a soldier with room before him";
    mook->xI = 0.0f;
    ASSERT_NO_FATAL_FAILURE(HeroAt(mook->x - 8.0f, mr));
    const int healthBefore = mook->health;
    UnitButtons melee;
    melee.highFive = true;
    Hold(melee, 1);
    Frames(30);
    EXPECT_TRUE(!mook || mook->health < healthBefore) << "the uppercut hit";
    EXPECT_GT(sounds.Count("uppercut lands"), 0);
    engine_.Destroy(hero->gameObject());
    Frames(60);

    // The fire: from three cells before a soldier, charged swings until he falls.
    mook = SoldierWithRoom(3, mc, mr);
    ASSERT_TRUE(mook);
    ASSERT_NO_FATAL_FAILURE(HeroAt(16.0f * (mc - 3), mr));
    UnitButtons fire;
    fire.fire = true;
    for (int swing = 0; swing < 6 && mook && mook->health > 0; ++swing) {
        Hold(fire, 70);
        Frames(60);
    }
    EXPECT_TRUE(!mook || mook->health < 1) << "killed";
    EXPECT_GE(world->kills.size(), 1u);
    EXPECT_GT(sounds.Count("sword swings"), 0) << "the sword was heard";
    engine_.Destroy(hero->gameObject());
    Frames(30);

    // The slam, from open ground.
    ASSERT_NO_FATAL_FAILURE(OnOpenGround());
    ulgarth->SetSpecialAmmo(3);
    UnitButtons special;
    special.special = true;
    Hold(special, 1);
    bool slammed = false;
    for (int f = 0; f < 120 && !slammed; ++f) {
        Frames(1);
        for (const auto& w : ShockWaves()) slammed = slammed || w.range == 144.0f;
    }
    EXPECT_TRUE(slammed);
    EXPECT_EQ(ulgarth->SpecialAmmo(), 2);
}

TEST_P(UlgarthSword, TheAirSmashTargetsTheSoldierBelowUnlessAFloorIsBetween) {
    // A soldier on the floor 12 to the right; the hero 32 over the floor, or
    // 56 over it above a ledge of blocks one row over the soldier's head.
    struct Case {
        std::vector<std::string> rows;
        float heroY;
        bool targeted;
    };
    const Case cases[] = {
        {{"....................", "....................", "....................",
          "####################"},
         48.0f,
         true},
        {{"....................", "....................", "....######..........",
          "....................", "####################"},
         72.0f,
         false},
    };
    for (const Case& k : cases) {
        Load(level_test::Draw(k.rows));
        auto& go = engine_.Instantiate(engine_.Template(hero_templates::TemplateName(GetParam())),
                                       {100.0f, k.heroY, 0.0f}, engine::Quaternion::identity());
        auto* u = go.GetComponent<Ulgarth>();
        ASSERT_NE(u, nullptr);
        u->SetUpHero(0, GetParam(), false);
        auto& mookGo = engine_.CreateObject("mook");
        mookGo.transform().SetPosition({112.0f, 16.0f, 0.0f});
        auto& mook = mookGo.AddComponent<TestMarvadiAnim>();
        mook.SetPlayerNum(-1);
        mook.SetXY(112.0f, 16.0f);
        Frames(1);
        u->SetXY(100.0f, k.heroY);
        u->meleeChosenUnit = nullptr;
        u->ChooseSmashTarget();
        EXPECT_EQ(u->meleeChosenUnit == engine::Ref<Unit>(&mook), k.targeted) << k.heroY;
        engine_.Destroy(go);
        engine_.Destroy(mookGo);
        Frames(1);
    }
}

INSTANTIATE_TEST_SUITE_P(Heroes, UlgarthSword, ::testing::Values(HeroType::Ulgarth),
                         [](const auto& info) { return HeroTypeName(info.param); });

}  // namespace
