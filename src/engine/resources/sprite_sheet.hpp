#pragma once
// A texture cut into cells. Its file is JSON:
//   {"texture": "heroes", "cellWidth": 32, "cellHeight": 32,
//    "frames": [{"name": "run0", "x": 0, "y": 0, "w": 32, "h": 32}, ...]}
// Cells are addressed by their lower-left pixel and size. Without "frames" the
// sheet is a grid of equal cells, read left to right from the bottom row.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/resources/texture.hpp"

namespace engine {

struct SpriteFrame {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
};

class SpriteSheet final : public Asset {
  public:
    SpriteSheet(std::string name, std::shared_ptr<Texture2D> texture, int cellWidth, int cellHeight,
                std::vector<SpriteFrame> frames);
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    int cellWidth() const { return cellWidth_; }
    int cellHeight() const { return cellHeight_; }
    const std::vector<SpriteFrame>& frames() const { return frames_; }
    const SpriteFrame* Find(std::string_view frameName) const;

  private:
    void Release() override { texture_.reset(); }
    std::shared_ptr<Texture2D> texture_;
    int cellWidth_;
    int cellHeight_;
    std::vector<SpriteFrame> frames_;
};

}  // namespace engine
