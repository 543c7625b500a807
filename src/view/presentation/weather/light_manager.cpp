/*
 * Works out how dark each cell of the level is and hands the result to the renderer as a texture.
 * SetupLightTex builds the map first; after that, setting the UpdateLights flag asks for a new
 * one, and LateUpdate answers all requests of a frame with a single recalculation. Recalc zeroes
 * the map, runs LightBlock over it in several directions, turns light into alpha and ends in
 * Upload. The live manager and the flag are kept per engine.
 */
#include "presentation/weather/light_manager.hpp"

#include <algorithm>

#include "engine/render/renderer.hpp"
#include "engine/render/sprite_sm.hpp"
#include "map/map.hpp"

namespace {
struct LightState {
    LightManager* instance = nullptr;
    bool updateLights = false;
};
engine::EngineLocal<LightState> g_light;

LightManager::Grid LevelGrid() {
    LightManager::Grid g;
    g.width = Map::Width();
    g.height = Map::Height();
    g.solid = [](int i, int j) { return Map::IsBlockSolid(i, j); };
    g.background = [](int i, int j) { return Map::GetBackgroundBlock(i, j) != nullptr; };
    return g;
}
}  // namespace

LightManager* LightManager::Instance() {
    return g_light->instance;
}

bool& LightManager::UpdateLights() {
    return g_light->updateLights;
}

void LightManager::Awake() {
    g_light->instance = this;
}

void LightManager::OnDestroy() {
    // Clears the pointer only if it is still this manager's, so destroying an old one leaves a
    // newer one that has already run Awake in place.
    if (g_light->instance == this) g_light->instance = nullptr;
}

void LightManager::SetupLightTex() {
    if (LightManager* m = Instance()) m->Recalc(LevelGrid());
}

void LightManager::RecalcLighting() {
    LightManager* m = Instance();
    if (!m || m->lightMap_.empty()) return;  // before the map was built
    m->Recalc(LevelGrid());
}

void LightManager::LateUpdate() {
    if (!UpdateLights() && !forceUpdateLights) return;
    RecalcLighting();
    UpdateLights() = false;
}

float LightManager::LightAt(int column, int row) const {
    if (column < 0 || row < 0 || column >= width_ || row >= height_) return 0.0f;
    // Column-major: with a height of 10, column 2, row 3 is entry 23. LightBlock uses the same
    // layout.
    return lightMap_[static_cast<std::size_t>(column) * height_ + row];
}

// Adds the carried light to the cell, then sets what the next cell gets. From a carry of 1 on a
// fresh map, an open cell ends at 2 and passes on 1; a solid one below it ends at 1 and passes on
// 0.3. The sky's extra 1 comes after the carry is taken, so only later sweeps spread it. The carry
// is capped, the cell is not.
void LightManager::LightBlock(const Grid& grid, int i, int j) {
    float& cell = lightMap_[static_cast<std::size_t>(i) * height_ + j];
    cell += lightIntensity_;
    lightIntensity_ = std::clamp(cell, 0.0f, maxBleedPerPass);
    if (grid.solid(i, j))
        lightIntensity_ *= solidBlockDecayFactor;
    else if (!grid.background(i, j))
        cell += 1.0f;  // open sky
    else
        lightIntensity_ *= backgroundBlockDecayFactor;
}

void LightManager::Recalc(const Grid& grid) {
    const int W = std::max(0, grid.width), H = std::max(0, grid.height);
    // Sized to this level, whatever the last one was.
    width_ = W;
    height_ = H;
    // The sweeps only add, so light left from the last calculation would pile up without this.
    lightMap_.assign(static_cast<std::size_t>(W) * H, 0.0f);
    auto columnsDown = [&](bool reset) {
        for (int i = 0; i < W; ++i) {
            if (reset) lightIntensity_ = 1.0f;
            for (int j = H - 1; j >= 0; --j) LightBlock(grid, i, j);
        }
    };
    auto rowsLeft = [&](bool reset) {
        for (int j = 0; j < H; ++j) {
            if (reset) lightIntensity_ = 1.0f;
            for (int i = W - 1; i >= 0; --i) LightBlock(grid, i, j);
        }
    };
    auto rowsRight = [&](bool reset) {
        for (int j = 0; j < H; ++j) {
            if (reset) lightIntensity_ = 1.0f;
            for (int i = 0; i < W; ++i) LightBlock(grid, i, j);
        }
    };
    columnsDown(true);
    rowsLeft(true);
    lightIntensity_ = 1.0f;
    rowsRight(true);
    // From here on the carry is not reset: each line starts with what the last one, or the sweep
    // before, left over. Cells build up from sweep to sweep, so another order gives other light.
    columnsDown(false);
    rowsRight(false);
    rowsLeft(false);
    for (int i = 0; i < W; ++i)
        for (int j = 0; j < H; ++j) LightBlock(grid, i, j);
    // The texture: one pixel a cell, the last column and row repeated once.
    if (pixels_.width != W + 1 || pixels_.height != H + 1) pixels_ = engine::Image(W + 1, H + 1);
    for (int c = 0; c < W; ++c)
        for (int r = 0; r < H; ++r) {
            // This is darkness, despite its name: with the default factors a cell light of 2 gives
            // 0.5 and an alpha of 89, and 4 or more gives 0.
            const float light = std::clamp(1.0f - LightAt(c, r) * dimFactor, 0.0f, 1.0f);
            const engine::Color32 px{0, 0, 0,
                                     static_cast<std::uint8_t>(maxDarkAlpha * light * 255.0f)};
            // Rows of the image run top first; the level's row 0 is at the bottom.
            pixels_.Set(c, H - r, px);
            if (c == W - 1) pixels_.Set(W, H - r, px);
            if (r == H - 1) pixels_.Set(c, 0, px);
        }
    Upload();
}

void LightManager::Upload() {
    auto* renderer = gameObject().engine().FindService<engine::Renderer>();
    if (renderer) {
        if (!texture_ || texture_->width != pixels_.width || texture_->height != pixels_.height)
            texture_ = &renderer->CreateTexture(pixels_, "Grid light");
        else
            renderer->UpdateTexture(*texture_, pixels_);
    }
    if (auto* sprite = GetComponent<engine::SpriteSM>()) {
        sprite->SetSize(16.0f * width_, 16.0f * height_);
        // Leaves out the extra column and row of the texture, so one pixel covers one 16-unit
        // cell.
        sprite->SetPixelDimensions(static_cast<float>(width_), static_cast<float>(height_));
    }
}

KAVOX_REGISTER(LightManager) {}
