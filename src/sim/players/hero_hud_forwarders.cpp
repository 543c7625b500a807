/*
 * Checks the slot number, then passes a player's events on to the HUD, effect and pad code, and
 * keeps two special-ammo counts per slot for the running engine. SetSpecialAmmo writes both counts
 * and DecreaseAmmo wipes just the first, so GetSpecialAmmo, which reads the second, still answers
 * after a wipe. The HUD calls also need a player in the slot, while the ammo memory works for an
 * empty one.
 */
#include "players/hero_hud_forwarders.hpp"

#include <algorithm>
#include <array>

#include "engine/engine.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/hud_feedback.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "players/player_slots.hpp"
#include "rules/game_mode_controller.hpp"
#include "units/character_controller.hpp"

namespace {
struct Ammo {
    std::array<int, 4> ammoCounts{-1, -1, -1, -1};
    std::array<int, 4> lastAmmoCounts{0, 0, 0, 0};
};
engine::EngineLocal<Ammo> g_ammo;

bool Slot(int p) {
    return p >= 0 && p < 4;
}
// Whether the slot holds a player, whose display the HUD may show.
bool InGame(int p) {
    return Slot(p) && HeroController::GetPlayer(p);
}
}  // namespace

void HeroHudForwarders::SetSpecialAmmo(int p, int specialAmmo) {
    if (!Slot(p)) return;
    const auto i = static_cast<std::size_t>(p);
    // Negative counts are stored as 0, so a -1 in ammoCounts can only mean that nothing is
    // remembered.
    g_ammo->ammoCounts[i] = g_ammo->lastAmmoCounts[i] = std::max(0, specialAmmo);
}
int HeroHudForwarders::GetLastSpecialAmmo(int p) {
    return Slot(p) ? g_ammo->lastAmmoCounts[static_cast<std::size_t>(p)] : 0;
}
int HeroHudForwarders::GetSpecialAmmo(int p, int current) {
    if (!Slot(p)) return current;
    // A valid slot answers from memory, 0 before the first SetSpecialAmmo; the caller's own count
    // comes back just for a number outside 0 to 3.
    return std::max(0, g_ammo->lastAmmoCounts[static_cast<std::size_t>(p)]);
}
void HeroHudForwarders::DecreaseAmmo() {
    g_ammo->ammoCounts = {-1, -1, -1, -1};
}
int HeroHudForwarders::GetAmmoCount(int p) {
    return Slot(p) ? g_ammo->ammoCounts[static_cast<std::size_t>(p)] : -1;
}

void HeroHudForwarders::SetAvatarCalm(int p) {
    if (InGame(p)) HudFeedback::Get().SetAvatarCalm(p);
}
void HeroHudForwarders::SetAvatarDead(int p) {
    if (InGame(p)) HudFeedback::Get().SetAvatarDead(p);
}
void HeroHudForwarders::SetOriginalSpecialAmmoCount(int p, int count) {
    if (!GameModeController::IsDeathMatchMode() && InGame(p))
        HudFeedback::Get().SetGrenadesOriginalCount(p, count);
}
void HeroHudForwarders::SetFuel(int p, float fuel) {
    if (InGame(p)) HudFeedback::Get().SetFuel(p, fuel);
}

void HeroHudForwarders::ShowFreeLife(int p) {
    Player* player = Slot(p) ? HeroController::GetPlayer(p) : nullptr;
    if (!player) return;
    // A player without a hero gets no bubble but still the avatar flash below.
    if (TestMarvadiAnim* hero = player->character.get())
        EffectFeedback::Get().FreeLifeBubble(hero->x, hero->y + 24.0f);
    FlashAvatar(p, 1.0f, true);
}

void HeroHudForwarders::FlashAvatar(int p, float time, bool primaryAvatar) {
    if (InGame(p)) HudFeedback::Get().FlashAvatar(p, time, primaryAvatar);
}

void HeroHudForwarders::SetControllerRumble(int p, float amount) {
    // The player keeps the stronger of his rumble and the new one.
    if (Player* player = Slot(p) ? HeroController::GetPlayer(p) : nullptr)
        player->SetRumble(amount);
}
void HeroHudForwarders::SetAllControllerRumble(float amount) {
    for (int p = 0; p < 4; ++p) SetControllerRumble(p, amount);
}
