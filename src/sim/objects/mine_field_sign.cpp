/*
 * Picks the blocks around the sign that get a mine, plants them when the level starts and removes
 * them with the sign. Awake turns the sign's place into a seed and a random stream, so it has to
 * run before Start, where SetupMines draws candidate spots from that stream. TryPlaceMine then
 * vets the block under a spot, and each mine it plants is handed the sign's seed, so the mines of
 * one sign share one blast layout.
 */
#include "objects/mine_field_sign.hpp"

#include <cstdint>

#include "engine/engine.hpp"
#include "map/map.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "objects/mine.hpp"
#include "terrain/block.hpp"
#include "units/grid_probe.hpp"

KAVOX_REGISTER(MineFieldSign) {}

int MineFieldSign::SeedAt(int levelSeed, float px, float py) {
    // The squared length's whole part, added with wrap-around (never a signed
    // overflow): a sign far out in a big level still gets a seed.
    const double sq = static_cast<double>(px) * px + static_cast<double>(py) * py;
    // For a sign at (100, 50) and a level seed of 7, the squared length is 12500 and the seed
    // 12507.
    const auto whole = static_cast<std::uint32_t>(static_cast<std::int64_t>(sq));
    return static_cast<int>(static_cast<std::uint32_t>(levelSeed) + whole);
}

void MineFieldSign::Awake() {
    const engine::Vector3 p = transform().position();
    x = p.x;
    y = p.y;
    seed = SeedAt(Networking::RandomSeed(), x, y);
    random = Randomf(seed);
}

void MineFieldSign::Start() {
    SetupMines();
}

void MineFieldSign::OnDestroy() {
    for (auto& m : plantedMines)
        if (Mine* mine = m.get()) engine::Destroy(mine->gameObject());
    plantedMines.clear();
}

namespace {

constexpr int kLayers = GridProbe::kStrictGroundLayers;

// Ground at the sign's level with open space over it.
bool OpenGroundAt(float px, float py) {
    // The first probe runs from py + 5 down to py - 11 and must hit; the second runs from py + 21
    // down to py + 5 and must not.
    return GridProbe::HitsDown(px, py + 5.0f, 16.0f, kLayers) &&
           !GridProbe::HitsDown(px, py + 21.0f, 16.0f, kLayers);
}

}  // namespace

// The sign's own column is a candidate without a check; a spot two columns out counts only if the
// nearer one on that side is open too. Each pick leaves the list whether or not a mine fits, so
// the loop ends even when fewer than numberOfMines can be planted.
void MineFieldSign::SetupMines() {
    std::vector<engine::Vector2> candidates{{x, y + 5.0f}};
    for (float side : {-1.0f, 1.0f}) {
        if (!OpenGroundAt(x + 16.0f * side, y)) continue;
        candidates.push_back({x + 16.0f * side, y + 5.0f});
        if (OpenGroundAt(x + 32.0f * side, y)) candidates.push_back({x + 32.0f * side, y + 5.0f});
    }
    int planted = 0;
    while (!candidates.empty() && planted < numberOfMines) {
        const int i = random.Range(0, static_cast<int>(candidates.size()));
        const engine::Vector2 c = candidates[i];
        candidates.erase(candidates.begin() + i);
        auto hit = GridProbe::Down(c.x, c.y, 16.0f, kLayers);
        if (hit && hit->block != nullptr && TryPlaceMine(hit->block)) ++planted;
    }
}

bool MineFieldSign::CanPlaceInBlock(GroundType blockType) {
    using G = GroundType;
    switch (blockType) {
        case G::Bridge:
        case G::Barrel:
        case G::PropaneBarrel:
        case G::FallingBlock:
        case G::Steel:
        case G::BuriedRocket:
        case G::Bridge2:
        case G::AlienBridge:
        case G::DesertOilBarrel:
        case G::OilTank:
            return false;
        default:
            return true;
    }
}

// With both odds at 0.25, a draw of 0.1 gives 0, a draw of 0.25 gives 1 and a draw of 0.5 gives
// placed.
int MineFieldSign::DrawnTrapKind(float draw, float spikeOdds, float mineOdds, int placed) {
    if (draw > 0.0f && draw < spikeOdds) return 0;
    if (draw >= spikeOdds && draw < spikeOdds + mineOdds) return 1;
    return placed;
}

bool MineFieldSign::TryPlaceMine(Block* block) {
    if (block == nullptr || Mine::InBlock(block) != nullptr) return false;
    if (!CanPlaceInBlock(block->groundType)) return false;
    // A block that turns into another kind when it collapses must pass as both kinds.
    if (block->replaceOnCollapse && !CanPlaceInBlock(block->replacementBlockType)) return false;
    engine::Engine& e = gameObject().engine();
    if (!e.HasTemplate(mine)) return false;
    engine::GameObject& go = e.Instantiate(e.Template(mine), block->transform().position(),
                                           engine::Quaternion::identity());
    // Every peer plants the same mines in the same order: the same ids.
    Registry::RegisterDeterminsiticGameObject(go);
    Mine* m = go.GetComponent<Mine>();
    if (m == nullptr) return false;
    m->randomSeed = seed;
    Mine::PlantIn(*block, *m);
    plantedMines.emplace_back(m);
    return true;
}
