/*
 * Runs a scripted alien attack: Update makes one attempt each time the spawn interval has passed,
 * and CreateAlienSpawnAttack picks the kind, the starting place and the first orders. The random
 * stream must be set up by AssignDeterministicIDs before the attack runs, because both draws of an
 * attempt come from it; without it fixed values are used. Attempts, not aliens made, count towards
 * the end, so an attack finishes even if its target stays out of reach. The starting place depends
 * on the direction: below the view, above it, or at the side.
 */
#include "triggers/actions/creature_actions.hpp"

#include <cmath>

#include "ai/polymorphic_ai.hpp"
#include "enemies/aliens/alien_climber.hpp"
#include "enemies/aliens/alien_mosquito.hpp"
#include "engine/engine.hpp"
#include "engine/time/time.hpp"
#include "feedback/camera_feedback.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "map/map_controller.hpp"
#include "map/theme_holder.hpp"
#include "net/instantiation_controller.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "units/character_controller.hpp"

namespace {

// The first flag set wins: with both faceHuggers and xenomorphs set a face hugger comes, and with
// none of the three a mosquito. The result points into the theme, so it is valid only as long as
// the theme is.
const std::string* AlienName(const ThemeHolder& t, bool faceHuggers, bool melters,
                             bool xenomorphs) {
    if (faceHuggers) return &t.alienFaceHugger;
    if (melters) return &t.alienBaneling;
    if (xenomorphs) return &t.alienXenomorph;
    return &t.alienMosquito;
}

// Gives null for an empty name or one without a template, so callers can pass over kinds that are
// not there.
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

// The height to stand at x from y: 8 under a roof found by a ray up for 16
// on the ground layer, or else on the ground a ray down for 256 from 8 above
// finds; where neither hits, y itself.
float GroundY(float x, float y) {
    if (engine::Engine::Current().FindService<MapCollision>() == nullptr) return y;
    const int ground = Map::State().groundLayer;
    if (auto up = Map::Collision().Raycast({x, y, 0.0f}, {0.0f, 1.0f, 0.0f}, 16.0f, ground))
        return up->point.y - 8.0f;
    // The ray starts 8 higher so that a point resting on the ground, or slightly inside it, can
    // still find the surface.
    if (auto down =
            Map::Collision().Raycast({x, y + 8.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 256.0f, ground))
        return down->point.y;
    return y;
}

PolymorphicAI* BrainOf(TestMarvadiAnim* alien) {
    return alien ? alien->gameObject().GetComponent<PolymorphicAI>() : nullptr;
}

// A living player picked with a draw in [0, 1): its slot, or -1 with none.
int PickLivingPlayer(float draw) {
    std::vector<int> living;
    for (int p = 0; p < HeroController::kSlots; ++p)
        if (Player* player = HeroController::GetPlayer(p);
            player && player->IsAlive() && player->character.get() != nullptr)
            living.push_back(p);
    if (living.empty()) return -1;
    // With three living players a draw of 0.5 gives 1.5, so index 1, the second of them. The upper
    // bound guards against a product that rounds up to the size itself.
    const auto i = std::min(living.size() - 1,
                            static_cast<std::size_t>(draw * static_cast<float>(living.size())));
    return living[i];
}

}  // namespace

// Needs the map and its theme in place; without them it returns with nothing registered.
void AlienSpawnAction::RegisterAlienSpawnables() {
    Map* map = Map::Instance();
    if (!map || !map->activeTheme) return;
    const ThemeHolder& t = *map->activeTheme;
    // The attacks' kinds, then the nests' snakes and wall climbers.
    for (const std::string* name : {&t.alienFaceHugger, &t.alienBaneling, &t.alienXenomorph,
                                    &t.alienMosquito, &t.snake, &t.alienClimber})
        if (TemplateNamed(*name)) InstantiationController::AddSpawnable({*name, *name});
}

void AlienSpawnAction::AssignDeterministicIDs() {
    const NID id = Registry::AllocateDeterministicID();
    // Mixing the allocated id into the session's seed gives different actions different streams.
    // Peers get the same stream only if they allocate their ids in the same order. The mask clears
    // the top bit, so the seed is never negative.
    random.emplace(static_cast<int>(
        (static_cast<std::uint32_t>(Networking::RandomSeed()) * 2246822519u ^ id.GameObjectID()) &
        0x7FFFFFFFu));
}

void AlienSpawnAction::Start() {
    state = TriggerActionState::Busy;
    // Starting with a full interval makes the first attempt come on the first Update with time
    // passing, not one interval later.
    spawnCounter = info->spawnRate;
    spawnCount = 0;
}

void AlienSpawnAction::Reset() {
    // The random stream is left alone, so a re-armed attack draws on from where the last run
    // stopped.
    TriggerAction::Reset();
    spawnCounter = 0.0f;
    spawnCount = 0;
}

void AlienSpawnAction::Update() {
    if (state != TriggerActionState::Busy) return;
    spawnCounter += engine::Time::deltaTime();
    if (spawnCounter <= info->spawnRate) return;
    // Only one interval is taken off, so the rest carries over: at a rate of 1.5, a counter of
    // 1.52 leaves 0.02. After a long frame the missed attempts follow one per Update.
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
    // Both draws are made on every peer at every attempt, so the streams agree.
    const float draw = random ? random->value() : 0.5f;
    const float playerDraw = random ? random->value() : 0.0f;
    if (inReach)
        CreateAlienSpawnAttack(c, r, info->direction, info->faceHuggers, info->melters,
                               info->xenomorphs, draw, info->spawnOffScreen, playerDraw);
    if (spawnCount >= info->spawnCount) state = TriggerActionState::Done;
}

// The direction is the way the alien travels, not the side it comes from: Up starts under the
// view, and Left starts beyond the right edge when spawnOffScreen is set. Returns null when there
// is no theme, template or place to start, or when the spawn itself gives none.
TestMarvadiAnim* AlienSpawnAction::CreateAlienSpawnAttack(int collumn, int row,
                                                          DirectionEnum direction, bool faceHuggers,
                                                          bool melters, bool xenomorphs,
                                                          float columnDraw, bool spawnOffScreen,
                                                          float playerDraw) {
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
                // Both sides are tested in the same pass and the left overwrites the right: from
                // column 20, if 18 and 22 both fit, 18 is taken.
                if (Climbable(collumn - i, searchRow)) found = collumn - i;
            }
            if (!found) return nullptr;
            const int c = *found;
            TestMarvadiAnim* alien = MapController::SpawnTestMarvadi_Networked(
                *prefab, 16.0f * c, 16.0f * searchRow, 0.0f, 0.0f, false, false, false, false,
                false);
            if (PolymorphicAI* brain = BrainOf(alien)) {
                // The queue is emptied first so that the walk to the target comes before anything
                // else; looking for an enemy follows only after it.
                brain->ClearActionQueue(true);
                brain->AddAction(EnemyActionType::FollowPath, GridPoint(collumn, row), 5.0f);
                brain->AddAction(EnemyActionType::Reassess, 0.1f);
                brain->AddAction(EnemyActionType::LookForEnemy, 0.1f);
            }
            // It comes up the wall (or along the ceiling) it was found beside.
            if (auto* climber =
                    alien ? alien->gameObject().GetComponent<AlienClimber>() : nullptr) {
                // A cell with walls on both sides counts as having a left wall only; the ceiling
                // is tested separately.
                const bool leftWall = Map::IsBlockSolid(c - 1, searchRow);
                const bool rightWall = !leftWall && Map::IsBlockSolid(c + 1, searchRow);
                climber->ForceClimbing(leftWall, rightWall, Map::IsBlockSolid(c, searchRow + 1));
            }
            return alien;
        }
        case DirectionEnum::Down: {
            // Scales the draw to a shift of -1, 0 or 1: from column 20, draws of 0.1, 0.5 and 0.9
            // give 19, 20 and 21. The fallback draw of 0.5 therefore means no shift.
            const int c = collumn + static_cast<int>(std::floor(columnDraw * 3.0f)) - 1;
            const int r = Map::GetRow(camera.MaxY()) + 1;
            TestMarvadiAnim* alien = MapController::SpawnTestMarvadi_Networked(
                *prefab, 16.0f * c - 8.0f, 16.0f * r - 8.0f, 0.0f, 0.0f, false, false, false, false,
                false);
            // A mosquito flies down into the view, wary.
            if (auto* mosquito =
                    alien ? alien->gameObject().GetComponent<AlienMosquito>() : nullptr) {
                mosquito->SendFlyDownwards(1.25f);
                if (PolymorphicAI* brain = BrainOf(alien))
                    Networking::RPC(PID::TargetAll(), RpcSignature(*brain, "SetMentalState"), true,
                                    MentalState::Suspicious);
            }
            return alien;
        }
        case DirectionEnum::Left:
        case DirectionEnum::Right: {
            const bool left = direction == DirectionEnum::Left;
            float x = 16.0f * collumn - 8.0f;
            // Travelling left it starts 64 past the right edge, travelling right 64 before the
            // left one. The ground is looked up afterwards because it depends on this x.
            if (spawnOffScreen) x = left ? camera.MaxX() + 64.0f : camera.MinX() - 64.0f;
            const float y = GroundY(x, 16.0f * row - 8.0f);
            TestMarvadiAnim* alien = MapController::SpawnTestMarvadi_Networked(
                *prefab, x, y, 0.0f, 0.0f, false, false, false, false, false);
            PolymorphicAI* brain = BrainOf(alien);
            if (brain == nullptr) return alien;
            brain->ClearActionQueue(true);
            brain->ForceFacingDirection(left ? -1 : 1);
            // At a player if there is one; else on through the target.
            const int p = PickLivingPlayer(playerDraw);
            if (p >= 0) {
                // No null test is needed, since PickLivingPlayer returns only slots whose player
                // and character it has just checked.
                const TestMarvadiAnim* hero = HeroController::GetPlayer(p)->character.get();
                brain->FullyAlert(hero->x, hero->y, p);
            } else {
                brain->AddAction(EnemyActionType::BecomeAlert, GridPoint(collumn, row), 0.1f);
                // The walk goes three columns beyond the target in the direction of travel: for
                // column 20, to 17 going left or 23 going right.
                brain->AddAction(EnemyActionType::Move, GridPoint(collumn + (left ? -3 : 3), row),
                                 1.0f);
            }
            return alien;
        }
        default:
            return nullptr;
    }
}
