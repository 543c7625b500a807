#pragma once
// The two questions many screens ask before they show or call anything: is the
// store integration on, and what kind of build is this. The store client is not
// part of this game, so the integration is always off; every build switch is
// false.

#include <string>

class SteamController {
  public:
    // False: no store client is ever asked on this platform.
    static bool IsSteamEnabled();
    // "Player": the name used where the store's persona name would be.
    static std::string PlayerNick();
};

class PlaytomicController {
  public:
    static constexpr bool isExhibitionBuild = false;
    static constexpr bool isOnlineBuild = false;
    static constexpr bool isQuillmarBuild = false;
    static constexpr bool isAlienDemoBuild = false;
    static constexpr bool isBossRushBuild = false;
    static constexpr bool isDemoHeroExhibitionBuild = false;
    static bool IsThisBuildOutOfDate() { return false; }
};
