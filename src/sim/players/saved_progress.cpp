#include "players/saved_progress.hpp"

bool SavedProgress::IsPickupUnlockedInAnySave(PickupType pickupType) {
    return source_ && source_->IsPickupUnlockedInAnySave(pickupType);
}

int SavedProgress::TruckBloodSplatter() {
    return source_ ? source_->TruckBloodSplatter() : 0;
}

std::string SavedProgress::LastMissionThatBloodiedTheTruck() {
    return source_ ? source_->LastMissionThatBloodiedTheTruck() : std::string();
}

void SavedProgress::BloodyTheTruck(const std::string& mission) {
    if (source_) source_->BloodyTheTruck(mission);
}

void SavedProgress::Provide(Source* source) {
    source_ = source;
}
