#pragma once
// TrueType fonts at one pixel size, through SDL2_ttf. Glyphs are drawn on first
// use into the font's glyph atlas, a white-on-clear image that text meshes
// sample; the atlas grows taller when it fills up.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/image.hpp"

namespace engine {

class Renderer;
struct Texture;

struct CharacterInfo {
    char32_t index = 0;
    int advance = 0;  // pixels to the next character's origin
    int minX = 0;     // the glyph's box relative to the origin on the baseline, y up
    int maxX = 0;
    int minY = 0;
    int maxY = 0;
    // The drawn quad: its left edge and top edge relative to the origin (y up);
    // its size is the atlas box's.
    int quadX = 0, quadTop = 0;
    // The glyph's box in the atlas, in pixels from its top-left corner.
    int atlasX = 0, atlasY = 0, atlasWidth = 0, atlasHeight = 0;
};

class Font {
  public:
    // Raises std::runtime_error naming the file when it cannot be opened.
    Font(const std::filesystem::path& file, int pixelSize);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The distribution's DejaVu Sans: Bold with `bold`, the slanted (oblique)
    // face with `italic`, Bold Oblique with both.
    static std::filesystem::path DefaultPath(bool bold = false, bool italic = false);

    const std::string& name() const { return name_; }
    int fontSize() const { return pixelSize_; }
    int ascent() const { return ascent_; }
    int descent() const { return descent_; }  // negative: below the baseline
    int lineHeight() const { return lineHeight_; }

    // Fills `info` for a character, drawing it into the atlas if new. False when
    // the font has no glyph for it.
    bool GetCharacterInfo(char32_t c, CharacterInfo& info);
    bool HasCharacter(char32_t c) const;

    const Image& atlas() const { return atlas_; }
    // The atlas as a texture of the renderer, uploaded again when glyphs were added.
    Texture& AtlasTexture(Renderer& renderer);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string name_;
    int pixelSize_;
    int ascent_ = 0, descent_ = 0, lineHeight_ = 0;
    std::map<char32_t, CharacterInfo> glyphs_;
    std::map<char32_t, bool> missing_;
    Image atlas_;
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
    std::uint64_t version_ = 0;
    std::uint64_t uploadedVersion_ = 0;
    Renderer* uploadedTo_ = nullptr;
    Texture* texture_ = nullptr;
};

// Characters of UTF-8 text; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine
