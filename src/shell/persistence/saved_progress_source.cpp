// The game reads and writes the player's progress of the running engine: the
// pickups unlocked on its world-map saves and the truck's blood come from
// PlayerProgress, from the start of the program on.

#include "persistence/player_progress.hpp"
#include "players/saved_progress.hpp"

namespace {

class PlayerProgressSource final : public SavedProgress::Source {
  public:
    bool IsPickupUnlockedInAnySave(PickupType pickupType) override {
        return PlayerProgress::Instance().IsPickupUnlockedInAnySave(pickupType);
    }
    int TruckBloodSplatter() override { return PlayerProgress::Instance().truckBloodSplatter; }
    std::string LastMissionThatBloodiedTheTruck() override {
        return PlayerProgress::Instance().lastMissionThatBloodiedTheTruck;
    }
    void BloodyTheTruck(const std::string& mission) override {
        PlayerProgress& progress = PlayerProgress::Instance();
        ++progress.truckBloodSplatter;
        progress.lastMissionThatBloodiedTheTruck = mission;
        PlayerProgress::Save();
    }
};

PlayerProgressSource g_source;

const bool g_provided = [] {
    SavedProgress::Provide(&g_source);
    return true;
}();

}  // namespace
