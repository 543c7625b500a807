/*
 * Builds a column of sprite pieces below a source and lets its lowest piece extend the column by
 * itself. BloodWaterfallSource::Start lays the first pieces at full height and links them through
 * waterBelow. A piece without that link spawns the next one once it has fully grown and the block
 * under it is gone. BloodWaterfall::Start caches the position and grid cell that the later block
 * tests rely on.
 */
#include "effects/small/blood_waterfall.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/sprite_sm.hpp"
#include "map/map.hpp"
#include "presentation/camera/sort_of_follow.hpp"
#include "terrain/block.hpp"

KAVOX_REGISTER(BloodWaterfall) {}
KAVOX_REGISTER(BloodWaterfallSource) {}

namespace {

int Nearest(float v) {
    return static_cast<int>(std::lround(v));
}

void SetLowerY(engine::SpriteSM* s, float y) {
    if (s) s->SetLowerLeftPixel(s->lowerLeftPixel().x, y);
}

}  // namespace

bool BloodWaterfall::IsBlockBelowEmpty() const {
    Block* below = Map::GetBlock(col, row - 1);
    return below == nullptr || below->destroyed;
}

void BloodWaterfall::Start() {
    sprite = GetComponent<engine::SpriteSM>();
    const engine::Vector3 p = transform().position();
    x = p.x;
    y = p.y;
    // The row is measured 8 units lower than y: y = 40 gives 32 / 16 = row 2, and
    // IsBlockBelowEmpty then looks at row 1.
    row = Nearest((y - 8.0f) * 0.0625f);
    col = Nearest(x * 0.0625f);
    transform().SetLocalScale({1.0f, lerp, 1.0f});
    originalLowerY = sprite ? sprite->lowerLeftPixel().y : 0.0f;
}

void BloodWaterfall::Update() {
    const float dt = engine::Time::deltaTime();
    if (lerp < 1.0f) {
        lerp = std::clamp(lerp + dt * 20.0f, 0.0f, 1.0f);
        transform().SetLocalScale({1.0f, lerp, 1.0f});
    }
    // The clamp above ends on exactly 1, so the equality test holds. A piece at or below y = -16
    // adds no other, which ends a fall over a bottomless gap.
    if (lerp == 1.0f && !waterBelow && y > -16.0f && IsBlockBelowEmpty()) CreateBlockBelow();
    RunAnimation();
    if (SortOfFollow::IsItSortOfVisible(x, y, 48.0f, 48.0f) && !IsBlockBelowEmpty())
        Map::JiggleDoodads(x, y - 3.0f, 10.0f, 16.0f, 32.0f);
}

void BloodWaterfall::RunAnimation() {
    const float dt = engine::Time::deltaTime();
    counter += dt;
    // Every piece scrolls by the level's time, so they run in step.
    const float scrolled = originalLowerY + static_cast<float>(engine::Time::time()) * fallSpeed;
    // Lower pixels that differ by whole 16s share one phase: with cellLowerY 0, values of 26 and
    // 42 both give 10. The max keeps fmod from returning a negative remainder, which would lie
    // below the cell.
    SetLowerY(sprite.get(), cellLowerY + std::fmod(std::max(0.0f, scrolled - cellLowerY), 16.0f));
}

void BloodWaterfall::CreateBlockBelow() {
    engine::GameObject& copy = gameObject().engine().Instantiate(
        gameObject(), transform().position() - engine::Vector3{0.0f, 16.0f, 0.0f}, {});
    auto* below = copy.GetComponent<BloodWaterfall>();
    if (!below) return;
    // The new piece starts flat and grows in its own Update for about 0.05 seconds before it can
    // extend the fall in turn.
    below->lerp = 0.0f;
    below->waterBelow = nullptr;
    copy.transform().SetParent(transform().parent(), true);
    if (auto* s = copy.GetComponent<engine::SpriteSM>())
        s->SetLowerLeftPixel(s->lowerLeftPixel().x, originalLowerY + 16.0f);
    below->transform().SetLocalScale({1.0f, 0.0f, 1.0f});
    waterBelow = below;
}

void BloodWaterfallSource::Start() {
    // The piece to copy is the source's own switched-off child when none is named.
    if (!waterfallPrefab)
        for (int i = 0; i < transform().childCount(); ++i)
            if (auto* w = transform().GetChild(i)->GetComponent<BloodWaterfall>()) {
                waterfallPrefab = w;
                break;
            }
    BloodWaterfall* piece = waterfallPrefab.get();
    if (!piece) return;
    const engine::Vector3 p = transform().position();
    float y = p.y - 40.0f, pixelY = 16.0f;
    BloodWaterfall* previous = nullptr;
    // With no solid block in the way, a source at y = 100 lays pieces at 60, 44, 28 and 12; the
    // next would be at -4 and ends the loop.
    while (y > 0.0f && !Map::IsBlockSolid(p.x, y)) {
        engine::GameObject& copy =
            gameObject().engine().Instantiate(piece->gameObject(), {p.x, y, p.z}, {});
        copy.SetActive(true);
        copy.transform().SetParent(&transform(), true);
        auto* w = copy.GetComponent<BloodWaterfall>();
        if (!w) break;
        SetLowerY(copy.GetComponent<engine::SpriteSM>(), w->cellLowerY + pixelY);
        w->lerp = 1.0f;
        waterFallPieces.emplace_back(w);
        if (previous) previous->waterBelow = w;
        previous = w;
        y -= 16.0f;
        pixelY += 16.0f;
    }
    piece->gameObject().SetActive(false);
}

void BloodWaterfallSource::OnDestroy() {
    for (auto& piece : waterFallPieces)
        if (BloodWaterfall* w = piece.get()) engine::Destroy(w->gameObject());
    waterFallPieces.clear();
}
