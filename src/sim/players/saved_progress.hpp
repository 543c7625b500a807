#pragma once
// What the game reads and writes of the player's saved progress besides the
// hero unlocks: the pickups that the world-map saves have unlocked, the blood
// on the heroes' truck and the arcade level last finished. The persistence code
// keeps the record and hands the game its source of it when the program starts
// (persistence/saved_progress_source.cpp); without one nothing is unlocked in
// any save, the truck is clean and a finished level is not recorded. The save
// being played is the game state's, which every peer was sent: what it has
// unlocked is read from there when no source says otherwise.

#include <string>
#include <vector>

#include "objects/pickup_type.hpp"

class SavedProgress {
  public:
    // Where the record is read and written, for the running engine.
    class Source {
      public:
        virtual ~Source() = default;
        virtual bool IsPickupUnlockedInAnySave(PickupType pickupType) = 0;
        virtual int TruckBloodSplatter() = 0;
        virtual std::string LastMissionThatBloodiedTheTruck() = 0;
        // One more splash of blood on the truck, from `mission`; the record is
        // saved.
        virtual void BloodyTheTruck(const std::string& mission) = 0;
        // The save being played (the game state's) has unlocked the pickup.
        virtual bool IsPickupUnlocked(PickupType pickupType);
        virtual int GetUnlockedPickupCount();
        // The flex powers unlocked in any save, each once: air jump, golden
        // light, invulnerability and teleport.
        virtual std::vector<PickupType> GetUnlockedFlexPickups();
        // The arcade level the players go on with: a finished level's next
        // one; -1 forgets it (the campaign is done). Not saved until Save.
        virtual void SetLastArcadeFinishedLevel(int) {}
        virtual void Save() {}
    };

    static bool IsPickupUnlocked(PickupType pickupType);
    static int GetUnlockedPickupCount();
    static std::vector<PickupType> GetUnlockedFlexPickups();
    static void SetLastArcadeFinishedLevel(int level);
    static void Save();
    static bool IsPickupUnlockedInAnySave(PickupType pickupType);
    static int TruckBloodSplatter();
    static std::string LastMissionThatBloodiedTheTruck();
    static void BloodyTheTruck(const std::string& mission);
    // The running engine's source from now on, in place of the program's (null:
    // none). Given while no engine runs, as the program does when it starts, it
    // is the source every engine reads until it is given its own. The source
    // must outlive the program's use of the game.
    static void Provide(Source* source);
};
