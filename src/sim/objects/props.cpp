/*
 * Gives life to small scenery: coconuts hung in trees, a junction box that breaks under hard
 * landings, a mover that drifts and speeds up, and a television that changes its picture. Coconuts
 * and television draw from random streams seeded by their position, so the order of the draws
 * matters. The mover and the television keep their logic in a Step that takes the frame time, with
 * Update only passing it on. The templates at the end combine the television and the junction box
 * with the destroyable doodad that carries their health.
 */
#include "objects/props.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider.hpp"
#include "engine/physics/layers.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/template_dressing.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"
#include "net/registry.hpp"
#include "objects/doodad_destroyable.hpp"
#include "objects/level_object_registry.hpp"
#include "objects/vegetation.hpp"
#include "projectiles/grenades/grenade.hpp"
#include "projectiles/projectile_templates.hpp"
#include "terrain/theme_templates.hpp"
#include "units/character_controller.hpp"

KAVOX_REGISTER(CoconutSpawner) {}
KAVOX_REGISTER(TelephoneTransfomerBox) {
    t.Method("StepOn", &TelephoneTransfomerBox::StepOn);
}
KAVOX_REGISTER(MoveSlowly) {}
KAVOX_REGISTER(Television) {}

// ---- coconuts ----

void CoconutSpawner::Start() {
    const MapData* data = Map::GetMapData();
    const engine::Vector3 p = transform().position();
    // The seed comes from the place, so a tree in the same spot hangs the same nuts for the same
    // probability.
    Randomf random(CellSeed(p.x, p.y, 41));
    // Without map data the probability is zero: no nuts are hung, but the dummies are still
    // cleared away.
    Spawn(data ? data->coconutProbability : 0.0f, random);
}

void CoconutSpawner::Spawn(float p, Randomf& random) {
    engine::GameObject* nut =
        engine::Engine::Current().FindTemplate(projectile_templates::kCoconut);
    // Drawn once for the whole tree, then each dummy draws for itself. With p 0.3 about half the
    // trees bear nuts at all (v under 0.5), and in those each dummy has a chance of 0.3. A barren
    // tree makes no further draws.
    const float v = random.value();
    for (auto& ref : cocunutDummies) {
        engine::GameObject* dummy = ref.get();
        if (!dummy) continue;
        if (v < p + 0.2f && random.value() < p && nut) {
            auto& go = engine::Engine::Current().Instantiate(*nut, dummy->transform().position(),
                                                             dummy->transform().rotation());
            go.transform().SetParent(&transform(), true);
            if (auto* g = go.GetComponent<Grenade>()) {
                g->SetToDisable(true);
                // The count of nuts hung so far goes into the seed, so nuts of one tree differ
                // even if their places give the same cell.
                g->seed = CellSeed(dummy->transform().position().x, dummy->transform().position().y,
                                   static_cast<int>(hung.size()));
                if (TreeFoliage* tree = treeFoliage.get()) tree->RegisterCoconut(g);
            }
            Registry::RegisterDeterminsiticGameObject(go);
            hung.emplace_back(&go);
        }
        // The dummy only marks a place, so it goes whether or not a nut took it.
        engine::Engine::Current().Destroy(*dummy);
    }
    // The objects are destroyed, so the references go too; a second Spawn would find nothing to
    // fill.
    cocunutDummies.clear();
}

// ---- the junction box ----

void TelephoneTransfomerBox::Start() {
    const engine::Vector3 p = transform().position();
    for (auto* other : engine::Engine::Current().FindObjectsOfType<TelephoneTransfomerBox>()) {
        if (other == this || !other->isActiveAndEnabled()) continue;
        const engine::Vector3 q = other->transform().position();
        // Two boxes within 1 unit on both axes count as the same one, and the one running this
        // check gives way. Disabled boxes were passed over above, so they do not push out a live
        // one.
        if (std::abs(q.x - p.x) <= 1.0f && std::abs(q.y - p.y) <= 1.0f) {
            engine::Engine::Current().Destroy(gameObject());
            return;
        }
    }
}

void TelephoneTransfomerBox::StepOn(TestMarvadiAnim* unit) {
    if (unit) StepOnVelocity(unit->yI, unit);
}

void TelephoneTransfomerBox::StepOnVelocity(float landingYI, engine::Behaviour* lander) {
    // Only a fall faster than 250 counts; exactly -250 does nothing. Written as a negation, it
    // turns away a NaN speed too.
    if (!(landingYI < -250.0f)) return;
    // The health lives in the doodad on the same object; without one the landing has no effect.
    if (auto* d = GetComponent<DoodadDestroyable>()) {
        const engine::Vector3 p = transform().position();
        // The unit that landed on it broke it.
        d->Damage(DamageObject(1, DamageType::Normal, 0.0f, 0.0f, p.x, p.y, lander));
    }
}

// ---- the mover ----

void MoveSlowly::Update() {
    Step(engine::Time::deltaTime());
}

void MoveSlowly::Step(float dt) {
    // Worked out from the speed before this step; the branches below decide whether it is taken
    // over.
    const engine::Vector3 v = velocity + acceleration * dt;
    if (accelerationDelay > 0.0f) {
        // During the delay the mover keeps drifting at its present speed. The frame that uses up
        // the delay does not accelerate yet.
        accelerationDelay -= dt;
    } else if (DontReverse) {
        auto axis = [](float& vel, float& acc, float next) {
            // An axis whose speed would change sign is stopped and loses its acceleration, so it
            // stays at rest: speed 1 with acceleration -20 over 0.1 s would become -1 and is set
            // to 0. An axis starting from rest may set off either way, and z is not held.
            if ((vel > 0.0f && next < 0.0f) || (vel < 0.0f && next > 0.0f)) {
                vel = 0.0f;
                acc = 0.0f;
            } else {
                vel = next;
            }
        };
        axis(velocity.x, acceleration.x, v.x);
        axis(velocity.y, acceleration.y, v.y);
        velocity.z = v.z;
    } else {
        velocity = v;
    }
    // Along its own axes: a turned mover drifts the way it faces.
    engine::Transform& t = transform();
    t.SetLocalPosition(t.localPosition() + t.localRotation() * (velocity * dt));
}

// ---- the television ----

Randomf& Television::Stream() {
    // Created at the first draw and kept, so a set that is moved later carries on its sequence.
    if (!stream_) {
        const engine::Vector3 p = transform().position();
        stream_.emplace(CellSeed(p.x, p.y, 53));
    }
    return *stream_;
}

void Television::Start() {
    if (!sprite) sprite = GetComponentInChildren<engine::SpriteSM>();
    // Step adds the roll to this row, so it is read once before the first roll shifts the window.
    if (sprite) baseY_ = sprite->lowerLeftPixel().y;
    rollWait = static_cast<float>(Stream().Range(1, 3));
}

float Television::CellX() const {
    // The flicker's three cells are 3, 227 and 3; the channels lie 32 pixels apart, so channel 3
    // is at 323.
    if (flicker >= 0) return flicker == 1 ? 227.0f : 3.0f;
    return 227.0f + 32.0f * static_cast<float>(channel);
}

void Television::Update() {
    Step(engine::Time::deltaTime());
}

void Television::Step(float dt) {
    // The channels: eight cells a tenth of a second each; after the eighth, one
    // time in five, a flicker of three cells of a random length each.
    channelTime += dt;
    // A loop, so a long frame catches up: 0.25 s at a hold of 0.1 moves two channels on and keeps
    // 0.05 for the next frame.
    while (channelTime >= channelHold) {
        channelTime -= channelHold;
        if (flicker >= 0) {
            if (++flicker > 2) {
                flicker = -1;
                channel = 0;
                // The flicker left a random hold behind; the channels need their steady tenth
                // back.
                channelHold = 0.1f;
            } else {
                channelHold = Stream().Range(0.2f, 0.5f);
            }
        } else if (++channel > 7) {
            channel = 0;
            // The channel has already gone back to 0, so without a flicker the row simply starts
            // over. The draw is made once per full round.
            if (Stream().value() < 0.2f) {
                flicker = 0;
                channelHold = Stream().Range(0.2f, 0.5f);
                EffectFeedback::Get().PlaySound("tv_static", 0.15f, transform().position(), 1.0f);
            }
        }
    }
    // The roll: 12 steps speeding up, 12 steady, 12 slowing, 6 speeding up.
    if (rollStep < 0) {
        rollWait -= dt;
        if (rollWait <= 0.0f) {
            rollStep = 0;
            rollSpeed = 1.0f;
            rollTime = 0.0f;
        }
    } else {
        rollTime += dt;
        // The roll can end inside the loop, so the step is tested as well as the time; what is
        // left of rollTime is cleared when the next roll starts.
        while (rollStep >= 0 && rollTime >= 0.05f) {
            rollTime -= 0.05f;
            // The speed goes from 1.0 up to 1.6, stays there, falls to 0.4 and ends at 0.7. One
            // roll takes 2.1 s and moves 50.25 pixels in all. The sum is not reset, so the picture
            // rests 18.25 pixels further within its repeat and the next roll goes on from there.
            rollY += rollSpeed;
            if (rollStep < 12)
                rollSpeed += 0.05f;
            else if (rollStep >= 24 && rollStep < 36)
                rollSpeed -= 0.1f;
            else if (rollStep >= 36)
                rollSpeed += 0.05f;
            if (++rollStep >= 42) {
                rollStep = -1;
                rollWait = static_cast<float>(Stream().Range(1, 3));
            }
        }
    }
    // The pictures repeat every 32 pixels down the sheet: the roll is shown
    // within one repeat.
    if (sprite) sprite->SetLowerLeftPixel(CellX(), baseY_ + std::fmod(rollY, 32.0f));
}

// ---- the city's television and junction box ----

namespace {

// A television on a stand: the screen is the object's own sprite (the one the
// channels move), the set a child behind it.
void TelevisionTemplate(engine::Engine& e, const std::string& name) {
    e.RegisterTemplate(name, [](engine::GameObject& go) {
        auto& d = go.AddComponent<DoodadDestroyable>();
        d.soundHolder = "Metal";
        d.health = 2;
        d.willExplode = false;
        d.createSparksOnDeath = true;
        d.changeSpriteToShowDamage = false;
        d.width = 32.0f;
        d.height = 24.0f;
        auto material = theme_templates::SheetMaterial(go.engine(), "television");
        auto& screen = go.AddComponent<engine::SpriteSM>();
        // The corner at 227 is the cell CellX gives for channel 0, and row 24 becomes the base row
        // of the roll. Moving the screen on the sheet means changing CellX too.
        screen.Setup(26.0f, 20.0f, {227.0f, 24.0f}, {26.0f, 20.0f}, material);
        screen.SetOffset({0.0f, 12.0f, -0.1f});
        template_dressing::Dress(kTelevisionScreenLook, go, &screen);
        auto& set = go.CreateChild("Television Set");
        auto& box = set.AddComponent<engine::SpriteSM>();
        box.Setup(32.0f, 32.0f, {480.0f, 32.0f}, {32.0f, 32.0f}, material);
        box.SetOffset({0.0f, 14.0f, 0.0f});
        go.AddComponent<Television>();
    });
}

// A junction box: a unit landing hard on it knocks a point off, and it breaks
// in sparks, its box dropping to the ground and bursting there.
void JunctionBoxTemplate(engine::Engine& e, const std::string& name) {
    e.RegisterTemplate(name, [](engine::GameObject& go) {
        go.SetLayer(engine::LayerMask::NameToLayer("Platform"));
        auto& d = go.AddComponent<DoodadDestroyable>();
        d.soundHolder = "Metal";
        d.health = 2;
        d.willExplode = false;
        d.createSparksOnDeath = true;
        d.changeSpriteToShowDamage = false;
        // The broken box drops whole and bursts on the ground.
        d.createWholeGib = true;
        d.gibsType = DoodadGibsType::Metal;
        auto& sprite = go.AddComponent<engine::SpriteSM>();
        sprite.Setup(16.0f, 16.0f, {112.0f, 64.0f}, {16.0f, 16.0f},
                     theme_templates::SheetMaterial(go.engine(), "city_props"));
        auto& box = go.AddComponent<engine::BoxCollider>();
        box.SetSize({12.0f, 10.0f, 16.0f});
        box.SetCenter({0.0f, 0.0f, 0.0f});
        // Works only together with the DoodadDestroyable added above, which it looks up on its own
        // object to pass on the damage.
        go.AddComponent<TelephoneTransfomerBox>();
    });
}

}  // namespace

KAVOX_LEVEL_OBJECT("City Television", TelevisionTemplate);
KAVOX_LEVEL_OBJECT("City Junction Box", JunctionBoxTemplate);
