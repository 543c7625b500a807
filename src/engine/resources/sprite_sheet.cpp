/*
 * Holds a texture together with the named cells cut from it, and finds a cell by name.
 */
#include "engine/resources/sprite_sheet.hpp"

namespace engine {

SpriteSheet::SpriteSheet(std::string name, std::shared_ptr<Texture2D> texture, int cellWidth,
                         int cellHeight, std::vector<SpriteFrame> frames)
    : Asset(std::move(name), AssetType::SpriteSheet),
      texture_(std::move(texture)),
      cellWidth_(cellWidth),
      cellHeight_(cellHeight),
      frames_(std::move(frames)) {}

// The first of duplicate names wins, and the returned pointer points into frames_.
const SpriteFrame* SpriteSheet::Find(std::string_view frameName) const {
    for (auto& f : frames_)
        if (f.name == frameName) return &f;
    return nullptr;
}

}  // namespace engine
