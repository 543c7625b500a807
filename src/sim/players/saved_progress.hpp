#pragma once
// What the game reads and writes of the player's saved progress besides the
// hero unlocks: the pickups that any world-map save has unlocked, and the blood
// on the heroes' truck. The persistence code keeps the record and hands the game
// its source of it when the program starts
// (persistence/saved_progress_source.cpp); without one nothing is unlocked and
// the truck is clean.

#include <string>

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
    };

    static bool IsPickupUnlockedInAnySave(PickupType pickupType);
    static int TruckBloodSplatter();
    static std::string LastMissionThatBloodiedTheTruck();
    static void BloodyTheTruck(const std::string& mission);
    // The source must outlive the program's use of the game (null takes it out).
    static void Provide(Source* source);

  private:
    static inline Source* source_ = nullptr;
};
