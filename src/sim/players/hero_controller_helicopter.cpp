// The heroes and the helicopter at a level's end: who is on board, and falling
// off a helicopter that crashes.

#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "rules/game_mode_controller.hpp"
#include "units/character_controller.hpp"

void HeroController::DetachHeroFromHelicopter(TestMarvadiAnim* hero) {
    if (hero == nullptr) return;
    hero->transform().SetParent(nullptr, true);
    hero->isOnHelicopter = false;
    if (GameModeController::IsDeathMatchMode())
        hero->SetInvulnerable(false);
    else
        hero->SetInvulnerable(0.5f, false, false);
    hero->SetEnabled(true);
}

bool HeroController::PlayerIsOnHelicopter(int p) {
    Player* player = GetPlayer(p);
    if (player == nullptr || !player->IsAlive()) return false;
    TestMarvadiAnim* unit = player->character.get();
    return unit != nullptr && unit->isOnHelicopter;
}

int HeroController::GetPlayersOnHelicopterAmount() {
    int n = 0;
    for (int p = 0; p < PlayerSlots::kSlots; ++p)
        if (IsPlaying(p) && PlayerIsOnHelicopter(p)) ++n;
    return n;
}
