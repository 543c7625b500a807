// The looks the soldiers and dogs are dressed in while their templates are made
// (see feedback/template_dressing.hpp): every soldier's voice clips (the
// greeting, the puzzled and lured calls, the laugh, the panic, the shout out of
// hiding, the grunt of a throw, his rifle, and the rifle soldier's two other
// rifles), the "!" and "?" bubbles over his head, and the pieces the soldiers,
// the big guys, a beheaded head and the mega dog fly apart into.

#include "ai/enemy_ai.hpp"
#include "ai/polymorphic_ai.hpp"
#include "effects/content/effects_art.hpp"
#include "effects/content/effects_templates.hpp"
#include "effects/content/sound_content.hpp"
#include "effects/gibs/gib.hpp"
#include "enemies/enemy_templates.hpp"
#include "enemies/mook_trooper.hpp"
#include "enemies/soldier_gib_strips.hpp"
#include "engine/engine.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/sound_holders.hpp"
#include "feedback/template_dressing.hpp"
#include "hud/reaction_bubble.hpp"

namespace enemy_looks {

namespace {

ClipArray Clips(std::initializer_list<const char*> names) {
    ClipArray out;
    for (const char* n : names)
        if (auto c = effects_content::GeneratedClip(n)) out.push_back(std::move(c));
    return out;
}

// The clips of a soldier's voice, and of the rifle soldier's two other sets.
void SoldierVoice(engine::GameObject&, engine::Component* part, float) {
    auto* m = dynamic_cast<Mook*>(part);
    if (m == nullptr) return;
    SoundHolder* v = m->soundHolder.get();
    if (v == nullptr) return;
    v->greeting = Clips({"soldier_greet"});
    v->confused = Clips({"soldier_confused"});
    v->attractSounds = Clips({"soldier_attracted"});
    v->laughSounds = Clips({"soldier_laugh"});
    v->panic = Clips({"soldier_panic"});
    v->attack2Sounds = Clips({"soldier_shout"});
    v->throwSounds = Clips({"soldier_throw"});
    v->attackSounds = Clips({"soldier_rifle_a"});
    auto* trooper = dynamic_cast<MookTrooper*>(m);
    if (trooper == nullptr) return;
    // Another rifle's report in each of the other sets.
    const char* rifles[] = {"soldier_rifle_b", "soldier_rifle_c"};
    const engine::Ref<engine::Component>* sets[] = {&trooper->secondSoundHolder,
                                                    &trooper->thirdSoundHolder};
    for (int i = 0; i < 2; ++i)
        if (auto* set = dynamic_cast<SoundHolder*>(sets[i]->get()))
            set->attackSounds = Clips({rifles[i]});
}

ReactionBubble& Bubble(engine::GameObject& parent, const char* name, const char* cell,
                       float height) {
    engine::GameObject& go = parent.CreateChild(name);
    go.transform().SetLocalPosition({0.0f, height, -4.0f});
    EffectsArt::Get().AddSprite(go, "bubbles", cell, 12.0f);
    auto& b = go.AddComponent<ReactionBubble>();
    b.life = 1.5f;
    return b;
}

// The brain's "!" and "?" bubbles, `height` above the unit's feet (the newer
// brain's or the older one's).
void Bubbles(engine::GameObject& go, engine::Component* part, float height) {
    if (auto* brain = dynamic_cast<PolymorphicAI*>(part)) {
        brain->exclamationMark = &Bubble(go, "Exclamation mark", "exclamation", height);
        brain->questionMark = &Bubble(go, "Question mark", "question", height);
    } else if (auto* older = dynamic_cast<EnemyAI*>(part)) {
        older->exclamationMark = &Bubble(go, "Exclamation mark", "exclamation", height);
        older->questionMark = &Bubble(go, "Question mark", "question", height);
    }
}

// A torn soldier's pieces, cut from the strips past the frames of his own sheet
// (a sheet of `frameColumns` frame cells); the body that is torn lends them its
// look, so each kind flies apart in its own colours. `scale` is the pieces'
// world size per pixel.
void BodyGibSet(engine::GameObject& root, int frameColumns, float scale) {
    using soldier_gibs::Piece;
    root.AddComponent<GibHolder>();
    const struct {
        Piece piece;
        engine::Vector3 at;
    } pieces[] = {{Piece::Head, {0, 20, 0}}, {Piece::Chest, {0, 12, 0}}, {Piece::Arm, {-4, 13, 0}},
                  {Piece::Arm, {4, 13, 0}},  {Piece::Leg, {-2, 4, 0}},   {Piece::Leg, {2, 4, 0}}};
    for (const auto& p : pieces) {
        engine::GameObject& go = root.CreateChild("Piece");
        go.transform().SetLocalPosition({p.at.x * scale, p.at.y * scale, 0.0f});
        effects_content::BuildGibPiece(go, "gib_flesh", true);
        auto* gib = go.GetComponent<Gib>();
        auto* sprite = go.GetComponent<engine::SpriteSM>();
        if (gib == nullptr || sprite == nullptr) continue;
        const float n = soldier_gibs::kPiecePixels;
        gib->lowerLeftPixel = {static_cast<float>(soldier_gibs::StripX(frameColumns)),
                               static_cast<float>(soldier_gibs::StripBottomY(p.piece))};
        gib->pixelDimensions = {n, n};
        gib->rotateFrames = soldier_gibs::kFrames;
        sprite->SetLowerLeftPixel(gib->lowerLeftPixel);
        sprite->SetPixelDimensions(gib->pixelDimensions);
        sprite->SizeToPixels(scale);
    }
}

// A gib set: a holder with one piece of `cell` at each offset from its middle.
void GibSet(engine::GameObject& root,
            std::initializer_list<std::pair<const char*, engine::Vector3>> pieces) {
    root.AddComponent<GibHolder>();
    for (const auto& [cell, at] : pieces) {
        engine::GameObject& piece = root.CreateChild("Piece");
        piece.transform().SetLocalPosition(at);
        effects_content::BuildGibPiece(piece, cell, true);
    }
}

void SoldierBody(engine::GameObject& root, engine::Component*, float) {
    BodyGibSet(root, soldier_gibs::kSoldierFrameColumns, 1.0f);
}
// The big guys' sheets are drawn a third larger.
void BigBody(engine::GameObject& root, engine::Component*, float) {
    BodyGibSet(root, soldier_gibs::kBigFrameColumns, 4.0f / 3.0f);
}
// A head and a scrap of neck.
void Head(engine::GameObject& root, engine::Component*, float) {
    GibSet(root, {{"gib_head", {0, 20, 0}}, {"gib_flesh", {1, 16, 0}}});
}
// The mega dog torn apart: flesh and bone all over.
void MegaDog(engine::GameObject& root, engine::Component*, float) {
    GibSet(root, {{"gib_flesh", {-8, 6, 0}},
                  {"gib_flesh", {8, 6, 0}},
                  {"gib_flesh", {0, 12, 0}},
                  {"gib_flesh", {-4, 2, 0}},
                  {"gib_bone", {4, 2, 0}},
                  {"gib_bone", {0, 8, 0}}});
}

bool Register() {
    using namespace enemy_templates;
    template_dressing::Register(kSoldierVoiceDressing, &SoldierVoice);
    template_dressing::Register(kBubblesDressing, &Bubbles);
    template_dressing::Register(kBodyGibs, &SoldierBody);
    template_dressing::Register(kBigBodyGibs, &BigBody);
    template_dressing::Register(kHeadGibs, &Head);
    template_dressing::Register(kMegaDogGibs, &MegaDog);
    return true;
}

// Every program that shows the game dresses its soldiers so.
[[maybe_unused]] const bool kDressed = Register();

}  // namespace

}  // namespace enemy_looks
