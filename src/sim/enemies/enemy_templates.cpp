#include "enemies/enemy_templates.hpp"

#include "ai/big_guy_ai.hpp"
#include "ai/dog_ai.hpp"
#include "ai/mook_bazooka_ai.hpp"
#include "ai/mook_ninja_ai.hpp"
#include "ai/mook_trooper_ai.hpp"
#include "ai/path_agent.hpp"
#include "ai/suicide_ai.hpp"
#include "effects/content/effects_templates.hpp"
#include "effects/flame_wall_explosion.hpp"
#include "effects/gibs/gib.hpp"
#include "enemies/mook_bazooka.hpp"
#include "enemies/mook_big_guy.hpp"
#include "enemies/mook_big_guy_elite.hpp"
#include "enemies/mook_dog.hpp"
#include "enemies/mook_grenadier.hpp"
#include "enemies/mook_hell_big_guy.hpp"
#include "enemies/mook_jetpack.hpp"
#include "enemies/mook_riot_shield.hpp"
#include "enemies/mook_suicide.hpp"
#include "enemies/mook_trooper.hpp"
#include "enemies/soldier_gib_strips.hpp"
#include "enemies/step_on_mook_platform.hpp"
#include "engine/engine.hpp"
#include "engine/render/sprite_sm.hpp"
#include "projectiles/projectile.hpp"
#include "projectiles/projectile_templates.hpp"
#include "terrain/theme_templates.hpp"

namespace enemy_templates {

namespace {
constexpr const char* kHeadGibs = "Soldier Head Gibs";
constexpr const char* kMegaDogGibs = "Mega Dog Gibs";
constexpr const char* kBodyGibs = "Soldier Body Gibs";
constexpr const char* kBigBodyGibs = "Big Soldier Body Gibs";

// A torn soldier's pieces, cut from the strips past the frames of his own sheet
// (a sheet of `frameColumns` frame cells); the body that is torn lends them its
// look, so each kind flies apart in its own colours. `scale` is the pieces'
// world size per pixel.
void BodyGibSet(engine::Engine& e, const char* name, int frameColumns, float scale) {
    if (e.HasTemplate(name)) return;
    e.RegisterTemplate(name, [frameColumns, scale](engine::GameObject& root) {
        using soldier_gibs::Piece;
        root.AddComponent<GibHolder>();
        const struct {
            Piece piece;
            engine::Vector3 at;
        } pieces[] = {{Piece::Head, {0, 20, 0}}, {Piece::Chest, {0, 12, 0}},
                      {Piece::Arm, {-4, 13, 0}}, {Piece::Arm, {4, 13, 0}},
                      {Piece::Leg, {-2, 4, 0}},  {Piece::Leg, {2, 4, 0}}};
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
    });
}
// How high over the feet the brain's bubbles float: above a soldier's helmet, a
// big guy's head, a dog's ears.
constexpr float kSoldierBubbles = 26.0f, kBigGuyBubbles = 32.0f, kDogBubbles = 18.0f;

// A gib set: a holder with one piece of `cell` at each offset from its middle.
void GibSet(engine::Engine& e, const char* name,
            std::initializer_list<std::pair<const char*, engine::Vector3>> pieces) {
    if (e.HasTemplate(name)) return;
    std::vector<std::pair<const char*, engine::Vector3>> list(pieces);
    e.RegisterTemplate(name, [list](engine::GameObject& root) {
        root.AddComponent<GibHolder>();
        for (const auto& [cell, at] : list) {
            engine::GameObject& piece = root.CreateChild("Piece");
            piece.transform().SetLocalPosition(at);
            effects_content::BuildGibPiece(piece, cell, true);
        }
    });
}

// The head pieces every beheadable kind throws.
GibHolder* HeadGibs(engine::Engine& e);

// A soldier's path follower (he climbs ladders and jumps two cells), the
// platform over his head for quicksand, and his brain of kind B with its
// bubbles at the given height.
template <class B>
B& AddBrain(engine::GameObject& go, float bubbleHeight) {
    auto& agent = go.AddComponent<PathAgent>();
    agent.agentSize = 8.0f;
    agent.capabilities.jumpHeight = 2;
    StepOnMookPlatform::AddTo(go);
    auto& brain = go.AddComponent<B>();
    AddBubbles(go, brain, bubbleHeight);
    return brain;
}
}  // namespace

void RegisterGibSets(engine::Engine& e) {
    BodyGibSet(e, kBodyGibs, soldier_gibs::kSoldierFrameColumns, 1.0f);
    // The big guys' sheets are drawn a third larger.
    BodyGibSet(e, kBigBodyGibs, soldier_gibs::kBigFrameColumns, 4.0f / 3.0f);
    // A head and a scrap of neck.
    GibSet(e, kHeadGibs, {{"gib_head", {0, 20, 0}}, {"gib_flesh", {1, 16, 0}}});
    // The mega dog torn apart: flesh and bone all over.
    GibSet(e, kMegaDogGibs,
           {{"gib_flesh", {-8, 6, 0}},
            {"gib_flesh", {8, 6, 0}},
            {"gib_flesh", {0, 12, 0}},
            {"gib_flesh", {-4, 2, 0}},
            {"gib_bone", {4, 2, 0}},
            {"gib_bone", {0, 8, 0}}});
}

namespace {
GibHolder* HeadGibs(engine::Engine& e) {
    return e.Template(kHeadGibs).GetComponent<GibHolder>();
}
GibHolder* BodyGibs(engine::Engine& e, bool big) {
    return e.Template(big ? kBigBodyGibs : kBodyGibs).GetComponent<GibHolder>();
}
}  // namespace

void SoldierSwitches(Mook& m) {
    m.canTumble = m.canBackSomersault = m.canBackwardTumble = m.isBouncy = true;
    m.canLandOnFace = m.canBeAssasinated = m.canBeTearGased = true;
    m.showElectrifiedFrames = m.canBeRevived = true;
}

namespace {
// A big guy's body: a soldier's switches, but too heavy to tumble, somersault,
// bounce or land on his face, and the larger pieces when torn apart.
void BigGuyBody(engine::Engine& e, Mook& m) {
    SoldierSwitches(m);
    m.gibs = BodyGibs(e, true);
    m.canTumble = m.canBackSomersault = m.canBackwardTumble = m.isBouncy = false;
    m.canLandOnFace = false;
}
}  // namespace

namespace {
// The rifle soldier's dress, with his brain of kind B.
template <class B>
void DressRifleSoldier(engine::Engine& e, engine::GameObject& go) {
    auto* trooper = go.GetComponent<MookTrooper>();
    if (trooper != nullptr) {
        SoldierSwitches(*trooper);
        trooper->gibs = BodyGibs(e, false);
        trooper->decapitationGib = HeadGibs(e);
        // The jet pack soldier's sheet has no headless twin: he keeps his look.
        if (!dynamic_cast<MookJetpack*>(trooper))
            trooper->decapitatedMaterial = theme_templates::SheetMaterial(e, "soldier_headless");
        trooper->projectile =
            e.Template(projectile_templates::kMookBullet).GetComponent<Projectile>();
        trooper->speed = 60.0f;
        trooper->randomizeDancingFramesRow = true;
        DressSoldierVoice(*trooper);
    }
    AddBrain<B>(go, kSoldierBubbles);
}
}  // namespace

void DressTrooper(engine::Engine& e, engine::GameObject& go) {
    DressRifleSoldier<MookTrooperAI>(e, go);
}

void DressNinja(engine::Engine& e, engine::GameObject& go) {
    DressRifleSoldier<MookNinjaAI>(e, go);
}

void DressGrenadier(engine::Engine& e, engine::GameObject& go) {
    if (auto* g = go.GetComponent<MookGrenadier>()) {
        SoldierSwitches(*g);
        g->gibs = BodyGibs(e, false);
        g->longFuseGrenade = &e.Template(projectile_templates::kGrenade);
        g->specialGrenade = &e.Template(projectile_templates::kGrenade);
        g->decapitationGib = HeadGibs(e);
        g->decapitatedMaterial = theme_templates::SheetMaterial(e, "soldier_headless");
        g->speed = 60.0f;
        DressSoldierVoice(*g);
    }
    AddBrain<PolymorphicAI>(go, kSoldierBubbles);
}

void DressRiotShield(engine::Engine& e, engine::GameObject& go) {
    if (auto* m = go.GetComponent<MookRiotShield>()) {
        SoldierSwitches(*m);
        m->gibs = BodyGibs(e, false);
        m->speed = 50.0f;
        m->unarmedMaterial = theme_templates::SheetMaterial(e, "soldier");
        DressSoldierVoice(*m);
    }
    AddBrain<PolymorphicAI>(go, kSoldierBubbles);
}

void DressBigGuy(engine::Engine& e, engine::GameObject& go) {
    if (auto* m = go.GetComponent<MookBigGuy>()) {
        BigGuyBody(e, *m);
        m->health = m->maxHealth = 25;
        m->speed = 40.0f;
        m->fireRate = 0.12f;
        m->projectile = e.Template(projectile_templates::kMookBullet).GetComponent<Projectile>();
        m->decapitatedMaterial = theme_templates::SheetMaterial(e, "soldier_big_headless");
        m->decapitationGib = HeadGibs(e);
        DressSoldierVoice(*m);
    }
    auto& brain = AddBrain<BigGuyAI>(go, kBigGuyBubbles);
    brain.attackTime = 0.5f;
    brain.delayBetweenFiring = 0.8f;
}

void DressBigGuyElite(engine::Engine& e, engine::GameObject& go) {
    if (auto* m = go.GetComponent<MookBigGuyElite>()) {
        BigGuyBody(e, *m);
        m->health = m->maxHealth = 30;
        m->speed = 40.0f;
        m->fireRate = 0.6f;
        m->projectile = e.Template(projectile_templates::kRocket).GetComponent<Projectile>();
        m->decapitatedMaterial = theme_templates::SheetMaterial(e, "soldier_big_elite_headless");
        m->decapitationGib = HeadGibs(e);
        DressSoldierVoice(*m);
    }
    auto& brain = AddBrain<BigGuyEliteAI>(go, kBigGuyBubbles);
    brain.attackTime = 0.6f;
    brain.delayBetweenFiring = 1.0f;
}

namespace {
constexpr const char* kFlameWall = "Hell Flame Wall";
}  // namespace

void RegisterFlameWall(engine::Engine& e) {
    e.RegisterTemplate(kFlameWall, [](engine::GameObject& go) {
        auto& wall = go.AddComponent<FlameWallExplosion>();
        wall.damageUnits = true;
        wall.burnBlocksInPath = true;
    });
}

void DressHellBigGuy(engine::Engine& e, engine::GameObject& go, const char* headless) {
    if (auto* m = go.GetComponent<MookHellBigGuy>()) {
        BigGuyBody(e, *m);
        m->health = m->maxHealth = 30;
        m->speed = 40.0f;
        m->flameWavePrefab = &e.Template(kFlameWall);
        m->decapitatedMaterial = theme_templates::SheetMaterial(e, headless);
        m->decapitationGib = HeadGibs(e);
        DressSoldierVoice(*m);
    }
    auto& brain = AddBrain<BigGuyAI>(go, kBigGuyBubbles);
    brain.attackTime = 0.3f;
    brain.delayBetweenFiring = 1.6f;
}

void DressBazooka(engine::Engine& e, engine::GameObject& go) {
    if (auto* m = go.GetComponent<MookBazooka>()) {
        SoldierSwitches(*m);
        m->gibs = BodyGibs(e, false);
        m->decapitationGib = HeadGibs(e);
        m->decapitatedMaterial = theme_templates::SheetMaterial(e, "soldier_headless");
        m->rocket = &e.Template(projectile_templates::kRocketSeeking);
        m->speed = 60.0f;
        DressSoldierVoice(*m);
    }
    auto& brain = AddBrain<MookBazookaAi>(go, kSoldierBubbles);
    brain.attackTime = 0.1f;
    brain.delayBetweenFiring = 1.6f;
}

void DressJetpackBazooka(engine::Engine& e, engine::GameObject& go) {
    if (auto* m = go.GetComponent<MookJetpackBazooka>()) {
        SoldierSwitches(*m);
        m->gibs = BodyGibs(e, false);
        m->rocket = &e.Template(projectile_templates::kRocketSeeking);
        m->speed = 60.0f;
        DressSoldierVoice(*m);
    }
    AddBrain<MookTrooperAI>(go, kSoldierBubbles);
}

void DressDog(engine::Engine& e, engine::GameObject& go) {
    if (auto* dog = go.GetComponent<MookDog>()) {
        dog->health = dog->maxHealth = 1;
        dog->megaDogGibs = e.Template(kMegaDogGibs).GetComponent<GibHolder>();
    }
    AddBrain<DogAI>(go, kDogBubbles);
}

void DressSuicide(engine::Engine& e, engine::GameObject& go) {
    if (auto* m = go.GetComponent<MookSuicide>()) {
        SoldierSwitches(*m);
        m->gibs = BodyGibs(e, false);
        m->decapitatedMaterial = theme_templates::SheetMaterial(e, "soldier_suicide_headless");
        m->decapitationGib = HeadGibs(e);
        DressSoldierVoice(*m);
    }
    AddBrain<SuicideAI>(go, kSoldierBubbles);
}

}  // namespace enemy_templates
