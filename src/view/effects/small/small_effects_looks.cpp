// The looks of the effect spots and the slime covers (see
// feedback/template_dressing.hpp), and the templates of the blood stream and
// the electric bolt: the scrolling blood of a waterfall, a fire's flames,
// sparks and smoke, drifting embers, a tombstone, the slime on a block's top
// and sides, a red jet and a pale blue bolt.

#include "effects/small/small_effects_looks.hpp"
#include "effects/content/effects_art.hpp"
#include "effects/small/blood_stream.hpp"
#include "effects/small/blood_waterfall.hpp"
#include "effects/small/electric_zap.hpp"
#include "effects/small/small_effects.hpp"
#include "effects/small/tombstone_colour.hpp"
#include "engine/render/mesh.hpp"
#include "feedback/template_dressing.hpp"
#include "terrain/slime_cover.hpp"

namespace small_effects_looks {

namespace {

void Waterfall(engine::GameObject& go, engine::Component*, float) {
    go.AddComponent<BloodWaterfallSource>();
    engine::GameObject& piece = go.CreateChild("Blood Waterfall Piece");
    if (const engine::SheetCell* c = EffectsArt::Get().Cell("bloodfall", "bloodfall")) {
        auto& sprite = piece.AddComponent<engine::SpriteSM>();
        sprite.Setup(16.0f, 16.0f, c->lowerLeftPixel, {16.0f, 16.0f},
                     EffectsArt::Get().Material("bloodfall", false));
        piece.AddComponent<BloodWaterfall>().cellLowerY = c->lowerLeftPixel.y;
    } else {
        piece.AddComponent<BloodWaterfall>();
    }
    piece.GetComponent<BloodWaterfall>()->fallSpeed = 24.0f;
    piece.SetActive(false);
}

// The spot is a cell's middle; the fire stands on the ground below it, on the
// block it goes out with.
void Fire(engine::GameObject& go, engine::Component*, float) {
    engine::GameObject& flames = go.CreateChild("Fire");
    flames.transform().SetLocalPosition({0.0f, -8.0f, 0.0f});
    flames.AddComponent<FireSpawner>().tryAttachToTerrain = true;
}

void Embers(engine::GameObject& go, engine::Component*, float) {
    go.AddComponent<EmberSpawner>();
}

// The stone, and in front of it the layer its paint shows on: blood that flies
// into the stone leaves white marks.
void Tombstone(engine::GameObject& go, engine::Component*, float) {
    engine::GameObject& stone = go.CreateChild("Tombstone");
    stone.transform().SetLocalPosition({0.0f, 0.0f, 1.0f});
    engine::SpriteSM* picture = EffectsArt::Get().AddSprite(stone, "smallfx", "tombstone", 16.0f);
    engine::GameObject& paint = stone.CreateChild("Tombstone Paint");
    paint.transform().SetLocalPosition({0.0f, 0.0f, -0.05f});
    auto& layer = paint.AddComponent<engine::SpriteSM>();
    layer.Setup(
        16.0f, 16.0f, {0.0f, 16.0f}, {16.0f, 16.0f},
        std::make_shared<engine::Material>(engine::ShaderKind::UnlitTexture, "Tombstone paint"));
    auto& colour = paint.AddComponent<TombstoneColour>();
    colour.sourceTexture = engine::Image(16, 16);
    colour.stone = picture ? picture : &layer;
    colour.collideWithBlood = true;
}

void SlimeTop(engine::GameObject& go, engine::Component*, float) {
    EffectsArt::Get().AddSprite(go, "smallfx", "slime_top", 16.0f);
}

void SlimeSides(engine::GameObject& go, engine::Component*, float) {
    // The same slime, turned by the cover to the face it lies on.
    EffectsArt::Get().AddSprite(go, "smallfx", "slime_top", 16.0f);
}

bool Register() {
    template_dressing::Register("Blood Waterfall", &Waterfall);
    template_dressing::Register("Fire Spawner", &Fire);
    template_dressing::Register("Ember Spawner", &Embers);
    template_dressing::Register("Tombstone", &Tombstone);
    template_dressing::Register("Slime Cover", &SlimeTop);
    template_dressing::Register("Slime Cover Sides", &SlimeSides);
    return true;
}

[[maybe_unused]] const bool kDressed = Register();

std::shared_ptr<engine::Material> FlatLine(engine::Color c) {
    auto m = std::make_shared<engine::Material>(engine::ShaderKind::FlatColor, "line");
    m->SetColor("_Color", c);
    return m;
}

}  // namespace

BloodStream& MakeBloodStream(engine::Engine& e, engine::Vector3 at) {
    engine::GameObject& go = e.CreateObject("Blood Stream");
    go.transform().SetPosition(at);
    auto& line = go.AddComponent<engine::LineRenderer>();
    line.SetSharedMaterial(FlatLine({0.62f, 0.02f, 0.04f, 1.0f}));
    line.startColor = {0.75f, 0.05f, 0.05f, 1.0f};
    line.endColor = {0.5f, 0.0f, 0.02f, 1.0f};
    return go.AddComponent<BloodStream>();
}

ElectricZap& MakeElectricZap(engine::GameObject& attacker) {
    auto& zap = attacker.AddComponent<ElectricZap>();
    engine::GameObject& bolt = attacker.engine().CreateObject("Electric Zap Bolt");
    auto& line = bolt.AddComponent<engine::LineRenderer>();
    line.SetSharedMaterial(FlatLine({0.75f, 0.9f, 1.0f, 1.0f}));
    line.startWidth = line.endWidth = 1.5f;
    zap.zapEffect = &bolt.AddComponent<Effects::ElectricZapLineElement>();
    bolt.SetActive(false);
    return zap;
}

}  // namespace small_effects_looks
