/*
 * Builds a small scene out of three generated sprite sheets, a world text, a canvas text and a
 * debug window. RegisterTestScene hands Build to the engine under the scene's name, and the
 * objects are made when Build runs. Build loads the sheet index first, since each sheet's material
 * and every placed sprite is looked up through it. Positions and sizes come mostly from
 * TestSceneLayout, which the screenshot test reads too, so moving something here by hand can put
 * it out of step with that test.
 */
#include "app/test_scene.hpp"

#include <memory>
#include <string>

#include "engine/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_sheet_index.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/text/font.hpp"
#include "engine/text/text_mesh.hpp"
#include "engine/ui/canvas/canvas.hpp"
#include "engine/ui/canvas/rect_transform.hpp"
#include "engine/ui/canvas/text.hpp"
#include "engine/ui/imgui/immediate_gui.hpp"

namespace app {

namespace {

using L = TestSceneLayout;

// The scene's debug window: the frame count and a button, drawn every frame
// when the app has the immediate-mode interface.
class TestSceneDebugWindow : public engine::Behaviour {
    KAVOX_COMPONENT(TestSceneDebugWindow, engine::Behaviour)

  public:
    TestSceneDebugWindow() = default;
    void Update() override {
        auto* gui = gameObject().engine().FindService<engine::ui::ImmediateGui>();
        // Without the interface the window draws nothing; leaving before BeginArea keeps the begin
        // and end calls paired.
        if (!gui) return;
        gui->BeginArea(L::kDebugWindowRect, L::kDebugWindowTitle);
        gui->Label("frame " + std::to_string(gameObject().engine().time().frameCount));
        if (gui->Button("Pause")) paused_ = !paused_;
        // The toggle is given the value the button may just have flipped, so both controls agree
        // within the same frame.
        paused_ = gui->Toggle(paused_, "paused");
        gui->EndArea();
    }

  private:
    bool paused_ = false;
};

// A sheet's cell table paired with one material, which all sprites placed from that sheet share.
// The sheet pointer owns nothing, so this is kept no longer than the index it was looked up in.
struct SheetMaterial {
    const engine::SheetInfo* sheet;
    std::shared_ptr<engine::Material> material;
};

SheetMaterial LoadSheet(engine::Renderer& renderer, const engine::SpriteSheetIndex& index,
                        const char* name) {
    const engine::SheetInfo& sheet = index.Sheet(name);
    auto m = std::make_shared<engine::Material>(engine::ShaderKind::UnlitTexture, name);
    m->SetMainTexture(&renderer.LoadTexture(index.SheetPath(sheet)));
    return {&sheet, m};
}

// Puts one cell of a sheet into the world as a kCell square, whatever the cell's size in pixels.
// The lower-left anchor makes `at` the sprite's corner, not its centre.
engine::SpriteSM& Place(engine::Engine& e, const SheetMaterial& s, const char* cell,
                        engine::Vector3 at, std::string name) {
    auto& go = e.CreateObject(std::move(name));
    go.transform().SetPosition(at);
    auto& sprite = go.AddComponent<engine::SpriteSM>();
    sprite.Setup(L::kCell, L::kCell, s.sheet->FindCell(cell)->lowerLeftPixel, s.sheet->cellSize(),
                 s.material);
    sprite.SetAnchor(engine::SpriteAnchor::LowerLeft);
    return sprite;
}

void Build(engine::Engine& e) {
    auto& renderer = e.Service<engine::Renderer>();
    const auto indexFile = engine::ArtFolder() / "index.json";
    const engine::SpriteSheetIndex index = engine::SpriteSheetIndex::Load(indexFile);
    const SheetMaterial terrain = LoadSheet(renderer, index, "terrain");
    const SheetMaterial heroes = LoadSheet(renderer, index, "heroes");
    const SheetMaterial enemies = LoadSheet(renderer, index, "enemies");

    auto& camGo = e.CreateObject("Main Camera");
    camGo.SetTag("MainCamera");
    // Ten units in front of the blocks at z 0; the figures at -1 and the title at -2 lie between,
    // nearer the camera.
    camGo.transform().SetPosition({0, 0, -10});
    auto& cam = camGo.AddComponent<engine::Camera>();
    cam.SetOrthographicSize(L::kCameraSize);
    cam.SetBackgroundColor(L::kBackground);

    // Two rows of earth, and on them a row of each other kind.
    const float left = -L::kCell * L::kColumns / 2;
    // `left` is -96, so twelve blocks of 16 reach from x -96 to 96. Row 0 has its corner at y -56
    // and its top edge at -40, the ground's top; row 1 lies below it at -72.
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < L::kColumns; ++col)
            Place(e, terrain, "earth",
                  {left + col * L::kCell, L::kGroundTop - (row + 1) * L::kCell, 0},
                  "Earth " + std::to_string(row) + "," + std::to_string(col));
    const char* kinds[] = {"brick", "steel", "crate", "barrel", "cage", "ladder", "bridge"};
    int col = 0;
    for (const char* kind : kinds) {
        // Corners sit at the ground's top, so these blocks stand on the earth.
        Place(e, terrain, kind, {left + col * L::kCell, L::kGroundTop, 0}, kind);
        // The barrel takes two columns, leaving column 4 empty: cage, ladder and bridge land in
        // columns 5, 6 and 7. Building a std::string makes this compare the text and not the
        // pointers.
        col += kind == std::string("barrel") ? 2 : 1;
    }

    // The hero runs on the spot at the right; a soldier and his dog wait beside him.
    auto& hero = Place(e, heroes, "hero_red_run", {L::kCell * 3, L::kGroundTop, -1}, "Hero");
    auto& anim = hero.gameObject().AddComponent<engine::SpriteAnimator>();
    // The same cell Place used for the still picture, so the animation runs through frames of the
    // sheet its material shows.
    anim.frames = heroes.sheet->FindCell("hero_red_run")->frames;
    anim.framesPerSecond = 12;
    Place(e, heroes, "hero_blue_jump", {L::kCell * 4, L::kGroundTop + 6, -1}, "Blue hero");
    auto& soldier = Place(e, enemies, "soldier_idle", {L::kCell * 5, L::kGroundTop, -1}, "Soldier");
    (void)soldier;
    Place(e, enemies, "dog_run", {L::kCell * 6 - 2, L::kGroundTop, -1}, "Dog");

    auto& textGo = e.CreateObject("Title");
    textGo.transform().SetPosition({0, L::kTextY, -2});
    auto& text = textGo.AddComponent<engine::TextMesh>();
    text.SetFont(std::make_shared<engine::Font>(engine::Font::DefaultPath(true), 32));
    text.SetCharacterSize(0.25f);
    text.SetAnchor(engine::TextAnchor::MiddleCenter);
    text.SetText(L::kText);
    text.SetColor(engine::Color::white());

    // A canvas text in the top-left corner, with colour markup and a shadow.
    auto& canvas = e.CreateObject("Canvas").AddComponent<engine::ui::Canvas>();
    auto& rt = engine::ui::CreateElement(canvas.gameObject(), "Canvas text");
    // Both anchors are the canvas's top-left corner. Canvas y grows upwards while the layout
    // counts down, hence the minus: the offset is (20, -20) and the size 400 by 40.
    rt.Set({0, 1}, {0, 1}, {L::kCanvasTextRect.x, -L::kCanvasTextRect.y},
           L::kCanvasTextRect.size());
    auto& label = rt.gameObject().AddComponent<engine::ui::Text>();
    label.SetFont(std::make_shared<engine::Font>(engine::Font::DefaultPath(true), 32));
    label.SetText(L::kCanvasText);
    label.SetColor(L::kCanvasTextColor);
    label.SetAlignment(engine::TextAnchor::MiddleLeft);
    label.SetShadow(true);
    label.SetShadowColor(L::kCanvasShadowColor);
    label.SetShadowDistance({3, -3});

    e.CreateObject("Debug window").AddComponent<TestSceneDebugWindow>();
}

}  // namespace

KAVOX_REGISTER(TestSceneDebugWindow) {}

void RegisterTestScene(engine::Engine& engine) {
    engine.RegisterScene(L::kName, Build);
}

}  // namespace app
