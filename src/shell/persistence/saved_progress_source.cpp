// The game reads and writes the player's progress of the running engine: the
// pickups unlocked on its world-map saves, the truck's blood and the arcade
// level last finished go to PlayerProgress, from the start of the program on.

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
    // The save being played and the arcade's place come from the record once
    // the program has read it; before, the game's own answers hold and a
    // finished level is not recorded.
    bool IsPickupUnlocked(PickupType pickupType) override {
        if (!PlayerProgress::IsLoaded()) return Source::IsPickupUnlocked(pickupType);
        return PlayerProgress::Instance().IsPickupUnlocked(pickupType);
    }
    int GetUnlockedPickupCount() override {
        if (!PlayerProgress::IsLoaded()) return Source::GetUnlockedPickupCount();
        return PlayerProgress::Instance().GetUnlockedPickupCount();
    }
    std::vector<PickupType> GetUnlockedFlexPickups() override {
        return PlayerProgress::Instance().GetUnlockedFlexPickups();
    }
    void SetLastArcadeFinishedLevel(int level) override {
        if (PlayerProgress::IsLoaded())
            PlayerProgress::Instance().SetLastArcadeFinishedLevel(level);
    }
    void Save() override {
        if (PlayerProgress::IsLoaded()) PlayerProgress::Save(true);
    }
};

PlayerProgressSource g_source;

const bool g_provided = [] {
    SavedProgress::Provide(&g_source);
    return true;
}();

}  // namespace
