/*
 * Puts a keyboard-driven hero into the level and starts the level again when that hero is lost.
 * PlayLevelsWithPlaceholderHero subscribes to scene loads; on each load of the level scene it
 * spawns the hero, its view and a watcher. When the hero is lost, the watcher writes the reason
 * into a shared RestartNote and loads the scene again, and the same subscription then shows the
 * reason and clears it. The note has to live outside the scene's objects, because it carries the
 * text from one load to the next.
 */
#include "app/placeholder_hero.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/console/console.hpp"
#include "engine/engine.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_sheet_index.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/text/font.hpp"
#include "engine/text/text_mesh.hpp"
#include "engine/time/time.hpp"
#include "map/level_scene.hpp"
#include "map/map.hpp"
#include "players/camera_framing.hpp"
#include "presentation/camera/sort_of_follow.hpp"
#include "units/character_controller.hpp"
#include "units/unit_input_source.hpp"
#include "units/unit_looks.hpp"

namespace app {

namespace {

using engine::KeyCode;

// Reads the input system anew on each call and keeps no state between calls. The button names are
// those DefineHeroButtons sets up; the two axes are not defined there.
class KeyboardHeroInput final : public UnitInputSource {
  public:
    explicit KeyboardHeroInput(engine::Engine& e) : engine_(e) {}
    UnitButtons GetInput() override {
        UnitButtons b;
        auto* in = engine_.FindService<engine::InputSystem>();
        // Without an input system the hero gets the default buttons instead of a failure.
        if (!in) return b;
        const float h = in->GetAxisRaw("Horizontal"), v = in->GetAxisRaw("Vertical");
        // A stick has to pass half its travel to count, so 0.3 does nothing and 0.6 is right. Left
        // and right come from one axis and can't both be set.
        b.left = h < -0.5f;
        b.right = h > 0.5f;
        b.up = v > 0.5f;
        b.down = v < -0.5f;
        b.buttonJump = in->GetButton("Jump");
        b.fire = in->GetButton("Fire1");
        b.special = in->GetButton("Special");
        b.highFive = in->GetButton("Melee");
        return b;
    }

  private:
    // Held by reference, so the engine has to outlive every hero that uses this source.
    engine::Engine& engine_;
};

}  // namespace

// Keeps the camera on the hero; the controller's animation picks its cell and
// mirrors its transform to face.
class PlaceholderHeroView final : public engine::Behaviour {
    KAVOX_COMPONENT(PlaceholderHeroView, engine::Behaviour)

  public:
    engine::Ref<TestMarvadiAnim> hero;
    // When false, the view neither moves the camera nor touches the hero's screen limits.
    bool followWithCamera = true;

    void LateUpdate() override {
        if (hero && followWithCamera) FollowWithCamera();
    }

  private:
    // The following camera frames this peer's hero; the hero keeps to its view.
    void FollowWithCamera() {
        HeroCameraFraming::TryFollow(&hero->transform());
        // Without a following camera there are no limits to read, and the hero keeps the ones it
        // had.
        if (!SortOfFollow::GetInstance()) return;
        hero->screenMinX = SortOfFollow::GetScreenMinX();
        hero->screenMaxX = SortOfFollow::GetScreenMaxX();
        hero->screenMinY = SortOfFollow::GetScreenMinY();
        hero->screenMaxY = SortOfFollow::GetScreenMaxY();
    }
};

// Why the level was started again, kept from one load of the level scene to the
// next; empty on the first load.
struct RestartNote {
    std::string why;
};

// Waits for the hero to be missing, dead or destroyed, lets kDelay pass, then reloads the level
// scene once. It has to sit on an object other than the hero's: on the hero's own it would go when
// the hero does, and the restart would not come.
class LevelRestartOnHeroLoss final : public engine::Behaviour {
    KAVOX_COMPONENT(LevelRestartOnHeroLoss, engine::Behaviour)

  public:
    // Long enough to see the hero fall or die.
    static constexpr float kDelay = 1.0f;
    engine::Ref<TestMarvadiAnim> hero;
    // Must be set before the hero is lost, since Update writes through it without a test.
    std::shared_ptr<RestartNote> note;

    void Update() override {
        if (restarting_ || (hero && hero->health > 0 && !hero->destroyed)) return;
        // A hero that no longer exists counts as fallen out, as does one marked _diedFromOOB. The
        // flag stays set once seen, because the hero may be gone by the time the delay ends.
        if (!hero || hero->_diedFromOOB) fellOut_ = true;
        lostFor_ += engine::Time::deltaTime();
        // With frames of 0.25 s the sum reaches 1.0 on the fourth frame after the loss, counting
        // the one that noticed it, and the restart follows.
        if (lostFor_ < kDelay) return;
        // Set before the load is asked for, so a further Update of this object can't ask for a
        // second one.
        restarting_ = true;
        note->why = fellOut_ ? "The hero fell out of the level: it starts again."
                             : "The hero died: the level starts again.";
        engine::Console::Log(note->why);
        gameObject().engine().LoadScene(LevelSceneLayout::kName);
    }

  private:
    float lostFor_ = 0.0f;
    bool fellOut_ = false;
    bool restarting_ = false;
};

namespace {

// The note that says why the level started again, over the spawn point for a
// few seconds.
void ShowRestartNote(engine::Engine& e, const std::string& text) {
    auto& go = e.CreateObject("Restart note");
    go.transform().SetPosition(Map::GetSpawnPointPosition(0) + engine::Vector3{0, 56, -2});
    auto& mesh = go.AddComponent<engine::TextMesh>();
    mesh.SetFont(std::make_shared<engine::Font>(engine::Font::DefaultPath(true), 32));
    mesh.SetCharacterSize(0.2f);
    mesh.SetAnchor(engine::TextAnchor::MiddleCenter);
    mesh.SetText(text);
    mesh.SetColor(engine::Color::white());
    // The object is removed after 4 seconds, so nothing has to keep track of it.
    e.Destroy(go, 4.0f);
}

}  // namespace

void PlayLevelsWithPlaceholderHero(engine::Engine& e) {
    // The handler below captures this pointer by value, which keeps the note alive as long as the
    // subscription, across scene loads.
    auto note = std::make_shared<RestartNote>();
    e.sceneLoaded.Add(&e, reinterpret_cast<std::uintptr_t>(&PlayLevelsWithPlaceholderHero),
                      [&e, note](engine::SceneInfo scene, engine::LoadSceneMode) {
                          if (scene.name != LevelSceneLayout::kName) return;
                          engine::Engine::Scope scope(e);
                          SpawnPlaceholderHero(e);
                          // Replaces the private note that SpawnPlaceholderHero gave the watcher,
                          // so that the next loss writes where the next load reads. There is no
                          // watcher when the spawn ended early for want of map data.
                          if (auto* restart = e.FindObjectOfType<LevelRestartOnHeroLoss>())
                              restart->note = note;
                          if (!note->why.empty()) ShowRestartNote(e, note->why);
                          // Cleared once shown; otherwise a later load of the level that follows
                          // no loss would repeat the old reason.
                          note->why.clear();
                      });
}

void DefineHeroButtons(engine::InputSystem& input) {
    using engine::PadButton;
    using engine::PadElement;
    input.DefineButton("Jump", {{KeyCode::Space, KeyCode::Z, KeyCode::K},
                                {},
                                {PadElement{PadElement::Kind::Button, PadButton::A}}});
    // The same keys and pad button as the lobby's "Fire1", so the name means the same in both
    // places.
    input.DefineButton("Fire1", {{KeyCode::X, KeyCode::J, KeyCode::LeftControl},
                                 {},
                                 {PadElement{PadElement::Kind::Button, PadButton::X}}});
    input.DefineButton("Special", {{KeyCode::C, KeyCode::L, KeyCode::RightShift},
                                   {},
                                   {PadElement{PadElement::Kind::Button, PadButton::B}}});
    input.DefineButton("Melee", {{KeyCode::V, KeyCode::H, KeyCode::RightControl},
                                 {},
                                 {PadElement{PadElement::Kind::Button, PadButton::Y}}});
}

void SpawnPlaceholderHero(engine::Engine& e) {
    engine::Engine::Scope scope(e);
    // Without map data there is no spawn point, so neither hero nor watcher is made.
    if (!Map::GetMapData()) return;
    auto& go = e.CreateObject("Placeholder hero");
    go.transform().SetPosition(Map::GetSpawnPointPosition(0));
    auto& hero = go.AddComponent<TestMarvadiAnim>();
    hero.SetUpHero(0, true);
    hero.player = std::make_shared<KeyboardHeroInput>(e);
    auto& restart = e.CreateObject("Level restart").AddComponent<LevelRestartOnHeroLoss>();
    restart.hero = &hero;
    // A note of its own keeps the watcher's pointer valid for callers that spawn the hero
    // directly; the text then goes to the console but not to the next load.
    restart.note = std::make_shared<RestartNote>();

    DressPlaceholderHero(e, go, hero, true);
}

// Gives other code the same controls while the class stays private to this one. Each call makes a
// new source, bound to `e`.
std::shared_ptr<UnitInputSource> KeyboardHeroInputFor(engine::Engine& e) {
    return std::make_shared<KeyboardHeroInput>(e);
}

// Adds the look and the view to a hero that already exists. `hero` should be the component on
// `go`, since the look goes on the object and the view tracks the component. Pass false for a hero
// the camera should not follow.
void DressPlaceholderHero(engine::Engine&, engine::GameObject& go, TestMarvadiAnim& hero,
                          bool followWithCamera) {
    unit_looks::Dress(go, hero, "hero_red", engine::Color::white(), unit_looks::Voice::Hero);
    auto& view = go.AddComponent<PlaceholderHeroView>();
    view.hero = &hero;
    view.followWithCamera = followWithCamera;
}

}  // namespace app

KAVOX_REGISTER(app::PlaceholderHeroView) {}
KAVOX_REGISTER(app::LevelRestartOnHeroLoss) {}
