// The high-five button on one peer: what a press chooses, when two raised hands
// connect, the boost and the slowed world, the bubble over a raised hand, and a
// pilot coming out of a vehicle.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../ai/seated_hero.hpp"
#include "character_fixture.hpp"
#include "engine/audio/audio_clip.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/high_five_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "peer_group.hpp"
#include "recording_world.hpp"

namespace {
using namespace units_test;

class Melee : public TestMarvadiAnim {
    KAVOX_COMPONENT(Melee, TestMarvadiAnim)

  public:
    int melees = 0;
    void StartMelee() override { ++melees; }
};
KAVOX_REGISTER(Melee) {}

class HighFives : public CharacterTest {
  protected:
    std::shared_ptr<RecordingWorld> world_ = std::make_shared<RecordingWorld>();
    void SetUp() override {
        UnitWorld::Install(world_);
        FlatLevel(40, 12);
    }
    void TearDown() override {
        UnitWorld::Install(nullptr);
        engine::Time::SetTimeScale(1.0f);
    }
    struct Hero {
        Melee* unit;
        std::shared_ptr<ScriptedUnitInput> input;
    };
    // A hero of `playerNum`, seated as that player's hero unless `seated` is off.
    Hero Make(float x, int playerNum, int facing, bool seated = true) {
        auto& go = engine_.CreateObject("hero");
        go.transform().SetPosition({x, kFloor, 0.0f});
        auto& u = go.AddComponent<Melee>();
        u.SetUpHero(playerNum, false);
        RegisterDeterministic(go);
        if (seated) ai_test::SeatHero(u, playerNum);
        auto input = std::make_shared<ScriptedUnitInput>();
        u.player = input;
        Frames(1);
        u.ForceFaceDirection(facing);
        return {&u, input};
    }
    static void Press(Hero& h) {
        UnitButtons b;
        b.highFive = true;
        h.input->Set(b);
    }
};

TEST_F(HighFives, FacingHandsWithinSixteenBySixteenConnect) {
    struct Case {
        float apart;  // between the hand points
        int otherFacing;
        bool connects;
    };
    for (const Case& c : {Case{15.0f, -1, true}, Case{16.0f, -1, false}, Case{15.0f, 1, false}}) {
        SCOPED_TRACE(c.apart);
        Hero a = Make(100.0f, 0, 1);  // hand at 108
        // The other hand is at its x + 8 x its facing.
        Hero b = Make(108.0f + c.apart - 8.0f * c.otherFacing, 1, c.otherFacing);
        Press(a);
        Press(b);
        Frames(12);
        EXPECT_EQ(a.unit->highFiveBoost, c.connects);
        EXPECT_EQ(b.unit->highFiveBoost, c.connects);
        EXPECT_EQ(engine::Time::timeScale(), c.connects ? 0.5f : 1.0f);
        EXPECT_EQ(a.unit->melees + b.unit->melees, 0);  // another hero near: hands up
        engine::Time::SetTimeScale(1.0f);
        engine_.Destroy(a.unit->gameObject());
        engine_.Destroy(b.unit->gameObject());
        Frames(1);
    }
}

// The sounds of a high five: the lines on the announcer's voice, and the
// pitch of the whole mix.
struct HighFiveEar : SoundFeedback {
    struct Line {
        std::string clip;
        float volume, pitch;
    };
    std::vector<Line> announced;
    std::vector<float> mixPitches;
    bool HasPlayer() override { return true; }
    void PlayAnnouncer(const ClipArray& clips, float volume, float pitch, float) override {
        announced.push_back({clips.empty() ? "" : clips.front()->name(), volume, pitch});
    }
    void SetGlobalPitch(float pitch) override { mixPitches.push_back(pitch); }
};

// A connection drops the bass once, from the hero who found the other hand,
// 0.9 loud at its own pitch, and the world slows to half speed with every
// sound at 0.7 of its pitch.
TEST_F(HighFives, AConnectionDropsTheBassOnceAndSlowsTheWorldAndItsSounds) {
    HighFiveEar ear;
    SoundFeedback::Install(&ear);
    Hero a = Make(100.0f, 0, 1);
    Hero b = Make(115.0f, 1, -1);  // hands 15 apart
    for (Hero* h : {&a, &b}) {
        auto& holder = h->unit->gameObject().CreateChild("sounds").AddComponent<SoundHolder>();
        holder.bassDrop = {engine::AudioClip::Create("bass drop", std::vector<float>(8), 1, 22050)};
        h->unit->soundHolder = &holder;
    }
    Press(a);
    Press(b);
    Frames(12);
    ASSERT_TRUE(a.unit->highFiveBoost);
    int drops = 0;
    for (const HighFiveEar::Line& line : ear.announced) {
        if (line.clip != "bass drop") continue;
        ++drops;
        EXPECT_FLOAT_EQ(line.volume, 0.9f);
        EXPECT_FLOAT_EQ(line.pitch, 1.0f);
    }
    EXPECT_EQ(drops, 1);
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    ASSERT_FALSE(ear.mixPitches.empty());
    EXPECT_FLOAT_EQ(ear.mixPitches.back(), 0.7f);
    SoundFeedback::Uninstall(&ear);
}

// A sink installed for one test, taken away however the test ends.
template <class Sink>
struct Installed {
    Sink& sink;
    explicit Installed(Sink& s) : sink(s) { Sink::Install(&sink); }
    ~Installed() { Sink::Uninstall(&sink); }
};

// Where the world asks for the ring of the slowed world and the poof.
struct HighFiveEye : EffectFeedback {
    std::vector<engine::Vector3> rings;  // x, y, delay
    std::vector<engine::Vector3> poofs;
    void DistortionWobbleLargeRing(float x, float y, float delay) override {
        rings.push_back({x, y, delay});
    }
    void BulletPoof(float x, float y) override { poofs.push_back({x, y, 0.0f}); }
};

// A hero who found the other hand rings the slowed world in and puffs, 8 in
// front of himself and 17 up, as the boost comes and again on the fourth frame
// of the release; a level without slow motion has the poof and no ring.
TEST_F(HighFives, TheRingAndThePoofComeFromAFindersHand) {
    for (bool slowMotion : {true, false}) {
        SCOPED_TRACE(slowMotion);
        Map::GetMapData()->canHighFiveSlowDownThisLevel = slowMotion;
        HighFiveEye eye;
        const Installed<EffectFeedback> installed(eye);
        Hero a = Make(100.0f, 0, 1);   // its hand point (108, 8)
        Hero b = Make(115.0f, 1, -1);  // its hand point (107, 8)
        Press(a);
        Press(b);
        Frames(40);
        ASSERT_GE(eye.poofs.size(), 2u) << "the boost's poof and the release's";
        for (const engine::Vector3& p : eye.poofs) {
            EXPECT_TRUE(p.x == 108.0f || p.x == 107.0f) << p.x;
            EXPECT_EQ(p.y, kFloor + 17.0f);
        }
        if (!slowMotion) {
            EXPECT_TRUE(eye.rings.empty());
        } else {
            // Each poof with its ring, at once, at the same hand.
            ASSERT_EQ(eye.rings.size(), eye.poofs.size());
            for (std::size_t i = 0; i < eye.rings.size(); ++i) {
                EXPECT_EQ(eye.rings[i].x, eye.poofs[i].x);
                EXPECT_EQ(eye.rings[i].y, kFloor + 17.0f);
                EXPECT_EQ(eye.rings[i].z, 0.0f);
            }
        }
        engine::Time::SetTimeScale(1.0f);
        engine_.Destroy(a.unit->gameObject());
        engine_.Destroy(b.unit->gameObject());
        Frames(1);
    }
}

TEST_F(HighFives, ALevelWithoutSlowMotionGivesNoBoost) {
    Map::GetMapData()->canHighFiveSlowDownThisLevel = false;
    Hero a = Make(100.0f, 0, 1);
    Hero b = Make(131.0f, 1, -1);
    Press(a);
    Press(b);
    bool blocked = false, boosted = false;
    for (int i = 0; i < 12; ++i) {
        Frames(1);
        blocked = blocked || (a.unit->highFiveNoBoost && b.unit->highFiveNoBoost);
        boosted = boosted || a.unit->highFiveBoost || b.unit->highFiveBoost;
    }
    EXPECT_TRUE(blocked);  // it connected, and blocks new tests for a while
    EXPECT_FALSE(boosted);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(HighFives, APressAloneAttacksAndAHeldButtonRaisesTheHandAfterwards) {
    Hero a = Make(100.0f, 0, 1);
    Press(a);
    Frames(2);
    EXPECT_EQ(a.unit->melees, 1);
    EXPECT_FALSE(a.unit->holdingHighFive);
    Frames(80);  // held for 1.33 s: not yet
    EXPECT_FALSE(a.unit->holdingHighFive);
    Frames(12);  // and past 1.5 s
    EXPECT_TRUE(a.unit->holdingHighFive);
}

// A press attacks unless another player's hero stands within 32 by 32 (edges
// included); a hero that no player plays does not count.
TEST_F(HighFives, APressRaisesTheHandOnlyWithAnotherPlayersHeroWithin32) {
    const struct {
        float apart;
        bool seated;
        int melees;
    } cases[] = {{32.0f, true, 0}, {33.0f, true, 1}, {16.0f, false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.apart);
        Hero a = Make(100.0f, 0, 1);
        Hero b = Make(100.0f + c.apart, 1, -1, c.seated);
        Press(a);
        Frames(2);
        EXPECT_EQ(a.unit->melees, c.melees);
        engine_.Destroy(a.unit->gameObject());
        engine_.Destroy(b.unit->gameObject());
        Frames(1);
    }
}

// What the world tells the effects of the bubble over a raised hand, in order.
struct HandBubbleEye : HighFiveFeedback {
    std::vector<std::string> told;
    void HighFiveBubbleShown(engine::Transform&) override { told.push_back("shown"); }
    void HighFiveBubbleGoesAway(engine::Transform&) override { told.push_back("away"); }
    void HighFiveBubbleStopped(engine::Transform&) override { told.push_back("stopped"); }
};

// The bubble shows once the hand has been up half a second, again every two
// seconds while it stays up, and goes as the hand comes down.
TEST_F(HighFives, TheRaisedHandsBubbleShowsAfterHalfASecondThenEveryTwoAndGoesWithTheHand) {
    HandBubbleEye eye;
    const Installed<HighFiveFeedback> installed(eye);
    Hero a = Make(100.0f, 0, 1);
    Hero b = Make(120.0f, 1, 1);  // near, facing the same way: the hands never meet
    Press(a);
    Frames(1);
    ASSERT_TRUE(a.unit->holdingHighFive) << "another player's hero is near: the hand goes up";
    int frames = 1;
    auto until = [&](std::size_t n) {
        while (eye.told.size() < n && frames < 600) {
            Frames(1);
            ++frames;
        }
        return frames;
    };
    const int made = until(1);
    ASSERT_EQ(eye.told, std::vector<std::string>{"shown"});
    EXPECT_NEAR(made / 60.0f, 0.5f, 0.06f);
    const int again = until(2);
    ASSERT_EQ(eye.told.back(), "shown");
    EXPECT_NEAR((again - made) / 60.0f, 2.0f, 0.1f);
    a.input->Set(UnitButtons{});
    Frames(2);
    EXPECT_EQ(eye.told, (std::vector<std::string>{"shown", "shown", "away"}));
    EXPECT_FALSE(a.unit->holdingHighFive);
}

TEST_F(HighFives, ADischargedPilotKeepsItsSpeedOrIsStunnedAtHalf) {
    for (bool stun : {false, true}) {
        Hero a = Make(100.0f, 0, 1);
        a.unit->xI = 30.0f;
        a.unit->DischargePilotingUnit(200.0f, 50.0f, 80.0f, 120.0f, stun);
        EXPECT_FLOAT_EQ(a.unit->x, 200.0f);
        EXPECT_FLOAT_EQ(a.unit->yI, 120.0f);
        EXPECT_FLOAT_EQ(a.unit->xI, stun ? 40.0f : 30.0f);
        EXPECT_FLOAT_EQ(a.unit->xIBlast, stun ? 40.0f : 80.0f);
        EXPECT_EQ(a.unit->health, 1);
        EXPECT_EQ(a.unit->stunTime > 0.0f, stun);
        engine_.Destroy(a.unit->gameObject());
        Frames(1);
    }
}

}  // namespace
