#pragma once
// The contact sheet of what the ground gives and throws ("PickupGallery"): a row
// of every pickup a crate drops, a row of every crate, and a row of the debris
// that breaking blocks throw, each labelled. The pickups and crates are drawn
// from the level's own templates, so the sheet shows what a level shows.
// `--scene PickupGallery --screenshot PATH` writes it out to be looked at.

#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace app {

struct PickupGalleryLayout {
    static constexpr const char* kName = "PickupGallery";
    static constexpr float kCameraSize = 150.0f;  // half the view's height in world units
    static constexpr float kItem = 32.0f;         // an item's drawn size in world units
    // The debris pieces, as the particle sheet names them.
    static constexpr const char* kDebris[] = {"dirt",  "stone", "wood",  "plank",
                                              "metal", "scrap", "glass", "leaf"};
};

// The templates the sheet shows in its pickup and crate rows, in order.
std::vector<std::string> PickupGalleryPickups();
std::vector<std::string> PickupGalleryCrates();

// Registers the scene with the engine. Building it needs the renderer and the
// generated art; it raises std::runtime_error naming what is missing.
void RegisterPickupGallery(engine::Engine& engine);

}  // namespace app
