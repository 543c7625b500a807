#pragma once
// What a character asks of the game around it each frame: checkpoints, caged
// heroes, pickups, the enemies it alerts, the players' counts and lives, the HUD
// ammunition count, and the camera's and level's rules for heroes off screen.
// The base is the game's own: the level objects are the map's (its checkpoints
// and cages), the pickups' and the enemies' in the map's unit registry. For the
// players, the HUD and the camera, whose subsystems install their own answers
// later, it answers as a game of one player with no off-screen rule and
// repositioning allowed. Tests may install a world of their own per engine.

#include <cstdint>
#include <memory>

#include "enemies/mook_type.hpp"
#include "heroes/hero_type.hpp"
#include "units/damage_object.hpp"
#include "units/kill_data.hpp"
#include "units/unit_enums.hpp"

class TestMarvadiAnim;
class Unit;

// A death recorded for the deathmatch scores and the level's tally: who died,
// how, as which hero (None for an enemy) or which enemy kind (None for a hero),
// with which push, and which player's hero made the kill (-1 for none).
struct DeathObject {
    std::uint64_t unitKey = 0;  // the dead unit's network id key (0 without one)
    DeathType deathType = DeathType::Unassigned;
    HeroType heroType = static_cast<HeroType>(0);
    float xI = 0.0f, yI = 0.0f;
    MookType mookType = MookType::None;
    std::int32_t killer = -1;
    bool IsHero() const {
        return static_cast<int>(heroType) >= 0 && static_cast<std::int32_t>(mookType) < 0;
    }
    bool operator==(const DeathObject&) const = default;
};

class UnitWorld {
  public:
    virtual ~UnitWorld() = default;

    // The world of the current engine: the installed one, else the base.
    static UnitWorld& Current();
    // Installs `world` for the current engine (null restores the base).
    static void Install(std::shared_ptr<UnitWorld> world);

    // ---- level objects ----
    // A checkpoint newly activated by `unit` at (x, y) moving at xI.
    virtual bool CheckCheckPoint(float xI, float x, float y, TestMarvadiAnim* unit);
    // A caged hero within `range` of (x, y) on both axes whose rescue began.
    virtual bool CheckRescueVeks(int playerNum, float x, float y, float range);
    virtual void AttractPickupables(TestMarvadiAnim* unit, float range, float x, float y);
    virtual void UsePickupables(TestMarvadiAnim* unit, float range, float x, float y,
                                bool onlyAmmo);
    virtual void AlertNearbyMooks(float x, float y, float xRange, float yRange, int playerNum);
    // A rescue holds the statistics' Vektality meter for at least `grace`.
    virtual void AddVektalityGrace(float grace);
    // The checkpoint the players come back to (none until the players know it).
    virtual int GetCurrentCheckPointID() { return -1; }

    // ---- players ----
    virtual int GetPlayersPlayingCount() { return 1; }
    virtual int GetPlayersAliveCount() { return 1; }
    virtual bool AlwaysShowBubbles() { return false; }
    // The HUD's special ammunition count of a player.
    virtual void SetSpecialAmmo(int, int) {}
    virtual void SetOriginalSpecialAmmoCount(int, int) {}
    // A deathmatch hero's ammunition carried over from its last life.
    virtual int GetSpecialAmmo(int, int original) { return original; }
    virtual void RegisterHeroToPlayer(TestMarvadiAnim*, int, HeroType) {}
    // The living hero furthest right, or null.
    virtual TestMarvadiAnim* GetMostRightHero() { return nullptr; }
    // Whether a hero stuck below the screen may be put back on it now.
    virtual bool CanLookForReposition() { return true; }
    virtual bool IsCountdownFinished() { return true; }
    // The deathmatch reward phase, in which only the winner may shoot.
    virtual bool InRewardPhase() { return false; }
    virtual int GetWinnerNum() { return -1; }

    // ---- deaths, kills and lives (the players' and the statistics' code) ----
    // A kill credited to the player (`damage` is the blow that killed).
    virtual void ReportKill(int /*playerNum*/, const KillData&, const DamageObject&) {}
    // The player's hero blew an enemy to pieces.
    virtual void ReportGib(int /*playerNum*/, Unit*) {}
    // The player's hero died: one life is taken and the respawn delay starts.
    virtual void PlayerHasDied(int /*playerNum*/) {}
    virtual void PlayerDelay(int /*playerNum*/) {}
    // A revived hero's life comes back.
    virtual void AddLife(int /*playerNum*/) {}
    virtual int GetPlayerLives(int /*playerNum*/) { return 1; }
    // Whether the slot plays, and whether it still has a living hero.
    virtual bool IsPlaying(int playerNum) { return playerNum == 0; }
    virtual bool PlayerIsAlive(int /*playerNum*/) { return false; }
    // The hero becomes the player's character again.
    virtual void AssignPlayerCharacter(int /*playerNum*/, TestMarvadiAnim*) {}
    virtual void SetAvatarCalm(int /*playerNum*/, bool) {}
    virtual void FlashAvatar(int /*playerNum*/, float /*time*/, bool /*primary*/) {}
    // Whether the heroes' HUDs (and their bubbles) are shown, the standard ones
    // among them, and whether a player's chat is open.
    virtual bool MustShowHUDS() { return false; }
    virtual bool ShowStandardHUDS() { return false; }
    virtual bool IsPlayerChatOpen(int /*playerNum*/) { return false; }
    virtual bool IsAnyPlayerChatOpen() { return false; }
    // The reaction bubble over a player's hero: restarted to stay up (or not),
    // restarted for a time, stopped.
    virtual void RestartPlayerBubble(int /*playerNum*/, bool /*stay*/) {}
    virtual void RestartPlayerBubble(int /*playerNum*/, float /*time*/) {}
    virtual void StopPlayerBubble(int /*playerNum*/) {}
    // The deathmatch score records and the plums over a player's hero.
    virtual void AddDeathmatchDeathObject(int /*playerNum*/, const DeathObject&) {}
    // A hero of slot `victimSlot` died in deathmatch, scored to `scorerSlot`
    // (its own slot for a death by its own hand): the record every peer
    // takes from the dead hero's owner.
    virtual void ReportDeathmatchDeath(int /*victimSlot*/, int scorerSlot, const DeathObject& d) {
        AddDeathmatchDeathObject(scorerSlot, d);
    }
    virtual void ShowPlum(int /*playerNum*/, bool /*plus*/) {}
    // A moment of slow motion.
    virtual void StopTime(float /*duration*/, float /*toTimeScale*/) {}
    // The statistics note how an enemy died.
    virtual void NotifyMookDeathType(Unit* unit, DeathType deathType);

    // ---- camera and level rules ----
    // Heroes that leave the screen to the left or below are gibbed by their owner.
    virtual bool DestroyOffscreenPlayers() { return false; }
    // The left and bottom edges of the screen a hero is left behind by, given
    // this peer's screen's; left alone where that screen decides.
    virtual void OffscreenEdges(float& /*minX*/, float& /*minY*/) {}
    // The camera keeps to the level's extents (heroes may not rise above it).
    virtual bool CameraFollowsMapExtents() { return false; }
    virtual bool CameraIsZooming() { return false; }
};
