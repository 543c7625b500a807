/*
 * Carries a doodad from its placing in the level to its end. Awake turns it to its surface, Start
 * enters it in the map's lists and links it to a parent doodad, and the first Update outside the
 * editor attaches it to the blocks around it. Hits reach DamageOptional, which steps through the
 * looks until Death; that either leaves a skeleton look standing or goes on to Collapse, which
 * drops the debris and brings down what is linked. The flags isDead, collapsed and
 * GibsHaveBeenDropped keep those steps from running twice when calls repeat.
 */
#include "objects/doodad.hpp"

#include <any>

#include <cmath>
#include <limits>
#include <typeinfo>

#include "core/random/level_seed.hpp"
#include "engine/math/seeded_stream.hpp"
#include "engine/render/render_component.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "net/rpc_security.hpp"
#include "objects/chain_anchor.hpp"
#include "objects/level_object_registry.hpp"
#include "terrain/block.hpp"
#include "terrain/block_effects.hpp"
#include "terrain/theme_templates.hpp"
#include "units/disable_when_off_camera.hpp"
#include "units/forwarded_hits.hpp"

// The decorations sleep far off screen.
KAVOX_LEVEL_OBJECT("Jungle Crate Decoration", [](engine::Engine& e, const std::string& name) {
    theme_templates::ObjectTemplate<Doodad>(
        e, name, {"terrain", "crate", {0.45f, 0.45f, 0.5f, 1}}, nullptr,
        [](Doodad& d) { d.gameObject().AddComponent<DisableWhenOffCamera>(); });
});
KAVOX_LEVEL_OBJECT("Jungle Sign", [](engine::Engine& e, const std::string& name) {
    theme_templates::ObjectTemplate<Doodad>(
        e, name, {"interface", "panel"}, nullptr,
        [](Doodad& d) { d.gameObject().AddComponent<DisableWhenOffCamera>(); });
});

KAVOX_REGISTER(Doodad) {
    // Any peer may see a doodad collapse (the block under it went there first);
    // a collapse is done once, so a repeated call changes nothing.
    AllowedRPC(t, "Collapse", &Doodad::Collapse, RpcRule::Anyone);
    // Any peer may see a plain doodad die (its own copy of a shot hit it
    // first), so the rule is checked in the call: the doodad's owner, or a peer
    // with a unit within a shot's reach of it. A death is done once, so a
    // repeated call changes nothing.
    AllowedRPC(t, "DeathRPC", &Doodad::DeathRPC, RpcRule::Anyone);
    t.Method("Damage", &Doodad::Damage);
}

namespace {

Doodad* AsDoodad(engine::Object& obj) {
    if (auto* d = dynamic_cast<Doodad*>(&obj)) return d;
    if (auto* go = dynamic_cast<engine::GameObject*>(&obj)) return go->GetComponent<Doodad>();
    return nullptr;
}

// The salt of a doodad's depth look ("dpth").
constexpr std::uint64_t kDepthSalt = 0x64707468u;

// A doodad's little depth of its own, in [0, 1): a look, from the level's
// stream of its id (of its cell when it has none), the same on every peer and
// never a draw of the play's stream, so a doodad that is only looked at
// changes no draw of the play.
float DepthLook(Doodad& d, const engine::Vector3& p) {
    const NID id = Registry::GetNID(d.gameObject());
    const std::uint64_t key = id != NID::NoID()
                                  ? Registry::KeyOf(id)
                                  : level_seed::CellKey(Map::GetCollumn(p.x), Map::GetRow(p.y));
    engine::SeededStream looks(level_seed::Of(key, kDepthSalt));
    return static_cast<float>(looks.NextDouble());
}

}  // namespace

// Goes through DeathRPC so that Death takes the replayed death as one from elsewhere and does not
// announce it. True means a doodad was found, not that it died just now.
bool Doodad::KillFromJoinSync(engine::Object& obj) {
    Doodad* d = AsDoodad(obj);
    if (d) d->DeathRPC();
    return d != nullptr;
}

bool Doodad::CollapseFromJoinSync(engine::Object& obj) {
    Doodad* d = AsDoodad(obj);
    if (d) d->Collapse();
    return d != nullptr;
}

int& Doodad::flipCount() {
    static engine::EngineLocal<int> count;  // zero for each engine: each peer its own
    return count.get();
}

// Reads the live transform, not the stored x and y, so a doodad moved since Start is tested where
// it stands. With width 16 and range 4, a point 12 from the centre is in and one at 13 is out.
bool Doodad::IsPointInRange(float px, float py, float range) const {
    const engine::Vector3 p = transform().position();
    return std::abs(p.x + offsetX - px) <= width / 2.0f + range &&
           std::abs(p.y + offsetY - py) <= height / 2.0f + range;
}

std::optional<MapRayHit> Doodad::GroundRay(engine::Vector3 direction, float length) const {
    if (!gameObject().engine().FindService<MapCollision>()) return std::nullopt;
    return Map::Collision().Raycast(transform().position(), direction, length,
                                    Map::State().groundLayer);
}

void Doodad::ShowMaterial(const MaterialRef& material) {
    // Recorded even without a renderer: DamageOptional picks the next look by comparing this
    // value, so a material set straight on the renderer would throw its steps out.
    currentMaterial_ = material;
    if (auto* r = gameObject().GetComponent<engine::RenderComponent>())
        r->SetSharedMaterial(material);
}

// ---- life ----

void Doodad::Awake() {
    engine::Transform& tr = transform();
    if (rotate90) tr.SetRotation(engine::Quaternion::AngleAxis(90.0f, {0, 0, -1}));
    // The ray runs along the doodad's own down, so the quarter turn has to come first. With no
    // ground within 16 units the opposite side is tried, and a second miss turns it back.
    if (flipToClosestSurface && !GroundRay(-tr.up(), 16.0f)) {
        tr.SetRotation(tr.rotation() * engine::Quaternion::AngleAxis(180.0f, {0, 0, 1}));
        if (!GroundRay(-tr.up(), 16.0f))
            tr.SetRotation(tr.rotation() * engine::Quaternion::AngleAxis(-180.0f, {0, 0, 1}));
    }
}

void Doodad::Start() {
    engine::Transform& tr = transform();
    if (unparentSelf && tr.parent() != nullptr) {
        if (auto* other = tr.parent()->gameObject().GetComponent<Doodad>()) {
            // Linked both ways, so either one's collapse brings the other down. This has to
            // precede the reparenting, after which the parent no longer leads to the other doodad.
            otherConnectedDoodads.emplace_back(other);
            other->otherConnectedDoodads.emplace_back(this);
        }
        tr.SetParent(tr.parent()->parent(), true);
    }
    const engine::Vector3 p = tr.position();
    collumn = Map::GetCollumn(p.x);
    row = Map::GetRow(p.y);
    x = p.x;
    y = p.y;
    // Overlapping doodads at slightly different depths do not flicker.
    tr.SetPosition({p.x, p.y, p.z + DepthLook(*this, p) * 0.1f});
    initialXY = {x, y};
    if (isDamageable) Map::RegisterDestroyableDoodad(this);
    if (canBloody) Map::RegisterDecalDoodad(this);
    // Damage is measured against the health found here, so a template has to set it before Start.
    maxHealth = health;
    if (flipXRandom) FlipXRandom();
    if (isJiggly) Map::RegisterGrassAndBlood(this);
}

void Doodad::FlipXRandom() {
    ++flipCount();
    transform().SetLocalScale({flipCount() % 2 == 1 ? 1.0f : -1.0f, 1.0f, 1.0f});
}

void Doodad::Update() {
    // Only a positive delay counts down; once it reaches zero or less the timer is idle again, so
    // each delay fires one collapse.
    if (collapseDelay > 0.0f) {
        collapseDelay -= engine::Time::deltaTime();
        if (collapseDelay <= 0.0f) Collapse();
    }
    if (firstFrame && !Map::State().isEditing) SetupFirstFrame();
}

void Doodad::SetupFirstFrame() {
    firstFrame = false;
    if (attatchToTerrain) AttachDoodadToGround();
}

void Doodad::OnDestroy() {
    if (Map::State().isEditing)
        for (auto& ref : otherConnectedDoodads)
            if (Doodad* d = ref.get()) gameObject().engine().Destroy(d->gameObject());
    KavoxObject::OnDestroy();
}

// ---- attachment ----

void Doodad::AttachDoodadToGround() {
    if (attachToSides) AttachSideways();
    if (attachToTopAsWell) AttachUpwards();
    AttachDownwards();
}

void Doodad::AttachDownwards() {
    // Three blocks of 16 by default, along the doodad's own down, so a turned one can attach to a
    // wall or ceiling. Only this ray sets attachedToBlock, the block Collapse may bring down.
    const float length =
        attachToGroundNoMatterHowFarDownItIs ? std::numeric_limits<float>::infinity() : 48.0f;
    auto hit = GroundRay(-transform().up(), length);
    if (!hit || !hit->object) return;
    attachedToBlock = hit->object->GetComponent<Block>();
    if (attachedToBlock) attachedToBlock->AttachMe(this);
}

void Doodad::AttachUpwards() {
    if (auto hit = GroundRay({0, 1, 0}, 14.0f); hit && hit->object)
        hit->object->SendMessage("AttachMe", this);
}

void Doodad::AttachSideways() {
    // With blocks on both sides the doodad is attached to each, but attachedToSideBlock ends up as
    // the right one, tried last.
    for (float dir : {-1.0f, 1.0f}) {
        auto hit = GroundRay({dir, 0, 0}, 14.0f);
        if (!hit || !hit->object) continue;
        if (Block* b = hit->object->GetComponent<Block>()) {
            attachedToSideBlock = b;
            b->AttachMe(this);
        } else {
            hit->object->SendMessage("AttachMe", this);
        }
    }
}

// ---- damage ----

bool Doodad::Damage(DamageObject /*damage*/) {
    return false;
}

bool Doodad::DamageOptional(const DamageObject& damage, bool& showBulletHit) {
    lastDamageObject = damage;
    // The size of a hit matters only here; otherwise a counted hit costs one health. With both
    // damage looks and full health 3, a hit of 7 kills at once, while smaller ones go to 2 (ratio
    // 0.67, damaged look), to 1 (0.33, heavier look), and then kill. Without a damaged look the
    // first hit kills.
    if (!damageStateMaterial || damage.damage >= maxHealth + 4 || health <= 1) {
        Death();
        showBulletHit = true;
        return true;
    }
    const float now = static_cast<float>(engine::Time::time());
    // A hit too soon after the last counted one is dropped, and showBulletHit keeps the caller's
    // value.
    if (now - lastDamageTime <= damageDelay) return false;
    health -= 1;
    const float r = static_cast<float>(health) / static_cast<float>(maxHealth);
    if (damageGreaterStateMaterial && currentMaterial_ == damageStateMaterial && r <= 0.5f) {
        ShowMaterial(damageGreaterStateMaterial);
        showBulletHit = true;
        DamageEffects(damage.xForce, damage.yForce);
    } else if (currentMaterial_ != damageStateMaterial &&
               (r > 0.5f || !damageGreaterStateMaterial)) {
        ShowMaterial(damageStateMaterial);
        showBulletHit = true;
        DamageEffects(damage.xForce, damage.yForce);
    }
    lastDamageTime = health <= 1 ? now + damageDelay : now;
    return false;
}

void Doodad::DamageEffects(float xForce, float yForce) {
    if (!soundHolder.empty()) BlockEffects::Sound(soundHolder, "defend", x, y, 0.25f);
    LeafBurst(xForce, yForce);
}

void Doodad::LeafBurst(float xForce, float yForce) {
    if (doodadType != DoodadType::TreeBushes && doodadType != DoodadType::Tree) return;
    EffectFeedback::Get().LeafBurst(centerX(), centerY() + 3.0f, 0.0f, 7, 4.0f, xForce * 0.2f,
                                    yForce * 0.15f + 25.0f,
                                    (std::abs(xForce) + std::abs(yForce)) * 0.2f);
}

void Doodad::DeathRPC() {
    if (isDead || destroyed) return;
    // Asked before anything changes: a refused call leaves the doodad as it was.
    if (!ForwardedHits::TakeObjectEnd(*this, x, y, gameObject().name())) return;
    deathFromElsewhere_ = true;
    Death();
    deathFromElsewhere_ = false;
}

void Doodad::Death() {
    if (isDead || destroyed) return;
    isDead = true;
    Registry::AddDeadDoodad(Nid());
    // Only a doodad of exactly this class sends here; a subclass that calls this Death has to
    // announce its own.
    if (!deathFromElsewhere_ && !Connect::IsOffline() && typeid(*this) == typeid(Doodad))
        Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "DeathRPC"), false);
    if (skeletonMaterial) {
        ShowMaterial(skeletonMaterial);
        Map::RemoveDestroyableDoodad(this);
    } else {
        // Collapse comes first because it switches the hidden pieces on and frees them, so the
        // message below reaches active pieces.
        Collapse();
        // Shot to death it shatters; losing its support it only falls apart.
        if (!alwaysDropGibs)
            for (auto& ref : gibs)
                if (engine::GameObject* piece = ref.get()) piece->SendMessage("Death");
    }
    if (!soundHolder.empty()) BlockEffects::Sound(soundHolder, "death", x, y, 0.25f);
    if (lastDamageObject) LeafBurst(lastDamageObject->xForce, lastDamageObject->yForce);
}

void Doodad::Collapse() {
    if (!collapsed) {
        // Set before the call goes out, so one that comes back finds the doodad collapsed and
        // stops; a peer sends this once at most.
        collapsed = true;
        Registry::AddCollapsedDoodad(Nid());
        Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "Collapse"), false);
        // A captive on a post that breaks goes free (no unit freed it).
        gameObject().SendMessage("ArmVillager", std::any(static_cast<Unit*>(nullptr)));
        // The pieces are children until DropGibs frees them; switching the object off first would
        // hide them with it.
        DropGibs();
        if (disableOnDeath) gameObject().SetActive(false);
        Map::RemoveDestroyableDoodad(this);
        // A linked doodad falls from its own Update, so a chain goes link by link: the second
        // after 0.1 s, the third after about 0.2 s.
        for (auto& ref : otherConnectedDoodads)
            if (Doodad* d = ref.get(); d && !d->collapsed) d->collapseDelay = 0.1f;
        if (destroyAttachedBlockOnCollapse && attachedToBlock)
            attachedToBlock->CollapseForced(0.0f, 0.0f, 1.0f);
        // A hung doodad that falls apart lets its chain go.
        if (ChainAnchor* anchor = chainAnchor().get()) anchor->Collapse();
    }
    if (isJiggly) Map::RemoveGrassOrBlood(this);
}

void Doodad::DropGibs() {
    if (GibsHaveBeenDropped) return;
    GibsHaveBeenDropped = true;
    for (auto& ref : gibs)
        if (engine::GameObject* piece = ref.get()) {
            piece->SetActive(true);
            piece->transform().SetParent(nullptr, true);
        }
    if (engine::Component* holder = gibHolder.get(); holder && !isScorched) {
        // Without a recorded hit the burst is centred on the doodad and gets no push from a hit;
        // with one it is centred on the hit point and takes a fifth of the force, so 50 adds 10.
        float hx = centerX(), hy = centerY(), px = 0.0f, py = 0.0f;
        if (lastDamageObject) {
            hx = lastDamageObject->x;
            hy = lastDamageObject->y;
            px = lastDamageObject->xForce * 0.2f;
            py = lastDamageObject->yForce * 0.2f;
        }
        if (gibHolderIsChild && explodeGibsFromHolder)
            EffectFeedback::Get().ExplodeGibHolder(holder, xI, yI, 1.0f);
        else if (gibHolderIsChild)
            EffectFeedback::Get().NestedGibs(holder, hx, hy, 50.0f, 100.0f, px + xI,
                                             py + yI + 50.0f);
        else
            EffectFeedback::Get().Gibs(holder, centerX(), centerY(), hx, hy, 50.0f, 100.0f, px + xI,
                                       py + yI + 50.0f);
    }
    if (createWholeGib)
        if (auto* picture = gameObject().GetComponent<engine::SpriteSM>()) {
            const float flip = transform().localScale().x < 0.0f ? -1.0f : 1.0f;
            EffectFeedback::Get().DoodadGib(picture, static_cast<int>(gibsType),
                                            picture->sharedMaterial(), x, y, 0.0f, 0.0f, flip);
        }
}

// ---- blood ----

void Doodad::Bloody() {
    // The two overloads divide doodads by onlyBloodyFromGround, so a given one answers just one of
    // them, and clearing canBloody makes the stain happen once.
    if (onlyBloodyFromGround || !canBloody) return;
    ShowMaterial(bloodyMaterial);
    Map::RemoveDecalDoodad(this);
    canBloody = false;
}

void Doodad::Bloody(float decalX) {
    if (!onlyBloodyFromGround || !canBloody) return;
    if (decalX < centerX() - width / 2.0f || decalX > centerX() + width / 2.0f) return;
    ShowMaterial(bloodyMaterial);
    Map::RemoveDecalDoodad(this);
    canBloody = false;
}

void Doodad::ForceBloody() {
    // The decal list and canBloody are left alone, so an ordinary stain can still be taken later.
    if (bloodyMaterial) ShowMaterial(bloodyMaterial);
}
