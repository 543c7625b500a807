/*
 * Components that settle once, as their object comes alive, whether it stays or shows, and one
 * that turns a block. The random ones share a generator, so the number and order of draws matter:
 * one draw more or less on a peer shifts the results that follow. SometimesSpawn objects also
 * share a running index, so their starting order decides which of them stay.
 */
#include "objects/level_components.hpp"

#include "core/singletons/singleton.hpp"
#include "engine/math/random.hpp"
#include "map/level_rules.hpp"
#include "map/map.hpp"

namespace {
engine::EngineLocal<int> g_sometimesIndex;
engine::EngineLocal<bool> g_sometimesStarted;
}  // namespace

KAVOX_REGISTER(ChanceToAppear) {}
KAVOX_REGISTER(ChanceToSpawn) {}
KAVOX_REGISTER(SometimesSpawn) {}
KAVOX_REGISTER(ToggleVisibilityPerDifficulty) {}
KAVOX_REGISTER(TerrainHelper) {}

void ChanceToAppear::Start() {
    engine::Engine& e = gameObject().engine();
    if (engine::Random::value() > chanceToAppear) {
        e.Destroy(gameObject());
    } else {
        // The others go only when this object stays; if it was removed above, they are left alone.
        for (auto& other : otherObjectsThatMustNotAppear)
            if (engine::GameObject* go = other.get()) e.Destroy(*go);
    }
    SetEnabled(false);
}

void ChanceToSpawn::Awake() {
    if (engine::Random::value() > spawnChance) gameObject().engine().Destroy(gameObject());
}

int& SometimesSpawn::sometimesIndex() {
    // The first access sets -1, because a plain zero would pass for an index already drawn.
    if (!g_sometimesStarted.get()) {
        g_sometimesStarted.get() = true;
        g_sometimesIndex.get() = -1;
    }
    return g_sometimesIndex.get();
}

void SometimesSpawn::Start() {
    int& index = sometimesIndex();
    if (index < 0) index = engine::Random::Range(0, 12);
    const int every = oneInHowMany > 0 ? oneInHowMany : 1;
    if (index % every != 0 ||
        (LevelRules::Current().gameMode == GameMode::VekDown && !appearInVekdown)) {
        gameObject().engine().Destroy(gameObject());
    } else {
        // With one in 4, index 4 stays, and after a draw of 0 here 5, 6 and 7 go and 8 stays. A
        // draw of 1 leaves out one step. Removed objects make no draw here.
        index += engine::Random::Range(0, 2);
    }
    ++index;
}

DifficultySettings& DifficultySettings::Current() {
    return Singleton<DifficultySettings>::Instance();
}

void ToggleVisibilityPerDifficulty::Start() {
    const DifficultySettings& d = DifficultySettings::Current();
    bool active;
    if (d.killedPresident) {
        active = ShowWhenKilledPresident;
    } else {
        // Hard mode counts only with a save, and hardcore only within hard mode, where either of
        // the two flags shows the object.
        const bool hard = d.haveSave && d.worldMapIsInHardMode;
        const bool hardcore = hard && d.worldMapIsHardcoreCampaign;
        active = (ShowInHardcoreMode && hardcore) || (hard ? ShowInHardMode : ShowInNormalMode);
    }
    gameObject().SetActive(active);
}

void TerrainHelper::Awake() {
    engine::Vector3 p = transform().position();
    Map::GetRowCollumn(p.x, p.y, row, collumn);
    // With both flags or neither the block stays as it is. The cell is read as row, collumn but
    // passed on as collumn, row.
    if (rotateLeft && !rotateRight) Map::RotateBlock(collumn, row, 1);
    if (rotateRight && !rotateLeft) Map::RotateBlock(collumn, row, -1);
}
