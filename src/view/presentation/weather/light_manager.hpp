#pragma once
// The grid light: one texture pixel per grid cell, its darkness following how
// far daylight bleeds from open sky through background and solid blocks. Seven
// sweeps across the level carry light from cell to cell; a cell's light is what
// all of them bring it. The map is always as large as the level it was worked
// out for: a recalculation for a level of another size builds it anew.

#include <functional>
#include <vector>

#include "engine/engine.hpp"
#include "engine/render/image.hpp"

namespace engine {
class SpriteSM;
struct Texture;
}  // namespace engine

class LightManager : public engine::Behaviour {
    KAVOX_COMPONENT(LightManager, engine::Behaviour)

  public:
    float solidBlockDecayFactor = 0.3f;
    float backgroundBlockDecayFactor = 0.9f;
    float maxBleedPerPass = 3.0f;
    float dimFactor = 0.25f;
    float maxDarkAlpha = 0.7f;
    bool forceUpdateLights = false;

    // What a sweep reads of a cell.
    struct Grid {
        int width = 0, height = 0;
        std::function<bool(int, int)> solid;       // a solid block
        std::function<bool(int, int)> background;  // a background block
    };

    static LightManager* Instance();
    static bool& UpdateLights();
    // Builds the map for the current level and works it out (with a live manager).
    static void SetupLightTex();
    static void RecalcLighting();

    // The sweeps over a grid; the light per cell, column-major.
    void Recalc(const Grid& grid);
    float LightAt(int column, int row) const;
    int MapWidth() const { return width_; }
    int MapHeight() const { return height_; }
    // The texture's pixels, (width + 1) by (height + 1), bottom row last.
    const engine::Image& Pixels() const { return pixels_; }

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    void LightBlock(const Grid& grid, int i, int j);
    void Upload();
    std::vector<float> lightMap_;
    int width_ = 0, height_ = 0;
    float lightIntensity_ = 1.0f;
    engine::Image pixels_;
    engine::Texture* texture_ = nullptr;
};
