// Each player's HUD shows its hero's own face and special icons, from the
// table of hero looks, and the face's moods stay four cells in a row.
#include <gtest/gtest.h>

#include <algorithm>

#include "../map/level_fixture.hpp"
#include "app/level_play.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_sheet_index.hpp"
#include "engine/ui/canvas/graphic.hpp"
#include "heroes/hero_looks.hpp"
#include "hud/game_hud.hpp"
#include "hud/player_hud.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "units/character_controller.hpp"
#include "units/unit_input_source.hpp"

namespace {

class HeroHudArt : public level_test::LevelFixture {
  protected:
    engine::InputSystem& input_ = engine_.AddService(std::make_unique<engine::InputSystem>());
    engine::Renderer& renderer_ = engine_.AddService(
        std::make_unique<engine::Renderer>(std::make_unique<engine::NullBackend>(1280, 720)));

    void SetUp() override {
        app::RegisterHeroTemplates(engine_);
        app::PlayLevels(engine_, app::LevelPlayers{true, 1});
        auto record = level_test::Draw({
            "........................................",
            "..X.X...................................",
            "########################################",
        });
        for (const auto& d : record->DoodadList())
            if (d->type == DoodadType::SpawnPoint) d->variation = 1;
        Load(std::move(record));
        engine_.StepFrames(10);
        // An unlocked hero not built yet plays in the stand-in's body with the
        // plain face: such a player changes to a hero of its own look.
        const HeroType built[] = {HeroType::Hesparo, HeroType::Zephrin};
        for (int p = 0; p < 2; ++p)
            if (Player* player = HeroController::GetPlayer(p);
                player && player->character && !hero_looks::Find(player->character->heroType))
                HeroController::ChangeVek(p, built[p]);
        engine_.StepFrames(10);
    }
    static engine::ui::Image* Element(int player, const char* name) {
        engine::Transform* t = GameHud::HudOf(player)->transform().Find(name);
        return t ? t->GetComponent<engine::ui::Image>() : nullptr;
    }
};

TEST_F(HeroHudArt, EachPlayersHudShowsItsOwnHerosFaceAndSpecialIcons) {
    const auto index = engine::SpriteSheetIndex::Load(engine::ArtFolder() / "index.json");
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(p);
        Player* player = HeroController::GetPlayer(p);
        ASSERT_NE(player, nullptr);
        ASSERT_NE(player->character.get(), nullptr);
        const HeroType type = player->character->heroType;
        ASSERT_NE(hero_looks::Find(type), nullptr) << HeroTypeName(type);
        engine::ui::Image* face = Element(p, "Avatar");
        ASSERT_NE(face, nullptr);
        ASSERT_NE(face->sheet(), nullptr);
        EXPECT_NE(face->sheet()->name.find("hero_avatars"), std::string::npos)
            << face->sheet()->name;
        const engine::SheetCell& own = index.Cell("hero_avatars", hero_looks::AvatarCell(type));
        // The right-hand corner mirrors the face: its cell is read from the
        // right edge, by a negative width.
        const float width = face->pixelDimensions().x;
        EXPECT_EQ(p == 0 ? width > 0 : width < 0, true) << width;
        const auto shownLeft = [&] {
            return face->lowerLeftPixel().x + std::min(face->pixelDimensions().x, 0.0f);
        };
        EXPECT_EQ(shownLeft(), own.lowerLeftPixel.x);
        EXPECT_EQ(face->lowerLeftPixel().y, own.lowerLeftPixel.y);
        // Dead, the hero's own face greys: the fourth of its moods.
        GameHud::HudOf(p)->SetAvatarDead();
        EXPECT_EQ(shownLeft(), own.lowerLeftPixel.x + 96);
        GameHud::HudOf(p)->SetAvatarCalm();
        engine::ui::Image* icon = Element(p, "Special 0");
        ASSERT_NE(icon, nullptr);
        ASSERT_NE(icon->sheet(), nullptr);
        EXPECT_NE(icon->sheet()->name.find("hero_icons"), std::string::npos);
        const engine::SheetCell& iconCell = index.Cell("hero_icons", hero_looks::IconCell(type));
        EXPECT_EQ(icon->lowerLeftPixel().x, iconCell.lowerLeftPixel.x);
        EXPECT_EQ(icon->lowerLeftPixel().y, iconCell.lowerLeftPixel.y);
        // One icon for each special in hand.
        const int ammo = player->character->SpecialAmmo();
        ASSERT_GT(ammo, 0);
        for (int i = 0; i < PlayerHUD::kMaxSpecialIcons; ++i)
            EXPECT_EQ(
                Element(p, ("Special " + std::to_string(i)).c_str())->gameObject().activeSelf(),
                i < ammo)
                << i;
    }
}

// A special tried with none left blinks the first three icons red three times
// within 1.1 s and leaves none shown.
TEST_F(HeroHudArt, ASpecialWithNoneLeftBlinksThreeIconsRedThreeTimes) {
    TestMarvadiAnim* hero = HeroController::GetPlayer(0)->character.get();
    ASSERT_NE(hero, nullptr);
    hero->SetSpecialAmmo(0);
    engine_.StepFrames(2);
    auto input = std::make_shared<ScriptedUnitInput>();
    hero->player = input;
    UnitButtons special;
    special.special = true;
    input->Queue(special, 1);
    input->Queue({}, 100);
    PlayerHUD& hud = *GameHud::HudOf(0);
    auto shown = [&] {
        int n = 0;
        for (int i = 0; i < PlayerHUD::kMaxSpecialIcons; ++i)
            n += GameHud::HudOf(0)
                     ->transform()
                     .Find("Special " + std::to_string(i))
                     ->gameObject()
                     .activeSelf();
        return n;
    };
    int turnsRed = 0, redShown = -1;
    bool wasRed = false;
    for (int f = 0; f < 90; ++f) {
        engine_.Step();
        if (hud.specialIconsRed && !wasRed) {
            ++turnsRed;
            redShown = shown();
        }
        wasRed = hud.specialIconsRed;
    }
    EXPECT_EQ(turnsRed, 3);
    EXPECT_EQ(redShown, 3) << "a full hand's icons, in red";
    EXPECT_FALSE(hud.specialIconsRed);
    EXPECT_EQ(shown(), 0);
}

// A pocketed special shows its own icon: the airstrike Hesparo's, the time slow
// Daskove's hourglass, the car Skelvin's; a perk or dollars change nothing, and
// the hero's own icon comes back when the pocket is empty.
TEST_F(HeroHudArt, APocketedSpecialShowsItsIconAndTheHerosComesBack) {
    const auto index = engine::SpriteSheetIndex::Load(engine::ArtFolder() / "index.json");
    const HeroType type = HeroController::GetPlayer(0)->character->heroType;
    engine::ui::Image* icon = Element(0, "Special 0");
    ASSERT_NE(icon, nullptr);
    auto cellOf = [&](const std::string& name) {
        return index.Cell("hero_icons", name).lowerLeftPixel.x;
    };
    struct Case {
        int pocketed;
        std::string shows;
    } cases[] = {
        {2, "icon_hesparo"},          {3, "icon_daskove"},   {4, "icon_skelvin"},
        {5, "icon_mech_drop"},        {9, "icon_mech_drop"}, {10, "icon_mech_drop"},
        {6, "icon_alien_pheromones"}, {7, "icon_steroids"},  {0, hero_looks::IconCell(type)}};
    for (const Case& c : cases) {
        GameHud::ShowPocketIcon(0, c.pocketed);
        EXPECT_EQ(icon->lowerLeftPixel().x, cellOf(c.shows)) << c.pocketed;
    }
}

}  // namespace
