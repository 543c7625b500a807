#pragma once
// The generated effect art as the effect templates use it: a material per sheet
// (plain or additive), sprite quads showing a named strip, the frames of a strip
// cut into textures of their own (for the flickers) and the colour tables of the
// flashes. Each engine loads it once, when it has a renderer; without one the
// templates get no sprites and no textures (they still run).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite_sheet_index.hpp"
#include "engine/render/sprite_sm.hpp"

namespace engine {
class ParticleSet;
struct Texture;
}  // namespace engine

class EffectsArt {
  public:
    // The running engine's art; loaded on first use.
    static EffectsArt& Get();

    bool loaded() const { return index_ != nullptr; }
    const engine::SheetCell* Cell(const std::string& sheet, const std::string& cell) const;
    const engine::SheetInfo* Sheet(const std::string& sheet) const;
    std::shared_ptr<engine::Material> Material(const std::string& sheet, bool additive);

    // A sprite quad showing the first frame of a strip, `size` world units across
    // (0: the cell's pixel size); null without art.
    engine::SpriteSM* AddSprite(engine::GameObject& go, const std::string& sheet,
                                const std::string& cell, float size = 0.0f, bool additive = false,
                                engine::Color tint = engine::Color::white());
    // The look of a particle set: the material, the strip and its frames.
    void Dress(engine::ParticleSet& set, const std::string& sheet, const std::string& cell,
               bool additive);
    // The frames of a strip as textures of their own; null entries without art,
    // so the count is still right.
    std::vector<engine::Texture*> FrameTextures(const std::string& sheet, const std::string& cell,
                                                int frames);
    // One row of a sheet as a texture of its own (a colour table), or null.
    engine::Texture* RowTexture(const std::string& sheet, const std::string& cell);
    // A cell as a texture of its own that repeats past its edges, in a material
    // of its own (scrolling its offset moves nothing else); null without art.
    std::shared_ptr<engine::Material> TiledMaterial(const std::string& sheet,
                                                    const std::string& cell, bool additive);
    // A quad `width` by `height` world units showing a cell repeated, one pixel
    // a world unit, from the cell's lower-left corner; null without art.
    engine::SpriteSM* AddTiledSprite(engine::GameObject& go, const std::string& sheet,
                                     const std::string& cell, float width, float height,
                                     bool additive = false,
                                     engine::Color tint = engine::Color::white());

  private:
    void Load();
    bool tried_ = false;
    std::unique_ptr<engine::SpriteSheetIndex> index_;
    std::map<std::string, std::shared_ptr<engine::Material>> materials_;
    std::map<std::string, std::vector<engine::Texture*>> frames_;
    std::map<std::string, engine::Texture*> rows_;
    std::map<std::string, std::shared_ptr<engine::Material>> tiled_;
};
