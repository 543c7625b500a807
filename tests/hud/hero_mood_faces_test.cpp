// Heroes whose display shows more than their own face: the gunmen pair's two
// faces (the fallen one grey), and the poisoned pistol hero's tired, normal
// and frenzied faces as his heart slows and races.
#include <gtest/gtest.h>

#include <utility>

#include "../map/level_fixture.hpp"
#include "app/level_play.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/material.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_sheet_index.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/resources/asset_system.hpp"
#include "engine/ui/canvas/graphic.hpp"
#include "feedback/sound_holders.hpp"
#include "heroes/hero_looks.hpp"
#include "heroes/roster/sarrowin.hpp"
#include "heroes/roster/tavrello.hpp"
#include "hud/game_hud.hpp"
#include "hud/player_hud.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"

namespace {

class HeroMoodFaces : public level_test::LevelFixture {
  protected:
    engine::InputSystem& input_ = engine_.AddService(std::make_unique<engine::InputSystem>());
    engine::Renderer& renderer_ = engine_.AddService(
        std::make_unique<engine::Renderer>(std::make_unique<engine::NullBackend>(1280, 720)));
    // The generated sounds, for the voices' clips.
    engine::AssetSystem& assets_ =
        engine_.AddService(std::make_unique<engine::AssetSystem>(engine::AssetPaths{
            KAVOX_SOURCE_DIR "/content/Resources", KAVOX_BINARY_DIR "/StreamingAssets"}));
    engine::SpriteSheetIndex index_ =
        engine::SpriteSheetIndex::Load(engine::ArtFolder() / "index.json");

    void Play(HeroType type) {
        app::RegisterHeroTemplates(engine_);
        app::PlayLevels(engine_, app::LevelPlayers{true, 1});
        Load(level_test::Draw({
            "........................................",
            "..X.....................................",
            "########################################",
        }));
        engine_.StepFrames(10);
        HeroController::ChangeVek(0, type);
        engine_.StepFrames(10);
    }
    static engine::ui::Image* Element(const char* name) {
        engine::Transform* t = GameHud::HudOf(0)->transform().Find(name);
        return t ? t->GetComponent<engine::ui::Image>() : nullptr;
    }
    // The face's cell, as the mood's column of a named strip.
    engine::Vector2 Cell(const char* sheet, const std::string& cell, int mood) {
        const engine::SheetCell& c = index_.Cell(sheet, cell);
        return {c.lowerLeftPixel.x + 32.0f * static_cast<float>(mood), c.lowerLeftPixel.y};
    }
    static void ExpectShows(engine::ui::Image* img, engine::Vector2 cell, const char* sheet) {
        ASSERT_NE(img, nullptr);
        ASSERT_NE(img->sheet(), nullptr);
        EXPECT_NE(img->sheet()->name.find(sheet), std::string::npos) << img->sheet()->name;
        EXPECT_EQ(img->lowerLeftPixel().x, cell.x);
        EXPECT_EQ(img->lowerLeftPixel().y, cell.y);
    }
};

TEST_F(HeroMoodFaces, ThePairShowsTwoFacesAndTheFallenPartnersGoesGrey) {
    Play(HeroType::Sarrowins);
    auto* lead = dynamic_cast<Sarrowin*>(HeroController::GetPlayer(0)->character.get());
    ASSERT_NE(lead, nullptr);
    ASSERT_NE(lead->trailingVek.get(), nullptr);
    ASSERT_TRUE(GameHud::HudOf(0)->InDoubleAvatarMode());
    ExpectShows(Element("Avatar"), Cell("hero_avatars", hero_looks::kPairFirstAvatar, 0),
                "hero_avatars");
    engine::ui::Image* second = Element("Avatar 2");
    ExpectShows(second, Cell("hero_avatars", hero_looks::kPairSecondAvatar, 0), "hero_avatars");
    EXPECT_TRUE(second->gameObject().activeSelf());
    // The two gunmen wear their own sheets: the partner its second look.
    Sarrowin* partner = lead->trailingVek.get();
    for (auto [gunman, sheet] : {std::pair{static_cast<Sarrowin*>(lead), "hero_sarrowin_blue"},
                                 std::pair{partner, "hero_sarrowin_partner_blue"}}) {
        ASSERT_NE(gunman->Sprite(), nullptr);
        ASSERT_NE(gunman->Sprite()->sharedMaterial(), nullptr);
        EXPECT_EQ(gunman->Sprite()->sharedMaterial()->name(), sheet);
    }
    // The partner falls: its face shows the dead mood, the lead's stays alive.
    partner->SetInvulnerable(false);
    partner->SetInvulnerableTime(0.0f);
    partner->Damage(partner->health + 5, DamageType::Bullet, 0, 0, 1, nullptr, partner->x,
                    partner->y);
    engine_.StepFrames(3);
    ExpectShows(second, Cell("hero_avatars", hero_looks::kPairSecondAvatar, 3), "hero_avatars");
    EXPECT_NE(Element("Avatar")->lowerLeftPixel().x,
              Cell("hero_avatars", hero_looks::kPairFirstAvatar, 3).x);
    // Another hero takes the slot: one face again.
    HeroController::ChangeVek(0, HeroType::Parrox);
    engine_.StepFrames(10);
    EXPECT_FALSE(GameHud::HudOf(0)->InDoubleAvatarMode());
    EXPECT_FALSE(Element("Avatar 2")->gameObject().activeSelf());
}

TEST_F(HeroMoodFaces, ThePoisonedHeartShowsTiredNormalAndFrenziedFaces) {
    Play(HeroType::Tavrello);
    auto* hero = dynamic_cast<Tavrello*>(HeroController::GetPlayer(0)->character.get());
    ASSERT_NE(hero, nullptr);
    hero->UseSpecial();
    ASSERT_TRUE(hero->isPoisoned);
    hero->SetInvulnerable(false);
    hero->SetInvulnerableTime(0.0f);
    // A timer at 3 s (r 0.6, under 0.66): tired.
    hero->currentLifeTime = 3.0f;
    engine_.StepFrames(2);
    ExpectShows(Element("Avatar"),
                Cell(hero_looks::kMoodAvatarSheet, hero_looks::kTavrelloTiredAvatar, 0),
                hero_looks::kMoodAvatarSheet);
    // At 10 s his heart races (factor 1.33, above 1.1): frenzied.
    hero->currentLifeTime = 10.0f;
    engine_.StepFrames(2);
    ExpectShows(Element("Avatar"),
                Cell(hero_looks::kMoodAvatarSheet, hero_looks::kTavrelloFrenzyAvatar, 0),
                hero_looks::kMoodAvatarSheet);
    // At 5 s (factor 1, between 0.9 and 1.1): his own, normal face.
    hero->currentLifeTime = 5.0f;
    engine_.StepFrames(2);
    ExpectShows(Element("Avatar"),
                Cell("hero_avatars", hero_looks::AvatarCell(HeroType::Tavrello), 0),
                "hero_avatars");
}

// His voice follows his heart too: his own unpoisoned, aroused while the
// timer holds two thirds of its 5 s or more, drowsy below; each set's lines
// are generated clips of its own.
TEST_F(HeroMoodFaces, ThePoisonedHeartSpeaksArousedThenDrowsy) {
    Play(HeroType::Tavrello);
    auto* hero = dynamic_cast<Tavrello*>(HeroController::GetPlayer(0)->character.get());
    ASSERT_NE(hero, nullptr);
    SoundHolderVoice* own = hero->CurrentVoice();
    ASSERT_NE(own, nullptr);
    ASSERT_NE(hero->arousedVoiceHolder.get(), nullptr);
    ASSERT_NE(hero->drowsyVoiceHolder.get(), nullptr);
    for (SoundHolderVoice* v : {own, hero->arousedVoiceHolder.get(), hero->drowsyVoiceHolder.get()})
        ASSERT_FALSE(v->yeahs.empty());
    EXPECT_NE(hero->arousedVoiceHolder->yeahs.front(), own->yeahs.front());
    EXPECT_NE(hero->drowsyVoiceHolder->yeahs.front(), own->yeahs.front());
    hero->UseSpecial();
    hero->SetInvulnerable(false);
    hero->SetInvulnerableTime(0.0f);
    const struct {
        float lifeTime;
        SoundHolderVoice* voice;
    } table[] = {{6.5f, hero->arousedVoiceHolder.get()},
                 {3.4f, hero->arousedVoiceHolder.get()},
                 {3.2f, hero->drowsyVoiceHolder.get()},
                 {1.0f, hero->drowsyVoiceHolder.get()}};
    for (const auto& row : table) {
        hero->currentLifeTime = row.lifeTime;
        engine_.StepFrames(1);
        EXPECT_EQ(hero->GetSoundHolderVoice(), row.voice) << row.lifeTime;
    }
}

}  // namespace
