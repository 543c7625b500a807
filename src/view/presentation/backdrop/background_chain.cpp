/*
 * Hangs a chain of hinged bodies between two paired decorations. Awake hides the link templates,
 * Start arms a short timer, and Update runs Setup once when it expires. Setup records the pairing
 * on both ends before calling CreateLinks on each, and the height test there lets one end build
 * while the other does nothing. The building end owns the links until DestroyLinks removes them.
 */
#include "presentation/backdrop/background_chain.hpp"

#include <algorithm>

#include "core/extensions/extensions.hpp"
#include "core/random/effects_random.hpp"
#include "engine/physics/hinge_joint2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "map/doodad_info.hpp"
#include "map/map.hpp"
#include "map/map_data.hpp"

void BackgroundChain::Awake() {
    if (link1) link1->SetActive(false);
    if (link2) link2->SetActive(false);
    if (anchor) rigidBody = anchor->GetComponent<engine::Rigidbody2D>();
}

void BackgroundChain::Start() {
    ParallaxFollow::Start();
    setupIn_ = 0.05f;
}

void BackgroundChain::Update() {
    // The timer stays negative once it has run out, so Setup runs a single time; at 0.02 s a frame
    // that is the third frame.
    if (setupIn_ >= 0.0f) {
        setupIn_ -= engine::Time::deltaTime();
        if (setupIn_ < 0.0f) Setup();
    }
    if (!anchor) return;
    // Last frame's offset is taken off before a new one is added, so the tremble never adds up to
    // a drift.
    anchor->SetPosition(anchor->position() - jitterPos);
    if (rigidBody) rigidBody->WakeUp();
    const engine::Vector2 j = EffectsRandom::insideUnitCircle() * 0.0001f;
    jitterPos = {j.x, j.y, 0.0f};
    anchor->SetPosition(anchor->position() + jitterPos);
}

void BackgroundChain::Setup() {
    MapData* data = Map::GetMapData();
    if (!data) return;
    for (const auto& record : data->DoodadList()) {
        // Stops once paired, whether by this loop or earlier by the other end's Setup.
        if (otherEnd) break;
        if (!record || record->type != DoodadType::ParallaxDecoration) continue;
        engine::GameObject* go = record->entity.get();
        if (!go || go == &gameObject()) continue;
        auto* chain = go->GetComponent<BackgroundChain>();
        if (!chain || chain->parallaxDist != parallaxDist || chain->otherEnd) continue;
        otherEnd = chain;
        chain->otherEnd = this;
        CreateLinks();
        chain->CreateLinks();
    }
}

// Sets the partner on this side only, and builds links only if this is the lower or left end.
void BackgroundChain::Connect(BackgroundChain* chain) {
    otherEnd = chain;
    CreateLinks();
}

void BackgroundChain::CreateLinks() {
    if (!otherEnd || !anchor || !otherEnd->anchor) return;
    isEnd = true;
    const engine::Vector3 here = transform().position(), there = otherEnd->transform().position();
    if (there.y < here.y) isEnd = false;
    if (there.y == here.y && there.x < here.x) {
        isEnd = false;
        return;
    }
    if (!isEnd) return;
    engine::Vector3 at = anchor->position();
    const engine::Vector3 d = otherEnd->anchor->position() - at;
    float m = d.magnitude();
    if (m <= 0.0f) return;
    const engine::Vector3 u = d / m;
    const engine::Quaternion turn =
        engine::Quaternion::AngleAxis(180.0f - Extensions::Angle360({0, 1, 0}, u), {0, 0, 1});
    engine::Rigidbody2D* previous = rigidBody.get();
    bool first = true;
    // linkLength must be positive or this would never end. Anchors 50 apart with links of 20 get
    // links at 20 and 40, then the closing one at 50. The two templates alternate, starting with
    // link1.
    while (m - linkLength > 0.0f) {
        at = at + u * linkLength;
        engine::GameObject* templ = (first ? link1 : link2).get();
        if (templ) SetupLink(*templ, at, turn, previous);
        first = !first;
        m -= linkLength;
    }
    engine::GameObject* templ = (first ? link1 : link2).get();
    if (!templ) return;
    SetupLink(*templ, otherEnd->anchor->position(), turn, previous);
    // The last link holds the chain's end at the other anchor, unseen.
    if (!links.empty() && links.back()) {
        // Kinematic, so gravity and the hinges cannot pull it off the anchor.
        links.back()->SetIsKinematic(true);
        if (auto* s = links.back()->GetComponent<engine::SpriteSM>()) s->SetEnabled(false);
    }
}

// Adds one link hinged to `previous`, then moves `previous` on to the new body so that the next
// call continues the chain.
void BackgroundChain::SetupLink(engine::GameObject& templ, engine::Vector3 at,
                                engine::Quaternion turn, engine::Rigidbody2D*& previous) {
    engine::GameObject& link = gameObject().engine().Instantiate(templ, at, turn);
    // The template was switched off in Awake, so its copy is switched on here.
    link.SetActive(true);
    link.transform().SetParent(anchor.get(), true);
    link.transform().SetPosition(at);
    link.transform().SetRotation(turn);
    auto& body = link.AddComponent<engine::Rigidbody2D>();
    // A negative reduction counts as zero, so the scale never exceeds 0.1; a reduction of 0.04
    // gives 0.06.
    body.SetGravityScale(0.1f - std::max(0.0f, reduceGravityWithLength));
    body.SetDrag(2.0f);
    body.SetAngularDrag(2.0f);
    body.SetMass(0.05f);
    auto& hinge = link.AddComponent<engine::HingeJoint2D>();
    hinge.anchor = {0.0f, linkLength / 2.0f};
    hinge.connectedBody = previous;
    // Joins this link's top to the bottom of the one before, 10 units from each centre at length
    // 20. The first link hangs from the anchor's body and keeps the default point.
    if (previous != rigidBody.get()) hinge.connectedAnchor = {0.0f, -linkLength / 2.0f};
    links.emplace_back(&body);
    previous = &body;
}

void BackgroundChain::DestroyLinks() {
    for (auto& l : links)
        if (l) gameObject().engine().Destroy(l->gameObject());
    links.clear();
}

void BackgroundChain::OnDestroy() {
    DestroyLinks();
    BackgroundChain* other = otherEnd.get();
    if (!other) return;
    // Only one end holds links, so clearing both covers either case. During a scene load the other
    // end is left to clear its own.
    if (!gameObject().engine().IsSceneLoading()) other->DestroyLinks();
    // The level's doodad records keep their order: the peers agree on it, and
    // a picture of the backdrop must not change it.
}

KAVOX_REGISTER(BackgroundChain) {}
