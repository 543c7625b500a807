// The app dresses every hero of the roster by its type: its own sheet in its
// player's colour (the band), its own gun and melee sounds, and its voice set.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../map/level_fixture.hpp"
#include "app/level_play.hpp"
#include "effects/sound/sound_holders.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/resources/asset_system.hpp"
#include "heroes/hero_looks.hpp"
#include "heroes/hero_templates.hpp"
#include "units/character_controller.hpp"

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
        engine::Transform* voiceGo = go.transform().Find("Hero voice");
        ASSERT_NE(voiceGo, nullptr);
        auto* voice = voiceGo->gameObject().GetComponent<SoundHolderVoice>();
        ASSERT_NE(voice, nullptr);
        EXPECT_EQ(First(voice->yeahs), own + "yeah");
        EXPECT_EQ(voice->flex.size(), 3u);
        EXPECT_EQ(First(voice->jumpGrunt), own + "jump");
        engine_.Destroy(go);
        engine_.Step();
    }
}

}  // namespace
