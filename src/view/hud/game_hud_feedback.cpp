/*
 * Passes the simulation's feedback calls on to the HUD objects of the running level. Banner calls
 * go to static functions of the info bar, the titles, the top text and the dollars text. Calls
 * about one player look up that slot's display first and do nothing when there is none, so the
 * simulation can send them without checking that a HUD exists. The score plum takes another way,
 * through the player's hero to the gear over its head.
 */
#include "hud/game_hud_feedback.hpp"

#include "hud/game_hud.hpp"
#include "hud/hud_head_gear.hpp"
#include "hud/hud_texts.hpp"
#include "hud/info_bar.hpp"
#include "hud/level_banners.hpp"
#include "hud/player_dollars_text.hpp"
#include "hud/player_hud.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "units/character_controller.hpp"

GameHudFeedback& GameHudFeedback::Shared() {
    static GameHudFeedback sink;
    return sink;
}

// ---- the level's banners ----

void GameHudFeedback::InfoBarText(float time, const std::string& text, engine::Color color,
                                  float scale) {
    InfoBar::Appear(time, text, color, scale);
}

void GameHudFeedback::ShowTitle(const std::string& text, float delay, bool hold) {
    LevelTitle::ShowText(text, delay, hold);
}

void GameHudFeedback::ShowLocalisedTitle(const std::string& key, const std::string& fallback,
                                         float delay, bool hold) {
    // An empty result means the key has no text in the lookup, or no lookup is installed yet; the
    // caller's fallback is shown then.
    std::string text = HudTexts::Get().Localise(key);
    if (text.empty()) text = fallback;
    LevelTitle::ShowText(text, delay, hold);
}

void GameHudFeedback::HideHeldTitle() {
    // A title shown for a limited time is not holding, so this call leaves it to run out by
    // itself.
    if (LevelTitle::IsHolding()) LevelTitle::HideText();
}

void GameHudFeedback::SetTopText(const std::string& text) {
    TopTextDisplay::SetTopText(text);
}

void GameHudFeedback::ShowDollars() {
    PlayerDollarsText::ShowDollars();
}

// ---- the players' corner displays ----

void GameHudFeedback::SetPlayerHudsEnabled(bool enabled) {
    if (enabled)
        GameHud::EnablePlayerHuds();
    else
        GameHud::DisablePlayerHuds();
}

void GameHudFeedback::SetAvatarCalm(int p) {
    if (PlayerHUD* h = GameHud::HudOf(p)) h->SetAvatarCalm();
}
void GameHudFeedback::SetAvatarDead(int p) {
    if (PlayerHUD* h = GameHud::HudOf(p)) h->SetAvatarDead();
}
void GameHudFeedback::FlashAvatar(int p, float time, bool primaryAvatar) {
    if (PlayerHUD* h = GameHud::HudOf(p)) h->FlashAvatar(time, primaryAvatar);
}
void GameHudFeedback::SetGrenadesOriginalCount(int p, int count) {
    if (PlayerHUD* h = GameHud::HudOf(p)) h->grenadeOriginalCount = count;
}
void GameHudFeedback::SetFuel(int p, float fuel) {
    if (PlayerHUD* h = GameHud::HudOf(p)) h->SetFuel(fuel);
}
void GameHudFeedback::FlashSpecialIcons(int p) {
    if (PlayerHUD* h = GameHud::HudOf(p)) h->FlashSpecialIcons();
}
void GameHudFeedback::ShowFaceHugger(int p) {
    if (PlayerHUD* h = GameHud::HudOf(p)) h->ShowFaceHugger();
}
void GameHudFeedback::HideFaceHugger(int p) {
    if (PlayerHUD* h = GameHud::HudOf(p)) h->HideFaceHugger();
}
// A pocketed special shows its own icon, the hero's own special its count.
void GameHudFeedback::SetPocketedSpecial(int p, int pocketedType, int count) {
    // The icon is chosen before the count is set. A pocketedType of 0 brings back the hero's own
    // icon, and the count then belongs to that special.
    GameHud::ShowPocketIcon(p, pocketedType);
    if (PlayerHUD* h = GameHud::HudOf(p)) h->SetGrenades(count);
}

// ---- the versus modes' head HUDs ----

void GameHudFeedback::ShowScorePlum(int p, bool plus) {
    // Three links can be missing here: the player, its hero and the hero's head gear. Each missing
    // one turns into a null pointer that ends the call quietly.
    Player* player = HeroController::GetPlayer(p);
    TestMarvadiAnim* hero = player ? player->character.get() : nullptr;
    if (HUDHeadGear* gear = hero ? HUDHeadGear::Of(*hero) : nullptr) gear->ShowScorePlum(plus);
}
