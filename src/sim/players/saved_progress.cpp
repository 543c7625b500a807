#include "players/saved_progress.hpp"

#include <algorithm>

#include "core/singletons/engine_setting.hpp"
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

// The running engine's source: every engine reads the program's until it is
// given its own, so one engine's source (a peer's, a test's) is never the next
// engine's. (Kept in a function: the program gives its source while the
// program's statics are being made.)
EngineSetting<SavedProgress::Source*>& TheSource() {
    static EngineSetting<SavedProgress::Source*> source{nullptr};
    return source;
}

SavedProgress::Source* Chosen() {
    return TheSource();
}

SavedProgress::Source& Answering(SavedProgress::Source* source) {
    return source ? *source : g_noSource;
}
}  // namespace

bool SavedProgress::IsPickupUnlocked(PickupType pickupType) {
    return Answering(Chosen()).IsPickupUnlocked(pickupType);
}

int SavedProgress::GetUnlockedPickupCount() {
    return Answering(Chosen()).GetUnlockedPickupCount();
}

std::vector<PickupType> SavedProgress::GetUnlockedFlexPickups() {
    return Answering(Chosen()).GetUnlockedFlexPickups();
}

void SavedProgress::SetLastArcadeFinishedLevel(int level) {
    if (Source* source = Chosen()) source->SetLastArcadeFinishedLevel(level);
}

void SavedProgress::Save() {
    if (Source* source = Chosen()) source->Save();
}

bool SavedProgress::IsPickupUnlockedInAnySave(PickupType pickupType) {
    Source* source = Chosen();
    return source && source->IsPickupUnlockedInAnySave(pickupType);
}

int SavedProgress::TruckBloodSplatter() {
    Source* source = Chosen();
    return source ? source->TruckBloodSplatter() : 0;
}

std::string SavedProgress::LastMissionThatBloodiedTheTruck() {
    Source* source = Chosen();
    return source ? source->LastMissionThatBloodiedTheTruck() : std::string();
}

void SavedProgress::BloodyTheTruck(const std::string& mission) {
    if (Source* source = Chosen()) source->BloodyTheTruck(mission);
}

void SavedProgress::Provide(Source* source) {
    TheSource() = source;
}
