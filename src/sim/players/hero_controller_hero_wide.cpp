/*
 * Applies one effect to several heroes at once, such as invulnerability or a start bubble. The
 * group calls walk the slots through ForEachHero, which skips a slot without a player or character
 * but does not ask whether the player is alive or playing; some then narrow by position or view.
 * The calls that take a slot number check it before they look up the player.
 */
#include <cmath>

#include "feedback/hud_feedback.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "rules/game_mode_controller.hpp"
#include "units/character_controller.hpp"
#include "units/shared_view.hpp"

namespace {

// The hero of every slot whose player has one.
template <class F>
void ForEachHero(F&& f) {
    for (int p = 0; p < HeroController::kSlots; ++p)
        if (Player* player = HeroController::GetPlayer(p))
            if (TestMarvadiAnim* hero = player->character.get()) f(*hero);
}

// Each axis is tested alone and strictly: with range 32, a hero 31 off on both axes counts though
// it is about 44 away, while one exactly 32 off on x does not.
bool WithinSquare(const TestMarvadiAnim& hero, float x, float y, float range) {
    return std::abs(hero.x - x) < range && std::abs(hero.y - y) < range;
}

}  // namespace

void HeroController::SetAllHeroesInvulnerable(float duration) {
    ForEachHero([&](TestMarvadiAnim& hero) { hero.SetInvulnerable(duration, false, false); });
}

void HeroController::SetOffscreenHeroesInvulnerable(float duration) {
    // Which heroes are off screen is asked of the view every peer shares, so
    // every peer protects the same heroes.
    ForEachHero([&](TestMarvadiAnim& hero) {
        // Returns from the lambda only, so the walk goes on to the next hero; one in view keeps
        // its counter untouched.
        if (shared_view::IsItSortOfVisible(hero.x, hero.y, 28.0f, 28.0f)) return;
        hero.SetInvulnerable(duration, false, false);
        // Its 2 s below the screen start from -2 s.
        hero.TeleportOnScreenCounter(-2);
    });
}

void HeroController::SetHeroInvulnerable(int playerNum, float duration) {
    if (!ValidSlot(playerNum)) return;
    if (Player* player = GetPlayer(playerNum))
        if (TestMarvadiAnim* hero = player->character.get())
            hero->SetInvulnerable(duration, false, false);
}

void HeroController::SetHerosInvulnerable(float x, float y, float range, float duration,
                                          bool showHalo) {
    ForEachHero([&](TestMarvadiAnim& hero) {
        if (WithinSquare(hero, x, y, range)) hero.SetInvulnerable(duration, false, showHalo);
    });
}

void HeroController::SetHeroesWillComebackToLife(float x, float y, float range, float duration) {
    ForEachHero([&](TestMarvadiAnim& hero) {
        if (WithinSquare(hero, x, y, range)) hero.SetWillComebackToLife(duration);
    });
}

void HeroController::SetAllHeroesImmuneToOutOfBounds() {
    ForEachHero([](TestMarvadiAnim& hero) { hero.SetImmuneToOutOfBounds(); });
}

void HeroController::RestartAllHeroesBubbles() {
    ForEachHero([](TestMarvadiAnim& hero) { hero.ShowStartBubble(); });
}

void HeroController::FlashSpecialAmmo(int playerNum) {
    // Needs a player in the slot but no hero, so the icons flash even while the player has no
    // character.
    if (!GameModeController::ShowStandardHUDS() || !ValidSlot(playerNum) || !GetPlayer(playerNum))
        return;
    HudFeedback::Get().FlashSpecialIcons(playerNum);
}
