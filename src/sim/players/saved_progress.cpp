#include "players/saved_progress.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "rules/game_state.hpp"

namespace {
const WorldMapProgressSaveSlot* SaveBeingPlayed() {
    if (!engine::Engine::CurrentOrNull()) return nullptr;
    const auto& save = GameState::Current().currentWorldmapSave;
    return save ? &*save : nullptr;
}
}  // namespace

bool SavedProgress::Source::IsPickupUnlocked(PickupType pickupType) {
    const WorldMapProgressSaveSlot* save = SaveBeingPlayed();
    return save && std::find(save->unlockedPickups.begin(), save->unlockedPickups.end(),
                             pickupType) != save->unlockedPickups.end();
}

int SavedProgress::Source::GetUnlockedPickupCount() {
    const WorldMapProgressSaveSlot* save = SaveBeingPlayed();
    return save ? static_cast<int>(save->unlockedPickups.size()) : 0;
}

std::vector<PickupType> SavedProgress::Source::GetUnlockedFlexPickups() {
    std::vector<PickupType> out;
    for (PickupType t : {PickupType::FlexAirJump, PickupType::FlexGoldenLight,
                         PickupType::FlexInvulnerability, PickupType::FlexTeleport})
        if (IsPickupUnlockedInAnySave(t)) out.push_back(t);
    return out;
}

namespace {
// The answers without a source: the save being played as the game state has
// it, and nothing unlocked anywhere else.
class NoSource final : public SavedProgress::Source {
  public:
    bool IsPickupUnlockedInAnySave(PickupType) override { return false; }
    int TruckBloodSplatter() override { return 0; }
    std::string LastMissionThatBloodiedTheTruck() override { return {}; }
    void BloodyTheTruck(const std::string&) override {}
};
NoSource g_noSource;

SavedProgress::Source& Answering(SavedProgress::Source* source) {
    return source ? *source : g_noSource;
}
}  // namespace

bool SavedProgress::IsPickupUnlocked(PickupType pickupType) {
    return Answering(source_).IsPickupUnlocked(pickupType);
}

int SavedProgress::GetUnlockedPickupCount() {
    return Answering(source_).GetUnlockedPickupCount();
}

std::vector<PickupType> SavedProgress::GetUnlockedFlexPickups() {
    return Answering(source_).GetUnlockedFlexPickups();
}

void SavedProgress::SetLastArcadeFinishedLevel(int level) {
    if (source_) source_->SetLastArcadeFinishedLevel(level);
}

void SavedProgress::Save() {
    if (source_) source_->Save();
}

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
