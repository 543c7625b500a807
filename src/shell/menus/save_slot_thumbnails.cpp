// The save slots' thumbnails: the capture of a campaign level's screen, its
// file per slot, and the default picture of a new campaign.

#include <algorithm>

#include "engine/render/renderer.hpp"
#include "engine/resources/texture.hpp"
#include "flow/game_flow.hpp"
#include "menus/save_slots_menu.hpp"
#include "persistence/file_io.hpp"
#include "persistence/player_progress.hpp"

namespace {
// A picture (top row first) as a texture's pixels (bottom row first), opaque.
std::shared_ptr<engine::Texture2D> ToTexture(const engine::Image& picture, int left, int top,
                                             int width, int height, const std::string& name) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        // Row y of the texture counts from the area's bottom.
        const int srcY = top + height - 1 - y;
        for (int x = 0; x < width; ++x) {
            const engine::Color32 c = picture.At(left + x, srcY);
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = 255;
        }
    }
    return std::make_shared<engine::Texture2D>(name, width, height, std::move(rgba));
}
}  // namespace

SaveSlotsMenu::Square SaveSlotsMenu::CaptureSquare(int screenWidth, int screenHeight) {
    Square s;
    // 0.9 of the height, truncated (in whole numbers, free of float rounding).
    s.side = screenHeight * 9 / 10;
    s.left = (screenWidth - s.side) / 2;
    s.bottom = (screenHeight - s.side) / 2;
    return s;
}

void SaveSlotsMenu::HoldCapture(const engine::Image& screen, int slot) {
    lastSaveSlotThumbnail->reset();
    const Square sq = CaptureSquare(screen.width, screen.height);
    if (sq.side <= 0 || sq.left < 0 || sq.bottom < 0) return;
    const int top = screen.height - sq.bottom - sq.side;
    lastSaveSlotThumbnail = ToTexture(screen, sq.left, top, sq.side, sq.side, "Slot thumbnail");
    lastSaveSlot = slot;
}

bool SaveSlotsMenu::CaptureWanted() {
    return GameState::Current().returnToWorldMap;
}

void SaveSlotsMenu::CaptureDrawnFrame() {
    auto* renderer = engine::Engine::Current().FindService<engine::Renderer>();
    if (!renderer) return;
    try {
        HoldCapture(renderer->ReadPixels(), PlayerProgress::currentWorldMapSaveSlot);
    } catch (const std::exception& ex) {
        // The null renderer keeps no pixels: the slot keeps its thumbnail.
        engine::Console::LogWarning(std::string("No save-slot thumbnail: ") + ex.what());
    }
}

void SaveSlotsMenu::SaveThumbnailToDisk() {
    if (!*lastSaveSlotThumbnail) return;
    const std::shared_ptr<engine::Texture2D> tex = std::move(*lastSaveSlotThumbnail);
    lastSaveSlotThumbnail->reset();
    if (lastSaveSlot < 0 || lastSaveSlot >= kSlots) return;
    try {
        FileIO::SaveTexture(*tex, SlotsThumbnailPath, ThumbnailName(lastSaveSlot));
    } catch (const std::exception& ex) {
        engine::Console::LogWarning("The thumbnail of save slot " + std::to_string(lastSaveSlot) +
                                    " was not written: " + ex.what());
    }
}

void SaveSlotsMenu::SaveDefaultThumbnail(int slot) {
    const engine::Image& picture = defaultSaveSlotThumbnail;
    if (picture.empty()) return;
    lastSaveSlotThumbnail =
        ToTexture(picture, 0, 0, picture.width, picture.height, "Default slot thumbnail");
    lastSaveSlot = slot;
    SaveThumbnailToDisk();
}
