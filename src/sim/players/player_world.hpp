#pragma once
// The players' answers to what a character asks of the game around it: who
// plays, who lives, the lives, the checkpoint to come back to, the countdown.
// Installed by the level's hero controller. While no slot is taken (a level
// shown without players) it answers as the game of one player the base gives.

#include "units/unit_world.hpp"

class HeroController;

class PlayerWorld : public UnitWorld {
  public:
    static void InstallFor(HeroController& controller);
    static void Uninstall(HeroController& controller);

    bool CheckRescueVeks(int playerNum, float x, float y, float range) override;
    int GetCurrentCheckPointID() override;
    int GetPlayersPlayingCount() override;
    int GetPlayersAliveCount() override;
    void RegisterHeroToPlayer(TestMarvadiAnim* hero, int playerNum, HeroType type) override;
    TestMarvadiAnim* GetMostRightHero() override;
    // The camera's framing decides when a hero stuck below the screen is put
    // back on it.
    bool CanLookForReposition() override;
    // While a trigger's camera or the helicopter boss says so, heroes left
    // behind by the screen are gibbed.
    bool DestroyOffscreenPlayers() override;
    // In network play the scripted camera's view, one on every peer.
    void OffscreenEdges(float& minX, float& minY) override;
    bool IsCountdownFinished() override;
    void PlayerHasDied(int playerNum) override;
    void AddLife(int playerNum) override;
    bool InRewardPhase() override;
    int GetWinnerNum() override;
    int GetPlayerLives(int playerNum) override;
    bool IsPlaying(int playerNum) override;
    bool PlayerIsAlive(int playerNum) override;
    void AssignPlayerCharacter(int playerNum, TestMarvadiAnim* unit) override;
    // Slow motion for a killing blow: the time controller's stop.
    void StopTime(float duration, float toTimeScale) override;
    // Deathmatch kills and suicides go to the slot's kill list.
    void AddDeathmatchDeathObject(int playerNum, const DeathObject& death) override;
    // Only the dead hero's owner enters the record, and tells the others.
    void ReportDeathmatchDeath(int victimSlot, int scorerSlot, const DeathObject& death) override;
    // The HUDs show in play (there is no switch to hide them all for good); the
    // standard ones by the game mode. A hero's highlight flashes its avatar.
    bool MustShowHUDS() override { return true; }
    bool ShowStandardHUDS() override;
    void FlashAvatar(int playerNum, float time, bool primaryAvatar) override;
    void SetAvatarCalm(int playerNum, bool primaryAvatar) override;
    // Each slot's special count, remembered across its heroes' deaths and changes.
    void SetSpecialAmmo(int playerNum, int specialAmmo) override;
    int GetSpecialAmmo(int playerNum, int currentSpecialAmmo) override;
    void SetOriginalSpecialAmmoCount(int playerNum, int count) override;
    // A player's bubble is the one over the player's hero of the moment.
    void RestartPlayerBubble(int playerNum, bool stay) override;
    void RestartPlayerBubble(int playerNum, float time) override;
    void StopPlayerBubble(int playerNum) override;

  private:
    static bool AnySlotTaken();
};
