// Scripted runs of the four heroes on the base weapon path in the first shipped
// level, one row a hero as the game makes him: his fire kills a soldier of the
// level; his special does what it does (Vintrell's and Wystrel's grenade, the
// five shots of Velkis's barrage, Gethwick's three grenades for one special,
// each thrown farther than the last); and his knife swing hits the soldier in
// front showing the knife's cells (columns 25 to 31 of row 1) and playing the
// melee hit. Wystrel's swing does no harm: it throws the soldier high, and the
// hit sounds a fifth higher.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/random/run_seeds.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/sound_feedback.hpp"
#include "first_level_heroes.hpp"
#include "heard_sounds.hpp"
#include "heroes/hero_templates.hpp"
#include "heroes/roster/base_weapon_heroes.hpp"
#include "map/level_file.hpp"
#include "net/instantiation_controller.hpp"
#include "projectiles/grenades/grenade.hpp"
#include "projectiles/projectile.hpp"
#include "units/unit_input_source.hpp"

namespace {

// Notes the pitch each clip was asked at, too.
struct PitchedSounds : HeardSounds {
    std::vector<std::pair<std::string, float>> pitched;
    engine::AudioSource* PlaySoundEffectAt(const ClipArray& clips, float v, V3 p, float pitch,
                                           bool a, bool b, bool c, float d) override {
        for (const auto& clip : clips) pitched.emplace_back(clip->name(), pitch);
        return HeardSounds::PlaySoundEffectAt(clips, v, p, pitch, a, b, c, d);
    }
};

class BuiltHeroesLevel : public FirstLevelHeroes {
  protected:
    PitchedSounds sounds;
    engine::SpriteSM* body = nullptr;

    void SetUp() override {
        FirstLevelHeroes::SetUp();
        SoundFeedback::Install(&sounds);
    }
    void TearDown() override {
        SoundFeedback::Uninstall(&sounds);
        FirstLevelHeroes::TearDown();
    }
    // The hero standing on row r at x, facing right, with a body quad and a
    // voice whose knife hit is named.
    void HeroAt(float px, int r) {
        // Made as the game makes a hero, as a network object, so that the shots
        // Velkis's owner sends name him as their shooter.
        auto& go =
            *Networking::Instantiate(engine_.Template(hero_templates::TemplateName(GetParam())),
                                     StandingAt(px, r), engine::Quaternion::identity());
        body = &go.CreateChild("Sprite").AddComponent<engine::SpriteSM>();
        Voice(go).meleeHitSound = Named("knife lands");
        Stand(go);
    }
    template <class T>
    std::vector<engine::Ref<T>> All() {
        std::vector<engine::Ref<T>> out;
        for (T* g : engine_.FindObjectsOfType<T>()) out.emplace_back(g);
        return out;
    }
    template <class T>
    static bool Among(const std::vector<engine::Ref<T>>& list, T* item) {
        return std::find(list.begin(), list.end(), engine::Ref<T>(item)) != list.end();
    }
};

TEST_P(BuiltHeroesLevel, FireKillsTheSpecialWorksAndTheKnifeHits) {
    const bool wystrel = GetParam() == HeroType::Wystrel;
    Frames(30);  // the level's units stand on the ground
    int mc = 0, mr = 0;
    engine::Ref<TestMarvadiAnim> mook(SoldierWithRoom(3, mc, mr));
    ASSERT_TRUE(mook) << "the level has a soldier with room before him";

    // The knife: right in front of the soldier.
    mook->xI = 0.0f;
    HeroAt(mook->x - 8.0f, mr);
    // Tough enough to live through the knife, so that he is there for the fire.
    const int levelHealth = mook->health;
    mook->health = 10;
    const int healthBefore = mook->health;
    const float groundY = mook->y;
    float highest = mook->y;
    std::vector<engine::Vector2> cells;
    UnitButtons melee;
    melee.highFive = true;
    input->Queue(melee, 1);
    input->Queue({}, 30);
    for (int i = 0; i < 31; ++i) {
        Frames(1);
        if (hero->doingMelee && body) cells.push_back(body->lowerLeftPixel());
        if (mook) highest = std::max(highest, mook->y);
    }
    ASSERT_TRUE(mook);
    if (wystrel) {
        EXPECT_EQ(mook->health, healthBefore) << "the swing does no harm";
        EXPECT_GT(highest, groundY + 16.0f) << "it throws him high";
    } else {
        EXPECT_LT(mook->health, healthBefore) << "knifed";
    }
    const auto hit = std::find_if(sounds.pitched.begin(), sounds.pitched.end(),
                                  [](const auto& s) { return s.first == "knife lands"; });
    ASSERT_NE(hit, sounds.pitched.end()) << "the melee hit is heard";
    EXPECT_FLOAT_EQ(hit->second, wystrel ? 1.5f : 1.0f);
    ASSERT_FALSE(cells.empty());
    const float w = static_cast<float>(hero->spritePixelWidth);
    const float h = static_cast<float>(hero->spritePixelHeight);
    for (const auto& c : cells) {
        EXPECT_GE(c.x, 25.0f * w) << "a knife cell, columns 25 to 31";
        EXPECT_LE(c.x, 31.0f * w);
        EXPECT_EQ(c.y, 1.0f * h) << "row 1";
    }
    engine_.Destroy(hero->gameObject());
    mook->health = levelHealth;
    Frames(120);

    // The fire: from two cells before a soldier, until he falls.
    mook = SoldierWithRoom(2, mc, mr, true);
    ASSERT_TRUE(mook);
    HeroAt(16.0f * (mc - 2), mr);
    UnitButtons fire;
    fire.fire = true;
    for (int shot = 0; shot < 8 && mook && mook->health > 0; ++shot) {
        Hold(fire, 12);
        Frames(60);
    }
    EXPECT_TRUE(!mook || mook->health < 1) << "killed";
    Frames(30);  // the death is told a moment later
    EXPECT_GE(world->kills.size() + world->gibs.size(), 1u) << "a kill of the hero's player";

    // The special, with three in hand: one is spent.
    Frames(30);
    hero->SetSpecialAmmo(3);
    const auto grenadesBefore = All<Grenade>();
    const auto shotsBefore = All<Projectile>();
    std::vector<engine::Ref<Grenade>> thrown;
    std::vector<float> throwSpeeds;
    int barrage = 0;
    UnitButtons special;
    special.special = true;
    input->Queue(special, 1);
    input->Queue({}, 90);
    std::vector<engine::Ref<Projectile>> seenShots;
    const float f = hero->FacingSign();
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        for (Grenade* g : engine_.FindObjectsOfType<Grenade>())
            if (!Among(grenadesBefore, g) && !Among(thrown, g)) {
                thrown.emplace_back(g);
                throwSpeeds.push_back(g->xI);
            }
        for (Projectile* p : engine_.FindObjectsOfType<Projectile>())
            if (!Among(shotsBefore, p) && !Among(seenShots, p)) {
                seenShots.emplace_back(p);
                if (p->xI == 150.0f * f && p->yI == 0.0f) ++barrage;
            }
    }
    EXPECT_EQ(hero->SpecialAmmo(), 2);
    switch (GetParam()) {
        case HeroType::Velkis:
            EXPECT_EQ(barrage, 5) << "five barrage shots at 150";
            EXPECT_TRUE(thrown.empty());
            break;
        case HeroType::Gethwick:
            ASSERT_EQ(thrown.size(), 3u) << "three grenades for one special";
            EXPECT_FLOAT_EQ(throwSpeeds[0], 115.0f * f);
            EXPECT_FLOAT_EQ(throwSpeeds[1], 160.0f * f);
            EXPECT_FLOAT_EQ(throwSpeeds[2], 200.0f * f);
            break;
        default:
            ASSERT_EQ(thrown.size(), 1u) << "the grenade flew";
            EXPECT_FLOAT_EQ(throwSpeeds[0], 200.0f * f);
            break;
    }
    Frames(300);
    for (const auto& g : thrown) EXPECT_FALSE(g) << "and blew up";
}

INSTANTIATE_TEST_SUITE_P(Heroes, BuiltHeroesLevel,
                         ::testing::Values(HeroType::Vintrell, HeroType::Wystrel, HeroType::Velkis,
                                           HeroType::Gethwick),
                         [](const auto& info) { return HeroTypeName(info.param); });

}  // namespace
