// The faces of heroes who show more than their own: a pair of gunmen's two
// faces side by side, and a hero whose face follows his state (a poisoned
// heart's tired, normal and frenzied faces).
#include <exception>
#include <string>

#include "engine/console/console.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_sheet_index.hpp"
#include "heroes/hero_looks.hpp"
#include "hud/game_hero_faces.hpp"
#include "hud/game_hud.hpp"
#include "hud/player_hud.hpp"

// Records the pair's cells for the slot whatever hero it shows, so the request is still there when
// that hero's art comes up; this call draws them at once only if the slot already shows Sarrowins.
// A slot outside 0 to 3, or no HUD instance, drops the request.
void GameHud::ShowDoubleAvatars(int p, const std::string& first, const std::string& second) {
    GameHud* h = Instance();
    if (h == nullptr || p < 0 || p > 3) return;
    h->pairFaces_[static_cast<std::size_t>(p)] = {first, second};
    // A display made later (or a hero's art shown later) takes them then.
    if (h->heroShown_[static_cast<std::size_t>(p)] == HeroType::Sarrowins) h->ShowPairFaces(p);
}

// Draws the stored pair on the slot's display. With no pair stored, no display or no renderer it
// leaves the face as it is, and the pair stays in pairFaces_ for a later call.
void GameHud::ShowPairFaces(int p) {
    const auto& faces = pairFaces_[static_cast<std::size_t>(p)];
    PlayerHUD* hud = huds_[static_cast<std::size_t>(p)].get();
    auto* renderer = gameObject().engine().FindService<engine::Renderer>();
    if (faces[0].empty() || hud == nullptr || renderer == nullptr) return;
    try {
        const auto index = engine::SpriteSheetIndex::Load(engine::ArtFolder() / "index.json");
        const engine::SheetInfo& sheet = index.Sheet("hero_avatars");
        const engine::SheetCell* a = sheet.FindCell(faces[0]);
        const engine::SheetCell* b = sheet.FindCell(faces[1]);
        // Both cells must be found: if one is missing from the sheet, the display keeps its
        // present face and nothing is logged.
        if (a && b)
            hud->GoToDoubleAvatarMode(&renderer->LoadTexture(index.SheetPath(sheet)),
                                      a->lowerLeftPixel, b->lowerLeftPixel, sheet.cellSize());
    } catch (const std::exception& e) {
        engine::Console::LogWarning(std::string("The HUD shows no pair's faces: ") + e.what());
    }
}

void GameHud::ShowFace(int p, const std::string& sheetName, const std::string& cell) {
    GameHud* h = Instance();
    PlayerHUD* hud = HudOf(p);
    if (h == nullptr || hud == nullptr) return;
    // An empty cell draws the hero recorded in heroShown_ again, which undoes a mood face without
    // the caller having to know whose face it was.
    if (cell.empty()) {
        h->ShowHeroArt(p, h->heroShown_[static_cast<std::size_t>(p)]);
        return;
    }
    auto* renderer = h->gameObject().engine().FindService<engine::Renderer>();
    if (renderer == nullptr) return;
    // A std::exception from loading the index, the sheet or the texture ends here as a console
    // warning, so missing art costs the mood face and not the running level.
    try {
        const auto index = engine::SpriteSheetIndex::Load(engine::ArtFolder() / "index.json");
        const engine::SheetInfo& sheet = index.Sheet(sheetName);
        if (const engine::SheetCell* c = sheet.FindCell(cell))
            hud->SetAvatarSheet(&renderer->LoadTexture(index.SheetPath(sheet)), c->lowerLeftPixel,
                                sheet.cellSize());
    } catch (const std::exception& e) {
        engine::Console::LogWarning(std::string("The HUD shows no hero's mood face: ") + e.what());
    }
}

GameHeroFaces& GameHeroFaces::Shared() {
    static GameHeroFaces sink;
    return sink;
}

void GameHeroFaces::GoToDoubleAvatarMode(int p, const std::string& first,
                                         const std::string& second) {
    GameHud::ShowDoubleAvatars(p, first, second);
}
void GameHeroFaces::SetPairAvatarCalm(int p, bool primaryAvatar) {
    if (PlayerHUD* h = GameHud::HudOf(p)) h->ShowPairMood(primaryAvatar, PlayerHUD::Mood::Calm);
}
void GameHeroFaces::SetPairAvatarDead(int p, bool primaryAvatar) {
    if (PlayerHUD* h = GameHud::HudOf(p)) h->ShowPairMood(primaryAvatar, PlayerHUD::Mood::Dead);
}
void GameHeroFaces::SetAvatarFace(int p, const std::string& sheet, const std::string& cell) {
    GameHud::ShowFace(p, sheet, cell);
}
