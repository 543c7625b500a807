// The jet pack soldier: alerted, he lifts off and hovers 48 above the ground;
// a shot from the front leaves him flying, one in the back sets his pack
// sputtering and running wild until he explodes; fire sets it off on the
// ground too. The rocket soldier's rocket is aimed only at a player he sees.

#include <gtest/gtest.h>

#include "ai/mook_trooper_ai.hpp"
#include "enemies/mook_jetpack.hpp"
#include "enemy_fixture.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "net/instantiation_controller.hpp"
#include "projectiles/projectile.hpp"
#include "projectiles/projectile_controller.hpp"

// A rocket that counts the aims it is given.
class AimedRocket : public Projectile {
    KAVOX_COMPONENT(AimedRocket, Projectile)

  public:
    static inline int aims = 0;
    static inline int aimedAt = -1;
    void Target(float, float, int playerNum) override {
        ++aims;
        aimedAt = playerNum;
    }
};
KAVOX_REGISTER(AimedRocket) {}

namespace {
using namespace enemy_test;

class JetpackTest : public EnemyTest {
  protected:
    engine::Ref<MookJetpack> mook;
    MookTrooperAI* brain = nullptr;

    // A soldier in column c, his brain alerted and waiting.
    void Mook(int c) {
        auto [m, b] = Place<MookJetpack, MookTrooperAI>(c, 1, 3);
        mook = m;
        brain = b;
        Frames(2);
        brain->SetMentalState(MentalState::Alerted);
        brain->ClearActionQueue(false);
        brain->AddAction(EnemyActionType::Wait, 60.0f);
    }
    void Shot(float xI, DamageType type = DamageType::Bullet) {
        mook->Damage(1, type, xI, 0.0f, xI > 0.0f ? 1 : -1, nullptr, mook->x, mook->y);
    }
    // Frames until he is gone (exploded and torn apart), at most n.
    int UntilGone(int n) {
        int f = 0;
        for (; f < n && mook; ++f) Frames(1);
        return f;
    }
};

TEST_F(JetpackTest, AlertedHeLiftsOffAndHoversAboveTheGround) {
    Mook(20);
    Frames(30);  // 0.5 s: not yet
    EXPECT_FALSE(mook->jetpacksOn);
    Frames(6);
    EXPECT_TRUE(mook->jetpacksOn);
    Frames(240);
    EXPECT_TRUE(mook->UsingJetpack());
    EXPECT_NEAR(mook->y, kFloor + 48.0f, 14.0f);
}

TEST_F(JetpackTest, AShotInTheBackSetsThePackRunningWildAndHeExplodes) {
    for (bool back : {false, true}) {
        SCOPED_TRACE(back ? "from behind" : "from the front");
        Mook(back ? 30 : 10);
        Frames(240);
        ASSERT_TRUE(mook->jetpacksOn);
        // A push the way he faces comes from behind him.
        const float facing = mook->FacingSign();
        Shot(back ? 200.0f * facing : -200.0f * facing);
        if (!back) {
            Frames(120);
            ASSERT_TRUE(mook);
            EXPECT_TRUE(mook->jetpacksOn);
            EXPECT_FALSE(mook->spiralling);
            continue;
        }
        EXPECT_FALSE(mook->jetpacksOn);
        EXPECT_NEAR(mook->spiralDelay, 1.32f, 0.01f);  // four times the ground's 0.33 s
        Frames(81);
        ASSERT_TRUE(mook);
        EXPECT_TRUE(mook->spiralling);
        EXPECT_LT(UntilGone(600), 600) << "he came down and exploded";
    }
}

// The pack's sound follows it: the thrust loop while he flies, the warning clip
// (swelling towards volume 0.5) while it sputters, the runaway sound once it
// spirals.
TEST_F(JetpackTest, ThePacksSoundGoesFromThrustToWarningToRunaway) {
    engine_.AddService(
        std::make_unique<engine::AudioSystem>(std::make_unique<engine::NullAudioBackend>()));
    Mook(20);
    const auto clip = [](const char* name) {
        return engine::AudioClip::Create(name, std::vector<float>(4410, 0.0f), 1, 44100);
    };
    mook->jetPackThrusterClip = clip("thrust");
    mook->jetPackWarningClip = clip("warning");
    mook->jetPackCrashingClip = clip("crash");
    engine::AudioSource* audio = mook->jetpackAudio.get();
    ASSERT_NE(audio, nullptr);
    EXPECT_FALSE(audio->isPlaying()) << "silent on the ground";
    Frames(60);
    ASSERT_TRUE(mook->jetpacksOn);
    EXPECT_TRUE(audio->isPlaying());
    EXPECT_EQ(audio->clip(), mook->jetPackThrusterClip);
    Shot(200.0f * mook->FacingSign());
    Frames(30);
    EXPECT_EQ(audio->clip(), mook->jetPackWarningClip);
    EXPECT_GT(audio->volume(), 0.06f);
    Frames(60);
    ASSERT_TRUE(mook->spiralling);
    EXPECT_EQ(audio->clip(), mook->jetPackCrashingClip);
    EXPECT_TRUE(audio->isPlaying());
}

TEST_F(JetpackTest, FireOnTheGroundEndsInAFlatSpiralAndTheBlast) {
    Mook(20);
    brain->SetMentalState(MentalState::Idle);
    Shot(0.0f, DamageType::Fire);
    EXPECT_NEAR(mook->spiralDelay, 0.33f, 0.01f);
    Frames(21);
    ASSERT_TRUE(mook);
    EXPECT_TRUE(mook->spiralling);
    EXPECT_TRUE(mook->lowSpiralCurve);
    // The flat spiral's blast comes 0.7 s after it starts.
    EXPECT_NEAR(UntilGone(300), 42, 3);
}

TEST_F(JetpackTest, TheRocketIsAimedOnlyAtAPlayerTheBrainSees) {
    engine_.CreateObject("Projectile Controller").AddComponent<ProjectileController>();
    engine_.RegisterTemplate("Test Rocket",
                             [](engine::GameObject& go) { go.AddComponent<AimedRocket>(); });
    InstantiationController::AddSpawnable({"Test Rocket", "Test Rocket"});
    Character hero = Hero(30);
    for (bool seen : {false, true}) {
        SCOPED_TRACE(seen ? "a player seen" : "none seen");
        auto [m, b] = Place<MookJetpackBazooka, MookTrooperAI>(seen ? 20 : 10, 1, 3);
        m->rocket = &engine_.Template("Test Rocket");
        Frames(2);
        b->ClearActionQueue(false);
        b->AddAction(EnemyActionType::Wait, 60.0f);
        b->seenEnemyNum = seen ? 0 : -10;
        AimedRocket::aims = 0;
        m->UseFire();
        EXPECT_NEAR(m->xIBlast, -40.0f * m->FacingSign(), 0.01f) << "the recoil";
        EXPECT_EQ(m->rocketsFired, 1);
        Frames(1);
        EXPECT_EQ(AimedRocket::aims, seen ? 1 : 0);
        if (seen) {
            EXPECT_EQ(AimedRocket::aimedAt, 0);
        }
    }
}

}  // namespace
