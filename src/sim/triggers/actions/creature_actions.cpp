#include "triggers/actions/creature_actions.hpp"

#include <cmath>

#include "engine/engine.hpp"
#include "engine/time/time.hpp"
#include "feedback/camera_feedback.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "map/theme_holder.hpp"
#include "net/instantiation_controller.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "units/character_controller.hpp"

namespace {

const std::string* AlienName(const ThemeHolder& t, bool faceHuggers, bool melters,
                             bool xenomorphs) {
    if (faceHuggers) return &t.alienFaceHugger;
    if (melters) return &t.alienBaneling;
    if (xenomorphs) return &t.alienXenomorph;
    return &t.alienMosquito;
}

engine::GameObject* TemplateNamed(const std::string& name) {
    engine::Engine& e = engine::Engine::Current();
    return name.empty() || !e.HasTemplate(name) ? nullptr : &e.Template(name);
}

// An open cell beside something solid to climb on.
bool Climbable(int c, int r) {
    return !Map::IsBlockSolid(c, r) &&
           (Map::IsBlockSolid(c + 1, r) || Map::IsBlockSolid(c - 1, r) ||
            Map::IsBlockSolid(c, r - 1) || Map::IsBlockSolid(c, r + 1));
}

// The height to stand at x, searching from y: inside the ground, on top of
// the first open cell above (within a cell); in the open, on the ground below
// within 256.
float GroundY(float x, float y) {
    const int c = Map::GetCollumn(x);
    const int r = Map::GetRow(y);
    if (Map::IsBlockSolid(c, r)) return Map::IsBlockSolid(c, r + 1) ? y : 16.0f * r + 8.0f;
    for (int below = r - 1; below >= r - 16 && below >= 0; --below)
        if (Map::IsBlockSolid(c, below)) return 16.0f * below + 8.0f;
    return y;
}

}  // namespace

void AlienSpawnAction::RegisterAlienSpawnables() {
    Map* map = Map::Instance();
    if (!map || !map->activeTheme) return;
    const ThemeHolder& t = *map->activeTheme;
    for (const std::string* name :
         {&t.alienFaceHugger, &t.alienBaneling, &t.alienXenomorph, &t.alienMosquito})
        if (TemplateNamed(*name)) InstantiationController::AddSpawnable({*name, *name});
}

void AlienSpawnAction::AssignDeterministicIDs() {
    const NID id = Registry::AllocateDeterministicID();
    random.emplace(static_cast<int>(
        (static_cast<std::uint32_t>(Networking::RandomSeed()) * 2246822519u ^ id.GameObjectID()) &
        0x7FFFFFFFu));
}

void AlienSpawnAction::Start() {
    state = TriggerActionState::Busy;
    spawnCounter = info->spawnRate;
    spawnCount = 0;
}

void AlienSpawnAction::Reset() {
    TriggerAction::Reset();
    spawnCounter = 0.0f;
    spawnCount = 0;
}

void AlienSpawnAction::Update() {
    if (state != TriggerActionState::Busy) return;
    spawnCounter += engine::Time::deltaTime();
    if (spawnCounter <= info->spawnRate) return;
    spawnCounter -= info->spawnRate;
    ++spawnCount;
    const int c = info->targetPoint->collumn - Map::lastXLoadOffset();
    const int r = info->targetPoint->row - Map::lastYLoadOffset();
    const float x = 16.0f * c - 8.0f, y = 16.0f * r - 8.0f;
    // Near the edge of the view only: within it widened, not well inside it.
    CameraFeedback& camera = CameraFeedback::Get();
    const bool inReach =
        !info->checkScreenExtents || (camera.IsItSortOfVisible(x, y, 320.0f, 80.0f) &&
                                      !camera.IsItSortOfVisible(x, y, -32.0f, -32.0f));
    const float draw = random ? random->value() : 0.5f;
    if (inReach)
        CreateAlienSpawnAttack(c, r, info->direction, info->faceHuggers, info->melters,
                               info->xenomorphs, draw, info->spawnOffScreen);
    if (spawnCount >= info->spawnCount) state = TriggerActionState::Done;
}

TestMarvadiAnim* AlienSpawnAction::CreateAlienSpawnAttack(int collumn, int row,
                                                          DirectionEnum direction, bool faceHuggers,
                                                          bool melters, bool xenomorphs,
                                                          float columnDraw, bool spawnOffScreen) {
    Map* map = Map::Instance();
    if (!map || !map->activeTheme) return nullptr;
    engine::GameObject* prefab =
        TemplateNamed(*AlienName(*map->activeTheme, faceHuggers, melters, xenomorphs));
    if (prefab == nullptr) return nullptr;
    CameraFeedback& camera = CameraFeedback::Get();
    switch (direction) {
        case DirectionEnum::Up: {
            // From the row under the view, the nearest cell to climb from
            // within ten columns, the left one first.
            const int searchRow = std::max(0, Map::GetRow(camera.MinY()) - 1);
            std::optional<int> found;
            for (int i = 0; i < 10 && !found; ++i) {
                if (Climbable(collumn + i, searchRow)) found = collumn + i;
                if (Climbable(collumn - i, searchRow)) found = collumn - i;
            }
            if (!found) return nullptr;
            return MapController::SpawnTestMarvadi_Networked(*prefab, 16.0f * *found,
                                                             16.0f * searchRow, 0.0f, 0.0f, false,
                                                             false, false, false, true);
        }
        case DirectionEnum::Down: {
            const int c = collumn + static_cast<int>(std::floor(columnDraw * 3.0f)) - 1;
            const int r = Map::GetRow(camera.MaxY()) + 1;
            return MapController::SpawnTestMarvadi_Networked(*prefab, 16.0f * c - 8.0f,
                                                             16.0f * r - 8.0f, 0.0f, 0.0f, false,
                                                             false, false, false, true);
        }
        case DirectionEnum::Left:
        case DirectionEnum::Right: {
            const bool left = direction == DirectionEnum::Left;
            float x = 16.0f * collumn - 8.0f;
            if (spawnOffScreen) x = left ? camera.MaxX() + 64.0f : camera.MinX() - 64.0f;
            const float y = GroundY(x, 16.0f * row - 8.0f);
            TestMarvadiAnim* alien = MapController::SpawnTestMarvadi_Networked(
                *prefab, x, y, left ? -1.0f : 1.0f, 0.0f, false, false, false, false, true);
            return alien;
        }
        default:
            return nullptr;
    }
}
