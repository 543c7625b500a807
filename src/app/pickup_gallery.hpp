#pragma once
// The contact sheet of what the ground gives and throws ("PickupGallery"): a row
// of every pickup a crate drops, a row of every crate, a row of the debris that
// breaking blocks throw (in the colours the game throws them in) and a row of
// the looks of a crater's wall in broken earth, each labelled. The pickups,
// crates and crater looks are drawn from the level's own templates, so the
// sheet shows what a level shows.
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
    // Where each row's items stand (their lower edge, in world units).
    static constexpr float kPickupsY = 88.0f, kCratesY = 22.0f, kDebrisY = -46.0f,
                           kCraterY = -114.0f;
};

// The templates the sheet shows in its pickup and crate rows, in order.
std::vector<std::string> PickupGalleryPickups();
std::vector<std::string> PickupGalleryCrates();
// The templates of the crater row: every look of a hole's wall deep in broken
// earth and along its open top.
std::vector<std::string> PickupGalleryCraterLooks();

// Registers the scene with the engine. Building it needs the renderer and the
// generated art; it raises std::runtime_error naming what is missing.
void RegisterPickupGallery(engine::Engine& engine);

}  // namespace app
