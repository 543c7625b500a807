// The lost soul: its dive starts sideways toward the target at 0.8 of the dive
// speed (1.1 in hard mode) and never goes past 400; it homes on its target's current place and,
// when that target dies, flies on to where it last saw it (not to the far
// corner the player query answers for a dead player); a return zone catches
// it, holds it, throws it back and takes it off every side; its scream
// follows the dive. The pit, the shipped hell level, has lost souls.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>

#include "../map/level_fixture.hpp"
#include "ai/flying_alien_ai.hpp"
#include "core/random/run_seeds.hpp"
#include "enemies/hell/hell_lost_soul.hpp"
#include "enemy_fixture.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/time/time.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/level_file.hpp"
#include "projectiles/projectile_controller.hpp"
#include "projectiles/return_zone.hpp"
#include "rules/game_state.hpp"

namespace {
using namespace enemy_test;
constexpr float kPi = std::numbers::pi_v<float>;

class LostSoulTest : public EnemyTest {
  protected:
    std::pair<HellLostSoul*, LostSoulAI*> Soul(int c, float height) {
        auto [s, b] = Place<HellLostSoul, LostSoulAI>(c, 1, 1);
        s->SetXY(16.0f * c, kFloor + height);
        s->SetPosition();
        return {s, b};
    }
};

TEST_F(LostSoulTest, ItsDiveStartsSidewaysAndKeepsUnderItsTopSpeed) {
    Character hero = Hero(30);
    auto [s, b] = Soul(20, 80.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(s->diveSpeedStart, 96.0f) << "0.8 of 120";
    s->StartDiving({hero.unit->x, hero.unit->y, 0.0f}, 0, 0.0f);
    EXPECT_FLOAT_EQ(s->diveSpeed, 96.0f);
    EXPECT_FLOAT_EQ(s->diveRiseDelay, 0.0f) << "no rise";
    // Halfway from +0.6 pi (to the right, below the horizontal) to the hero.
    const float toHero = std::atan2(hero.unit->x - s->x, hero.unit->y - s->y);
    EXPECT_NEAR(s->currentAngle, 0.5f * (0.6f * kPi + toHero), 1e-4f);
    s->diveSpeed = 390.0f;
    s->diveSpeedIncrease = 6000.0f;
    s->CalculateDiveMovement();
    Frames(1);
    s->CalculateDiveMovement();
    EXPECT_LE(std::hypot(s->xI, s->yI), 400.0f + 1e-3f);
}

TEST_F(LostSoulTest, InHardModeItsDivesStartAt1_1OfTheDiveSpeed) {
    struct Case {
        bool hard;
        float start;
    };
    for (Case c : {Case{true, 132.0f}, Case{false, 96.0f}}) {
        SCOPED_TRACE(c.hard ? "hard" : "normal");
        GameState::Current().arcadeHardMode = c.hard;
        auto [s, b] = Soul(c.hard ? 10 : 26, 80.0f);
        Frames(2);
        EXPECT_FLOAT_EQ(s->diveSpeedStart, c.start) << "of the dive speed 120";
    }
    GameState::Current().arcadeHardMode = false;
}

// Its fire burns behind it on the flame sheet, at its depth + 3: hovering, a
// flame each 0.05 s within 5 of 14 over it; diving, one for each unit it flies,
// within 3 of its path.
TEST_F(LostSoulTest, ItTrailsSheetFlamesEachTwentiethOfASecondAndEachUnitOfADive) {
    struct Sheet : EffectFeedback {
        ~Sheet() override { Uninstall(this); }
        std::vector<engine::Vector3> flames;
        void BackgroundFlameParticle(float x, float y, float z) override {
            flames.push_back({x, y, z});
        }
    } log;
    EffectFeedback::Install(&log);
    auto [s, b] = Soul(20, 80.0f);
    Frames(2);
    log.flames.clear();
    double seconds = 0.0;
    for (int f = 0; f < 60; ++f) {
        const std::size_t before = log.flames.size();
        Frames(1);
        seconds += engine::Time::deltaTime();
        ASSERT_LE(log.flames.size(), before + 1);
        if (log.flames.size() == before) continue;
        const engine::Vector3 p = log.flames.back();
        EXPECT_LE(std::hypot(p.x - s->x, p.y - (s->y + 14.0f)), 5.0f + 1e-3f);
        EXPECT_FLOAT_EQ(p.z, s->transform().position().z + 3.0f);
    }
    EXPECT_NEAR(static_cast<double>(log.flames.size()), seconds / 0.05, 1.5);

    Character hero = Hero(40);
    s->StartDiving({hero.unit->x, hero.unit->y, 0.0f}, 0, 0.0f);
    log.flames.clear();
    float flown = 0.0f;
    engine::Vector2 at{s->x, s->y};
    for (int f = 0; f < 20 && s->diving; ++f) {
        Frames(1);
        flown += std::hypot(s->x - at.x, s->y - at.y);
        at = {s->x, s->y};
    }
    EffectFeedback::Install(nullptr);
    ASSERT_GT(flown, 20.0f);
    EXPECT_NEAR(static_cast<float>(log.flames.size()), flown, 3.0f);
    for (const engine::Vector3& p : log.flames)
        EXPECT_FLOAT_EQ(p.z, s->transform().position().z + 3.0f);
}

// The fault mended: a dead target leaves the soul on the last place it saw.
TEST_F(LostSoulTest, WhenItsTargetDiesItFliesOnToWhereItLastSawIt) {
    Character hero = Hero(34);
    auto [s, b] = Soul(20, 96.0f);
    engine::Ref<HellLostSoul> soul(s);
    Frames(2);
    s->StartDiving({hero.unit->x, hero.unit->y, 0.0f}, 0, 0.0f);
    Frames(6);
    ASSERT_TRUE(soul);
    const engine::Vector3 seen = s->divingTarget;
    EXPECT_NEAR(seen.x, hero.unit->x, 1.0f);
    // The hero dies: the player query now answers (-1000, -1000).
    hero.unit->health = 0;
    hero.unit->SetActionState(ActionState::Dead);
    Frames(12);  // past a re-aim
    ASSERT_TRUE(soul);
    EXPECT_EQ(s->seenEnemyNum, -1);
    EXPECT_NEAR(s->divingTarget.x, seen.x, 1.0f);
    EXPECT_GT(s->divingTarget.y, -100.0f);
    EXPECT_GT(s->targetAngle, 0.0f) << "still turned toward the right, where the hero fell";
}

TEST_F(LostSoulTest, AReturnZoneCatchesItAndThrowsItBackForNobody) {
    auto [s, b] = Soul(20, 96.0f);
    engine::Ref<HellLostSoul> soul(s);
    engine_.CreateObject("Projectile Controller").AddComponent<ProjectileController>();
    auto& zoneGo = engine_.CreateObject("zone");
    auto& zone = zoneGo.AddComponent<ProjectileReturnZone>();
    zone.playerNum = 0;
    zone.radius = 400.0f;
    zone.life = 0.2f;
    zone.x = s->x;
    zone.y = s->y;
    Frames(2);
    s->StartDiving({s->x + 100.0f, s->y - 80.0f, 0.0f}, -1, 0.0f);
    Frames(3);
    ASSERT_TRUE(soul);
    EXPECT_TRUE(s->reversing);
    EXPECT_EQ(s->playerNum(), -1);
    EXPECT_FALSE(s->CanHitEnemyInDive()) << "no bite while it is held";
    bool blinded = false;
    for (int f = 0; f < 120 && soul; ++f) {
        Frames(1);
        if (soul && !soul->reversing && soul->blindTime > 0.0f) blinded = true;
    }
    EXPECT_TRUE(blinded) << "thrown back, then blinded";
}

TEST_F(LostSoulTest, ItsScreamRisesWithTheDiveAndStopsWithIt) {
    engine_.AddService(
        std::make_unique<engine::AudioSystem>(std::make_unique<engine::NullAudioBackend>()));
    auto [s, b] = Soul(20, 96.0f);
    auto& scream = s->gameObject().AddComponent<LostSoulScream>();
    scream.screamClips = {
        engine::AudioClip::Create("scream", std::vector<float>(4410, 0.0f), 1, 44100)};
    scream.Awake();
    Frames(2);
    engine::AudioSource* audio = scream.deathScreamAudio.get();
    ASSERT_NE(audio, nullptr);
    EXPECT_FALSE(audio->isPlaying());
    s->diving = true;
    Frames(1);
    EXPECT_TRUE(audio->isPlaying());
    EXPECT_FLOAT_EQ(audio->pitch(), 0.5f);
    s->diveSpeed = s->diveSpeedMax;
    Frames(1);
    EXPECT_FLOAT_EQ(audio->pitch(), 1.5f);
    EXPECT_FLOAT_EQ(audio->volume(), 0.2f);
    s->diving = false;
    Frames(1);
    EXPECT_FALSE(audio->isPlaying()) << "silent the frame it stops diving";
}

// The shipped pit: its lost souls hover, wary, each with its brain.
class PitSouls : public level_test::LevelFixture {
  protected:
    void SetUp() override {
        LevelFixture::SetUp();
        RunSeeds::Fix(2026);
        Load(LevelFile::Read(std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels" /
                             "11_hell.bytes"));
        engine_.StepFrames(30);
    }
};

TEST_F(PitSouls, ThePitHasLostSoulsHoveringWary) {
    const auto souls = engine_.FindObjectsOfType<HellLostSoul>();
    EXPECT_EQ(souls.size(), 2u);
    for (HellLostSoul* s : souls) {
        EXPECT_TRUE(s->flying);
        auto* brain = s->GetComponent<LostSoulAI>();
        ASSERT_NE(brain, nullptr);
        EXPECT_TRUE(brain->IsSuspicious());
        EXPECT_GT(s->y, s->groundHeight + 40.0f);
    }
}

}  // namespace
