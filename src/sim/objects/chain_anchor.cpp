/*
 * Builds a hanging chain out of separate link objects when its owner starts, then passes movement
 * up it and a break down it. ChainAnchor::Start makes the bottom link, whose Setup makes the
 * others in one loop and lists them in the anchor, so the weak link can be chosen only after that
 * returns. While the chain holds, Update shifts the links by shares of the object's movement. A
 * break travels through linkBelow with a short delay at each step until the bottom link messages
 * the object; destruction travels the other way, through linkAbove.
 */
#include "objects/chain_anchor.hpp"

#include <algorithm>
#include <cmath>

#include "core/random/effects_random.hpp"
#include "core/random/randomf.hpp"
#include "engine/render/sprite_sm.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/sound_feedback.hpp"
#include "map/map.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "objects/doodad_destroyable.hpp"
#include "objects/level_object_registry.hpp"
#include "terrain/block.hpp"
#include "terrain/theme_templates.hpp"
#include "units/kavox_object.hpp"

KAVOX_REGISTER(ChainAnchor) {}
KAVOX_REGISTER(DoodadChainLink) {}

// The link every anchored chain is made of: a small doodad a shot breaks.
KAVOX_LEVEL_OBJECT("Chain Link", [](engine::Engine& e, const std::string& name) {
    e.RegisterTemplate(name, [](engine::GameObject& go) {
        go.AddComponent<DoodadChainLink>();
        theme_templates::AddSprite(go, {"chains", "chain_link"});
    });
});

// A crate hung on an anchored chain from the block above: it hangs still until
// its chain breaks (a shot link, or the third strain), then drops and crushes
// what is under it.
KAVOX_LEVEL_OBJECT("Jungle Chained Crate", [](engine::Engine& e, const std::string& name) {
    theme_templates::ObjectTemplate<DoodadDestroyable>(
        e, name, {"terrain", "crate", {0.8f, 0.7f, 0.55f, 1}}, nullptr, [](DoodadDestroyable& d) {
            d.attatchToTerrain = false;
            d.waitForDamageToFall = true;
            d.fallOnDisturb = true;
            d.isDamageable = true;
            d.health = 3;
            auto& anchor = d.gameObject().AddComponent<ChainAnchor>();
            anchor.chainOffset = {0.0f, 9.0f, 0.0f};
        });
});

namespace {

void ShowCell(engine::GameObject& go, float px, float py) {
    if (auto* sprite = go.GetComponent<engine::SpriteSM>()) sprite->SetLowerLeftPixel(px, py);
}

}  // namespace

// ---- the anchor ----

int ChainAnchor::WeakLinkIndex(int r, int count) {
    // With 20 links a draw of 2 gives 5 and a draw of 5 gives 11. With 7 links a draw of 5 is
    // clamped from 11 to 6 and then lowered to 5. A single link gives 0, and an empty chain gives
    // -1, which must not be used as an index. Odd places are the links that Setup leaves without
    // useSecondFrame.
    if (count < 1) return -1;
    int b = std::clamp(2 * r + 1, 0, count - 1);
    if (b > 0 && b % 2 == 0) b -= 1;
    return b;
}

bool ChainAnchor::IsOnground() const {
    // Looks 16 units, the height of one block, below the foot; Start builds no chain when a block
    // is found there.
    const engine::Vector3 p = transform().position() + bottomOffset;
    return Map::GetBlock(Map::GetCollumn(p.x), Map::GetRow(p.y - 16.0f)) != nullptr;
}

void ChainAnchor::Start() {
    engine::GameObject& object = gameObject();
    doodad = object.GetComponent<KavoxObject>();
    if (KavoxObject* k = doodad.get()) {
        // The handle from Add is kept because the callback captures this: OnDestroy must remove
        // it, or a later disturbance would call into a destroyed anchor.
        k->SetChainAnchor(this);
        // A disturbed object lets its chain go.
        onDisturb_ = k->OnDisturb().Add([this] { Collapse(); });
    }
    if (!IsOnground()) {
        engine::Engine& e = object.engine();
        if (engine::GameObject* original = e.FindTemplate(chainLinkTemplate)) {
            Map* map = Map::Instance();
            engine::GameObject& go =
                e.Instantiate(*original, transform().position() + chainOffset,
                              engine::Quaternion::identity(), map ? &map->transform() : nullptr);
            Registry::RegisterDeterminsiticGameObject(go);
            if (auto* bottom = go.GetComponent<DoodadChainLink>())
                bottom->SetUp(object, collapseObject, *this);
        }
    }
    // Recorded once the links stand at their rest places, so a displacement of zero matches the
    // chain as Setup left it.
    initialPosition = previousPosition = transform().position();
    if (links.empty()) return;
    // Drawn from the object's place and the level's seed: every peer cracks
    // the same link.
    const engine::Vector3 p = transform().position();
    // Unsigned arithmetic lets the products and the sum wrap, where signed overflow would be
    // undefined.
    const auto c = static_cast<std::uint32_t>(Map::GetCollumn(p.x));
    const auto r = static_cast<std::uint32_t>(Map::GetRow(p.y));
    Randomf draw(static_cast<int>(c * 7919u + r * 104729u + 31u +
                                  static_cast<std::uint32_t>(Networking::RandomSeed())));
    // The min holds the pick at 5 even if Range can return its upper bound.
    const int pick = std::min(draw.Range(2, 6), 5);
    weakLink = links[static_cast<std::size_t>(WeakLinkIndex(pick, static_cast<int>(links.size())))];
}

void ChainAnchor::Update() {
    KavoxObject* object = doodad.get();
    DoodadChainLink* bottom = link.get();
    if (!object || object->collapsed || object->destroyed || !bottom || bottom->collapsed ||
        hasCollaped || links.empty())
        return;
    const engine::Vector3 p = transform().position();
    if (p.x == previousPosition.x && p.y == previousPosition.y && p.z == previousPosition.z) return;
    const engine::Vector3 d = p - initialPosition;
    const float n = static_cast<float>(links.size());
    // The bottom link takes the whole displacement and each link above it a smaller share, so the
    // top one stays near its block: with 4 links and a move of 8 the offsets are 8, 6, 4 and 2.
    // The divisor is the length of the list, so a link that is gone does not change the shares of
    // the others.
    for (std::size_t i = 0; i < links.size(); ++i)
        if (DoodadChainLink* l = links[i].get())
            l->SetOffset(d * ((n - static_cast<float>(i)) / n));
    previousPosition = p;
}

void ChainAnchor::OnDestroy() {
    if (KavoxObject* k = doodad.get(); k && onDisturb_ >= 0) k->OnDisturb().Remove(onDisturb_);
    // Destroying the bottom link is enough, since its OnDestroy destroys the link above it, and so
    // on to the top.
    if (DoodadChainLink* bottom = link.get()) gameObject().engine().Destroy(bottom->gameObject());
}

void ChainAnchor::StrainChain() {
    // Counted before the weak link is looked up, so strains add up even on an object that has no
    // chain.
    ++strainCount;
    DoodadChainLink* weak = weakLink.get();
    if (!weak) return;
    // The crack and the snap are heard at full volume, each at a pitch of its
    // own (a look: the effects' stream).
    if (strainCount == 2) {
        SoundFeedback::Get().PlayNamedClipAt(snapSound, 1.0f, weak->transform().position(),
                                             EffectsRandom::Range(0.9f, 1.2f));
        weak->ShowWeakenedSprite();
    } else if (strainCount == 3) {
        SoundFeedback::Get().PlayNamedClipAt(snapSound, 1.0f, weak->transform().position(),
                                             EffectsRandom::Range(0.8f, 1.2f));
        weak->Collapse();
    }
}

void ChainAnchor::Collapse() {
    // Stops Update from moving the links any further. The break starts at the bottom link, which
    // has none below it, so the object is messaged without the delay of a break higher up.
    hasCollaped = true;
    if (DoodadChainLink* bottom = link.get()) bottom->Collapse();
}

// ---- the links ----

DoodadChainLink::DoodadChainLink() {
    attatchToTerrain = false;
    health = 1;
    isDamageable = true;
}

void DoodadChainLink::SetUp(engine::GameObject& anchor, bool collapse, ChainAnchor& script) {
    // The fields are filled in before Setup, which reads anchorScript for the list and the
    // template name. Through script.link the anchor's Update, Collapse and OnDestroy reach the
    // chain.
    anchorObject = &anchor;
    collapseObject = collapse;
    anchorScript = &script;
    script.link = this;
    Setup();
}

void DoodadChainLink::SetUp(DoodadChainLink& below, ChainAnchor& script) {
    linkBelow = &below;
    anchorScript = &script;
    Setup();
}

void DoodadChainLink::Setup() {
    ChainAnchor* anchor = anchorScript.get();
    DoodadChainLink* current = this;
    // Built upward one link at a time, 6 units apart, until a block or the
    // top of the map.
    while (current) {
        const engine::Vector3 p =
            current->transform().position() + engine::Vector3{0.0f, 6.0f, 0.0f};
        // Listed before any of the exits below, so the last link made is in the list too and an
        // index is the link's place from the bottom.
        if (anchor) anchor->links.emplace_back(current);
        DoodadChainLink* below = current->linkBelow.get();
        // The cells alternate: the bottom link has none below it and takes the second frame, the
        // next does not, the third does again. Second-frame links also sit 1 lower in z, so
        // neighbours do not share a depth.
        if (!below || !below->useSecondFrame) {
            current->useSecondFrame = true;
            ShowCell(current->gameObject(), 0.0f, 16.0f);
            if (auto* sprite = current->gameObject().GetComponent<engine::SpriteSM>()) {
                const engine::Vector3 o = sprite->offset();
                sprite->SetOffset({o.x, o.y, o.z - 1.0f});
            }
        } else {
            ShowCell(current->gameObject(), 16.0f, 16.0f);
        }
        // With a map 10 rows high the limit is 160: a link at 154 would put the next at 160, so it
        // is the last and hangs from no block.
        if (p.y >= 16.0f * static_cast<float>(Map::Height())) return;
        // Probes 4 units above the current link. Only the link that finds a block is attached to
        // it; aboveBock stays null on the others.
        if (Block* b = Map::GetBlock(Map::GetCollumn(p.x), Map::GetRow(p.y - 2.0f))) {
            current->aboveBock = b;
            b->AddOtherAttachment(current->gameObject());
            return;
        }
        engine::Engine& e = gameObject().engine();
        engine::GameObject* original =
            anchor ? e.FindTemplate(anchor->chainLinkTemplate) : e.FindTemplate("Chain Link");
        if (!original) return;
        Map* map = Map::Instance();
        engine::GameObject& go = e.Instantiate(*original, p, engine::Quaternion::identity(),
                                               map ? &map->transform() : nullptr);
        Registry::RegisterDeterminsiticGameObject(go);
        DoodadChainLink* next = go.GetComponent<DoodadChainLink>();
        if (!next) return;
        // Joined by hand, because SetUp would start another Setup from the new link while this
        // loop is about to go on with it.
        next->linkBelow = current;
        next->anchorScript = anchor;
        current->linkAbove = next;
        current = next;
    }
}

void DoodadChainLink::SetOffset(engine::Vector3 newOffset) {
    // The new offset is measured from the rest place, not from the last frame, so only the
    // difference is applied: going from 6 to 8 moves the link by 2. The x and y fields move along
    // to stay in step with the transform.
    const engine::Vector3 move = newOffset - offset;
    engine::Transform& tr = transform();
    tr.SetPosition(tr.position() + move);
    x += move.x;
    y += move.y;
    offset = newOffset;
}

void DoodadChainLink::ShowWeakenedSprite() {
    if (weakened) return;
    weakened = true;
    // Only the cell's x changes; the row that ShowCell chose is kept.
    if (auto* sprite = gameObject().GetComponent<engine::SpriteSM>())
        sprite->SetLowerLeftPixel(32.0f, sprite->lowerLeftPixel().y);
}

void DoodadChainLink::SendMessageToAllComponents(const std::string& message) {
    if (engine::GameObject* object = anchorObject.get()) object->SendMessage(message);
}

void DoodadChainLink::Collapse() {
    if (collapsed) return;
    Doodad::Collapse();
    // Each step waits 0.05, so a break at index 5 reaches the bottom link after five delays, 0.25
    // in all.
    if (DoodadChainLink* below = linkBelow.get()) {
        below->transform().SetParent(nullptr, true);
        below->CollapseDelayed(0.05f);
    }
    // Only the bottom link holds an anchorObject, so the object hears of a break once it has run
    // all the way down.
    if (anchorObject.get())
        SendMessageToAllComponents(collapseObject ? "CollapseForced" : "Disturb");
}

void DoodadChainLink::DropGibs() {
    if (GibsHaveBeenDropped) return;
    GibsHaveBeenDropped = true;
    const engine::Vector3 p = transform().position();
    EffectFeedback::Get().SparkShower(p.x, p.y, 2, 2.0f, 30.0f * gibForce, 0.0f, 20.0f, 0.2f, 0.5f);
    SoundFeedback::Get().PlayNamedClipAt("chain_rattle", 0.3f, p);
}

bool DoodadChainLink::Damage(DamageObject damage) {
    return Doodad::Damage(damage);
}

void DoodadChainLink::OnDestroy() {
    // Works upward only: destroying a link in the middle takes those above it and leaves those
    // below.
    if (DoodadChainLink* above = linkAbove.get())
        gameObject().engine().Destroy(above->gameObject());
    Doodad::OnDestroy();
}
