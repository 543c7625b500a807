// A soldier thrown out of the armoured suit he piloted: he dies of it in a
// forced back somersault, keeps the sideways speed the suit gave him without a
// blast of his own, and screams 0.2 s later on the way down.

#include <gtest/gtest.h>

#include <vector>

#include "../enemies/enemy_fixture.hpp"
#include "../support/heard_sounds.hpp"
#include "ai/big_guy_ai.hpp"
#include "ai/polymorphic_ai.hpp"
#include "enemies/field/mook_armoured_guy.hpp"
#include "enemies/mook.hpp"
#include "feedback/sound_holders.hpp"

namespace {
using namespace enemy_test;

class SuitPilot : public EnemyTest {
  protected:
    HeardSounds heard;
    void SetUp() override {
        EnemyTest::SetUp();
        PolymorphicAI::thinkingEnabled = false;
        SoundFeedback::Install(&heard);
    }
    void TearDown() override {
        SoundFeedback::Uninstall(&heard);
        PolymorphicAI::thinkingEnabled = true;
    }
};

TEST_F(SuitPilot, AThrownOutSoldierDiesSomersaultingAndScreamsAFifthOfASecondLater) {
    MookArmouredGuy* suit = Place<MookArmouredGuy, ArmouredMookAI>(10, 1, 50).first;
    Mook* soldier = Place<Mook, PolymorphicAI>(20, 1, 3).first;
    auto& holder = soldier->gameObject().CreateChild("sounds").AddComponent<SoundHolder>();
    holder.fallSounds = {engine::AudioClip::Create("scream", std::vector<float>(8), 1, 22050)};
    soldier->soundHolder = &holder;
    soldier->canBackSomersault = true;
    Frames(2);
    suit->ActuallyPilot(soldier);
    ASSERT_EQ(suit->pilotUnit.get(), soldier);
    suit->xI = 30.0f;
    suit->DisChargePilotRPC(150.0f, false, nullptr);

    EXPECT_LE(soldier->health, 0) << "the fall out of the suit kills him";
    EXPECT_TRUE(soldier->backSomersaulting);
    EXPECT_FLOAT_EQ(soldier->xI, 30.0f) << "the suit's sideways speed";
    EXPECT_FLOAT_EQ(soldier->xIBlast, 0.0f) << "no blast of his own";
    EXPECT_FLOAT_EQ(soldier->dischargedScreamDelay, 0.2f);
    Frames(10);  // a sixth of a second
    EXPECT_EQ(heard.Count("scream"), 0);
    Frames(4);
    EXPECT_EQ(heard.Count("scream"), 1);
}

}  // namespace
