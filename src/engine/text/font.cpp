/*
 * Opens a font through SDL_ttf, draws its glyphs into an atlas image as they are asked for, and
 * decodes UTF-8 for the layout code. GetCharacterInfo answers from a cache of known glyphs or a
 * record of missing ones, and otherwise renders the glyph and packs it in rows, called shelves.
 * Each drawn glyph raises a version number, which AtlasTexture compares with the uploaded one to
 * decide on a new upload. Ask for the glyphs first and the texture afterwards, so that the texture
 * holds them.
 */
#include "engine/text/font.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <stdexcept>

#include "engine/render/renderer.hpp"

namespace engine {

struct Font::Impl {
    TTF_Font* font = nullptr;
};

Font::Font(const std::filesystem::path& file, int pixelSize)
    : impl_(std::make_unique<Impl>()),
      name_(file.stem().string()),
      pixelSize_(pixelSize),
      atlas_(256, 256) {
    if (pixelSize <= 0) throw std::invalid_argument("A font needs a positive pixel size");
    if (TTF_Init() != 0)
        throw std::runtime_error(std::string("Cannot start the font library: ") + TTF_GetError());
    impl_->font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!impl_->font) {
        // The message is copied before TTF_Quit can disturb it. A constructor that throws gets no
        // destructor call, so the TTF_Init above is balanced here.
        std::string why = TTF_GetError();
        TTF_Quit();
        throw std::runtime_error("Cannot open font " + file.string() + ": " + why);
    }
    TTF_SetFontHinting(impl_->font, TTF_HINTING_LIGHT);
    ascent_ = TTF_FontAscent(impl_->font);
    descent_ = TTF_FontDescent(impl_->font);
    lineHeight_ = TTF_FontLineSkip(impl_->font);
}

Font::~Font() {
    // The atlas texture belongs to the renderer, which frees it when it shuts down.
    if (impl_->font) {
        TTF_CloseFont(impl_->font);
        TTF_Quit();
    }
}

std::filesystem::path Font::DefaultPath(bool bold, bool italic) {
    const char* file = bold ? (italic ? "DejaVuSans-BoldOblique.ttf" : "DejaVuSans-Bold.ttf")
                            : (italic ? "DejaVuSans-Oblique.ttf" : "DejaVuSans.ttf");
    return std::filesystem::path(KAVOX_FONT_DIR) / file;
}

bool Font::HasCharacter(char32_t c) const {
    return c <= 0xFFFF ? TTF_GlyphIsProvided(impl_->font, static_cast<Uint16>(c)) != 0
                       : TTF_GlyphIsProvided32(impl_->font, static_cast<Uint32>(c)) != 0;
}

bool Font::GetCharacterInfo(char32_t c, CharacterInfo& info) {
    if (auto it = glyphs_.find(c); it != glyphs_.end()) {
        info = it->second;
        return true;
    }
    // Failures are remembered, so a character without a glyph costs one lookup on later calls.
    if (missing_.contains(c)) return false;
    if (!HasCharacter(c)) {
        missing_[c] = true;
        return false;
    }
    CharacterInfo g;
    g.index = c;
    if (TTF_GlyphMetrics32(impl_->font, static_cast<Uint32>(c), &g.minX, &g.maxX, &g.minY, &g.maxY,
                           &g.advance) != 0) {
        missing_[c] = true;
        return false;
    }
    // A glyph with an empty box, such as a space, skips the drawing but is still cached with its
    // advance. Its atlas size stays 0, which tells the layout to make no quad.
    if (g.maxX > g.minX && g.maxY > g.minY) {
        SDL_Color white{255, 255, 255, 255};
        SDL_Surface* rendered =
            TTF_RenderGlyph32_Blended(impl_->font, static_cast<Uint32>(c), white);
        if (!rendered) {
            missing_[c] = true;
            return false;
        }
        SDL_Surface* surf = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(rendered);
        if (!surf)
            throw std::runtime_error(std::string("Cannot convert a glyph: ") + SDL_GetError());
        // The rendered surface spans the whole line with the ascent at its top and
        // starts at the origin (or at the glyph's left edge when that lies before it).
        const int w = surf->w, h = surf->h;
        // With minX = -2 the quad starts at -2; with minX = 3 it starts at 0, since the surface
        // already holds the three blank columns.
        g.quadX = std::min(0, g.minX);
        g.quadTop = ascent_;
        // One clear pixel stays between neighbours so that bilinear sampling does not mix them. In
        // a 256 wide atlas, a glyph 20 wide at x = 240 would need 261, so it opens a new shelf
        // below the tallest glyph of this one.
        if (shelfX_ + w + 1 > atlas_.width) {
            shelfX_ = 1;
            shelfY_ += shelfHeight_ + 1;
            shelfHeight_ = 0;
        }
        // Only the height grows and the old image stays at the top left, so pixel positions
        // already cached remain valid. Texture coordinates divided by the old height do not, and
        // must be worked out again.
        while (shelfY_ + h + 1 > atlas_.height) {
            Image taller(atlas_.width, atlas_.height * 2);
            taller.Blit(atlas_, 0, 0);
            atlas_ = std::move(taller);
        }
        SDL_LockSurface(surf);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int sx = x, sy = y;
                const auto* p =
                    static_cast<const std::uint8_t*>(surf->pixels) + sy * surf->pitch + sx * 4;
                // Only the coverage, the fourth byte of RGBA32, is taken; the white lets a tint
                // set the colour at drawing time.
                atlas_.Set(shelfX_ + x, shelfY_ + y, Color32(255, 255, 255, p[3]));
            }
        SDL_UnlockSurface(surf);
        SDL_FreeSurface(surf);
        g.atlasX = shelfX_;
        g.atlasY = shelfY_;
        g.atlasWidth = w;
        g.atlasHeight = h;
        shelfX_ += w + 1;
        shelfHeight_ = std::max(shelfHeight_, h);
        ++version_;
    }
    glyphs_[c] = g;
    info = g;
    return true;
}

Texture& Font::AtlasTexture(Renderer& renderer) {
    // The pointer does not own the texture, so it is dropped here without freeing anything.
    if (texture_ && uploadedTo_ != &renderer) texture_ = nullptr;  // another renderer's
    if (!texture_) {
        texture_ = &renderer.CreateTexture(atlas_, name_ + " atlas", FilterMode::Bilinear);
        uploadedTo_ = &renderer;
        uploadedVersion_ = version_;
    } else if (uploadedVersion_ != version_) {
        renderer.UpdateTexture(*texture_, atlas_);
        uploadedVersion_ = version_;
    }
    return *texture_;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        int extra = 0;
        char32_t c = 0;
        if ((b & 0xE0) == 0xC0) {
            extra = 1;
            c = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            c = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            c = b & 0x07;
        }
        // A stray continuation byte or an invalid lead byte leaves extra at 0 and fails here, as
        // does a sequence cut off by the end of the text.
        bool ok = extra > 0 && i + static_cast<std::size_t>(extra) < n;
        for (int k = 1; ok && k <= extra; ++k) {
            auto cb = static_cast<unsigned char>(text[i + k]);
            if ((cb & 0xC0) != 0x80) ok = false;
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC, the
            // euro sign.
            c = (c << 6) | (cb & 0x3F);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            // Skips one byte only, so that a good character after a broken lead survives: C3 41
            // gives U+FFFD and then "A".
            ++i;
            continue;
        }
        out.push_back(c);
        i += 1 + static_cast<std::size_t>(extra);
    }
    return out;
}

}  // namespace engine
