#pragma once
// What heroes, specials and pickups tell a player's HUD and pads without knowing
// where they are: avatar states, the free-life sign, the special icons and the
// fuel gauge by player number, the memory of each slot's special-ammo count
// across hero changes, and pad rumble.

struct HeroHudForwarders {
    // The special-ammo memory (one set per engine).
    static void SetSpecialAmmo(int playerNum, int specialAmmo);
    static int GetLastSpecialAmmo(int playerNum);
    static int GetSpecialAmmo(int playerNum, int currentSpecialAmmo);
    // Every slot's count forgotten (-1), its last count kept: a deathmatch
    // starts each round this way.
    static void DecreaseAmmo();
    static int GetAmmoCount(int playerNum);

    // Each does nothing unless the slot 0 to 3 holds a player with a HUD.
    static void SetAvatarCalm(int playerNum);
    static void SetAvatarDead(int playerNum);
    static void SetFuel(int playerNum, float fuel);
    // The hero's starting special count, outside a deathmatch.
    static void SetOriginalSpecialAmmoCount(int playerNum, int count);
    // The free-life sign over the player's hero, and a second's flash of the
    // player's avatar.
    static void ShowFreeLife(int playerNum);
    static void FlashAvatar(int playerNum, float time, bool primaryAvatar);

    static void SetControllerRumble(int playerNum, float amount);
    static void SetAllControllerRumble(float amount);
};
