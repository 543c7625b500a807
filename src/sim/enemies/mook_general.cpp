/*
 * Turns the general's special animation into calls for soldiers. AnimateSpecial triggers
 * UseSpecial on one frame of its cycle, UseSpecial applies the cooldown and, on the owner's peer,
 * picks places and kinds, and SpawnMook makes each soldier over the network. Start must have
 * filled the prefab names from the theme, or there is nothing to spawn.
 */
#include "enemies/mook_general.hpp"

#include "enemies/enemy_registry.hpp"
#include "enemies/enemy_templates.hpp"
#include "feedback/camera_feedback.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "map/map_data.hpp"
#include "map/theme_holder.hpp"

KAVOX_REGISTER(MookGeneral) {}
KAVOX_ENEMY(MookGeneral, "Jungle Mook General", "Jungle", &ThemeHolder::mookGeneral,
            {"soldier", "idle", {1, 0.85f, 0.3f, 1}}, enemy_templates::DressGeneral);

void MookGeneral::Start() {
    Mook::Start();
    if (const ThemeHolder* theme = Map::Instance() ? Map::Instance()->activeTheme.get() : nullptr) {
        if (mookPrefab.empty()) mookPrefab = theme->mook;
        if (mookSuicidePrefab.empty()) mookSuicidePrefab = theme->mookSuicide;
    }
}

void MookGeneral::AnimateSpecial() {
    SetSpriteOffset(0.0f, 0.0f);
    DeactivateGun();
    frameRate = 0.0667f;
    SetCell(frame() % 4, 7);
    // Comes round once in each four-frame cycle; the cooldown in UseSpecial turns the extra calls
    // away.
    if (frame() % 4 == 2) UseSpecial();
}

float MookGeneral::CallRandomValue() {
    if (!callRandomSeeded_) {
        // His own stream of calls, seeded like his looks: only the owner draws
        // from it, so neither the unit's stream nor the level's moves.
        callRandom_ = LooksStream(0x6e4e7a1u);
        callRandomSeeded_ = true;
    }
    return static_cast<float>(static_cast<double>(callRandom_.Next()) / engine::SeededStream::kMax);
}

void MookGeneral::UseSpecial() {
    const float now = static_cast<float>(Now());
    // lastSpawnTime starts at 0, so no call succeeds until game time has passed 3 seconds. It is
    // updated before the owner check, which keeps the cooldown and the sound running on the other
    // peers too.
    if (now - lastSpawnTime <= 3.0f) return;
    PlaySpecial3Sound(0.6f);
    lastSpawnTime = now;
    // Every peer runs the call's frames; the owner alone calls the soldiers in.
    if (!IsMine()) return;
    // The cast drops the fraction: a draw of 0.25 gives 32 - 64 = -32, and 0.5 gives 0, straight
    // above him.
    const float baseX = x + static_cast<float>(static_cast<int>(CallRandomValue() * 128.0f) - 64);
    const float top = CameraFeedback::Get().MaxY() + 32.0f;
    const MapData* level = Map::GetMapData();
    // Without map data the chance is 0, and no draw is below 0, so all three are plain soldiers.
    const float suicideChance = level ? level->suicideMookSpawnProbability : 0.0f;
    for (float dx : {-16.0f, 0.0f, 16.0f}) {
        const bool suicide = CallRandomValue() < suicideChance;
        SpawnMook(suicide ? mookSuicidePrefab : mookPrefab, baseX + dx, top);
    }
}

void MookGeneral::SpawnMook(const std::string& prefab, float x_, float y_) {
    engine::Engine& e = engine::Engine::Current();
    if (prefab.empty() || !e.HasTemplate(prefab)) return;
    if (MapController::SpawnTestMarvadi_Networked(e.Template(prefab), x_, y_, 0.0f, 0.0f, false,
                                                  false, true, false, true) != nullptr)
        ++spawnedMooks;
}
