/*
 * Keeps an object's position and health together with its rare links to other objects, which live
 * in a separately allocated record. While that record is missing the getters hand out shared empty
 * values; storing a link or asking for an event handler goes through EditLinks, which makes it. A
 * disturbance told by another peer enters at DisturbFromPeer, is weighed by MayTellOfDisturbance
 * and only then reaches Disturb, where subscribers hear of it.
 */
#include "units/kavox_object.hpp"

#include <algorithm>

#include "map/map.hpp"
#include "net/rpc_controller.hpp"
#include "net/rpc_security.hpp"
#include "units/forwarded_hits.hpp"
#include "units/unit.hpp"

// Written by hand because the unique_ptr member can't be copied by default. A field added to the
// class must be added to this list too, or copies silently start with its default value.
KavoxObject::KavoxObject(const KavoxObject& o)
    : NetworkObject(o),
      collapsed(o.collapsed),
      destroyed(o.destroyed),
      protectedFromDestruction(o.protectedFromDestruction),
      health(o.health),
      maxHealth(o.maxHealth),
      x(o.x),
      y(o.y),
      xI(o.xI),
      yI(o.yI),
      links_(o.links_ ? std::make_unique<Links>(*o.links_) : nullptr) {}

KavoxObject::~KavoxObject() = default;

KavoxObject::Links& KavoxObject::EditLinks() {
    if (!links_) links_ = std::make_unique<Links>();
    return *links_;
}

const engine::Ref<XandruTarget>& KavoxObject::xandruTarget() const {
    // Static, so the reference returned without a record stays valid after the call.
    static const engine::Ref<XandruTarget> none;
    return links_ ? links_->xandruTarget : none;
}

void KavoxObject::SetXandruTarget(engine::Ref<XandruTarget> target) {
    // Clearing a link that was never set must not allocate a record; once one exists, null is
    // stored like any other value.
    if (!links_ && target == nullptr) return;
    EditLinks().xandruTarget = target;
}

const engine::Ref<ChainAnchor>& KavoxObject::chainAnchor() const {
    static const engine::Ref<ChainAnchor> none;
    return links_ ? links_->chainAnchor : none;
}

void KavoxObject::SetChainAnchor(engine::Ref<ChainAnchor> anchor) {
    if (!links_ && anchor == nullptr) return;
    EditLinks().chainAnchor = anchor;
}

const std::vector<engine::Ref<engine::GameObject>>& KavoxObject::otherAttachments() const {
    static const std::vector<engine::Ref<engine::GameObject>> none;
    return links_ ? links_->otherAttachments : none;
}

void KavoxObject::AddOtherAttachment(engine::GameObject& go) {
    EditLinks().otherAttachments.emplace_back(&go);
}

EventHandler& KavoxObject::OnDisturb() {
    return EditLinks().onDisturb;
}

EventHandler& KavoxObject::OnCrumbleBridge() {
    return EditLinks().onCrumbleBridge;
}

void KavoxObject::Disturb() {
    // Hanging chains collapse when their anchor is disturbed (comes with the chains).
    if (links_ && links_->onDisturb.HasSubscribers()) links_->onDisturb.Raise();
}

bool KavoxObject::MayTellOfDisturbance(const PID& peer, float slack) const {
    if (Networking::RPCSecurity::SenderPasses(RpcRule::OwnerOnly, peer, this)) return true;
    auto& units = Map::State().units;
    if (!units.Exists()) return false;
    // The slack widens the radius before squaring. With a reach of 100, a unit 60 across and 80 up
    // gives 3600 + 6400 = 10000 and still counts, as the edge is included.
    const float reach = ForwardedHits::kShotReach + slack;
    for (std::size_t i = 0; i < units.Count(); ++i) {
        const Unit* u = units[i].get();
        if (u == nullptr || !Networking::RPCSecurity::SenderPasses(RpcRule::OwnerOnly, peer, u))
            continue;
        const float dx = u->x - x, dy = u->y - y;
        if (dx * dx + dy * dy <= reach * reach) return true;
    }
    return false;
}

void KavoxObject::DisturbFromPeer() {
    const PID from = RPCController::LastSender();
    // With no sender present, or with this machine as the sender, the check is skipped and the
    // disturbance runs.
    if (from.present() && !(from == PID::MyID()) &&
        !MayTellOfDisturbance(from, ForwardedHits::Slack(from))) {
        Networking::RPCSecurity::LogRefusal(
            from, "a disturbance",
            gameObject().name() +
                ": the sender neither owns it nor has a unit within a shot's reach of it.");
        return;
    }
    Disturb();
}

void KavoxObject::AttachMe(engine::Transform& t) {
    AddOtherAttachment(t.gameObject());
}

void KavoxObject::CrumbleBridge(float) {
    if (links_ && links_->onCrumbleBridge.HasSubscribers()) links_->onCrumbleBridge.Raise();
}

void KavoxObject::SetSpeed(float, float) {}

void KavoxObject::SetPosition(engine::Vector3 pos) {
    auto& tr = transform();
    tr.SetPosition({pos.x, pos.y, tr.position().z});
    x = tr.position().x;
    y = tr.position().y;
}

// Changes only the stored pair and leaves the transform where it is; SetPosition moves both.
void KavoxObject::SetXY(float x_, float y_) {
    x = x_;
    y = y_;
}

void KavoxObject::SetXY(engine::Transform& t) {
    const engine::Vector3 p = t.position();
    SetXY(p.x, p.y);
}

void KavoxObject::ForgetPlayer(int, bool, bool) {}

float KavoxObject::GetHealthPercentage() {
    // The casts come before the division, since whole numbers would turn 1 / 3 into 0. While
    // maxHealth is still -1, a health of 3 gives -3, which clamps to 0.
    return std::clamp(static_cast<float>(health) / static_cast<float>(maxHealth), 0.0f, 1.0f);
}

void KavoxObject::HideOtherAttachments() {
    for (auto& ref : otherAttachments()) {
        engine::GameObject* go = ref.get();
        if (go == nullptr) continue;
        // Sent before the object is switched off. The list itself is kept, so a second call
        // messages the same attachments again.
        go->SendMessage("Collapse");
        go->SetActive(false);
    }
}
