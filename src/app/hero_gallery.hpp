#pragma once
// The heroes' contact sheet ("HeroGallery"): a row for every hero with a look
// of its own, each in another player's colour: its name, its HUD face and
// special icon, then its sheet's idle, firing, melee and special cells.
// `--scene HeroGallery --screenshot PATH` writes it out to be looked at.

namespace engine {
class Engine;
}

namespace app {

struct HeroGalleryLayout {
    static constexpr const char* kName = "HeroGallery";
    static constexpr float kCameraSize = 150.0f;  // half the view's least height in world units
    static constexpr float kRow = 40.0f;          // world units between the rows
    static constexpr float kFigure = 64.0f;       // a sheet cell's size in world units
    // The four cells of a row, in order, as every hero's sheet names them.
    static constexpr const char* kCells[] = {"idle", "fire", "melee", "special"};
};

// Registers the scene with the engine. Building it needs the renderer and the
// generated art; it raises std::runtime_error naming what is missing.
void RegisterHeroGallery(engine::Engine& engine);

}  // namespace app
