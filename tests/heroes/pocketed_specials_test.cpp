// Pocketed specials, steroids, the hero's voice and the remote-control car, on
// one peer in a drawn level with the game's own templates: the pocket is last in
// first out and refills the hero's own specials, a ducking hero throws short,
// the airstrike's salvo leaves from where the marker lay, steroids speed a run
// past two thirds of the speed up to 1.2 times it and end without exhaustion,
// the voice lines fall back to the generic sounds, and the car runs ten
// seconds.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "../map/level_fixture.hpp"
#include "engine/time/time.hpp"
#include "feedback/hud_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "heroes/base/vek_base.hpp"
#include "heroes/hero_templates.hpp"
#include "heroes/perks/value_orchestrator.hpp"
#include "heroes/remote_car.hpp"
#include "net/registry.hpp"
#include "players/hero_controller.hpp"
#include "projectiles/grenades/airstrike_grenade.hpp"
#include "projectiles/projectile.hpp"
#include "projectiles/rockets/rocket.hpp"
#include "units/unit_input_source.hpp"

namespace {

using level_test::Draw;
using A = PockettedSpecialAmmoType;

// What the HUD was last told of each slot's pocket.
struct PocketHud : HudFeedback {
    int type = -1, count = -1;
    void SetPocketedSpecial(int, int pocketedType, int n) override {
        type = pocketedType;
        count = n;
    }
};

// Every clip the sound was asked to play, with its volume.
struct HeardSounds : SoundFeedback {
    struct Heard {
        const engine::AudioClip* clip;
        float volume;
    };
    std::vector<Heard> heard;
    bool HasPlayer() override { return true; }
    engine::AudioSource* PlaySoundEffectAt(const ClipArray& clips, float volume, V3, float, bool,
                                           bool, bool, float) override {
        heard.push_back({clips.empty() ? nullptr : clips.front().get(), volume});
        return nullptr;
    }
    engine::AudioSource* PlaySoundEffectAt(const AudioClipRef& clip, float volume, V3, float, bool,
                                           bool, bool, float) override {
        heard.push_back({clip.get(), volume});
        return nullptr;
    }
};

class PocketedSpecials : public level_test::LevelFixture {
  protected:
    std::shared_ptr<ScriptedUnitInput> input = std::make_shared<ScriptedUnitInput>();
    PocketHud hud;

    void SetUp() override {
        HudFeedback::Install(&hud);
        Load(Draw({"........................................",
                   "........................................",
                   "........................................",
                   "########################################"}));
    }
    void TearDown() override { HudFeedback::Uninstall(&hud); }

    VekBase& Hero(float x = 80.0f) {
        auto& go =
            engine_.Instantiate(engine_.Template(hero_templates::TemplateName(HeroType::Vintrell)),
                                {x, 16.0f, 0.0f}, engine::Quaternion::identity());
        // Heroes are network objects (their calls name them by id).
        Registry::RegisterDeterminsiticGameObject(go);
        auto& hero = *go.GetComponent<VekBase>();
        hero.SetUpHero(0, HeroType::Vintrell, false);
        hero.player = input;
        Frames(40);  // standing on the floor
        hero.SetInvulnerable(false);
        return hero;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_.Step();
    }
    void PressSpecial() {
        UnitButtons b;
        b.special = true;
        input->Queue(b, 1);
        input->Queue({}, 1);
    }
    template <class T>
    std::vector<T*> All() {
        return engine_.FindObjectsOfType<T>();
    }
};

// The one picked up last is used first; the HUD shows one special in its icon
// however many are pocketed; after the use the hero's own specials are back at
// their starting count, but not under the roguelike rules.
TEST_F(PocketedSpecials, TheLastPickedUpIsUsedFirstAndTheOwnSpecialsComeBack) {
    for (bool procGen : {false, true}) {
        SCOPED_TRACE(procGen ? "roguelike rules" : "campaign rules");
        LevelRules::Current().useProcGenRules = procGen;
        VekBase& hero = Hero();
        hero.SetSpecialAmmo(0);
        hero.PickupPockettableAmmo(static_cast<int>(A::Timeslow));
        hero.PickupPockettableAmmo(static_cast<int>(A::None));  // ignored
        hero.PickupPockettableAmmo(static_cast<int>(A::Airstrike));
        EXPECT_EQ(hero.pockettedSpecialAmmo.size(), 2u);
        EXPECT_EQ(hero.SpecialAmmo(), 1);
        EXPECT_EQ(hud.type, 2);
        EXPECT_EQ(hud.count, 1);

        PressSpecial();
        Frames(20);
        EXPECT_EQ(All<GrenadeAirstrike>().size(), 1u) << "the airstrike marker went first";
        ASSERT_EQ(hero.pockettedSpecialAmmo.size(), 1u);
        EXPECT_EQ(hero.pockettedSpecialAmmo.back(), A::Timeslow);
        EXPECT_EQ(hud.type, 3);
        EXPECT_EQ(hero.TestMarvadiAnim::SpecialAmmo(), procGen ? 0 : 3);
        for (auto* g : All<GrenadeAirstrike>()) engine_.Destroy(g->gameObject());
        engine_.Destroy(hero.gameObject());
        Frames(2);
    }
    LevelRules::Current().useProcGenRules = false;
}

// A ducking hero holding down on the ground throws the marker short, from 3
// above its feet; standing, the full throw.
TEST_F(PocketedSpecials, ADuckingHeroThrowsTheMarkerShort) {
    struct Case {
        bool duck;
        float dx, dy, xI, yI;
    };
    for (const Case& c : {Case{true, 6, 3, 30, 70}, Case{false, 8, 8, 200, 150}}) {
        SCOPED_TRACE(c.duck ? "ducking" : "standing");
        VekBase& hero = Hero();
        hero.down = hero.ducking = c.duck;
        const float x = hero.x, y = hero.y;
        hero.ThrowAirstrikeGrenade();
        auto grenades = All<GrenadeAirstrike>();
        ASSERT_EQ(grenades.size(), 1u);
        const GrenadeAirstrike& g = *grenades[0];
        EXPECT_NEAR(g.x, x + c.dx, 0.01f);
        EXPECT_NEAR(g.y, y + c.dy, 0.01f);
        EXPECT_NEAR(g.xI, c.xI, 0.01f);
        EXPECT_NEAR(g.yI, c.yI, 0.01f);
        engine_.Destroy(grenades[0]->gameObject());
        engine_.Destroy(hero.gameObject());
        Frames(2);
    }
}

// A marker that goes off at (1000, 200) under a screen top of 400 sends five
// rockets from (320, 980), (320, 940), (320, 900), (320, 860) and (320, 820),
// each at 45 degrees down and to the right.
TEST_F(PocketedSpecials, TheSalvoLeavesFromAboveTheTopLeftOfTheScreen) {
    VekBase& hero = Hero();
    hero.ThrowAirstrikeGrenade();
    auto grenades = All<GrenadeAirstrike>();
    ASSERT_EQ(grenades.size(), 1u);
    GrenadeAirstrike& g = *grenades[0];
    g.SetXY(1000.0f, 200.0f);
    const float speeds[5] = {200, 210, 220, 225, 230};
    g.FireSalvo(400.0f, speeds);
    auto rockets = All<Rocket>();
    ASSERT_EQ(rockets.size(), 5u);
    std::vector<float> heights;
    for (Rocket* r : rockets) {
        EXPECT_NEAR(r->x, 320.0f, 0.01f);
        EXPECT_NEAR(r->xI, -r->yI, 0.01f);
        EXPECT_GT(r->xI, 0.0f);
        heights.push_back(r->y);
    }
    std::sort(heights.begin(), heights.end());
    EXPECT_EQ(heights, (std::vector<float>{820, 860, 900, 940, 980}));
}

// Steroids: a run to the right or the left past two thirds of the speed becomes
// 1.2 times the speed; at 0.6 of it the controller's own acceleration stands.
TEST_F(PocketedSpecials, SteroidsSpeedARunPastTwoThirdsOfTheSpeed) {
    VekBase& hero = Hero();
    hero.performanceEnhanced = true;
    hero.performanceEnhancedTime = 10.0f;
    struct Case {
        float start;   // times the speed
        float expect;  // times the speed, with the sign of the run
    };
    const float s = hero.speed, t = 0.01f;
    // The controller adds twice the speed a second while a direction is held.
    const float accelerated = 0.6f + 2.0f * t;
    for (const Case& c : {Case{0.7f, 1.2f}, Case{0.6f, accelerated}}) {
        for (float sign : {1.0f, -1.0f}) {
            SCOPED_TRACE(c.start * sign);
            hero.t = t;
            hero.dashing = false;
            hero.holdStillTime = 0.0f;
            hero.xI = sign * c.start * s;
            if (sign > 0)
                hero.AddSpeedRight();
            else
                hero.AddSpeedLeft();
            EXPECT_NEAR(hero.xI, sign * c.expect * s, 0.01f);
        }
    }
}

// Steroids run ten seconds and end without exhaustion; meanwhile the hero jumps
// 1.1 times as high as its player's modified jump force, and sweats.
TEST_F(PocketedSpecials, SteroidsRunTenSecondsJumpHigherAndEndTheExhaustion) {
    VekBase& hero = Hero();
    ValueOrchestrator::ForPlayer(hero.playerNum()).modifiers = {{ModifiableType::JumpForce, 40.0f}};
    const float own = hero.TestMarvadiAnim::jumpForce();
    EXPECT_NEAR(hero.jumpForce(), own + 40.0f, 0.01f);
    hero.UseSteroids();
    EXPECT_TRUE(hero.performanceEnhanced);
    EXPECT_NEAR(hero.performanceEnhancedTime, 10.0f, 0.001f);
    EXPECT_NEAR(hero.jumpForce(), 1.1f * (own + 40.0f), 0.01f);
    ValueOrchestrator::Reset();

    hero.UseSteroidsForDuration(0.5f);
    hero.exhaustedTime = 2.0f;
    Frames(20);
    EXPECT_TRUE(hero.performanceEnhanced);
    EXPECT_GT(hero.sweatDrops, 0);
    Frames(30);
    EXPECT_FALSE(hero.performanceEnhanced);
    EXPECT_EQ(hero.exhaustedTime, 0.0f);
    // A duration from a peer's word is bounded.
    hero.UseSteroidsForDuration(1e30f);
    EXPECT_LE(hero.performanceEnhancedTime, 60.0f);
}

// The voice: with a set the hero's own line, without one the controller's
// generic sound (and no flex line), and bypassed the generic sound but still
// the flex line. Two heroes flexing in turn say consecutive flex lines.
TEST_F(PocketedSpecials, VoicesWithASetWithoutAndBypassed) {
    HeardSounds sounds;
    SoundFeedback::Install(&sounds);
    auto clip = [] { return engine::AudioClip::Create("line", {0.0f}, 1, 22050); };
    const auto throwGrunt = clip(), death = clip(), yeah = clip(), push = clip();
    const auto flexA = clip(), flexB = clip();
    const auto genericThrow = clip(), genericHit = clip(), genericPowerUp = clip();

    enum class Kind { WithSet, Without, Bypassed };
    for (Kind kind : {Kind::WithSet, Kind::Without, Kind::Bypassed}) {
        SCOPED_TRACE(static_cast<int>(kind));
        VekBase& hero = Hero();
        auto& generic = hero.gameObject().AddComponent<SoundHolder>();
        generic.throwSounds = {genericThrow};
        generic.hitSounds = {genericHit};
        generic.powerUp = {genericPowerUp};
        hero.soundHolder = &generic;
        hero.soundHolderVoice = nullptr;
        if (kind != Kind::Without) {
            auto& voice = hero.gameObject().AddComponent<SoundHolderVoice>();
            voice.throwLightGrunt = {throwGrunt};
            voice.deaths = {death};
            voice.yeahs = {yeah};
            voice.pushBlockGrunt = {push};
            voice.flex = {flexA, flexB};
            hero.soundHolderVoice = &voice;
        }
        hero.bypassNewVoicesOnThisVek = kind == Kind::Bypassed;
        VekBase::flexSoundIndex() = 0;
        const bool own = kind == Kind::WithSet;

        struct Op {
            void (*play)(VekBase&);
            const engine::AudioClip* expected;
        };
        const Op ops[] = {
            {[](VekBase& h) { h.PlayThrowLightSound(1.0f); },
             own ? throwGrunt.get() : genericThrow.get()},
            {[](VekBase& h) { h.PlayDeathSound(); }, own ? death.get() : genericHit.get()},
            {[](VekBase& h) { h.PlayYeahSound(1.0f, 1.0f, false); },
             own ? yeah.get() : genericPowerUp.get()},
            {[](VekBase& h) { h.PlayPushBlockSound(); }, own ? push.get() : nullptr},
            {[](VekBase& h) { h.PlayFlexSound(1.0f); },
             kind == Kind::Without ? nullptr : flexA.get()},
            {[](VekBase& h) { h.PlayFlexSound(1.0f); },
             kind == Kind::Without ? nullptr : flexB.get()},
        };
        for (std::size_t i = 0; i < std::size(ops); ++i) {
            SCOPED_TRACE(i);
            sounds.heard.clear();
            ops[i].play(hero);
            if (ops[i].expected == nullptr) {
                EXPECT_TRUE(sounds.heard.empty());
            } else {
                ASSERT_EQ(sounds.heard.size(), 1u);
                EXPECT_EQ(sounds.heard[0].clip, ops[i].expected);
            }
        }
        engine_.Destroy(hero.gameObject());
        Frames(2);
    }
    SoundFeedback::Uninstall(&sounds);
}

// A car left alone runs ten seconds, then explodes and is gone.
TEST_F(PocketedSpecials, ACarLeftAloneExplodesTenSecondsAfterItWasMade) {
    VekBase& hero = Hero();
    hero.ReleaseRemoteControlCar();
    ASSERT_TRUE(hero.remoteCar);
    engine::Ref<TestMarvadiAnim> car = hero.remoteCar;
    auto* rc = dynamic_cast<RemoteControlExplosiveCar*>(car.get());
    ASSERT_NE(rc, nullptr);
    EXPECT_EQ(rc->playerNum(), 0);
    EXPECT_GT(rc->xI, 0.0f) << "tossed forward";
    float ran = 0.0f;
    while (car && ran < 12.0f) {
        Frames(1);
        ran += 1.0f / 60.0f;
    }
    EXPECT_FALSE(car);
    EXPECT_NEAR(ran, 10.0f, 0.1f);
}

}  // namespace

namespace {

// Fire while driving blows the car up at once, and the hero may not fire for
// 0.3 s; until then the hero stands still while the car takes its buttons.
TEST_F(PocketedSpecials, FireWhileDrivingBlowsTheCarUpAtOnce) {
    VekBase& hero = Hero();
    hero.ReleaseRemoteControlCar();
    engine::Ref<TestMarvadiAnim> car = hero.remoteCar;
    ASSERT_TRUE(car);
    Frames(30);
    UnitButtons right;
    right.right = true;
    input->Queue(right, 20);
    const float heroX = hero.x;
    Frames(20);
    ASSERT_TRUE(car);
    EXPECT_NEAR(hero.x, heroX, 0.5f) << "the hero stands still while it drives";
    EXPECT_GT(car->xI, 0.0f) << "the car runs right";
    UnitButtons fire;
    fire.fire = true;
    input->Queue(fire, 1);
    input->Queue({}, 1);
    Frames(2);
    EXPECT_FALSE(car);
    EXPECT_FALSE(hero.remoteCar);
    EXPECT_GT(hero.canFireDelay, 0.25f);
    EXPECT_LE(hero.canFireDelay, 0.3f);
}

}  // namespace

namespace {

// The world's slow motion: a later boost replaces an earlier one, and a
// cancelled one ends once 0.01 s of the world's slowed time has passed (two
// frames at 0.35 and 60 frames a second), the world back at full speed.
TEST_F(PocketedSpecials, ALaterSlowMotionReplacesAnEarlierOneAndACancelEndsIt) {
    HeroController::HighFiveBoost(1.0f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    HeroController::DaskoveBoost(3.0f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.35f);
    EXPECT_FLOAT_EQ(HeroController::TimeBoostTime(), 3.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.35f);
    HeroController::CancelDaskoveBoost();
    Frames(1);
    EXPECT_LT(engine::Time::timeScale(), 1.0f) << "0.35 / 60 s is not yet 0.01 s";
    Frames(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(HeroController::TimeBoostTime(), 0.0f);
}

}  // namespace
