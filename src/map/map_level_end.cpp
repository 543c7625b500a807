// The beginning and the end of a level as the map serves them: how the heroes
// arrive, the explosions that run over the screen once they leave, the
// deathmatch collapse from the top, and a few questions about the level.

#include <algorithm>

#include "engine/math/seeded_stream.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "map/map_data.hpp"
#include "net/networking.hpp"
#include "objects/hidden_explosives.hpp"
#include "presentation/set_resolution_camera.hpp"
#include "terrain/block.hpp"
#include "units/damage_object.hpp"

void Map::ExitLevel() {
    State().blocks.reset();
}

bool Map::ShouldTheVeksArriveByHeli(engine::Vector3 start) {
    if (start.x <= 0.0f) return false;
    for (float x = start.x; x > 0.0f; x -= 16.0f) {
        const int c = GetCollumn(x);
        if (GetBlock(c, GetRow(start.y)) != nullptr ||
            GetBlock(c, GetRow(start.y - 16.0f)) == nullptr)
            return true;
    }
    return false;
}

// ---- level-end explosions ----

void Map::StartLevelEndExplosionsOverNetwork() {
    Map* map = Instance();
    if (map == nullptr || map->explosionsHaveStarted) return;
    if (const MapData* data = GetMapData(); data != nullptr && data->recordDestruction)
        MakeAllBlocksUltraTough();
    Networking::RPC(PID::TargetAll(), RpcSignature(*map, "StartLevelEndExplosions"), false);
}

void Map::StartLevelEndExplosions() {
    if (explosionsHaveStarted) return;
    explosionsHaveStarted = true;
    StartCoroutine(LevelEndExplosionRoutine());
}

void Map::MakeAllBlocksUltraTough() {
    const MapState& s = State();
    if (!s.blocks) return;
    for (int c = 0; c < s.Width; ++c)
        for (int r = 0; r < s.Height; ++r)
            if (Block* b = GetBlock(c, r)) b->health = 1000000;
}

engine::Routine Map::LevelEndExplosionRoutine() {
    // The blasts fall at places of this peer's own choosing: they are for show,
    // and draw nothing from the stream the peers share.
    engine::SeededStream random(Networking::RandomSeed() ^ 0x51ed);
    auto value = [&] {
        return static_cast<float>(static_cast<double>(random.Next()) /
                                  (engine::SeededStream::kMax - 1));
    };
    for (;;) {
        float minX, maxX, minY, maxY;
        SetResolutionCamera::GetScreenExtents(minX, maxX, minY, maxY);
        for (int attempt = 0; attempt < 50; ++attempt) {
            const float r1 = value(), r2 = value();
            if (!std::isfinite(minX + maxX + minY + maxY)) break;  // no camera: no place
            const float wx = minX + (maxX - minX) * (1.4f * r1 - 0.2f);
            const float wy = minY + (maxY - minY) * (1.4f * r2 - 0.2f);
            const int c = GetCollumn(wx), r = GetRow(wy);
            if (!IsWithinBounds(c, r)) continue;
            if (IsBlockSolid(c, r) || GetBackgroundBlock(c, r) != nullptr ||
                IsBlockSolid(c, r - 2) || IsBlockLadder(c, r)) {
                MakeLevelEndExplosion({wx, wy, 0.0f});
                break;
            }
        }
        co_await engine::WaitForSeconds(0.1f + 0.3f * value());
    }
}

void Map::PopulateLevelEndExplosionBank() {
    MapState& s = State();
    if (!s.LevelEndExplosionBank.empty()) return;
    for (int i = 0; i < kLevelEndBankSize; ++i) {
        auto& go = gameObject().engine().CreateObject("Level End Explosion");
        Persist(go);
        go.SetActive(false);
        s.LevelEndExplosionBank.emplace_back(&go.AddComponent<HiddenExplosives>());
    }
}

void Map::MakeLevelEndExplosion(engine::Vector3 pos) {
    MapState& s = State();
    // Explosives whose objects went with an earlier scene are dropped.
    std::erase_if(s.LevelEndExplosionBank, [](const auto& e) { return !e; });
    if (s.LevelEndExplosionBank.empty()) PopulateLevelEndExplosionBank();
    if (s.LevelEndExplosionBank.empty()) return;
    engine::Ref<HiddenExplosives> e = s.LevelEndExplosionBank.back();
    s.LevelEndExplosionBank.pop_back();
    e->gameObject().SetActive(true);
    e->Reset();
    e->transform().SetPosition(pos);
    s.LevelEndExplosionActiveList.push_back(e);
    e->Explode();
}

// ---- the deathmatch collapse ----

int Map::CollapseTop() {
    MapState& s = State();
    s.highestSolidBlock = std::max(s.highestSolidBlock - 1, 11);
    const int r = s.highestSolidBlock + 1;
    if (r >= s.Height) return s.highestSolidBlock;
    using G = GroundType;
    static constexpr G spared[] = {
        G::Ladder,       G::Barrel,          G::PropaneBarrel,  G::WoodenBlock, G::BuriedRocket,
        G::TyreBlock,    G::AlienLadder,     G::SmallCageBlock, G::MetalLadder, G::CityLadder,
        G::DesertLadder, G::DesertOilBarrel, G::OilTank};
    for (int c = 0; c < s.Width; ++c)
        for (engine::GameObject* go :
             Collision().OverlapSphere(GetCenterPosition(c, r), 7.0f, s.groundLayer)) {
            if (Block* b = go->GetComponent<Block>()) {
                if (std::find(std::begin(spared), std::end(spared), b->groundType) ==
                    std::end(spared))
                    go->SendMessage(
                        "Damage", DamageObject(1, DamageType::InstaGib, 0, 0, b->x, b->y, nullptr));
            } else {
                const engine::Vector3 p = go->transform().position();
                go->SendMessage("Damage",
                                DamageObject(15, DamageType::InstaGib, 0, 0, p.x, p.y, nullptr));
            }
        }
    return s.highestSolidBlock;
}

int Map::CollapseTopLadders() {
    MapState& s = State();
    s.highestSolidBlockLadder = std::max(s.highestSolidBlockLadder - 1, 16);
    const int r = s.highestSolidBlockLadder + 1;
    if (r >= 0 && r < s.Height)
        for (int c = 0; c < s.Width; ++c)
            if (Block* b = GetBlock(c, r); b != nullptr && b->groundType == GroundType::Ladder)
                b->gameObject().SendMessage(
                    "Damage", DamageObject(1, DamageType::InstaGib, 0, 0, b->x, b->y, nullptr));
    return s.highestSolidBlock;
}

// ---- questions about the level ----

bool Map::HasSandStormTrigger() {
    const MapData* data = GetMapData();
    if (data == nullptr) return false;
    for (const auto& trigger : data->TriggerList()) {
        if (!trigger || !trigger->actions) continue;
        for (const auto& action : *trigger->actions)
            if (action && (action->type == TriggerActionType::CallSandworm ||
                           action->type == TriggerActionType::Sandstorm))
                return true;
    }
    return false;
}

bool Map::IsMapOpenAboveCrate(int collumn, int row) {
    const MapData* data = GetMapData();
    if (data == nullptr) return false;
    if (!IsWithinBounds(collumn, row + 3)) return true;
    using G = GroundType;
    static constexpr G open[] = {G::Empty,       G::Bridge,       G::Ladder,       G::Bridge2,
                                 G::AlienLadder, G::MetalBridge,  G::SacredBridge, G::MetalLadder,
                                 G::CityLadder,  G::DesertLadder, G::MetalBridge2};
    int closed = 0;
    for (int r = data->Height() - 9; r < data->Height(); ++r) {
        if (r < 0) continue;
        G g = data->GetForegroundGroundType(collumn, r);
        if (std::find(std::begin(open), std::end(open), g) == std::end(open) && ++closed >= 5)
            return false;
    }
    return true;
}
