/*
 * Stacks backdrop pieces when an object starts and switches windows on and off while it lives.
 * Both builders share PlaceRandom, which makes one piece at a world position under the builder,
 * and PixelHeight, which tells how far the next piece must shift. The window component sets a
 * starting pattern in Start, then runs three separate timers in Update: one lights a window, one
 * darkens one, one plays a blink. All the choices come from EffectsRandom.
 */
#include "presentation/backdrop/building_builders.hpp"

#include <algorithm>

#include "core/random/effects_random.hpp"
#include "engine/console/console.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"

namespace {

// A random one of `names`, made at `position` and hung under `parent`; null
// when the list is empty or names no template.
engine::GameObject* PlaceRandom(const std::vector<std::string>& names, engine::Vector3 position,
                                engine::Transform& parent) {
    if (names.empty()) return nullptr;
    engine::Engine& e = parent.gameObject().engine();
    const std::string& name =
        names[static_cast<std::size_t>(EffectsRandom::Range(0, static_cast<int>(names.size())))];
    if (!e.HasTemplate(name)) {
        engine::Console::LogWarning("A backdrop building names a piece that does not exist");
        return nullptr;
    }
    engine::GameObject& piece =
        e.Instantiate(e.Template(name), position, engine::Quaternion::identity());
    piece.transform().SetParent(&parent, true);
    piece.SetActive(true);
    return &piece;
}

// A piece without a sprite counts as 0 high, so whatever follows it is placed at the same height.
float PixelHeight(const engine::GameObject& go) {
    const auto* s = go.GetComponent<engine::SpriteSM>();
    return s ? s->pixelDimensions().y : 0.0f;
}

}  // namespace

void ParalaxBuildingBuilder::Start() {
    engine::SpriteSM* base = sprite.get();
    if (!base) base = gameObject().GetComponent<engine::SpriteSM>();
    // The base's pixel height is its height in world units: the pieces are
    // drawn a pixel a unit.
    float h = base ? base->pixelDimensions().y : 0.0f;
    const engine::Vector3 at = transform().position();
    // With the default bounds of 1 and 7 this gives 1 to 6 floors.
    const int floors = EffectsRandom::Range(minMiddleCount, maxMiddleCount);
    for (int i = 0; i < floors; ++i) {
        // h is the top of the stack so far. A base 40 high with floors of 24 and 32 puts the
        // floors at 40 and 64 and the roof at 96.
        engine::GameObject* floor =
            PlaceRandom(buildingMiddles, at + engine::Vector3{0, h, 0}, transform());
        // A floor that cannot be made ends the stack, and the roof then sits on the floors already
        // placed.
        if (!floor) break;
        h += PixelHeight(*floor);
        pieces_.emplace_back(floor);
    }
    if (engine::GameObject* roof =
            PlaceRandom(buildingTops, at + engine::Vector3{0, h, 0}, transform()))
        pieces_.emplace_back(roof);
}

void ParallaxStructureBuilder::Start() {
    // From the ground (where the object's own height is counted from) up to
    // the object, 32 pieces at most so that a flat piece cannot stall it.
    float s = transform().localPosition().y;
    const engine::Vector3 at = transform().position();
    int count = 0;
    // s is the gap still to fill below the object. At a local height of 100 with pieces 40 high,
    // pieces go 100, 60 and 20 below it, and s ends at -20. An object at or below height 0 gets
    // none.
    while (s > 0.0f) {
        engine::GameObject* piece =
            PlaceRandom(structurePieces, at - engine::Vector3{0, s, 0}, transform());
        if (!piece) break;
        pieces_.emplace_back(piece);
        s -= PixelHeight(*piece);
        if (count > 30) break;
        ++count;
    }
}

int ParalaxBuildingWindowsFlicker::RandomWindow() const {
    return EffectsRandom::Range(0, static_cast<int>(windows.size()));
}

void ParalaxBuildingWindowsFlicker::Switch(int window, bool on) {
    // The check also makes a currentWindow of -1 harmless here.
    if (window < 0 || window >= static_cast<int>(windows.size())) return;
    if (engine::GameObject* w = windows[static_cast<std::size_t>(window)].get()) w->SetActive(on);
}

void ParalaxBuildingWindowsFlicker::Start() {
    if (windows.empty()) return;
    for (int i = 0; i < static_cast<int>(windows.size()); ++i) Switch(i, false);
    // The upper bound is exclusive: 20 windows give 0 to 4 picks, and 7 windows give none. A
    // window may be picked twice, so fewer may be lit.
    const int lit = EffectsRandom::Range(0, static_cast<int>(0.25f * windows.size()));
    for (int i = 0; i < lit; ++i) Switch(RandomWindow(), true);
}

void ParalaxBuildingWindowsFlicker::Update() {
    if (windows.empty()) return;
    // A long frame counts as 0.0334 s at most, which the blink thresholds below rely on.
    const float t = std::clamp(engine::Time::deltaTime(), 0.0f, 0.0334f);
    turnOnCounter += t;
    if (turnOnCounter > 2.0f) {
        // The counter restarts between -50 and 0, so the next try comes 2 to 52 s later. A blink
        // lasts 0.6 s at most, so it is over before currentWindow is chosen anew.
        turnOnCounter = -50.0f * EffectsRandom::value();
        currentWindow = RandomWindow();
        engine::GameObject* w = windows[static_cast<std::size_t>(currentWindow)].get();
        if (w && !w->activeSelf()) {
            if (EffectsRandom::value() > 0.5f) {
                flickerCounter = 0.2f + 0.4f * EffectsRandom::value();
            } else {
                Switch(currentWindow, true);
                currentWindow = -1;
            }
        }
    }
    turnOffCounter += t;
    if (turnOffCounter > 1.0f) {
        // The next switching off comes 1 to 13 s later. The window is picked whether lit or not,
        // so some turns change nothing.
        turnOffCounter = -12.0f * EffectsRandom::value();
        Switch(RandomWindow(), false);
    }
    if (flickerCounter > 0.0f) {
        const float before = flickerCounter;
        // A frame takes at most 0.0334 and the extra cut at most 0.0666, about 0.1 together, so
        // one frame does not run through two of the thresholds, which lie 0.1 apart.
        flickerCounter -= t;
        // On at 0.2, off at 0.1, on for good at 0: each crossing also takes a
        // little more off the counter, so the blinks vary.
        if (before > 0.2f && flickerCounter <= 0.2f) {
            Switch(currentWindow, true);
            flickerCounter -= 0.0666f * EffectsRandom::value();
        }
        if (before > 0.1f && flickerCounter <= 0.1f && flickerCounter > 0.0f) {
            Switch(currentWindow, false);
            flickerCounter -= 0.0666f * EffectsRandom::value();
        }
        if (flickerCounter <= 0.0f) {
            Switch(currentWindow, true);
            currentWindow = -1;
            flickerCounter -= 0.0666f * EffectsRandom::value();
        }
    }
}

KAVOX_REGISTER(ParalaxBuildingBuilder) {}
KAVOX_REGISTER(ParallaxStructureBuilder) {}
KAVOX_REGISTER(ParalaxBuildingWindowsFlicker) {}
