// The app dresses every hero of the roster by its type: its own sheet in its
// player's colour (the band), its own gun and melee sounds, the bass drop, and
// its voice set.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "../map/level_fixture.hpp"
#include "../support/heard_sounds.hpp"
#include "app/level_play.hpp"
#include "effects/sound/sound_holders.hpp"
#include "engine/render/image.hpp"
#include "engine/render/material.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_sheet_index.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/resources/asset_system.hpp"
#include "engine/time/time.hpp"
#include "heroes/base/vek_base.hpp"
#include "heroes/hero_looks.hpp"
#include "heroes/hero_templates.hpp"
#include "units/character_controller.hpp"
#include "units/hero_rules.hpp"
#include "units/unit_input_source.hpp"

namespace {

std::string First(const ClipArray& clips) {
    return clips.empty() || !clips.front() ? "" : clips.front()->name();
}

class HeroDressing : public level_test::LevelFixture {
  protected:
    HeroDressing() {
        engine_.AddService(std::make_unique<engine::AssetSystem>(engine::AssetPaths{
            KAVOX_SOURCE_DIR "/content/Resources", KAVOX_BINARY_DIR "/StreamingAssets"}));
        engine_.AddService(
            std::make_unique<engine::Renderer>(std::make_unique<engine::NullBackend>(640, 360)));
        app::RegisterHeroTemplates(engine_);
        Load(level_test::Draw({"....................", "####################"}));
    }
};

TEST_F(HeroDressing, EveryHeroWearsItsOwnSheetGunAndVoiceInItsPlayersColour) {
    ASSERT_FALSE(hero_templates::Roster().empty());
    for (HeroType type : hero_templates::Roster()) {
        const hero_looks::HeroLook* look = hero_looks::Find(type);
        ASSERT_NE(look, nullptr) << HeroTypeName(type) << " has a look of its own";
        SCOPED_TRACE(look->name);
        const std::string own = std::string("hero_") + look->name + "_";
        auto& go = engine_.Instantiate(engine_.Template(hero_templates::TemplateName(type)),
                                       {80.0f, 8.0f, 0.0f}, engine::Quaternion::identity());
        auto* hero = go.GetComponent<TestMarvadiAnim>();
        ASSERT_NE(hero, nullptr);
        // Player 2 (red): the view changes the sheet to that colour.
        hero->SetUpHero(1, type, false);
        engine_.Step();
        engine_.Step();
        ASSERT_NE(hero->Sprite(), nullptr);
        ASSERT_NE(hero->Sprite()->sharedMaterial(), nullptr);
        EXPECT_EQ(hero->Sprite()->sharedMaterial()->name(), own + "red");
        ASSERT_NE(hero->soundHolder.get(), nullptr);
        EXPECT_EQ(First(hero->soundHolder->attackSounds), own + "fire");
        EXPECT_EQ(First(hero->soundHolder->hurtSounds), own + "hurt");
        EXPECT_FALSE(hero->soundHolder->meleeHitSound.empty());
        EXPECT_FALSE(hero->soundHolder->missSounds.empty());
        EXPECT_EQ(First(hero->soundHolder->bassDrop), "bass_drop")
            << "heard as a high five slows time";
        engine::Transform* voiceGo = go.transform().Find("Hero voice");
        ASSERT_NE(voiceGo, nullptr);
        auto* voice = voiceGo->gameObject().GetComponent<SoundHolderVoice>();
        ASSERT_NE(voice, nullptr);
        EXPECT_EQ(First(voice->yeahs), own + "yeah");
        EXPECT_EQ(voice->flex.size(), 3u);
        EXPECT_EQ(First(voice->jumpGrunt), own + "jump");
        auto* vek = dynamic_cast<VekBase*>(hero);
        ASSERT_NE(vek, nullptr);
        EXPECT_TRUE(vek->hasNewAirFlexFrames) << "its sheet draws the air flex and the slam";
        engine_.Destroy(go);
        engine_.Step();
    }
}

// Every hero is heard when he is hit: a shot that leaves him standing plays his
// own hurt clip, and the shot that kills him his own death clip, each once.
TEST_F(HeroDressing, EveryHeroIsHeardInHisOwnVoiceWhenShotAndWhenKilled) {
    HeardSounds ear;
    SoundFeedback::Install(&ear);
    for (HeroType type : hero_templates::Roster()) {
        const hero_looks::HeroLook* look = hero_looks::Find(type);
        ASSERT_NE(look, nullptr);
        SCOPED_TRACE(look->name);
        const std::string own = std::string("hero_") + look->name + "_";
        auto& go = engine_.Instantiate(engine_.Template(hero_templates::TemplateName(type)),
                                       {80.0f, 8.0f, 0.0f}, engine::Quaternion::identity());
        auto* hero = go.GetComponent<TestMarvadiAnim>();
        ASSERT_NE(hero, nullptr);
        hero->SetUpHero(0, type, false);
        for (int f = 0; f < 3; ++f) engine_.Step();
        hero->SetInvulnerable(false);
        hero->health = 3;
        ear.heard.clear();
        hero->Damage(1, DamageType::Bullet, 300.0f, 0.0f, 1, nullptr, hero->x, hero->y + 8.0f);
        EXPECT_EQ(ear.Count(own + "hurt"), 1) << "the shot that leaves him standing";
        EXPECT_EQ(ear.Count(own + "death"), 0);
        engine_.Step();
        hero->Damage(hero->health + 5, DamageType::Bullet, 300.0f, 0.0f, 1, nullptr, hero->x,
                     hero->y + 8.0f);
        EXPECT_EQ(ear.Count(own + "death"), 1) << "the shot that kills him";
        EXPECT_EQ(ear.Count(own + "hurt"), 1);
        engine_.Destroy(go);
        engine_.Step();
    }
    SoundFeedback::Uninstall(&ear);
}

// A player's choice of a hero without a template of its own gets another hero's
// template (the table's first); the hero still wears that template's look.
TEST_F(HeroDressing, AHeroPlayedUnderAnotherTypeKeepsItsTemplatesLook) {
    const HeroType first = hero_templates::Roster().front();
    const hero_looks::HeroLook* look = hero_looks::Find(first);
    ASSERT_NE(look, nullptr);
    auto& go = engine_.Instantiate(engine_.Template(hero_templates::TemplateName(first)),
                                   {80.0f, 8.0f, 0.0f}, engine::Quaternion::identity());
    auto* hero = go.GetComponent<TestMarvadiAnim>();
    hero->SetUpHero(2, HeroType::Kordath, false);
    engine_.Step();
    engine_.Step();
    ASSERT_EQ(hero->heroType, HeroType::Kordath);
    ASSERT_NE(hero->Sprite(), nullptr);
    EXPECT_EQ(hero->Sprite()->sharedMaterial()->name(),
              std::string("hero_") + look->name + "_gold");
}

// Played through standing, a melee on a soldier in front, running, jumping,
// firing and the special, every cell the hero's animation shows is drawn on its
// sheet.
TEST_F(HeroDressing, EveryCellAHeroShowsInPlayIsDrawnOnItsSheet) {
    const auto index = engine::SpriteSheetIndex::Load(engine::ArtFolder() / "index.json");
    for (HeroType type : hero_templates::Roster()) {
        SCOPED_TRACE(HeroTypeName(type));
        // A fresh floor for each hero: the blasts and fires of the one before
        // may have holed it.
        Load(level_test::Draw({"....................", "####################"}));
        auto& go = engine_.Instantiate(engine_.Template(hero_templates::TemplateName(type)),
                                       {120.0f, 8.0f, 0.0f}, engine::Quaternion::identity());
        auto* hero = go.GetComponent<TestMarvadiAnim>();
        ASSERT_NE(hero, nullptr);
        const engine::Ref<engine::GameObject> heroHeld = go;
        hero->SetUpHero(0, type, false);
        auto input = std::make_shared<ScriptedUnitInput>();
        hero->player = input;
        UnitButtons right, jump, fire, melee, special;
        right.right = jump.buttonJump = fire.fire = melee.highFive = special.special = true;
        // A soldier stands just in front to take the melee.
        auto& mookGo = engine_.CreateObject("mook");
        mookGo.transform().SetPosition({132.0f, 8.0f, 0.0f});
        auto& mook = mookGo.AddComponent<TestMarvadiAnim>();
        mook.SetPlayerNum(-1);
        const engine::Ref<engine::GameObject> mookHeld = mookGo;
        input->Queue(right, 1);
        input->Queue({}, 20);
        input->Queue(melee, 1);
        input->Queue({}, 40);
        input->Queue(right, 15);
        input->Queue(jump, 12);
        input->Queue({}, 40);
        input->Queue(fire, 20);
        input->Queue({}, 20);
        input->Queue(special, 1);
        input->Queue({}, 40);
        std::set<std::pair<int, int>> shown;
        for (int f = 0; f < 210; ++f) {
            if (f == 2) {
                mook.health = 1000;
                mook.SetInvulnerable(false);
                mook.SetInvulnerableTime(0.0f);
            }
            engine_.Step();
            // A dive's blast may take the one-row floor away, and the hero falls
            // out of the level.
            if (!heroHeld) break;
            ASSERT_NE(hero->Sprite(), nullptr);
            const engine::Vector2 at = hero->Sprite()->lowerLeftPixel();
            shown.insert({static_cast<int>(at.x) / 32, static_cast<int>(at.y) / 32});
        }
        const engine::SheetInfo& sheet = index.Sheet(hero_looks::SheetName(type, 0));
        const engine::Image img = engine::ReadPng(index.SheetPath(sheet));
        bool throwShown = false;
        for (const auto& [column, row] : shown) {
            // Cells as the animation counts them: the lower-left pixel's row is
            // the cell's row counted from 1 at the top.
            ASSERT_GE(row, 1);
            ASSERT_LE((column + 1) * 32, img.width) << column;
            ASSERT_LE(row * 32, img.height) << row;
            int drawn = 0;
            for (int y = (row - 1) * 32; y < row * 32; ++y)
                for (int x = column * 32; x < (column + 1) * 32; ++x) drawn += img.At(x, y).a > 0;
            EXPECT_GT(drawn, 40) << "cell (" << column << ", " << row << ")";
            throwShown = throwShown || (row == 5 && column >= 17 && column <= 24);
        }
        // Hurlane's special leaves his launcher like a shot, the jetpack heroes'
        // specials fly them, and Andrevo's serum, Daskove's slow-down, the
        // pair's third gunman and Tavrello's poison throw nothing; nor do
        // Ulgarth's leap, the sword dashes of Quennix and Rukhan, the fist
        // heroes' zone and lightning or the sword heroes' strikes; the others
        // throw theirs.
        const bool thrownSpecial =
            type != HeroType::Hurlane && type != HeroType::Cindrow && type != HeroType::Zephrin &&
            type != HeroType::Andrevo && type != HeroType::Daskove && type != HeroType::Sarrowins &&
            type != HeroType::Tavrello && type != HeroType::Ulgarth && type != HeroType::Quennix &&
            type != HeroType::Rukhan && type != HeroType::Kaltran && type != HeroType::Kestova &&
            type != HeroType::Shenvar && type != HeroType::Sivane;
        if (thrownSpecial) {
            EXPECT_TRUE(throwShown) << "the special played";
        }
        // Ulgarth's special is a leap, on row 8 of his sheet.
        if (type == HeroType::Ulgarth) {
            EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const auto& cell) {
                return cell.second == 8;
            })) << "the leap played";
        }
        // The special's blast may have torn the soldier (or the hero) apart already.
        for (const engine::Ref<engine::GameObject>& left : {heroHeld, mookHeld})
            if (left) engine_.Destroy(*left);
        engine_.Step();
    }
}

}  // namespace

// An invulnerable hero flashes: its body and gun are tinted 0.5 + 0.23 sin(25 t)
// on the grey that leaves a sprite as drawn (the renderer multiplies by twice
// the tint), and go back to that grey when the invulnerability ends; forced
// invulnerability (the editor's, the tests') does not flash.
TEST_F(HeroDressing, AnInvulnerableHeroFlashesUntilItsInvulnerabilityEnds) {
    const HeroType type = hero_templates::Roster().front();
    auto& go = engine_.Instantiate(engine_.Template(hero_templates::TemplateName(type)),
                                   {80.0f, 8.0f, 0.0f}, engine::Quaternion::identity());
    auto* hero = go.GetComponent<TestMarvadiAnim>();
    ASSERT_NE(hero, nullptr);
    hero->SetUpHero(0, type, false);
    engine_.Step();
    engine_.Step();
    engine::SpriteSM* body = hero->Sprite();
    ASSERT_NE(body, nullptr);
    // A hero whose gun is a sprite of its own flashes it with the body.
    engine::SpriteSM* gun = hero->gunSprite.get();
    const auto tint = [](engine::SpriteSM& s) { return s.material().GetColor("_TintColor"); };

    hero->SetInvulnerable(0.5f, false, false);
    std::set<int> levels;
    for (int f = 0; f < 6; ++f) {
        engine_.Step();
        const float e = 0.5f + 0.23f * std::sin(25.0f * static_cast<float>(engine::Time::time()));
        ASSERT_EQ(body->material().shader(), engine::ShaderKind::UnlitTinted);
        EXPECT_NEAR(tint(*body).r, 2.0f * e, 1e-4f);
        EXPECT_NEAR(tint(*body).b, 2.0f * e, 1e-4f);
        EXPECT_EQ(tint(*body).a, 1.0f);
        if (gun != nullptr) {
            EXPECT_NEAR(tint(*gun).g, 2.0f * e, 1e-4f);
        }
        levels.insert(static_cast<int>(std::lround(100.0f * e)));
    }
    EXPECT_GE(levels.size(), 3u) << "the tint pulses from frame to frame";

    for (int f = 0; f < 600 && hero->invulnerable(); ++f) engine_.Step();
    ASSERT_FALSE(hero->invulnerable());
    engine_.Step();
    for (engine::SpriteSM* s : {body, gun}) {
        if (s != nullptr) {
            EXPECT_EQ(tint(*s), engine::Color(1.0f, 1.0f, 1.0f, 1.0f)) << "the sprite as drawn";
        }
    }

    HeroRules::SetForceInvulnerability(true);
    engine_.Step();
    EXPECT_EQ(tint(*body), engine::Color(1.0f, 1.0f, 1.0f, 1.0f)) << "no flash when forced";
    HeroRules::SetForceInvulnerability(false);
}
