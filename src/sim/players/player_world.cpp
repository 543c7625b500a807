/*
 * Answers what a character asks of the game around it by forwarding to the static calls of the
 * hero controller, the game mode, the statistics, the triggers and the HUD and bubble feedback. It
 * keeps no player state of its own, so an answer follows the slots as they stand at the time of
 * the call. Several questions first ask AnySlotTaken and go to the base class while it is false;
 * the others go straight to their target. InstallFor puts one world in place and Uninstall takes
 * back that same one.
 */
#include "players/player_world.hpp"

#include <memory>

#include "feedback/hud_feedback.hpp"
#include "feedback/level_flow_feedback.hpp"
#include "feedback/player_bubble_feedback.hpp"
#include "heroes/rescue_vek.hpp"
#include "players/camera_framing.hpp"
#include "players/hero_controller.hpp"
#include "players/hero_hud_forwarders.hpp"
#include "players/player.hpp"
#include "rules/game_mode_controller.hpp"
#include "rules/statistics_controller.hpp"
#include "triggers/trigger_manager.hpp"
#include "units/character_controller.hpp"

namespace {
// The world InstallFor made, held beside the one UnitWorld has, so that Uninstall can tell by
// address whether its own world is still the current one.
engine::EngineLocal<std::shared_ptr<PlayerWorld>> installed;
}

// The controller passed in is not read. A second call replaces the first world in both places.
void PlayerWorld::InstallFor(HeroController&) {
    auto world = std::make_shared<PlayerWorld>();
    *installed = world;
    UnitWorld::Install(world);
}

void PlayerWorld::Uninstall(HeroController&) {
    // Compared by address before clearing: if some other world has been installed since, it stays
    // current and only the handle here is dropped.
    if (*installed && &UnitWorld::Current() == installed->get()) UnitWorld::Install(nullptr);
    *installed = nullptr;
}

// Goes through slots 0 to kSlots - 1 and stops at the first one playing. Nothing is cached, so the
// callers switch between the controller's answers and the base's as soon as a slot is taken or
// freed.
bool PlayerWorld::AnySlotTaken() {
    for (int p = 0; p < PlayerSlots::kSlots; ++p)
        if (HeroController::IsPlaying(p)) return true;
    return false;
}

bool PlayerWorld::CheckRescueVeks(int playerNum, float x, float y, float range) {
    return AnySlotTaken() ? HeroController::CheckRescueVeks(playerNum, x, y, range)
                          : UnitWorld::CheckRescueVeks(playerNum, x, y, range);
}
int PlayerWorld::GetCurrentCheckPointID() {
    return HeroController::GetCurrentCheckPointID();
}
int PlayerWorld::GetPlayersPlayingCount() {
    return AnySlotTaken() ? HeroController::GetPlayersPlayingCount()
                          : UnitWorld::GetPlayersPlayingCount();
}
int PlayerWorld::GetPlayersAliveCount() {
    return AnySlotTaken() ? HeroController::GetPlayersAliveCount()
                          : UnitWorld::GetPlayersAliveCount();
}
// Ties a hero to its slot and decides whether it is seen now or later. Without a player in the
// slot or without a hero it returns before anything is changed.
void PlayerWorld::RegisterHeroToPlayer(TestMarvadiAnim* hero, int playerNum, HeroType type) {
    Player* player = HeroController::GetPlayer(playerNum);
    if (player == nullptr || hero == nullptr) return;
    // The slot gets its character before the rescue is looked at, so the player has its hero even
    // while that hero is still hidden.
    HeroController::SetPlayerCharacter(playerNum, hero);
    player->NameHeroKind(type);
    // A rescued hero stays hidden in the prisoner until the prisoner goes.
    if (RescueVek* vek = player->rescuingThisVek.get()) {
        // The prisoner is both told to go and handed the hero to show when it does. The return
        // below is needed, as the last line would otherwise show the hero at once.
        vek->DestroyWhenReady = true;
        vek->showHeroOnDestroy = engine::Ref<TestMarvadiAnim>(hero);
        hero->HideAndDisableCharacter();
        return;
    }
    hero->ShowAndEnableCharacter();
}
TestMarvadiAnim* PlayerWorld::GetMostRightHero() {
    HeroController* c = HeroController::Instance();
    return c != nullptr ? c->GetMostRightHero() : nullptr;
}
bool PlayerWorld::CanLookForReposition() {
    return AnySlotTaken() ? HeroCameraFraming::CanLookForReposition()
                          : UnitWorld::CanLookForReposition();
}
bool PlayerWorld::DestroyOffscreenPlayers() {
    return TriggerManager::DestroyOffscreenPlayers();
}

void PlayerWorld::OffscreenEdges(float& minX, float& minY) {
    TriggerManager::OffscreenEdges(minX, minY);
}
bool PlayerWorld::ShowStandardHUDS() {
    return GameModeController::ShowStandardHUDS();
}

void PlayerWorld::FlashAvatar(int playerNum, float time, bool primaryAvatar) {
    HeroHudForwarders::FlashAvatar(playerNum, time, primaryAvatar);
}

// The display has one face to calm, whichever of a pair's faces is meant.
void PlayerWorld::SetAvatarCalm(int playerNum, bool) {
    HeroHudForwarders::SetAvatarCalm(playerNum);
}

void PlayerWorld::SetSpecialAmmo(int playerNum, int specialAmmo) {
    HeroHudForwarders::SetSpecialAmmo(playerNum, specialAmmo);
}
int PlayerWorld::GetSpecialAmmo(int playerNum, int currentSpecialAmmo) {
    return HeroHudForwarders::GetSpecialAmmo(playerNum, currentSpecialAmmo);
}
void PlayerWorld::SetOriginalSpecialAmmoCount(int playerNum, int count) {
    HeroHudForwarders::SetOriginalSpecialAmmoCount(playerNum, count);
}

namespace {
// Gives null both for a slot without a player and for a player without a character, so the bubble
// calls below do nothing in either case.
TestMarvadiAnim* SlotHero(int playerNum) {
    Player* player = HeroController::GetPlayer(playerNum);
    return player != nullptr ? player->character.get() : nullptr;
}
}  // namespace

void PlayerWorld::RestartPlayerBubble(int playerNum, bool stay) {
    if (TestMarvadiAnim* hero = SlotHero(playerNum))
        PlayerBubbleFeedback::Get().PlayerBubbleRestarted(hero->transform(), playerNum, stay);
}
// The type of the second argument picks the overload: a bool is `stay`, a float is a time. An int
// or a double fits both equally well and does not compile, so write 0.5f and not 0.5.
void PlayerWorld::RestartPlayerBubble(int playerNum, float time) {
    if (TestMarvadiAnim* hero = SlotHero(playerNum))
        PlayerBubbleFeedback::Get().PlayerBubbleRestartedFor(hero->transform(), playerNum, time);
}
void PlayerWorld::StopPlayerBubble(int playerNum) {
    if (TestMarvadiAnim* hero = SlotHero(playerNum))
        PlayerBubbleFeedback::Get().PlayerBubblesStopped(hero->transform());
}

// With no slot taken the countdown counts as finished, so a level shown without players does not
// wait for one.
bool PlayerWorld::IsCountdownFinished() {
    return !AnySlotTaken() || HeroController::isCountdownFinished();
}
void PlayerWorld::PlayerHasDied(int playerNum) {
    HeroController::PlayerHasDied(playerNum);
}
bool PlayerWorld::InRewardPhase() {
    return GameModeController::InRewardPhase();
}
int PlayerWorld::GetWinnerNum() {
    return GameModeController::GetWinnerNum();
}

void PlayerWorld::AddLife(int playerNum) {
    HeroController::AddLife(playerNum);
}
int PlayerWorld::GetPlayerLives(int playerNum) {
    return AnySlotTaken() ? HeroController::GetPlayerLives(playerNum)
                          : UnitWorld::GetPlayerLives(playerNum);
}
// One taken slot is enough to switch all slots over: with only slot 1 taken, a question about slot
// 0 also goes to the controller and no longer to the base.
bool PlayerWorld::IsPlaying(int playerNum) {
    return AnySlotTaken() ? HeroController::IsPlaying(playerNum) : UnitWorld::IsPlaying(playerNum);
}
// Unlike IsPlaying this has no answer from the base: an empty slot is not alive, even while no
// slot is taken.
bool PlayerWorld::PlayerIsAlive(int playerNum) {
    Player* player = HeroController::GetPlayer(playerNum);
    return player != nullptr && player->IsAlive();
}
void PlayerWorld::AssignPlayerCharacter(int playerNum, TestMarvadiAnim* unit) {
    HeroController::AssignPlayerCharacter(playerNum, unit);
}

// The plum depends on the statistics accepting the report; when they return false nothing is
// shown. Its flag is true for a kill and false for SuicideDeathmatch.
void PlayerWorld::ReportDeathmatchDeath(int victimSlot, int scorerSlot, const DeathObject& death) {
    if (StatisticsController::ReportDeathmatchDeath(victimSlot, scorerSlot, death))
        HudFeedback::Get().ShowScorePlum(scorerSlot,
                                         death.deathType != DeathType::SuicideDeathmatch);
}

// Here the plum is shown without a condition, for the same slot that the death is entered under.
void PlayerWorld::AddDeathmatchDeathObject(int playerNum, const DeathObject& death) {
    StatisticsController::AddDeathmatchDeathObject(playerNum, death);
    // A kill is the killer's plus plum, a death of one's own a minus one.
    HudFeedback::Get().ShowScorePlum(playerNum, death.deathType != DeathType::SuicideDeathmatch);
}

void PlayerWorld::StopTime(float duration, float toTimeScale) {
    LevelFlowFeedback::Get().StopTime(duration, toTimeScale, 0.4f, false, false, true);
}
