// Every hero of the roster, made as the game makes him, swings his melee at a
// soldier of the first shipped level standing right in front of him. Each
// move plays its own clip of the hero's voice at its own volume on the frame of
// the move that strikes: the knife its hit at full volume on frame 3, the punch
// the other hit at half volume on frame 3, the roundhouse at 0.7 within frames
// 2 and 3, the flying kick at full volume from frame 5, the pistol whip at 0.8
// on frame 3 (the poisoned gunman's longer swing on frame 4), the uppercut at
// half volume within frames 3 to 5 after the swing at 0.3 as it starts, and
// the knife throwers their throw's shout at 0.44 on frame 3. The voice's clips
// carry the names of their fields, so a move that plays the wrong one is heard.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feedback/sound_feedback.hpp"
#include "first_level_heroes.hpp"
#include "heroes/hero_templates.hpp"
#include "net/instantiation_controller.hpp"
#include "units/unit_input_source.hpp"

namespace {

struct Heard {
    std::string clip;
    float volume;
    int frame;
};

// Notes the melee clips of the hero's voice, with the hero's animation frame
// when each was asked for.
class MeleeEar : public SoundFeedback {
  public:
    std::vector<Heard> heard;
    VekBase** hero = nullptr;
    bool HasPlayer() override { return true; }
    engine::AudioSource* PlaySoundEffectAt(const ClipArray& clips, float volume, V3, float, bool,
                                           bool, bool, float) override {
        for (const auto& c : clips)
            if (c->name().rfind("melee ", 0) == 0)
                heard.push_back({c->name(), volume, *hero ? (*hero)->frame() : -1});
        return nullptr;
    }
};

// One sound the move must make: its clip, volume and the frames it may fall on.
struct Blow {
    const char* clip;
    float volume;
    int firstFrame, lastFrame;
};

struct MeleeCase {
    HeroType hero;
    std::vector<Blow> sounds;
};

const Blow kKnife{"melee hit", 1.0f, 3, 3};
const Blow kPunch{"melee alternate hit", 0.5f, 3, 3};
const Blow kRoundhouse{"melee alternate hit", 0.7f, 2, 3};
const Blow kFlyingKick{"melee alternate hit", 1.0f, 5, 7};
const Blow kWhip{"melee alternate hit", 0.8f, 3, 3};
const Blow kLongWhip{"melee alternate hit", 0.8f, 4, 4};
const Blow kThrow{"melee attack", 0.44f, 3, 3};

const MeleeCase kCases[] = {
    {HeroType::Vintrell, {kKnife}},
    {HeroType::Wystrel, {kKnife}},
    {HeroType::Velkis, {kKnife}},
    {HeroType::Gethwick, {kKnife}},
    {HeroType::Kordath, {kKnife}},
    {HeroType::Zephrin, {kKnife}},
    {HeroType::Cindrow, {kKnife}},
    {HeroType::Rukhan, {kKnife}},
    {HeroType::Shenvar, {kKnife}},
    {HeroType::Kaltran, {kKnife}},
    {HeroType::Kestova, {kPunch}},
    {HeroType::Hesparo, {kRoundhouse}},
    {HeroType::Hurlane, {kRoundhouse}},
    {HeroType::Andrevo, {kFlyingKick}},
    {HeroType::Daskove, {kFlyingKick}},
    {HeroType::Parrox, {kWhip}},
    {HeroType::Sarrowins, {kWhip}},
    {HeroType::Tavrello, {kLongWhip}},
    {HeroType::Ulgarth, {{"melee miss", 0.3f, 0, 0}, {"melee alternate hit", 0.5f, 3, 5}}},
    {HeroType::Quennix, {kThrow}},
    {HeroType::Sivane, {kThrow}},
};

class MeleeSoundsOfEachHero : public FirstLevelHeroes {
  protected:
    MeleeEar ear;

    void SetUp() override {
        FirstLevelHeroes::SetUp();
        ear.hero = &hero;
        SoundFeedback::Install(&ear);
    }
    void TearDown() override {
        SoundFeedback::Uninstall(&ear);
        FirstLevelHeroes::TearDown();
    }
};

TEST_P(MeleeSoundsOfEachHero, TheBlowIsHeardOnItsFrame) {
    const MeleeCase* c = nullptr;
    for (const auto& k : kCases)
        if (k.hero == GetParam()) c = &k;
    ASSERT_NE(c, nullptr) << "every hero of the roster has a row";
    Frames(30);  // the level's units stand on the ground
    int mc = 0, mr = 0;
    engine::Ref<TestMarvadiAnim> mook(SoldierWithRoom(3, mc, mr));
    ASSERT_TRUE(mook) << "the level has a soldier with room before him";
    mook->xI = 0.0f;
    mook->health = 30;  // lives through the blow, so nothing else is heard

    auto& go =
        *Networking::Instantiate(engine_.Template(hero_templates::TemplateName(GetParam())),
                                 StandingAt(mook->x - 8.0f, mr), engine::Quaternion::identity());
    SoundHolder& voice = Voice(go);
    voice.meleeHitSound = Named("melee hit");
    voice.alternateMeleeHitSound = Named("melee alternate hit");
    voice.missSounds = Named("melee miss");
    voice.alternateMeleeMissSound = Named("melee alternate miss");
    voice.meleeHitTerrainSound = Named("melee terrain");
    voice.attackSounds = Named("melee attack");
    Stand(go);
    ear.heard.clear();

    UnitButtons melee;
    melee.highFive = true;
    input->Queue(melee, 1);
    input->Queue({}, 40);
    Frames(41);

    ASSERT_EQ(ear.heard.size(), c->sounds.size()) << [&] {
        std::string s = "heard:";
        for (const auto& h : ear.heard)
            s += " [" + h.clip + " " + std::to_string(h.volume) + " f" + std::to_string(h.frame) +
                 "]";
        return s;
    }();
    for (std::size_t i = 0; i < ear.heard.size(); ++i) {
        const Heard& h = ear.heard[i];
        const Blow& b = c->sounds[i];
        EXPECT_EQ(h.clip, b.clip) << "sound " << i;
        EXPECT_FLOAT_EQ(h.volume, b.volume) << h.clip;
        EXPECT_GE(h.frame, b.firstFrame) << h.clip;
        EXPECT_LE(h.frame, b.lastFrame) << h.clip;
    }
}

INSTANTIATE_TEST_SUITE_P(Roster, MeleeSoundsOfEachHero,
                         ::testing::ValuesIn(hero_templates::Roster()),
                         [](const ::testing::TestParamInfo<HeroType>& info) {
                             std::string n = hero_templates::TemplateName(info.param);
                             return n.substr(n.find(' ') + 1);
                         });

}  // namespace
