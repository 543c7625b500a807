/*
 * Turns a hero who grabbed the ladder into a passenger and ends the level, on every peer that
 * receives the owner's call. A missing hero or helicopter makes the whole call do nothing.
 */
#include "players/hero_controller.hpp"

#include <limits>

#include "flow/game_mode_controller.hpp"
#include "map/map.hpp"
#include "net/rpc_security.hpp"
#include "units/character_controller.hpp"
#include "vehicles/helicopter_kinds.hpp"

void HeroController::AttachHeroToHelicopter(engine::Vector3 localPosition, float direction,
                                            TestMarvadiAnim* hero, Helicopter* heli,
                                            bool startExplosions) {
    if (hero == nullptr || heli == nullptr) return;
    heli->Leave();
    // Parenting comes first because the position and scale set next are relative to the ladder. A
    // direction of -1 mirrors the hero.
    hero->transform().SetParent(&heli->LadderHolder(), true);
    hero->transform().SetLocalPosition(localPosition);
    hero->transform().SetLocalScale({direction, 1.0f, 1.0f});
    hero->isOnHelicopter = true;
    hero->SetInvulnerable(true);
    hero->SetInvulnerableTime(std::numeric_limits<float>::infinity());
    hero->SetEnabled(false);
    hero->AttachToHeli();
    heli->AddAttachedHero(hero);
    Map::State().finished = true;
    if (Map* map = Map::Instance(); startExplosions && map != nullptr)
        map->StartLevelEndExplosions();
    // Needed only where the level has not finished yet; the helicopter then calls
    // FinishLevelWatchdog after the delay.
    if (!GameModeController::IsLevelFinished())
        heli->Invoke("FinishLevelWatchdog", kExitWatchdogSeconds);
}

KAVOX_REGISTER(HeroController) {
    // The hero's owner: its peer saw the hero grab the ladder.
    AllowedRPC(t, "AttachHeroToHelicopter", &HeroController::AttachHeroToHelicopter,
               RpcRule::OwnerOnly);
}
