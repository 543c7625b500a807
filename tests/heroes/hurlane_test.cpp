// Hurlane's launcher in a drawn level: the cooked fuse (whole for a short
// press, half at 0.75 s, none at the end and never less), the grenade that
// fires by itself with the recoil's jump and somersault, the grenade fired as
// he dies, the short lob when ducking; and the launcher's grenade itself: into
// a wall point-blank, skimming enemies, no player's blast in the campaign.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "../map/level_fixture.hpp"
#include "damage_recorder.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "feedback/sound_holders.hpp"
#include "feedback/weapon_looks_feedback.hpp"
#include "heroes/hero_templates.hpp"
#include "heroes/perks/value_orchestrator.hpp"
#include "heroes/roster/hurlane.hpp"
#include "projectiles/grenades/primary_fire_grenade.hpp"
#include "projectiles/projectile.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/projectile_templates.hpp"
#include "rules/game_mode_controller.hpp"
#include "units/unit_input_source.hpp"

namespace {

using level_test::Draw;

TEST(HurlaneFuse, TheCookedFuseShortensToNoneAndNoFurther) {
    struct Case {
        float cooked, factor;
    };
    for (const Case& c : {Case{0.0f, 1.0f}, Case{0.1f, 1.0f}, Case{0.75f, 0.5f}, Case{1.5f, 0.0f},
                          Case{1.52f, 0.0f}}) {
        SCOPED_TRACE(c.cooked);
        EXPECT_NEAR(Hurlane::CookedFuseFactor(c.cooked, 1.5f), c.factor, 1e-5f);
    }
}

class HurlaneLauncher : public level_test::LevelFixture {
  protected:
    std::shared_ptr<ScriptedUnitInput> input = std::make_shared<ScriptedUnitInput>();
    Hurlane* hero = nullptr;
    std::vector<engine::Ref<Grenade>> seen;

    HurlaneLauncher() {
        Load(Draw({"..............................", "..............................",
                   "..............................", "##############################"}));
    }
    void MakeHero(float atX = 100.0f) {
        auto& go =
            engine_.Instantiate(engine_.Template(hero_templates::TemplateName(HeroType::Hurlane)),
                                {atX, 8.0f, 0.0f}, engine::Quaternion::identity());
        hero = go.GetComponent<Hurlane>();
        ASSERT_NE(hero, nullptr);
        hero->SetUpHero(0, HeroType::Hurlane, false);
        hero->player = input;
        Frames(3);
        hero->SetInvulnerable(false);
        hero->SetInvulnerableTime(0.0f);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine_.Step();
            for (Grenade* g : engine_.FindObjectsOfType<Grenade>())
                if (std::find(seen.begin(), seen.end(), engine::Ref<Grenade>(g)) == seen.end())
                    seen.emplace_back(g);
        }
    }
    // Holds fire for `seconds` (and `down`), then lets go.
    void Cook(float seconds, bool down = false) {
        UnitButtons b;
        b.fire = true;
        b.down = down;
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        input->Queue(b, frames);
        b.fire = false;
        input->Queue(b, 2);
        Frames(frames + 2);
    }
    GrenadePrimaryFire* Fired() {
        for (auto& g : seen)
            if (g) return dynamic_cast<GrenadePrimaryFire*>(g.get());
        return nullptr;
    }
};

// Let go after a tenth of a second the grenade has its whole fuse; after 0.75 s
// half of it.
TEST_F(HurlaneLauncher, ACookedGrenadeFliesWithTheFuseLeft) {
    struct Case {
        float seconds, fuse;
    };
    for (const Case& c : {Case{0.1f, 1.0f}, Case{0.75f, 0.5f}}) {
        SCOPED_TRACE(c.seconds);
        MakeHero();
        Cook(c.seconds);
        GrenadePrimaryFire* g = Fired();
        ASSERT_NE(g, nullptr) << "fired on release";
        EXPECT_NEAR(g->life / g->startLife, c.fuse, 0.05f);
        EXPECT_FALSE(hero->isCookingGrenade);
        EXPECT_FLOAT_EQ(hero->cookGrenadeTime, 0.0f);
        engine_.Destroy(hero->gameObject());
        for (auto& s : seen)
            if (s) engine_.Destroy(s->gameObject());
        seen.clear();
        Frames(30);
    }
}

// Held for the whole 1.5 s on the ground, the grenade fires by itself, and the
// recoil throws the hero into a jump and a forward somersault.
TEST_F(HurlaneLauncher, HeldThroughTheGrenadeFiresItselfWithARecoilJump) {
    MakeHero();
    UnitButtons b;
    b.fire = true;
    input->Set(b);
    bool somersaulted = false;
    float top = 0.0f;
    for (int i = 0; i < 100 && !Fired(); ++i) Frames(1);
    ASSERT_NE(Fired(), nullptr);
    for (int i = 0; i < 5; ++i) {
        somersaulted = somersaulted || hero->frontSomersaulting;
        top = std::max(top, hero->yI);
        Frames(1);
    }
    EXPECT_TRUE(somersaulted);
    EXPECT_GT(top, 60.0f) << "jumped";
    EXPECT_GT(hero->y, 9.0f);
}

// A fart jump throws him into a forward somersault; a plain air jump does not.
TEST_F(HurlaneLauncher, AFartJumpThrowsHimIntoASomersault) {
    MakeHero();
    hero->Jump(false);
    hero->AirJump();
    EXPECT_FALSE(hero->frontSomersaulting) << "no perk, no fart";
    PlayerInventory::items()[0].AddItem(HeroPerk(PerkKind::Flatulence));
    hero->Jump(false);
    hero->AirJump();
    EXPECT_TRUE(hero->frontSomersaulting);
    Frames(1);
    EXPECT_EQ(hero->actionState(), ActionState::Jumping);
    PlayerInventory::Reset();
}

// Killed while cooking, he fires the grenade as he dies.
TEST_F(HurlaneLauncher, KilledWhileCookingHeFiresTheGrenade) {
    MakeHero();
    UnitButtons b;
    b.fire = true;
    input->Set(b);
    Frames(20);
    ASSERT_TRUE(hero->isCookingGrenade);
    ASSERT_EQ(Fired(), nullptr);
    hero->Death(0.0f, 0.0f, nullptr);
    Frames(1);
    EXPECT_NE(Fired(), nullptr);
}

// Ducking with down held, he lobs it short: 0.3 of 250 forward, 25 up.
TEST_F(HurlaneLauncher, DuckingHeLobsTheGrenadeShort) {
    MakeHero();
    UnitButtons down;
    down.down = true;
    input->Queue(down, 10);
    Frames(10);
    ASSERT_TRUE(hero->IsDucking());
    Cook(0.1f, true);
    GrenadePrimaryFire* g = Fired();
    ASSERT_NE(g, nullptr);
    EXPECT_NEAR(g->xI, 75.0f, 3.0f);
    EXPECT_LT(g->yI, 26.0f);
}

// Fired point-blank inside a wall block, the grenade breaks into it with 16
// crush damage.
TEST_F(HurlaneLauncher, FiredInsideAWallItBreaksIntoIt) {
    MakeHero();
    auto& log = Front(10, 0)->gameObject().AddComponent<DamageRecorder>();
    const engine::Vector3 inside = Front(10, 0)->transform().position();
    ProjectileController::SpawnGrenadeLocally(
        engine_.Template(projectile_templates::kGrenadePrimaryFire), hero, inside.x, inside.y,
        0.001f, 0.011f, 250.0f, 60.0f, 0, 7);
    ASSERT_FALSE(log.damage.empty());
    EXPECT_EQ(log.damage.front().damage, 16);
    EXPECT_EQ(log.damage.front().damageType, DamageType::Crush);
}

// A fast level shot skims off enemies, as does a falling one; a slow rising
// one does not.
TEST_F(HurlaneLauncher, AFastShotSkimsOffEnemies) {
    MakeHero();
    Grenade* g = ProjectileController::SpawnGrenadeLocally(
        engine_.Template(projectile_templates::kGrenadePrimaryFire), hero, 200.0f, 60.0f, 0.001f,
        0.011f, 0.0f, 0.0f, 0, 7);
    struct Case {
        float xI, yI;
        bool skims;
    };
    for (const Case& c : {Case{200.0f, 40.0f, true}, Case{-161.0f, 0.0f, true},
                          Case{100.0f, -121.0f, true}, Case{160.0f, 40.0f, false}}) {
        g->xI = c.xI;
        g->yI = c.yI;
        EXPECT_EQ(g->CanBounceOnEnemies(), c.skims) << c.xI << ", " << c.yI;
    }
}

// Its last half second beeps on every other flash, higher each time, and shows
// no warning markers.
TEST_F(HurlaneLauncher, ItsLastHalfSecondBeepsWithoutMarkers) {
    struct Heard : SoundFeedback {
        std::vector<float> pitches;
        bool HasPlayer() override { return true; }
        engine::AudioSource* PlaySoundEffectAt(const ClipArray& clips, float, V3, float pitch, bool,
                                               bool, bool, float) override {
            for (const auto& c : clips)
                if (c->name() == "beep") pitches.push_back(pitch);
            return nullptr;
        }
    } heard;
    SoundFeedback::Install(&heard);
    MakeHero();
    engine::Ref<GrenadePrimaryFire> g(
        dynamic_cast<GrenadePrimaryFire*>(ProjectileController::SpawnGrenadeLocally(
            engine_.Template(projectile_templates::kGrenadePrimaryFire), hero, 200.0f, 40.0f,
            0.001f, 0.011f, 0.0f, 0.0f, 0, 7)));
    ASSERT_TRUE(g);
    ASSERT_TRUE(g->greeting);
    g->greeting->greeting = {
        engine::AudioClip::Create("beep", std::vector<float>(8, 0.0f), 1, 22050)};
    g->life = 0.45f;
    Frames(24);
    SoundFeedback::Uninstall(&heard);
    ASSERT_GE(heard.pitches.size(), 2u);
    EXPECT_GT(heard.pitches[1], heard.pitches[0]);
    if (g) {
        EXPECT_EQ(g->warningMarkers, 0);
    }
}

// Crossing an enemy shot that can be shot down it knocks it out, bounces up 50, and hits
// no other shot for 0.204 s.
TEST_F(HurlaneLauncher, ItKnocksEnemyShotsOutOfTheAir) {
    MakeHero();
    engine::Ref<GrenadePrimaryFire> g(
        dynamic_cast<GrenadePrimaryFire*>(ProjectileController::SpawnGrenadeLocally(
            engine_.Template(projectile_templates::kGrenadePrimaryFire), hero, 200.0f, 40.0f,
            0.001f, 0.011f, 0.0f, 0.0f, 0, 7)));
    ASSERT_TRUE(g);
    // An enemy shot that can be shot down, where the grenade is.
    const auto shotAtTheGrenade = [&] {
        engine::Ref<Projectile> shot(ProjectileController::SpawnProjectileLocally(
            engine_.Template(projectile_templates::kRocket), nullptr, g->x, g->y, 0.0f, 0.0f, -1));
        shot->isDamageable = true;
        Map::RegisterDamageableProjectile(shot.get());
        return shot;
    };
    auto first = shotAtTheGrenade();
    const float before = g->yI;
    Frames(1);
    EXPECT_GT(g->yI, before + 30.0f) << "bounced up 50, less a frame of gravity";
    EXPECT_GT(g->hitProjectileDelay, 0.15f);
    auto second = shotAtTheGrenade();
    const float then = g->yI;
    Frames(1);
    EXPECT_LT(g->yI, then) << "no second bounce so soon";
}

// In the campaign the blast is no player's (15); in a deathmatch the firer's.
TEST_F(HurlaneLauncher, InTheCampaignTheBlastIsNoPlayers) {
    MakeHero();
    struct Case {
        GameMode mode;
        int blastPlayer;
    };
    for (const Case& c : {Case{GameMode::Campaign, 15}, Case{GameMode::DeathMatch, 0}}) {
        GameModeController::SetGameMode(c.mode);
        engine::Ref<Grenade> g(ProjectileController::SpawnGrenadeLocally(
            engine_.Template(projectile_templates::kGrenadePrimaryFire), hero, 200.0f, 60.0f,
            0.001f, 0.011f, 0.0f, 0.0f, 0, 7));
        Grenade* raw = g.get();
        raw->Death();
        EXPECT_EQ(raw->playerNum, c.blastPlayer);
        Frames(1);
    }
    GameModeController::SetGameMode(GameMode::Campaign);
}

}  // namespace

namespace {

// The flashes the launcher asks for: plain ones, and round ones.
struct Flash {
    bool round;
    float x, y, z, xI, yI;
    engine::Transform* parent;
};
struct PlainFlashLog : EffectFeedback {
    std::vector<Flash>* flashes = nullptr;
    void MuzzleFlash(float x, float y, float z, float xI, float yI,
                     engine::Transform* parent) override {
        flashes->push_back({false, x, y, z, xI, yI, parent});
    }
};
struct RoundFlashLog : WeaponLooksFeedback {
    std::vector<Flash>* flashes = nullptr;
    void MuzzleFlashRound(float x, float y, float z, float xI, float yI,
                          engine::Transform* parent) override {
        flashes->push_back({true, x, y, z, xI, yI, parent});
    }
};

}  // namespace

// The launcher's flare is the round one, a unit up and forward of the muzzle,
// at depth -25, moving at a fifth of the grenade's speed and carried by him.
TEST_F(HurlaneLauncher, TheLauncherShowsARoundFlareThatHeCarries) {
    std::vector<Flash> flashes;
    PlainFlashLog plain;
    RoundFlashLog round;
    plain.flashes = round.flashes = &flashes;
    EffectFeedback::Install(&plain);
    WeaponLooksFeedback::Install(&round);
    MakeHero();
    hero->FireWeapon(110.0f, 20.0f, 300.0f, 50.0f);
    EffectFeedback::Install(nullptr);
    WeaponLooksFeedback::Install(nullptr);
    ASSERT_EQ(flashes.size(), 1u);
    const auto& f = flashes[0];
    EXPECT_TRUE(f.round);
    EXPECT_FLOAT_EQ(f.x, 111.0f);
    EXPECT_FLOAT_EQ(f.y, 21.0f);
    EXPECT_FLOAT_EQ(f.z, -25.0f);
    EXPECT_FLOAT_EQ(f.xI, 60.0f);
    EXPECT_FLOAT_EQ(f.yI, 10.0f);
    EXPECT_EQ(f.parent, &hero->transform());
}
