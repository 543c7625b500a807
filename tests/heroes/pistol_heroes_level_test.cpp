// Scripted runs of the pistol heroes in the first shipped level, one row a hero
// as the game makes him: his whip hits the soldier in front showing the whip's
// cells (row 9, columns 27 to 33) and playing its sound, his fire kills a
// soldier of the level, and his special does its own thing: Parrox's grenade
// flies, Sarrowin's third gunman comes and chases a soldier, Tavrello is
// poisoned with three hearts.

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
#include "heroes/roster/quarrow.hpp"
#include "heroes/roster/tavrello.hpp"
#include "map/level_file.hpp"
#include "net/instantiation_controller.hpp"
#include "net/networking.hpp"
#include "projectiles/grenades/grenade.hpp"
#include "units/unit_input_source.hpp"

namespace {

class PistolHeroesLevel : public FirstLevelHeroes {
  protected:
    HeardSounds sounds;
    engine::SpriteSM* body = nullptr;

    void SetUp() override {
        FirstLevelHeroes::SetUp();
        SoundFeedback::Install(&sounds);
    }
    void TearDown() override {
        SoundFeedback::Uninstall(&sounds);
        FirstLevelHeroes::TearDown();
    }
    void RemoveHero() {
        if (auto* pair = dynamic_cast<Sarrowin*>(hero)) pair->DestroyCompanions();
        engine_.Destroy(hero->gameObject());
        Frames(2);
    }
    // The hero standing on the cell row r at x, facing right, with a body quad
    // and a voice whose whip clip is named.
    void HeroAt(float px, int r) {
        // Made over the network as a player's hero is, so that the pair's calls
        // can name it.
        auto& go = *Networking::InstantiateBuffered(
            engine_.Template(hero_templates::TemplateName(GetParam())), StandingAt(px, r),
            engine::Quaternion::identity(), {}, false);
        body = &go.CreateChild("Sprite").AddComponent<engine::SpriteSM>();
        Voice(go).alternateMeleeHitSound = Named("whip lands");
        Stand(go);
    }
};

TEST_P(PistolHeroesLevel, TheWhipHitsTheFireKillsAndTheSpecialWorks) {
    Frames(30);
    int mc = 0, mr = 0;
    engine::Ref<TestMarvadiAnim> mook(SoldierWithRoom(3, mc, mr));
    ASSERT_TRUE(mook) << "the level has a soldier with room before him";

    // The whip: right in front of the soldier.
    mook->xI = 0.0f;
    HeroAt(mook->x - 9.0f, mr);
    const int healthBefore = mook->health;
    std::vector<engine::Vector2> cells;
    UnitButtons melee;
    melee.highFive = true;
    input->Queue(melee, 1);
    input->Queue({}, 30);
    for (int i = 0; i < 31; ++i) {
        Frames(1);
        if (hero->doingMelee && body) cells.push_back(body->lowerLeftPixel());
    }
    ASSERT_TRUE(mook);
    EXPECT_LT(mook->health, healthBefore) << "whipped";
    EXPECT_GE(sounds.Count("whip lands"), 1);
    ASSERT_FALSE(cells.empty());
    const float w = static_cast<float>(hero->spritePixelWidth);
    const float h = static_cast<float>(hero->spritePixelHeight);
    for (const auto& c : cells) {
        EXPECT_GE(c.x, 27.0f * w) << "a whip cell, columns 27 to 33";
        EXPECT_LE(c.x, 33.0f * w);
        EXPECT_EQ(c.y, 9.0f * h);
    }
    RemoveHero();
    Frames(60);

    // The fire: from up to three cells before a soldier left standing, until he falls.
    int room = 3;
    for (mook = nullptr; room > 0 && !mook; --room) mook = SoldierWithRoom(room, mc, mr);
    ASSERT_TRUE(mook);
    const std::size_t killsBefore = world->kills.size();
    HeroAt(16.0f * (mc - room - 1), mr);
    UnitButtons fire;
    fire.fire = true;
    for (int shot = 0; shot < 16 && mook && mook->health > 0; ++shot) {
        Hold(fire, 20);
        Frames(60);
    }
    EXPECT_TRUE(!mook || mook->health < 1) << "killed";
    EXPECT_GT(world->kills.size(), killsBefore);
    RemoveHero();
    Frames(60);

    // The special, by a soldier still standing.
    room = 3;
    for (mook = nullptr; room >= 0 && !mook; --room) mook = SoldierWithRoom(room, mc, mr);
    ASSERT_TRUE(mook);
    HeroAt(16.0f * (mc - room - 1), mr);
    hero->SetSpecialAmmo(3);
    std::vector<engine::Ref<Grenade>> before;
    for (Grenade* g : engine_.FindObjectsOfType<Grenade>()) before.emplace_back(g);
    UnitButtons special;
    special.special = true;
    Hold(special, 1);
    Frames(20);
    switch (GetParam()) {
        case HeroType::Parrox: {
            bool thrown = false;
            for (Grenade* g : engine_.FindObjectsOfType<Grenade>())
                thrown |= std::find(before.begin(), before.end(), engine::Ref<Grenade>(g)) ==
                          before.end();
            EXPECT_TRUE(thrown) << "the grenade flew";
            EXPECT_EQ(hero->SpecialAmmo(), 2);
            break;
        }
        case HeroType::Sarrowins: {
            auto* lead = dynamic_cast<Sarrowin*>(hero);
            ASSERT_TRUE(lead->trailingVek) << "the partner came with the lead";
            ASSERT_TRUE(lead->quarrowVek) << "the special brought the third gunman ";
            auto* q = dynamic_cast<Quarrow*>(lead->quarrowVek.get());
            ASSERT_NE(q, nullptr);
            EXPECT_EQ(q->position, 2);
            EXPECT_EQ(hero->SpecialAmmo(), 2);
            bool chased = false;
            for (int i = 0; i < 120 && !chased; ++i) {
                Frames(1);
                chased = q->mode == QuarrowMode::Aggro && q->aggroTarget;
            }
            EXPECT_TRUE(chased) << "the third gunman went after a soldier";
            break;
        }
        case HeroType::Tavrello: {
            auto* t = dynamic_cast<Tavrello*>(hero);
            EXPECT_TRUE(t->isPoisoned);
            EXPECT_EQ(hero->SpecialAmmo(), 3) << "three hearts";
            EXPECT_LT(t->currentLifeTime, 6.5f);
            EXPECT_GT(t->currentLifeTime, 5.5f);
            break;
        }
        default:
            FAIL();
    }
}

// Quarrow in the level: a soldier level with it and in front shows a clear line
// (it shoots), one behind a wall of the ground does not (it holds its fire).
class QuarrowLevel : public PistolHeroesLevel {};

TEST_P(QuarrowLevel, ShootsOnlyOverAClearLineOfTheGround) {
    // A wall at the end of a floor three cells long.
    int wc = -1, wr = -1;
    for (int r = 1; r < Map::Height() - 2 && wc < 0; ++r)
        for (int c = 4; c < Map::Width() - 4 && wc < 0; ++c)
            if (Solid(c, r) && Solid(c, r + 1) && Corridor(c - 3, r, 3)) wc = c, wr = r;
    ASSERT_GE(wc, 0) << "the level has a wall at the end of a floor";
    HeroAt(16.0f * (wc - 3), wr);
    auto* lead = dynamic_cast<Sarrowin*>(hero);
    ASSERT_NE(lead, nullptr);
    lead->SetSpecialAmmo(2);
    lead->UseSpecial();
    Frames(2);
    auto* q = dynamic_cast<Quarrow*>(lead->quarrowVek.get());
    ASSERT_NE(q, nullptr);
    auto& target = engine_.CreateObject("soldier");
    auto* mook = &target.AddComponent<TestMarvadiAnim>();
    mook->SetPlayerNum(-1);
    const auto aimed = [&](float tx) {
        q->SetXY(16.0f * (wc - 3), 16.0f * wr - 8.0f);
        mook->SetXY(tx, q->y);
        q->aggroTarget = mook;
        q->mode = QuarrowMode::Aggro;
        q->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        q->CheckInput();
        return q->fire;
    };
    EXPECT_TRUE(aimed(16.0f * (wc - 1))) << "a clear line";
    EXPECT_FALSE(aimed(16.0f * (wc + 3))) << "the wall stands in the line";
}

INSTANTIATE_TEST_SUITE_P(Sarrowin, QuarrowLevel, ::testing::Values(HeroType::Sarrowins),
                         [](const auto& info) { return HeroTypeName(info.param); });

INSTANTIATE_TEST_SUITE_P(Heroes, PistolHeroesLevel,
                         ::testing::Values(HeroType::Parrox, HeroType::Sarrowins,
                                           HeroType::Tavrello),
                         [](const auto& info) { return HeroTypeName(info.param); });

}  // namespace
