// Acid and face huggers on one peer: how long a covered unit lasts, what cleans
// it, and the hugger's timeline from the hold to the chest burst.

#include <gtest/gtest.h>

#include <memory>

#include "character_fixture.hpp"
#include "enemies/hell/hell_lost_soul.hpp"
#include "engine/audio/audio_clip.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/hud_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "feedback/sound_holders.hpp"
#include "net/instantiation_controller.hpp"
#include "objects/level_object_kinds.hpp"
#include "peer_group.hpp"
#include "recording_world.hpp"
#include "units/face_hugger.hpp"

namespace {
using namespace units_test;

class Alien : public TestMarvadiAnim {
    KAVOX_COMPONENT(Alien, TestMarvadiAnim)
};
KAVOX_REGISTER(Alien) {}

class Afflictions : public CharacterTest {
  protected:
    std::shared_ptr<RecordingWorld> world_ = std::make_shared<RecordingWorld>();
    void SetUp() override {
        UnitWorld::Install(world_);
        InstantiationController::SetSpawnables({{"Burster", "burster"}});
        FlatLevel(60, 60);
        Map::State().checkPoints.Create();
    }
    void TearDown() override { UnitWorld::Install(nullptr); }

    Character Hero(float x, float y = kFloor) {
        Character ch = MakeHero(engine_, x, y);
        RegisterDeterministic(ch.unit->gameObject());  // remote calls need an id
        Frames(1);
        ch.unit->SetInvulnerable(false);
        ch.unit->SetInvulnerableTime(0.0f);
        return ch;
    }
    // Frames until the unit has melted, at most `limit`.
    int FramesToMelt(TestMarvadiAnim& u, int limit) {
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (u.hasMelted) return i;
        }
        return -1;
    }
    static void Acid(TestMarvadiAnim& u) {
        u.Damage(1, DamageType::Acid, 0.0f, 0.0f, 1, nullptr, u.x, u.y + 5.0f);
    }
};

TEST_F(Afflictions, AcidMeltsAStillUnitSoonerThanAWalkingOneAndWaitsForTheAirborne) {
    // Standing still: as soon as the timer, falling from 1, is below the unit's
    // melt duration (0.4 to 1).
    Character still = Hero(60.0f);
    Acid(*still.unit);
    ASSERT_TRUE(still.unit->HasBeenCoveredInAcid());
    const float duration = still.unit->meltDuration;
    ASSERT_GE(duration, 0.4f);
    ASSERT_LE(duration, 1.0f);
    EXPECT_NEAR(FramesToMelt(*still.unit, 120) / 60.0f, 1.0f - duration, 1.5f / 60.0f);
    EXPECT_LE(still.unit->health, 0);

    // Walking: the whole second.
    Character walker = Hero(200.0f);
    walker.input->Set(Buttons(false, true));
    Frames(10);
    Acid(*walker.unit);
    EXPECT_NEAR(FramesToMelt(*walker.unit, 120), 60, 2);

    // Drifting through the air: no melt before landing, however long the fall.
    Character faller = Hero(400.0f, 800.0f);
    faller.input->Set(Buttons(false, true));
    Frames(5);
    Acid(*faller.unit);
    const int frames = FramesToMelt(*faller.unit, 240);
    EXPECT_GT(frames, 60);
    EXPECT_LE(faller.unit->y, kFloor + 1.0f);
}

TEST_F(Afflictions, ASecondHitResetsTheTimerAndAliensNeverTakeAcid) {
    Character hero = Hero(60.0f);
    hero.input->Set(Buttons(false, true));
    Frames(5);
    Acid(*hero.unit);
    Frames(30);
    EXPECT_LT(hero.unit->acidMeltTimer, 0.6f);
    EXPECT_FALSE(hero.unit->hasMelted);
    // A second cover arriving for a covered unit (two hits told at once).
    hero.unit->CoverInAcidRPC();
    EXPECT_FLOAT_EQ(hero.unit->acidMeltTimer, 1.0f);

    auto& go = engine_.CreateObject("alien");
    go.transform().SetPosition({300.0f, kFloor, 0.0f});
    auto& alien = go.AddComponent<Alien>();
    RegisterDeterministic(go);
    Frames(1);
    alien.SetInvulnerable(false);
    alien.CoverInAcid();
    Frames(1);
    EXPECT_FALSE(alien.HasBeenCoveredInAcid());
}

// What the effects were asked for: each skeleton burst's hit point.
struct BoneLog : EffectFeedback {
    std::vector<std::pair<float, float>> bursts;
    engine::Component* skeleton = nullptr;  // handed to a unit that asks for one
    void SkeletonMade(TestMarvadiAnim& unit, bool) override {
        if (skeleton != nullptr) unit.instantiatedSkeleton = skeleton;
    }
    void SkeletonBurst(TestMarvadiAnim&, float hitX, float hitY, float, float) override {
        bursts.emplace_back(hitX, hitY);
    }
};

// On a covered unit a hit only bursts the skeleton: health stays and the body
// is not torn apart. A fall still hurts, and acid only refreshes the cover.
TEST_F(Afflictions, AHitOnACoveredUnitBurstsItsSkeletonAndLeavesItsHealth) {
    BoneLog bones;
    EffectFeedback::Install(&bones);
    Character hero = Hero(60.0f);
    hero.unit->health = 3;
    hero.input->Set(Buttons(false, true));
    Frames(5);
    Acid(*hero.unit);
    ASSERT_TRUE(hero.unit->HasBeenCoveredInAcid());
    for (DamageType type : {DamageType::Bullet, DamageType::Explosion, DamageType::Melee}) {
        hero.unit->Damage(5, type, 10.0f, 20.0f, 1, nullptr, 61.0f, 30.0f);
        EXPECT_EQ(hero.unit->health, 3) << static_cast<int>(type);
        EXPECT_FALSE(hero.unit->destroyed) << static_cast<int>(type);
    }
    const std::vector<std::pair<float, float>> at = {{61, 30}, {61, 30}, {61, 30}};
    EXPECT_EQ(bones.bursts, at);
    hero.unit->Damage(1, DamageType::Acid, 0.0f, 0.0f, 1, nullptr, 61.0f, 30.0f);
    hero.unit->Damage(2, DamageType::Fall, 0.0f, 0.0f, 1, nullptr, 61.0f, 30.0f);
    EXPECT_EQ(hero.unit->health, 1);
    EXPECT_EQ(bones.bursts.size(), 3u);
    EffectFeedback::Install(nullptr);
}

// Acid on a lost soul: its skeleton shows as the acid covers it, so the same
// hit bursts it from the hit point, gibs the soul and sprays 7 green drops
// (spread 8 by 8, force 120, speed 0.4 of the push it takes, and 70 more
// upwards).
TEST_F(Afflictions, AcidBurstsALostSoulsSkeletonAndGibsIt) {
    struct Drops : BoneLog {
        struct Spray {
            int count;
            float rx, ry, force, xI, yI;
        };
        std::vector<Spray> green;
        using BoneLog::BloodParticles;
        void BloodParticles(BloodColor c, float, float, int n, float rx, float ry, float force,
                            float xI, float yI) override {
            if (c == BloodColor::Green && n == 7) green.push_back({n, rx, ry, force, xI, yI});
        }
    } fx;
    EffectFeedback::Install(&fx);
    auto& go = engine_.CreateObject("lost soul");
    go.transform().SetPosition({320.0f, 40.0f, 0.0f});
    auto& soul = go.AddComponent<HellLostSoul>();
    RegisterDeterministic(go);
    Frames(2);
    soul.health = 3;  // a soul the acid itself does not kill
    soul.SetInvulnerable(false);
    soul.SetInvulnerableTime(0.0f);
    soul.Damage(1, DamageType::Acid, 10.0f, 20.0f, 1, nullptr, 322.0f, 40.0f);
    EXPECT_TRUE(soul.HasBeenCoveredInAcid());
    EXPECT_TRUE(soul.destroyed) << "gibbed";
    const std::vector<std::pair<float, float>> at = {{322.0f, 40.0f}};
    EXPECT_EQ(fx.bursts, at);
    ASSERT_EQ(fx.green.size(), 1u) << "one spray of 7 green drops";
    EXPECT_FLOAT_EQ(fx.green[0].rx, 8.0f);
    EXPECT_FLOAT_EQ(fx.green[0].ry, 8.0f);
    EXPECT_FLOAT_EQ(fx.green[0].force, 120.0f);
    // The soul itself takes 0.4 of an acid hit's push (10 to 4), the drops 0.4 of that.
    EXPECT_FLOAT_EQ(fx.green[0].xI, 1.6f);
    EXPECT_FLOAT_EQ(fx.green[0].yI, 78.0f) << "0.4 of the hit's 20, and 70";
    EffectFeedback::Install(nullptr);
}

TEST_F(Afflictions, ACoveredHeroIsWashedCleanAtACheckpointAndCannotFight) {
    auto& cp = engine_.CreateObject("checkpoint");
    cp.transform().SetPosition({120.0f, kFloor, 0.0f});
    cp.AddComponent<CheckPoint>();
    Character hero = Hero(60.0f);
    UnitButtons firing = Buttons(false, true);
    firing.fire = true;
    hero.input->Set(firing);
    Frames(5);
    Acid(*hero.unit);
    Frames(1);
    EXPECT_FALSE(hero.unit->fire);  // the acid keeps the hands busy
    for (int i = 0; i < 40 && hero.unit->HasBeenCoveredInAcid(); ++i) Frames(1);
    EXPECT_FALSE(hero.unit->HasBeenCoveredInAcid());
    EXPECT_GT(hero.unit->health, 0);
    EXPECT_LE(std::abs(hero.unit->x - 120.0f), 26.0f + 5.0f);
}

TEST(InseminationFrame, FollowsTheCountdownToTheBurst) {
    struct Case {
        float remaining;
        int frame;
    };
    TestMarvadiAnim u;
    for (const Case& c : {Case{1.5f, -1}, Case{0.5f, -1}, Case{0.44f, 0}, Case{0.38f, 1},
                          Case{0.2f, 5}, Case{0.1f, 7}, Case{0.0f, 7}}) {
        u.inseminatedCounter = c.remaining;
        EXPECT_EQ(u.CalculateInseminationFrame(), c.frame) << c.remaining;
    }
}

class FaceHuggers : public Afflictions {
  protected:
    AlienFaceHugger& Hugger(float x, bool eggs) {
        auto& go = engine_.CreateObject("hugger");
        go.transform().SetPosition({x, kFloor, 0.0f});
        auto& h = go.AddComponent<AlienFaceHugger>();
        RegisterDeterministic(go);
        h.layEggsInsideVeks = eggs;
        // Its leap's touch: without a brain the held key stays held.
        h.fire = true;
        return h;
    }
    // The warnings the players' displays were told to show and hide.
    struct Warnings : HudFeedback {
        std::vector<std::pair<bool, int>> told;
        void ShowFaceHugger(int p) override { told.emplace_back(true, p); }
        void HideFaceHugger(int p) override { told.emplace_back(false, p); }
    };
    int Bursters() {
        int n = 0;
        for (auto* go : engine_.FindObjectsOfType<engine::Transform>())
            if (go->gameObject().name().rfind("Burster", 0) == 0) ++n;
        return n;
    }
};

TEST_F(FaceHuggers, AHoldKillsAfterTwoSecondsAndEggsBurstOneAndAHalfLater) {
    engine_.RegisterTemplate("Burster",
                             [](engine::GameObject& go) { go.AddComponent<TestMarvadiAnim>(); });
    Character hero = Hero(60.0f);
    hero.unit->alienBursterPrefab = "Burster";
    AlienFaceHugger& hugger = Hugger(62.0f, true);
    Frames(3);  // it leaps at the face in reach
    ASSERT_TRUE(hero.unit->HasFaceHugger());
    EXPECT_EQ(hugger.inseminatedUnit.get(), hero.unit);

    Frames(115);  // 1.97 s: still alive
    EXPECT_GT(hero.unit->health, 0);
    Frames(6);
    EXPECT_LE(hero.unit->health, 0);
    EXPECT_TRUE(hero.unit->IsInseminated());
    EXPECT_EQ(Bursters(), 0);
    Frames(92);  // 1.5 s later, and a little
    EXPECT_EQ(Bursters(), 1);
    EXPECT_FALSE(hugger.inseminatedUnit);
}

TEST_F(FaceHuggers, AFlexingHeroSurvivesAndAHuggerKilledEarlyLetsGo) {
    Character flexer = Hero(60.0f);
    AlienFaceHugger& first = Hugger(62.0f, false);
    Frames(3);
    ASSERT_TRUE(flexer.unit->HasFaceHugger());
    // The flex starts just before the mark, well before the frame that would
    // shake the hugger off, so the hero is flexing when the hold runs out.
    Frames(110);
    flexer.unit->SetGestureAnimation(GestureElement::Gestures::Flex);
    Frames(15);
    EXPECT_GT(flexer.unit->health, 0);
    EXPECT_TRUE(first.insemenationCompleted);
    EXPECT_FALSE(flexer.unit->HasFaceHugger());  // no eggs: it lets go at the mark

    Character other = Hero(300.0f);
    AlienFaceHugger& second = Hugger(302.0f, true);
    Frames(3);
    ASSERT_TRUE(other.unit->HasFaceHugger());
    second.Death(0.0f, 0.0f, nullptr);
    Frames(1);
    EXPECT_FALSE(other.unit->HasFaceHugger());
    EXPECT_TRUE(other.unit->invulnerable());
    Frames(150);
    EXPECT_GT(other.unit->health, 0);
}

TEST_F(FaceHuggers, TheHeroesDisplayWarnsWhileAHuggerHoldsHimAndNotForASoldier) {
    Warnings hud;
    HudFeedback::Install(&hud);
    Character hero = Hero(60.0f);
    hero.unit->SetUpHero(2, false);  // the third player's hero
    AlienFaceHugger& hugger = Hugger(62.0f, false);
    Frames(3);
    ASSERT_TRUE(hero.unit->HasFaceHugger());
    const std::vector<std::pair<bool, int>> shown = {{true, 2}};
    EXPECT_EQ(hud.told, shown);
    hugger.Death(0.0f, 0.0f, nullptr);
    Frames(1);
    ASSERT_FALSE(hero.unit->HasFaceHugger());
    const std::vector<std::pair<bool, int>> hidden = {{true, 2}, {false, 2}};
    EXPECT_EQ(hud.told, hidden);
    // A soldier held by a hugger has no display to warn.
    hud.told.clear();
    auto& go = engine_.CreateObject("soldier");
    go.transform().SetPosition({300.0f, kFloor, 0.0f});
    auto& soldier = go.AddComponent<TestMarvadiAnim>();
    RegisterDeterministic(go);
    Frames(1);
    soldier.InseminateRPC(&Hugger(302.0f, false), 0.0f, 0.0f);
    EXPECT_TRUE(soldier.HasFaceHugger());
    EXPECT_TRUE(hud.told.empty());
    HudFeedback::Uninstall(&hud);
}

// What is heard of a hug: the held unit's muffled screams as the hugger takes
// hold (0.2), and the chest bursting at half volume and pitch 1 whatever the
// unit's own pitch, dry of reverb.
TEST_F(FaceHuggers, TheHeldUnitScreamsMuffledAndItsChestBurstsAloud) {
    struct Heard : SoundFeedback {
        struct Play {
            std::string clip;
            float volume, pitch;
            bool dry;
        };
        std::vector<Play> plays;
        bool HasPlayer() override { return true; }
        engine::AudioSource* PlaySoundEffectAt(const ClipArray& clips, float volume, V3,
                                               float pitch, bool dry, bool, bool, float) override {
            for (const auto& c : clips) plays.push_back({c->name(), volume, pitch, dry});
            return nullptr;
        }
        std::vector<Play> Of(const std::string& clip) const {
            std::vector<Play> out;
            for (const Play& p : plays)
                if (p.clip == clip) out.push_back(p);
            return out;
        }
    } heard;
    auto clip = [](const char* name) {
        return engine::AudioClip::Create(name, std::vector<float>(64, 0.0f), 1, 22050);
    };
    engine_.RegisterTemplate("Burster",
                             [](engine::GameObject& go) { go.AddComponent<TestMarvadiAnim>(); });
    Character hero = Hero(60.0f);
    hero.unit->alienBursterPrefab = "Burster";
    hero.unit->pitchShiftAmount = 0.3f;
    auto& voice = hero.unit->gameObject().CreateChild("Voice").AddComponent<SoundHolder>();
    voice.muffledScreams = {clip("muffled")};
    voice.alienBurst = {clip("burst")};
    hero.unit->soundHolder = &voice;
    SoundFeedback::Install(&heard);
    Hugger(62.0f, true);
    Frames(3);
    ASSERT_TRUE(hero.unit->HasFaceHugger());
    ASSERT_EQ(heard.Of("muffled").size(), 1u);
    EXPECT_FLOAT_EQ(heard.Of("muffled")[0].volume, 0.2f);
    EXPECT_TRUE(heard.Of("burst").empty());
    Frames(121 + 92);  // the kill at 2 s, the burst 1.5 s later
    ASSERT_EQ(heard.Of("burst").size(), 1u);
    EXPECT_FLOAT_EQ(heard.Of("burst")[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(heard.Of("burst")[0].pitch, 1.0f);
    EXPECT_TRUE(heard.Of("burst")[0].dry);
    EXPECT_EQ(heard.Of("muffled").size(), 1u);
    SoundFeedback::Install(nullptr);
}

}  // namespace
