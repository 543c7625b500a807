// Satchel charges in a loaded level: sticking at the spawn point to walls and
// ceilings, bounces and landings by rays, boss parts that hold and saw blades
// that end them, shots that burn the fuse short, riding on a unit until its body
// lies still, the swallower told; the turkey's lure and its dinner; the rolling
// bomb's time off the screen, its quiet bounces and its one grid blast.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../map/level_fixture.hpp"
#include "bosses/boss_parts.hpp"
#include "engine/physics/collider.hpp"
#include "feedback/achievement_feedback.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "projectiles/flash_bang_explosion.hpp"
#include "projectiles/grenades/rolling_bomb.hpp"
#include "projectiles/grenades/satchel_pack.hpp"
#include "projectiles/grenades/turkey_satchel.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/projectile_templates.hpp"
#include "units/character_controller.hpp"

namespace {

using level_test::Draw;

// Heard and seen: the clips asked for and the bounce puffs made.
struct Looks : EffectFeedback {
    std::vector<std::string> clips;
    std::vector<float> puffAngles;
    void PlaySound(const std::string& clip, float, engine::Vector3, float) override {
        clips.push_back(clip);
    }
    void BombBouncePuff(float, float, float, float angle) override { puffAngles.push_back(angle); }
};

struct Awards : AchievementFeedback {
    std::vector<std::pair<Achievement, int>> given;
    void AwardAchievement(Achievement a, int playerNum) override {
        given.push_back({a, playerNum});
    }
};

// A view that sees only x below `edge` (widened by the buffer asked).
struct NarrowView : CameraFeedback {
    float edge = 1000.0f;
    bool IsItSortOfVisible(float x, float, float xBuffer, float) override {
        return x < edge + xBuffer;
    }
};

// Told what a swallower is told.
class Swallower : public engine::Behaviour {
    KAVOX_COMPONENT(Swallower, engine::Behaviour)
  public:
    int explodedWithin = 0;
    void ExplodeWithin() { ++explodedWithin; }
};
KAVOX_REGISTER(Swallower) {
    t.Method("ExplodeWithin", &Swallower::ExplodeWithin);
}

// Columns are 16 wide (cell c's middle at 16 c), rows 16 high; the floor's top
// is at y 8. A wall at column 4 (its right face at x 72), a wall at column 19
// (its left face at 296) two cells high, and a ceiling over columns 10 to 14
// (its underside at y 72).
class Satchels : public level_test::LevelFixture {
  protected:
    Looks looks;
    Satchels() {
        Load(Draw({
            "..............................",
            "..........#####...............",
            "..............................",
            "..............................",
            "....#..............#..........",
            "....#..............#..........",
            "##############################",
        }));
        EffectFeedback::Install(&looks);
        engine_.Step();
    }
    ~Satchels() override { EffectFeedback::Uninstall(&looks); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_.Step();
    }
    template <class T = SachelPack>
    T& Fire(const char* kind, float x, float y, float xI, float yI, int playerNum = 0) {
        auto* shot = ProjectileController::SpawnProjectileLocally(engine_.Template(kind), nullptr,
                                                                  x, y, xI, yI, playerNum);
        auto* pack = dynamic_cast<T*>(shot);
        EXPECT_NE(pack, nullptr);
        return *pack;
    }
    TestMarvadiAnim& Soldier(float x, float y) {
        auto& go = engine_.CreateObject("soldier");
        go.transform().SetPosition({x, y, 0.0f});
        auto& m = go.AddComponent<TestMarvadiAnim>();
        m.SetPlayerNum(-1);
        m.SetXY(x, y);
        return m;
    }
};

// Fired against a wall the satchel sticks 2 off its face: leftwards the ray
// reaches 10 to its left, rightwards 6 to its right. Below it a ceiling within
// 20 holds it; with neither it flies on.
TEST_F(Satchels, AStickySatchelSticksWhereItIsFired) {
    struct Case {
        const char* name;
        float x, y, xI;
        bool left, right, up;
        float stuckX, stuckY;
    };
    const Case cases[] = {
        {"a wall 8 to the left", 80.0f, 24.0f, -100.0f, true, false, false, 74.0f, 24.0f},
        {"a wall 9.5 to the left", 81.5f, 24.0f, -100.0f, true, false, false, 74.0f, 24.0f},
        {"a wall 11 to the left", 83.0f, 24.0f, -100.0f, false, false, false, 0, 0},
        {"a wall 5.5 to the right", 290.5f, 24.0f, 100.0f, false, true, false, 294.0f, 24.0f},
        {"a wall 7 to the right", 289.0f, 24.0f, 100.0f, false, false, false, 0, 0},
        {"a ceiling 17 above", 192.0f, 55.0f, 0.0f, false, false, true, 192.0f, 70.0f},
        {"a ceiling 21 above", 192.0f, 51.0f, 0.0f, false, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SachelPack& s = Fire(projectile_templates::kSatchelPack, c.x, c.y, c.xI, 0.0f);
        EXPECT_EQ(s.stuckLeft, c.left);
        EXPECT_EQ(s.stuckRight, c.right);
        EXPECT_EQ(s.stuckUp, c.up);
        if (c.left || c.right || c.up) {
            EXPECT_FLOAT_EQ(s.x, c.stuckX);
            EXPECT_FLOAT_EQ(s.y, c.stuckY);
            EXPECT_FALSE(s.stickyToUnits) << "stuck to a wall, it no longer takes a unit";
            Frames(20);
            EXPECT_FLOAT_EQ(s.x, c.stuckX) << "it stays where it stuck";
            EXPECT_FLOAT_EQ(s.y, c.stuckY);
        } else {
            Frames(3);
            EXPECT_LT(s.y, c.y) << "unheld, it falls";
        }
        engine_.Destroy(s.gameObject());
        Frames(1);
    }
}

// Stuck to a wall whose blocks go, it comes loose and falls.
TEST_F(Satchels, ASatchelWhoseWallGoesFalls) {
    SachelPack& s = Fire(projectile_templates::kSatchelPack, 80.0f, 24.0f, -100.0f, 0.0f);
    ASSERT_TRUE(s.stuckLeft);
    Frames(5);
    EXPECT_FLOAT_EQ(s.y, 24.0f);
    for (int r : {1, 2}) Front(4, r)->DestroyBlockInternal(false);
    Frames(10);
    EXPECT_FALSE(s.stuckLeft);
    EXPECT_LT(s.y, 22.0f);
}

// Met in flight: a plain wall sends it back at 70 %; a boss's block piece holds
// it. A floor met at -30 lands it 2 above; at -100 it bounces up at 30 and keeps
// 0.4 of its run; a ceiling sends it down at 40 %.
TEST_F(Satchels, ItBouncesOffWallsAndFloorsAndStaysOnABossPart) {
    SachelPack& s = Fire(projectile_templates::kSatchelPack, 250.0f, 30.0f, 200.0f, 0.0f);
    float before = s.xI;
    for (int i = 0; i < 30 && s.xI > 0.0f; ++i) {
        before = s.xI;
        Frames(1);
    }
    EXPECT_FLOAT_EQ(s.xI, -0.7f * before);
    EXPECT_FALSE(s.stuckRight);

    auto& piece = engine_.CreateObject("boss piece");
    piece.SetLayer(engine::LayerMask::NameToLayer("Ground"));
    piece.transform().SetPosition({400.0f, 30.0f, 0.0f});
    piece.AddComponent<engine::BoxCollider>().SetSize({16.0f, 32.0f, 16.0f});
    piece.AddComponent<BossBlockPiece>();
    Frames(1);
    SachelPack& held = Fire(projectile_templates::kSatchelPack, 370.0f, 30.0f, 200.0f, 0.0f);
    for (int i = 0; i < 30 && !held.stuckRight; ++i) Frames(1);
    EXPECT_TRUE(held.stuckRight);
    EXPECT_FLOAT_EQ(held.xI, 0.0f);
    const float y = held.y;
    Frames(10);
    EXPECT_FLOAT_EQ(held.y, y) << "held by the boss, it does not fall";

    struct Case {
        float y, xI, yI;
        float xAfter, yAfter, yPos;
    };
    const Case cases[] = {
        {10.0f, 50.0f, -30.0f, 20.0f, 0.0f, 10.0f},
        {10.0f, 50.0f, -100.0f, 20.0f, 30.0f, 10.0f},
        {69.0f, 0.0f, 100.0f, 0.0f, -40.0f, 69.0f},
    };
    SachelPack& probe = Fire(projectile_templates::kSatchelPack, 160.0f, 100.0f, 0.0f, 0.0f);
    for (const Case& c : cases) {
        probe.stickyToUnits = true;
        probe.SetXY(160.0f, c.y);
        probe.xI = c.xI;
        probe.yI = c.yI;
        probe.t = 1.0f / 60.0f;
        probe.HitWalls();
        EXPECT_FLOAT_EQ(probe.xI, c.xAfter) << c.yI;
        EXPECT_FLOAT_EQ(probe.yI, c.yAfter) << c.yI;
        EXPECT_FLOAT_EQ(probe.y, c.yPos) << c.yI;
        EXPECT_FALSE(probe.stickyToUnits) << "a touch of the ground ends its stickiness";
    }
}

// Flying into a saw blade it blows up at once, long before its fuse.
TEST_F(Satchels, ASawBladeEndsItAtOnce) {
    auto& saw = engine_.Instantiate(engine_.Template("Jungle Saw Blade"), {160.0f, 40.0f, 0.0f},
                                    engine::Quaternion::identity());
    (void)saw;
    Frames(1);
    engine::Ref<SachelPack> s =
        &Fire(projectile_templates::kSatchelPack, 120.0f, 40.0f, 300.0f, 0.0f);
    s->sticky = false;
    for (int i = 0; i < 20 && s; ++i) Frames(1);
    EXPECT_FALSE(s) << "the saw blade set it off";
    EXPECT_NE(std::find(looks.clips.begin(), looks.clips.end(), "satchel_blast"),
              looks.clips.end());
}

// Two enemy shots 0.3 s apart: after the first it has at most 0.4 s left, and it
// blows up at most 0.2 s after the second.
TEST_F(Satchels, ShotsBurnItsFuseShort) {
    engine::Ref<SachelPack> s =
        &Fire(projectile_templates::kSatchelPack, 80.0f, 24.0f, -100.0f, 0.0f);
    ASSERT_TRUE(s->stuckLeft);
    s->life = 10.0f;
    const auto shoot = [&] {
        // A shot that can be hit, beside it (clear of the wall it sticks to), for a frame.
        engine::Ref<Projectile> shot = ProjectileController::SpawnProjectileLocally(
            engine_.Template(projectile_templates::kMookBullet), nullptr, s->x + 4.0f, s->y, 0.01f,
            0.0f, -1);
        shot->isDamageable = true;
        Map::RegisterDamageableProjectile(shot.get());
        Frames(1);
        if (shot) engine_.Destroy(shot->gameObject());
    };
    shoot();
    EXPECT_LE(s->life, 0.4f);
    EXPECT_EQ(s->projectileHitCount, 1);
    Frames(17);
    ASSERT_TRUE(s);
    shoot();
    int frames = 0;
    for (; frames < 60 && s; ++frames) Frames(1);
    EXPECT_FALSE(s);
    EXPECT_LE(frames, 13) << "at most 0.2 s after the second shot";
}

// Fired into a soldier it rides on him; his body flying fast keeps it, his body
// lying still lets it go, and it never takes a unit again. One kept for the dead
// (a hero's throw onto his grip) stays on the still body.
TEST_F(Satchels, ItRidesOnASoldierUntilHisBodyLiesStill) {
    TestMarvadiAnim& m = Soldier(150.0f, 8.0f);
    m.health = 50;
    Frames(2);
    SachelPack& s = Fire(projectile_templates::kSatchelPack, m.x, m.y + 8.0f, 50.0f, 0.0f);
    ASSERT_EQ(s.stuckToUnit.get(), &m);
    s.life = 30.0f;
    const float dy = s.y - m.y;
    m.SetXY(170.0f, 8.0f);
    m.SetPosition();
    Frames(1);
    EXPECT_NEAR(s.x, 170.0f, 0.5f);
    EXPECT_NEAR(s.y - m.y, dy, 0.5f);
    for (bool kept : {false, true}) {
        SCOPED_TRACE(kept ? "kept for the dead" : "plain");
        m.health = 50;
        s.stickToDeadUnit = kept;
        s.stuckToUnit = &m;
        m.health = 0;
        for (int i = 0; i < 3; ++i) {
            m.xI = 300.0f;
            Frames(1);
        }
        EXPECT_EQ(s.stuckToUnit.get(), &m) << "a fast body keeps it";
        for (int i = 0; i < 3; ++i) {
            m.xI = m.yI = 0.0f;
            Frames(1);
        }
        EXPECT_EQ(s.stuckToUnit.get() == &m, kept);
        if (!kept) {
            EXPECT_FALSE(s.stickyToUnits);
        }
    }
}

// A swallowed satchel tells its swallower when it goes off.
TEST_F(Satchels, ASwallowedSatchelTellsItsSwallower) {
    auto& boss = engine_.CreateObject("boss");
    auto& swallower = boss.AddComponent<Swallower>();
    engine::Ref<SachelPack> s = &Fire(projectile_templates::kSatchelPack, 150.0f, 60.0f, 0, 0);
    s->SwallowedByObject(&boss);
    s->life = 0.05f;
    Frames(6);
    EXPECT_FALSE(s);
    EXPECT_EQ(swallower.explodedWithin, 1);
    engine::Ref<SachelPack> freed = &Fire(projectile_templates::kSatchelPack, 150.0f, 60.0f, 0, 0);
    freed->SwallowedByObject(&boss);
    freed->NoLongerSwallowedByObject();
    freed->life = 0.05f;
    Frames(6);
    EXPECT_EQ(swallower.explodedWithin, 1);
}

// With its lure on, the turkey draws the enemies about 30 times a second for as
// long as it lies; without, never.
TEST_F(Satchels, TheTurkeyLuresThirtyTimesASecond) {
    for (bool lure : {true, false}) {
        SachelPackTurkey& t =
            Fire<SachelPackTurkey>(projectile_templates::kTurkeySatchel, 150.0f, 20.0f, 0, 0);
        t.attractMooks = lure;
        t.life = 10.0f;
        Frames(60);
        if (lure) {
            EXPECT_GE(t.lures, 29);
            EXPECT_LE(t.lures, 30);
        } else {
            EXPECT_EQ(t.lures, 0);
        }
        engine_.Destroy(t.gameObject());
        Frames(1);
    }
}

// An enemy shot the turkey meets is knocked aside; the turkey keeps its way and
// its fuse (a plain satchel's would burn down to 0.4 s).
TEST_F(Satchels, TheTurkeyKnocksShotsAsideAndKeepsItsFuse) {
    SachelPackTurkey& t =
        Fire<SachelPackTurkey>(projectile_templates::kTurkeySatchel, 150.0f, 60.0f, 0, 0);
    t.life = 3.0f;
    engine::Ref<Projectile> shot = ProjectileController::SpawnProjectileLocally(
        engine_.Template(projectile_templates::kMookBullet), nullptr, 152.0f, 60.0f, 0.01f, 0.0f,
        -1);
    shot->isDamageable = true;
    Map::RegisterDamageableProjectile(shot.get());
    const float yI = t.yI;
    Frames(1);
    EXPECT_GT(t.life, 2.9f);
    EXPECT_EQ(t.projectileHitCount, 0);
    EXPECT_NEAR(t.yI, yI - 10.0f, 0.5f) << "only gravity, no lift";
}

// Ten soldiers dead in one turkey blast earn its thrower the turkey dinner,
// once; nine earn nothing.
TEST_F(Satchels, TenDeadInOneTurkeyBlastEarnTheDinner) {
    Awards awards;
    AchievementFeedback::Install(&awards);
    for (int count : {10, 9}) {
        SCOPED_TRACE(count);
        awards.given.clear();
        std::vector<engine::Ref<TestMarvadiAnim>> soldiers;
        for (int i = 0; i < count; ++i) {
            TestMarvadiAnim& m = Soldier(140.0f + 2.0f * i, 8.0f);
            m.health = 1;
            soldiers.emplace_back(&m);
        }
        Frames(2);
        engine::Ref<SachelPackTurkey> t =
            &Fire<SachelPackTurkey>(projectile_templates::kTurkeySatchel, 150.0f, 40.0f, 0, 0, 2);
        t->life = 0.02f;
        Frames(5);
        EXPECT_FALSE(t);
        int dead = 0;
        for (auto& m : soldiers)
            if (!m || m->health < 1) ++dead;
        EXPECT_EQ(dead, count);
        if (count >= 10) {
            ASSERT_EQ(awards.given.size(), 1u);
            EXPECT_EQ(awards.given[0].first, Achievement::turkey_dinner);
            EXPECT_EQ(awards.given[0].second, 2);
        } else {
            EXPECT_TRUE(awards.given.empty());
        }
        for (auto& m : soldiers)
            if (m) engine_.Destroy(m->gameObject());
        Frames(200);
    }
    AchievementFeedback::Uninstall(&awards);
}

// Thrown off the edge of the view, the rolling bomb goes off 0.3 s after it
// leaves it (widened by 28), whatever its fuse.
TEST_F(Satchels, ARollingBombOffTheScreenGoesOffInAThirdOfASecond) {
    NarrowView view;
    view.edge = 200.0f;
    CameraFeedback::Install(&view);
    engine::Ref<RuskarBomb> b =
        &Fire<RuskarBomb>(projectile_templates::kRollingBomb, 180.0f, 30.0f, 240.0f, 0.0f);
    b->life = 20.0f;
    int frame = 0, left = -1;
    for (; frame < 200 && b; ++frame) {
        if (left < 0 && b->x >= 228.0f) left = frame;
        Frames(1);
    }
    CameraFeedback::Uninstall(&view);
    EXPECT_FALSE(b);
    ASSERT_GE(left, 0);
    EXPECT_NEAR(frame - left, 18, 2) << "0.3 s at 60 frames a second";
}

// A soft bounce (a rebound of 10 or less) is silent but still puffs; a hard one
// is heard. The puff is turned for the wall it met.
TEST_F(Satchels, ARollingBombsSoftBouncesAreQuietButPuff) {
    struct Case {
        float xI;
        bool heard;
    };
    for (const Case c : {Case{12.0f, false}, Case{200.0f, true}}) {
        SCOPED_TRACE(c.xI);
        RuskarBomb& b = Fire<RuskarBomb>(projectile_templates::kRollingBomb, 294.5f, 30.0f, 0, 0);
        looks.clips.clear();
        looks.puffAngles.clear();
        b.xI = c.xI;
        b.yI = 0.0f;
        b.t = 1.0f / 60.0f;
        b.HitWalls();
        EXPECT_FLOAT_EQ(b.xI, -0.7f * c.xI);
        ASSERT_EQ(looks.puffAngles.size(), 1u);
        EXPECT_FLOAT_EQ(looks.puffAngles[0], 90.0f) << "a wall on its right";
        EXPECT_EQ(std::count(looks.clips.begin(), looks.clips.end(), "bomb_bounce"),
                  c.heard ? 1 : 0);
        engine_.Destroy(b.gameObject());
    }
}

// The rolling bomb's end reached twice on one peer (its fuse, and the owner's
// word for it) makes one blast: one grid blast, one blast sound.
TEST_F(Satchels, ARollingBombBlastsOnce) {
    engine::Ref<RuskarBomb> b =
        &Fire<RuskarBomb>(projectile_templates::kRollingBomb, 150.0f, 12.0f, 0, 0);
    looks.clips.clear();
    b->life = 0.02f;
    Frames(1);
    b->MakeEffects(false, b->x, b->y, false, {}, {});
    EXPECT_EQ(b->gridBlasts, 1);
    Frames(3);
    EXPECT_FALSE(b);
    EXPECT_EQ(engine_.FindObjectsOfType<FlashBangExplosion>().size(), 1u);
    EXPECT_EQ(std::count(looks.clips.begin(), looks.clips.end(), "bomb_blast"), 1);
}

}  // namespace
