/*
 * Builds the templates for a slime drip, two cobwebs and a tendril, fits drips and webs to the
 * terrain around them, and makes drips and tendrils sway when hit. Probe casts rays from an
 * object's centre, Turn or Frame picks a rotation or a picture from the result, and
 * AttatchToTerrain ties the object to nearby blocks. A hit goes through ApplyForce to TakePush,
 * which raises lerp, the strength of the sway; RunJiggle then moves the parts each visible frame
 * while StepSway lets lerp run down to 0.
 */
#include "objects/slime_and_webs.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/extensions/extensions.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "feedback/camera_feedback.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "objects/level_object_registry.hpp"
#include "terrain/block.hpp"
#include "terrain/theme_templates.hpp"

KAVOX_REGISTER(JigglyBit) {}
KAVOX_REGISTER(JigglySlimeDoodad) {}
KAVOX_REGISTER(CobWebDoodad) {}

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// The drip's strips: 2 pixels each, stacked up a 32-pixel cell.
constexpr int kStrips = 16;

engine::SpriteSM& SheetSprite(engine::GameObject& go, const char* sheet, float w, float h,
                              engine::Vector2 lowerLeft) {
    auto& sprite = go.AddComponent<engine::SpriteSM>();
    sprite.Setup(w, h, lowerLeft, {w, h}, theme_templates::SheetMaterial(go.engine(), sheet));
    return sprite;
}

engine::GameObject& Child(engine::GameObject& parent, const char* name, engine::Vector3 local) {
    engine::GameObject& go = parent.CreateChild(name);
    go.transform().SetLocalPosition(local);
    return go;
}

void SlimeTemplate(engine::Engine& e, const std::string& name) {
    e.RegisterTemplate(name, [](engine::GameObject& go) {
        auto& slime = go.AddComponent<JigglySlimeDoodad>();
        slime.attatchToTerrain = false;
        slime.startFrequency = 14.0f;
        slime.startAmplitude = 2.5f;
        engine::GameObject& drip = Child(go, "Drip", {0, 0, 0});
        slime.anchor = &drip.transform();
        // Strip 0 is the lowest, at y = -15 with sheet row 32, and strip 15 the highest, at y = 15
        // with row 2. Sheet rows count downwards, so the row falls as the strip rises.
        for (int i = 0; i < kStrips; ++i) {
            engine::GameObject& strip =
                Child(drip, "Strip", {0.0f, -15.0f + 2.0f * static_cast<float>(i), 0.0f});
            slime.sprites.emplace_back(&SheetSprite(strip, "alien_slime", 32.0f, 2.0f,
                                                    {0.0f, 32.0f - 2.0f * static_cast<float>(i)}));
        }
    });
}

void WebTemplate(engine::Engine& e, const std::string& name, bool byFrame) {
    e.RegisterTemplate(name, [byFrame](engine::GameObject& go) {
        auto& web = go.AddComponent<CobWebDoodad>();
        web.attatchToTerrain = false;
        web.rotateToFitCorner = !byFrame;
        web.useSpriteFrameToFitCorner = byFrame;
        engine::SpriteSM& sprite = SheetSprite(go, "alien_web", 32.0f, 32.0f, {0.0f, 32.0f});
        // Turned, the corner picture sits in the corner of its own axes.
        if (!byFrame) sprite.SetOffset({8.0f, 8.0f, 0.0f});
    });
}

// A tendril of three links, each hung from the one before.
void TendrilTemplate(engine::Engine& e, const std::string& name) {
    e.RegisterTemplate(name, [](engine::GameObject& go) {
        auto& bit = go.AddComponent<JigglyBit>();
        bit.attatchToTerrain = false;
        bit.startFrequency = 9.0f;
        bit.startAmplitude = 1.5f;
        engine::GameObject* parent = &go;
        for (int i = 0; i < 3; ++i) {
            // Each position is relative to the link before, so the links sit at 2, -4 and -10
            // below the tendril's own origin.
            engine::GameObject& link = Child(*parent, "Link", {0.0f, i == 0 ? 2.0f : -6.0f, 0.0f});
            SheetSprite(link, "alien_slime", 8.0f, 8.0f,
                        {224.0f, 8.0f * static_cast<float>(i + 1)});
            parent = &link;
        }
    });
}

}  // namespace

KAVOX_LEVEL_OBJECT("Alien Slime Drip", SlimeTemplate);
KAVOX_LEVEL_OBJECT("Alien Cobweb",
                   [](engine::Engine& e, const std::string& name) { WebTemplate(e, name, false); });
KAVOX_LEVEL_OBJECT("Alien Cobweb Framed",
                   [](engine::Engine& e, const std::string& name) { WebTemplate(e, name, true); });
KAVOX_LEVEL_OBJECT("Alien Tendril", TendrilTemplate);

// ---- fitting a corner ----

namespace corner_fitting {

// The unturned picture fits a wall on the left with a floor. A wall on the right is tested first
// and wins over one on the left: with a floor it gives 90, with a ceiling and no floor 180. A left
// wall with a ceiling and no floor gives -90.
float Turn(const CornerProbes& p) {
    if (p.b && !p.c) return p.g ? 180.0f : 0.0f;
    if (p.b) return 90.0f;
    if (p.a && p.g && !p.c) return -90.0f;
    return 0.0f;
}

// Picks a sheet cell and the shift that moves it into its corner. A ceiling without side walls
// takes one of several hanging pictures by column, the long ones if there is ground within 32
// units below. With a wall on the right only the last block decides, and it finds nothing without
// a floor or ceiling.
CornerFrame Frame(const CornerProbes& p, int collumn, bool slime) {
    // C++ keeps the sign in %, so column -1 would give -1 and index outside the arrays; adding n
    // first makes it 3 for n = 4.
    auto mod = [collumn](int n) { return ((collumn % n) + n) % n; };
    CornerFrame f;
    if (p.g && !p.a && !p.b && !p.d) {
        static const engine::Vector2 kHanging[4] = {{64, 32}, {64, 64}, {96, 64}, {96, 32}};
        f = {true, kHanging[mod(4)], {0, -8}};
    } else if (p.g && p.d && !p.a && !p.b) {
        static const engine::Vector2 kLong[6] = {{128, 32}, {128, 64}, {160, 32},
                                                 {160, 64}, {192, 32}, {192, 64}};
        f = {true, kLong[mod(6)], {0, -8}};
    } else if (slime && p.a && p.c) {
        f = {true, {0, 32}, {8, 8}};
    } else if (p.a && p.g && !p.c) {
        f = {true, {32, 32}, {8, -8}};
    }
    if (p.b) {
        if (p.c)
            f = {true, {0, 64}, {-8, 8}};
        else if (p.g)
            f = {true, {32, 64}, {-8, -8}};
    }
    return f;
}

// The rays go left, right, down, down twice as far, and up. Without map collision no ray is cast
// and the probes come back as they were made.
CornerProbes Probe(engine::Vector3 o) {
    CornerProbes p;
    if (!engine::Engine::Current().FindService<MapCollision>()) return p;
    const int layer = Map::State().groundLayer;
    auto hit = [&](engine::Vector3 dir, float length) {
        return Map::Collision().Raycast(o, dir, length, layer).has_value();
    };
    p.a = hit({-1, 0, 0}, 16.0f);
    p.b = hit({1, 0, 0}, 16.0f);
    p.c = hit({0, -1, 0}, 16.0f);
    p.d = hit({0, -1, 0}, 32.0f);
    p.g = hit({0, 1, 0}, 16.0f);
    return p;
}

// The rays follow the object's own axes, so any turn has to be applied first. They check two
// places along its floor side and two along its left side: turned by 90 degrees, its down points
// at the wall on the right and its left at the floor.
void AttatchToTerrain(Doodad& doodad) {
    if (!doodad.gameObject().engine().FindService<MapCollision>()) return;
    const engine::Transform& tr = doodad.transform();
    const engine::Vector3 o = tr.position(), up = tr.up(), right = tr.right();
    const int layer = Map::State().groundLayer;
    const struct {
        engine::Vector3 from, dir;
    } rays[] = {{o, -up}, {o + right * 16.0f, -up}, {o, -right}, {o + up * 16.0f, -right}};
    for (const auto& ray : rays) {
        auto h = Map::Collision().Raycast(ray.from, ray.dir, 16.0f, layer);
        if (!h || !h->object) continue;
        if (Block* block = h->object->GetComponent<Block>()) block->AttachMe(&doodad);
    }
}

}  // namespace corner_fitting

// ---- the jiggly bit ----

void JigglyBit::Start() {
    Doodad::Start();
    Map::RegisterJigglyBit(this);
    Setup();
}

// Follows only the first child at each level, which collects a tendril's links from top to tip.
// Starting from an empty list lets it run again without doubling them.
void JigglyBit::Setup() {
    bits.clear();
    engine::Transform* t = &transform();
    while (t->childCount() > 0) {
        t = t->GetChild(0);
        bits.emplace_back(t);
    }
}

// Out of view the sway is paused rather than run down, so it goes on from the same strength when
// seen again.
void JigglyBit::Update() {
    const engine::Vector3 p = transform().position();
    if (CameraFeedback::Get().IsItSortOfVisible(p.x, p.y, 48.0f, 48.0f)) RunJiggle();
    if (firstFrame && !Map::State().isEditing) SetupFirstFrame();
}

// The phase advances in radians, so a frequency of 14 makes one full swing in about 0.45 s. The
// clamp lets lerp reach exactly 0.
float JigglyBit::StepSway(float dt) {
    jiggleTimer += dt * startFrequency;
    lerp = std::clamp(lerp - dt * damping, 0.0f, 1.0f);
    return std::sin(jiggleTimer);
}

void JigglyBit::RunJiggle() {
    std::erase_if(
        bits, [](const engine::Ref<engine::Transform>& b) { return !b || b->parent() == nullptr; });
    if (lerp <= 0.0f && windM <= 0.0f) return;
    const float s = StepSway(static_cast<float>(engine::Time::deltaTime()));
    // The level's gusts move it only when it has a wind factor; the gusts
    // themselves are the effects' and none reach it yet.
    const float w = 0.0f;
    // The step that brings lerp to 0 also yields a sway of 0, so the parts are back at rest before
    // the early return above stops the updates.
    const float sway =
        static_cast<float>(jiggleDirection) * (s * startAmplitude * lerp + w * windM);
    for (auto& ref : bits) {
        engine::Transform* b = ref.get();
        const engine::Vector3 l = b->localPosition();
        // The links are nested, so equal local shifts add up: a sway of 1.5 moves the three links
        // by 1.5, 3 and 4.5.
        b->SetLocalPosition({sway, l.y, l.z});
    }
}

// Pushes within 0.4 s of the last accepted one are refused, and callers then leave the phase
// alone. A push of 0.2 on a leftover lerp of 0.1 gives 0.6; the total stops at 1.
bool JigglyBit::TakePush(float xI) {
    const float now = static_cast<float>(engine::Time::time());
    if (now - lastForceTimeStamp < 0.4f) return false;
    lastForceTimeStamp = now;
    lerp = std::clamp(std::abs(xI) + 0.3f + lerp, 0.0f, 1.0f);
    return true;
}

void JigglyBit::ApplyForce(float xI) {
    // The sway starts away from the push.
    if (TakePush(xI)) jiggleTimer = xI > 0.0f ? 0.0f : kPi;
}

bool JigglyBit::Damage(DamageObject damage) {
    ApplyForce(damage.xForce);
    return false;
}

bool JigglyBit::DamageOptional(const DamageObject& damage, bool&) {
    ApplyForce(damage.xForce);
    return false;
}

// ---- the slime ----

void JigglySlimeDoodad::Setup() {
    // Dead references go first because the sort reads through each one. Sorting from the bottom up
    // matters to SetLowerLeftPixel, which takes a strip's index as its height.
    std::erase_if(sprites, [](const engine::Ref<engine::SpriteSM>& s) { return !s; });
    std::stable_sort(sprites.begin(), sprites.end(), [](const auto& l, const auto& r) {
        return l->transform().localPosition().y < r->transform().localPosition().y;
    });
    const CornerProbes p = corner_fitting::Probe(transform().position());
    if (rotateToFitCorner) {
        transform().SetRotation(engine::Quaternion::AngleAxis(corner_fitting::Turn(p), {0, 0, 1}));
    } else if (useSpriteFrameToFitCorner) {
        const CornerFrame f = corner_fitting::Frame(p, collumn, true);
        if (f.found) {
            SetLowerLeftPixel(f.frame.x, f.frame.y);
            const float z = sprites.empty() ? 0.0f : sprites.front()->offset().z;
            SetOffset(f.offset.x, f.offset.y, z);
        }
    }
    corner_fitting::AttatchToTerrain(*this);
}

// Each strip up shows the sheet 2 pixels higher: with py = 64, strip 0 gets 64 and strip 15 gets
// 34. The debris is shifted by the distance from (128, 32).
void JigglySlimeDoodad::SetLowerLeftPixel(float px, float py) {
    for (std::size_t i = 0; i < sprites.size(); ++i)
        if (engine::SpriteSM* s = sprites[i].get())
            s->SetLowerLeftPixel(px, py - 2.0f * static_cast<float>(i));
    // Its debris shows the same frame.
    if (engine::Component* holder = gibHolder.get())
        for (engine::SpriteSM* s :
             holder->gameObject().GetComponentsInChildren<engine::SpriteSM>(true))
            Extensions::OffsetLowerLeftPixel(*s, px - 128.0f, py - 32.0f);
}

// Moves the strips' shared parent, since RunJiggle overwrites each strip's own x and would wipe
// out a shift stored there.
void JigglySlimeDoodad::SetOffset(float ox, float oy, float oz) {
    if (engine::Transform* a = anchor.get()) {
        const engine::Vector3 l = a->localPosition();
        a->SetLocalPosition({l.x + ox, l.y + oy, l.z + oz});
    }
}

// Strongest at height 7 and falling off with the square of the distance: 0.75 at 15 and 0 at -9.
// Below that it turns negative, about -0.89 at -15, so the lowest strips move against the rest.
float JigglySlimeDoodad::SwayShare(float localY) {
    const float a = std::abs(localY - 7.0f) / 16.0f;
    return 1.0f - a * a;
}

void JigglySlimeDoodad::RunJiggle() {
    if (lerp <= 0.0f) return;
    const float s = StepSway(static_cast<float>(engine::Time::deltaTime()));
    for (auto& ref : sprites) {
        engine::SpriteSM* sprite = ref.get();
        if (!sprite) continue;
        engine::Transform& t = sprite->transform();
        const engine::Vector3 l = t.localPosition();
        t.SetLocalPosition({s * startAmplitude * lerp * SwayShare(l.y), l.y, l.z});
    }
}

// A positive push starts at half a turn, where the sine heads below zero, so the first swing goes
// left. Both damage methods pass 1, which always fills lerp to 1 when accepted.
void JigglySlimeDoodad::ApplyForce(float xI) {
    if (TakePush(xI)) jiggleTimer = xI > 0.0f ? kPi : 0.0f;
}

bool JigglySlimeDoodad::Damage(DamageObject) {
    ApplyForce(1.0f);
    return false;
}

bool JigglySlimeDoodad::DamageOptional(const DamageObject&, bool&) {
    ApplyForce(1.0f);
    return false;
}

// Undoes the registration from JigglyBit::Start.
void JigglySlimeDoodad::OnDestroy() {
    Map::RemoveJigglyBit(this);
}

// ---- the web ----

void CobWebDoodad::Start() {
    Doodad::Start();
    const CornerProbes p = corner_fitting::Probe(transform().position());
    if (rotateToFitCorner) {
        transform().SetRotation(engine::Quaternion::AngleAxis(corner_fitting::Turn(p), {0, 0, 1}));
    } else if (useSpriteFrameToFitCorner) {
        const CornerFrame f = corner_fitting::Frame(p, collumn, false);
        if (engine::SpriteSM* s = gameObject().GetComponent<engine::SpriteSM>(); s && f.found) {
            s->SetLowerLeftPixel(f.frame);
            s->SetOffset({f.offset.x, f.offset.y, s->offset().z});
        }
    }
    corner_fitting::AttatchToTerrain(*this);
}
