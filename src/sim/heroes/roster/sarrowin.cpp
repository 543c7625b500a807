/*
 * Links separate gunmen through leadingVek, trailingVek and quarrowVek, and keeps those links, the
 * rage and the lead role in step across peers. A starting lead sets a flag, and a later Update
 * spawns the partner once a valid player slot exists; the special adds Quarrow or replaces a
 * missing partner. ReduceLives decides whether a death passes the lead on, enrages the survivors
 * or goes to the base class. Links are set directly on the owner, by remote calls elsewhere, and
 * again from the packed state, so the code tests them for null and for pointing at the gunman
 * itself.
 */
#include "heroes/roster/sarrowin.hpp"

#include <cmath>

#include "core/random/effects_random.hpp"
#include "engine/engine.hpp"
#include "engine/time/time.hpp"
#include "feedback/camera_feedback.hpp"
#include "feedback/effect_feedback.hpp"
#include "feedback/hero_faces_feedback.hpp"
#include "heroes/hero_looks.hpp"
#include "heroes/hero_templates.hpp"
#include "map/map.hpp"
#include "net/connect.hpp"
#include "net/instantiation_controller.hpp"
#include "net/networking.hpp"
#include "net/rpc_controller.hpp"
#include "net/rpc_security.hpp"
#include "net/state_fields.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "projectiles/projectile.hpp"
#include "projectiles/projectile_controller.hpp"
#include "rules/game_mode_controller.hpp"
#include "units/unit_world.hpp"

namespace {

// Whether the call running now came from the peer that owns `obj` (or from
// nobody, a local call).
bool SentByOwnerOf(const NetworkObject& obj) {
    // With no sender recorded the call counts as local and passes, as does one from this peer
    // itself; otherwise the sender must be the owner.
    const PID sender = RPCController::LastSender();
    return !sender.present() || sender == PID::MyID() || sender == obj.Owner();
}

// Whether the call running now came from the owner of player slot `p`.
bool SentBySlotOwner(int p) {
    const PID sender = RPCController::LastSender();
    if (!sender.present() || sender == PID::MyID()) return true;
    // The slot is tested first because it indexes the PIDS table, and the number may have come
    // from another peer.
    return HeroController::ValidSlot(p) && HeroController::Tables().PIDS[p] == sender;
}

// Whether two gunmen belong to the same peer.
bool SameOwner(const NetworkObject& a, const NetworkObject& b) {
    // Two gunmen that both report IsMine count as one owner's, even when their Owner values
    // differ.
    return a.Owner() == b.Owner() || (a.IsMine() && b.IsMine());
}

}  // namespace

void Sarrowin::Awake() {
    isHero = true;
    PistolWhipVek::Awake();
    inputChanges.clear();
    fireInputChanges.clear();
    // Rage is worked out from these two defaults and ends by restoring them, so they must hold the
    // calm values, never the enraged ones.
    defaultFireRate = fireRate;
    defaultSpeed = speed;
}

void Sarrowin::Start() {
    PistolWhipVek::Start();
    // The lead and Quarrow keep their own speeds; the partner is given the lead's.
    if (isLeadVek || IsQuarrow()) {
        // Taken again after the base Start, so that changes it made to speed or rate are kept. A
        // partner skips this, because its defaults come from SetUpTrailingVek and would be lost
        // here.
        defaultFireRate = fireRate;
        defaultSpeed = speed;
    }
    if (isLeadVek && !IsQuarrow()) {
        usePrimaryAvatar = true;
        // The partner comes once the lead has its player (the frame step).
        wantsPartner_ = true;
    }
    // Must stay after the defaults are settled: turning the rage off writes them into speed and
    // fireRate.
    SetEnraged(false);
}

// Runs to the end only on the lead's owner; other peers receive the partner as a networked object.
// Called from Update for the first partner and from UseSpecial for a replacement. If no template
// or component is found it gives up, leaving trailingVek as it was.
void Sarrowin::SpawnTrailingVek() {
    if (!IsMine()) return;
    position = 0;
    engine::GameObject* prefab = HeroController::GetHeroPrefab(HeroType::Sarrowins);
    if (prefab == nullptr || prefab->GetComponent<Sarrowin>() == nullptr) {
        // Outside a level's hero list, the pair's own template.
        engine::Engine& e = engine::Engine::Current();
        const std::string name = hero_templates::TemplateName(HeroType::Sarrowins);
        prefab = e.HasTemplate(name) ? &e.Template(name) : nullptr;
    }
    if (prefab == nullptr) return;
    engine::GameObject* go = Networking::InstantiateBuffered(*prefab, transform().position(),
                                                             transform().rotation(), {}, false);
    Sarrowin* partner = go ? go->GetComponent<Sarrowin>() : nullptr;
    if (partner == nullptr) return;
    // A follower from its first step, whenever the set-up call runs here: it
    // never spawns a partner of its own.
    partner->isLeadVek = false;
    partner->position = 1;
    partner->leadingVek = this;
    trailingVek = partner;
    // The default speed and rate are sent, not the current ones, so a partner called in during a
    // rage doesn't take the enraged values as its calm ones. The avatar flag is inverted to give
    // the two gunmen different faces: a lead with true gets a partner with false, and a promoted
    // lead with false gets one with true.
    Networking::RPC(PID::TargetAll(), RpcSignature(*partner, "SetUpTrailingVek"), false,
                    static_cast<TestMarvadiAnim*>(this), playerNum(), defaultSpeed, defaultFireRate,
                    !usePrimaryAvatar);
    partner->xI = xI;
    partner->yI = yI;
    partner->EnableSyncing(true, false);
    // A replacement partner may arrive while Quarrow is already there, and would otherwise have no
    // link to him.
    if (quarrowVek)
        Networking::RPC(PID::TargetAll(), RpcSignature(*partner, "SetQuarrowVek"), false,
                        static_cast<TestMarvadiAnim*>(quarrowVek.get()));
}

// Runs on every peer, the owner included, where it repeats the links SpawnTrailingVek has already
// set. A refused call returns before anything is changed.
void Sarrowin::SetUpTrailingVek(TestMarvadiAnim* lead, int playerNum_, float defaultSpeed_,
                                float defaultFireRate_, bool usePrimaryAvatar_) {
    auto* l = dynamic_cast<Sarrowin*>(lead);
    // Only a lead of this gunman's own owner, for that owner's own slot.
    if (l == nullptr || !SameOwner(*l, *this) || !HeroController::ValidSlot(playerNum_)) return;
    SetUpHero(playerNum_, HeroType::Sarrowins, false);
    usePrimaryAvatar = usePrimaryAvatar_;
    leadingVek = l;
    l->trailingVek = this;
    isLeadVek = false;
    speed = defaultSpeed = defaultSpeed_;
    fireRate = defaultFireRate_;
    defaultFireRate = defaultFireRate_;
    position = 1;
    // The partner wears the pair's second look, and its face comes back to life.
    rageTint = 0.0f;
    secondLook = true;
    HeroFacesFeedback::Get().SetPairAvatarCalm(playerNum_, usePrimaryAvatar_);
}

// A null argument, or one that is no Sarrowin, clears the link; a gunman of another owner leaves
// the old link in place.
void Sarrowin::SetQuarrowVek(TestMarvadiAnim* q) {
    auto* s = dynamic_cast<Sarrowin*>(q);
    if (s != nullptr && !SameOwner(*s, *this)) return;
    quarrowVek = s;
}

void Sarrowin::SetUpQuarrowVek(TestMarvadiAnim* q, TestMarvadiAnim* lead, int playerNum_) {
    auto* quarrow = dynamic_cast<Sarrowin*>(q);
    auto* l = dynamic_cast<Sarrowin*>(lead);
    if (quarrow == nullptr || l == nullptr || !HeroController::ValidSlot(playerNum_)) return;
    // Any peer may name any gunman here: only the owner of both, playing that
    // slot, may join them.
    if (!SameOwner(*quarrow, *l) || !SentByOwnerOf(*l) || !SentBySlotOwner(playerNum_) ||
        l->playerNum() != playerNum_) {
        Networking::RPCSecurity::LogRefusal(RPCController::LastSender(), "a third gunman",
                                            "the sender does not own that player's gunmen.");
        return;
    }
    // From here on the links are made both ways: Quarrow points to the lead, and the lead and its
    // partner, if there is one, point to Quarrow.
    quarrow->SetUpHero(playerNum_, HeroType::Sarrowins, false);
    quarrow->isLeadVek = false;
    quarrow->position = 2;
    quarrow->leadingVek = l;
    l->quarrowVek = quarrow;
    if (Sarrowin* partner = l->trailingVek.get()) partner->quarrowVek = quarrow;
}

void Sarrowin::SetPlayerCharacter(int playerNum_, TestMarvadiAnim* hero) {
    auto* s = dynamic_cast<Sarrowin*>(hero);
    // Only the slot's owner may hand its player a gunman of its own.
    if (s == nullptr || !HeroController::ValidSlot(playerNum_) || !SentBySlotOwner(playerNum_) ||
        !SentByOwnerOf(*s) || s->playerNum() != playerNum_) {
        Networking::RPCSecurity::LogRefusal(RPCController::LastSender(), "a player's hero",
                                            "the sender does not own that player.");
        return;
    }
    HeroController::SetPlayerCharacter(playerNum_, s);
}

// Called on the partner, which becomes its own leadingVek; this is why other methods test the lead
// against this. The old lead's trailingVek is cleared only if it still names this gunman. Quarrow
// is pointed at the new lead and enraged as well.
void Sarrowin::SwitchToLeadVek() {
    Sarrowin* old = leadingVek.get();
    isLeadVek = true;
    if (old != nullptr && old != this) {
        old->isLeadVek = false;
        if (old->trailingVek.get() == this) old->trailingVek = nullptr;
    }
    leadingVek = this;
    position = 0;
    SetEnraged(true);
    if (Sarrowin* q = quarrowVek.get()) {
        q->SetEnraged(true);
        q->leadingVek = this;
    }
    // The player object is carried over before the character is registered, so the new lead
    // already has it when HeroController is told.
    if (old != nullptr && old->player) player = old->player;
    HeroController::SetPlayerCharacter(playerNum(), this);
    if (IsMine())
        Networking::RPC(PID::TargetOthers(), RpcSignature::Static<Sarrowin>("SetPlayerCharacter"),
                        false, playerNum(), static_cast<TestMarvadiAnim*>(this));
}

// Both values come from the defaults, so a second rage during the first restarts the 5.6 s without
// stacking. With a default speed of 100 and rate of 0.2 a rage gives 150 and 0.05, however often
// it is set. The rate is a delay between shots, so a quarter of it means four times the shots.
void Sarrowin::SetEnraged(bool on) {
    enraged = on;
    if (on) {
        enragedTimer = 5.6f;
        fireRate = defaultFireRate * 0.25f;
        speed = defaultSpeed * 1.5f;
        SetInvulnerable(true);
        // Protection is far shorter than the rage itself: 1 s of the 5.6, and next to nothing in a
        // death match.
        SetInvulnerableTime(GameModeController::IsDeathMatchMode() ? 0.01f : 1.0f);
        enrageStartPos = transform().position();
    } else {
        speed = defaultSpeed;
        fireRate = defaultFireRate;
        rageTint = 0.0f;
    }
    ShowRageTint();
}

void Sarrowin::Update() {
    if (wantsPartner_ && HeroController::ValidSlot(playerNum())) {
        // Cleared before the spawn, so the request is made once even if the spawn fails.
        wantsPartner_ = false;
        // The slot's display shows both gunmen's faces.
        if (isLeadVek && !IsQuarrow() && playerNum() >= 0 && playerNum() <= 3)
            HeroFacesFeedback::Get().GoToDoubleAvatarMode(playerNum(), hero_looks::kPairFirstAvatar,
                                                          hero_looks::kPairSecondAvatar);
        SpawnTrailingVek();
    }
    if (enraged) {
        // The pulse swings between 0.17 and 0.83, about four times a second, so it never reaches
        // the 0 that stands for no rage.
        enragedTimer -= t;
        // The red pulse of the rage, grey once the level is over.
        rageTint = GameModeController::IsLevelFinished()
                       ? 0.0f
                       : std::sin(static_cast<float>(Now()) * 25.0f) * 0.33f + 0.5f;
        ShowRageTint();
        if (enragedTimer <= 0.0f) {
            SetEnraged(false);
        } else if (enragedTimer > 5.0f) {
            // The first 0.6 s the gunman trembles where the rage took him.
            // A point of the unit sphere, seen only: the gunman's x and y stay.
            const float a = EffectsRandom::value() * 6.2831853f;
            // A uniform height with the matching circle radius spreads points evenly over the
            // sphere: z = 0.6 gives r = 0.8. Only the x and y offsets are used, so the shake stays
            // within 1 unit of enrageStartPos.
            const float z = EffectsRandom::value() * 2.0f - 1.0f;
            const float r = std::sqrt(1.0f - z * z);
            transform().SetPosition({enrageStartPos.x + r * std::cos(a),
                                     enrageStartPos.y + r * std::sin(a), enrageStartPos.z});
            // Returning here skips the base Update for the whole trembling phase, along with the
            // off-screen return and the parachute match below. The timer still runs, since it was
            // lowered above.
            return;
        }
    }
    Sarrowin* lead = Lead();
    // Done by the owner alone, and only for a living partner; Quarrow is left where he is. Both
    // the transform and the simulated x and y are moved, so that the drawn and the simulated
    // positions agree.
    if (IsMine() && !isLeadVek && lead != nullptr && lead != this && !IsQuarrow() && health > 0 &&
        !CameraFeedback::Get().IsItSortOfVisible(x, y, 28.0f, 28.0f)) {
        // A partner left off screen comes back to the lead.
        transform().SetPosition({lead->x, lead->y, transform().position().z});
        SetXY(lead->x, lead->y);
        SetInvulnerable(true);
        SetInvulnerableTime(1.0f);
    }
    // Followers, Quarrow included, copy the lead's parachute; the setter is called only when the
    // two differ.
    if (!isLeadVek && lead != nullptr && lead != this &&
        lead->IsParachuteActive() != IsParachuteActive())
        SetIsParachuteActive(lead->IsParachuteActive());
    PistolWhipVek::Update();
}

// ---- firing ----

void Sarrowin::RunFiring() {
    if (health < 1) return;
    // Counts down even while the button is up, so a pause in firing uses up the wait.
    fireDelay -= t;
    if (!fire) return;
    rollingFrames = 0;
    // Each press fires at once; held, the gun fires at its rate.
    if (fireDelay <= 0.0f || !wasFire) {
        // The delay is set afresh, not added to, so time past zero is not carried over. With a
        // rate of 0.1, a second press 0.05 s after the first still fires and starts a new 0.1 s
        // wait.
        fireDelay = fireRate;
        UseFire();
        FireFlashAvatar();
    }
}

void Sarrowin::UseFire() {
    // Shots alternate between the two guns, 12 and 2 units ahead of the gunman; on a zip line the
    // flag is held false, so each shot leaves from the nearer point.
    frontBullet = attachedToZipline ? false : !frontBullet;
    float f = FacingSign();
    // On other peers a synced gunman shoots the way its owner last reported, which may differ from
    // the facing shown here.
    if (!IsMine() && Syncronize()) f = static_cast<float>(syncedDirection);
    FireWeapon(x + f * (frontBullet ? 12.0f : 2.0f), y + 8.0f, f * 400.0f,
               static_cast<float>(OwnRandomRange(-20, 20)));
    PlayAttackSound();
    Map::DisturbWildLife(x, y, 60.0f, playerNum());
}

void Sarrowin::FireWeapon(float x_, float y_, float xSpeed, float ySpeed) {
    // On a zip line the frame is 3 although frontBullet is false there.
    gunFrame = frontBullet || attachedToZipline ? 3 : 6;
    SetGunSprite(gunFrame, 0);
    gunCounter = 0.0f;
    EffectFeedback::Get().MuzzleFlash(x_, y_, -25.0f, 0.01f * xSpeed, 0.01f * ySpeed, &transform());
    // Without a projectile the flash, the gun frame and the fire event still happen.
    if (projectile) {
        Projectile* shot = ProjectileController::SpawnProjectileLocally(
            projectile->gameObject(), this, x_, y_, xSpeed, ySpeed, playerNum());
        if (shot != nullptr && IsQuarrow()) shot->damageInternal = 5;
    }
    TriggerVekFireEvent();
}

// ---- the special ----

void Sarrowin::UseSpecial() {
    // Three outcomes: a living partner and no Quarrow brings Quarrow, no partner brings a new one,
    // and anything else does nothing and costs no ammo. Ammo is lowered on every peer that runs
    // this, while the spawning is left to the owner.
    if (!isLeadVek || SpecialAmmo() < 1) return;
    Sarrowin* partner = trailingVek.get();
    if (partner != nullptr && partner->health > 0 && !quarrowVek) {
        SetSpecialAmmo(SpecialAmmo() - 1);
        UnitWorld::Current().SetSpecialAmmo(playerNum(), SpecialAmmo());
        if (!IsMine()) return;
        engine::Engine& e = engine::Engine::Current();
        if (!e.HasTemplate(quarrowPrefab)) return;
        engine::GameObject* go = Networking::InstantiateBuffered(
            e.Template(quarrowPrefab), transform().position(), transform().rotation(), {}, false);
        auto* q = go ? go->GetComponent<Sarrowin>() : nullptr;
        if (q == nullptr) return;
        // Set at once on the owner, before the set-up call, so that Quarrow's own Start doesn't
        // take him for a lead and ask for a partner.
        q->isLeadVek = false;
        q->position = 2;
        q->leadingVek = this;
        q->EnableSyncing(true, false);
        Networking::RPC(PID::TargetAll(), RpcSignature::Static<Sarrowin>("SetUpQuarrowVek"), false,
                        static_cast<TestMarvadiAnim*>(q), static_cast<TestMarvadiAnim*>(this),
                        playerNum());
    } else if (partner == nullptr) {
        SetSpecialAmmo(SpecialAmmo() - 1);
        UnitWorld::Current().SetSpecialAmmo(playerNum(), SpecialAmmo());
        SpawnTrailingVek();
    }
}

// ForceStartDash calls the VekBase version directly and so gets past this test.
void Sarrowin::StartDashing() {
    // A follower dashes only through the replay.
    if (isLeadVek) VekBase::StartDashing();
}

void Sarrowin::CheckRescues() {
    if (isLeadVek) PistolWhipVek::CheckRescues();
}

// ---- deaths and lives ----

void Sarrowin::ReduceLives(bool destroyed_) {
    // A death out of bounds goes straight to the base class: no hand-over, no rage for the others.
    if (_diedFromOOB) return PistolWhipVek::ReduceLives(destroyed_);
    Sarrowin* partner = trailingVek.get();
    Sarrowin* lead = Lead();
    if (isLeadVek && partner != nullptr && partner != this) {
        // The partner takes the lead; no life is lost.
        if (IsMine()) {
            // SwitchToLeadVek clears this gunman's trailingVek, so the ammo is handed over through
            // the local pointer.
            Networking::RPC(PID::TargetAll(), RpcSignature(*partner, "SwitchToLeadVek"), false);
            partner->SetSpecialAmmo(SpecialAmmo());
        }
        HeroFacesFeedback::Get().SetPairAvatarDead(playerNum(), usePrimaryAvatar);
        return;
    }
    if (isLeadVek) {
        // Quarrow never inherits the lead. A lead dying with only him left recalls him, and the
        // death goes on to the base class.
        if (Sarrowin* q = quarrowVek.get()) q->RecallVek();
        HeroFacesFeedback::Get().SetPairAvatarDead(playerNum(), usePrimaryAvatar);
        return PistolWhipVek::ReduceLives(destroyed_);
    }
    if (lead != nullptr && lead != this) {
        // Quarrow has no face of his own on the display.
        if (!IsQuarrow()) HeroFacesFeedback::Get().SetPairAvatarDead(playerNum(), usePrimaryAvatar);
        // Clearing the link lets the lead's next special bring a new partner, since UseSpecial
        // looks for a null trailingVek.
        if (lead->trailingVek.get() == this) lead->trailingVek = nullptr;
        lead->SetEnraged(true);
        if (Sarrowin* q = lead->quarrowVek.get(); q != nullptr && q != this) q->SetEnraged(true);
        return;
    }
    PistolWhipVek::ReduceLives(destroyed_);
}

bool Sarrowin::Revive(int playerNum_, bool isUnderPlayerControl, TestMarvadiAnim* reviveSource_) {
    const bool revived = PistolWhipVek::Revive(playerNum_, isUnderPlayerControl, reviveSource_);
    Sarrowin* lead = Lead();
    // A gunman revived with no living lead to follow leads itself. A first lead has a null
    // leadingVek and so keeps its role.
    if (lead == nullptr || lead->health < 1) isLeadVek = true;
    return revived;
}

void Sarrowin::RecallVek() {
    if (isLeadVek) {
        if (Sarrowin* partner = trailingVek.get(); partner != nullptr && partner != this) {
            // The partner isn't a lead, so its own RecallVek doesn't go on to further gunmen.
            // Giving up the lead here doesn't spare Quarrow, as the outer test has already passed.
            partner->RecallVek();
            isLeadVek = false;
            trailingVek = nullptr;
        }
        if (Sarrowin* q = quarrowVek.get(); q != nullptr && q != this) q->RecallVek();
    }
    PistolWhipVek::RecallVek();
}

void Sarrowin::DestroyCompanions() {
    engine::Engine& e = engine::Engine::Current();
    // Each link is cleared before its gunman is destroyed. The test against this is needed because
    // a promoted lead is its own leadingVek.
    for (engine::Ref<Sarrowin>* r : {&quarrowVek, &trailingVek, &leadingVek}) {
        Sarrowin* s = r->get();
        *r = nullptr;
        if (s == nullptr || s == this) continue;
        if (IsMine())
            InstantiationController::Destroy_Networked(&s->gameObject());
        else
            e.Destroy(s->gameObject());
    }
}

void Sarrowin::DestroyUnit() {
    if (IsMine()) {
        // leadingVek is left out, unlike in DestroyCompanions, so a follower's end doesn't take
        // its lead away.
        for (engine::Ref<Sarrowin>* r : {&quarrowVek, &trailingVek}) {
            Sarrowin* s = r->get();
            *r = nullptr;
            if (s != nullptr && s != this)
                InstantiationController::Destroy_Networked(&s->gameObject());
        }
    }
    PistolWhipVek::DestroyUnit();
}

// ---- the synced state ----

namespace {
// PackState fills this by position, so the order of the members matters there; Fields sets the
// order for the stream, and the two orders differ.
struct PairState {
    bool isLeadVek = true;
    engine::Object *leading = nullptr, *trailing = nullptr, *quarrow = nullptr;
    int position = 0;
    bool secondLook = false;
    template <class F>
    void Fields(F& f) {
        f("isLeadVek", isLeadVek);
        f("secondLook", secondLook);
        f.Object("leadingVek", leading);
        f.Object("trailingVek", trailing);
        f.Object("quarrowVek", quarrow);
        f.template As<int>("position", position);
    }
};
}  // namespace

VantorStream& Sarrowin::PackState(VantorStream& stream) {
    PackStateFields(stream, PairState{isLeadVek, leadingVek.get(), trailingVek.get(),
                                      quarrowVek.get(), position, secondLook});
    // The pair's fields go before the base class's, and UnpackState must read them in the same
    // order.
    return PistolWhipVek::PackState(stream);
}

VantorStream& Sarrowin::UnpackState(VantorStream& stream) {
    PairState s = UnpackStateFields(stream, PairState{}, StateRead::Refuse, "a gunman's");
    // Only gunmen of this one's own owner join its line.
    const auto mine = [this](engine::Object* o) -> Sarrowin* {
        auto* g = dynamic_cast<Sarrowin*>(o);
        return g != nullptr && SameOwner(*g, *this) ? g : nullptr;
    };
    isLeadVek = s.isLeadVek;
    leadingVek = mine(s.leading);
    trailingVek = mine(s.trailing);
    quarrowVek = mine(s.quarrow);
    // A position outside 0 to 2 is read as 0: a received 5 becomes 0, while 2 stays Quarrow.
    position = s.position >= 0 && s.position <= 2 ? s.position : 0;
    secondLook = s.secondLook;
    return PistolWhipVek::UnpackState(stream);
}

KAVOX_REGISTER(Sarrowin) {
    // These names must match the strings given to RpcSignature where the calls are sent.
    AllowedRPC(t, "SetUpTrailingVek", &Sarrowin::SetUpTrailingVek, RpcRule::OwnerOnly);
    AllowedRPC(t, "SetQuarrowVek", &Sarrowin::SetQuarrowVek, RpcRule::OwnerOnly);
    AllowedRPC(t, "SwitchToLeadVek", &Sarrowin::SwitchToLeadVek, RpcRule::OwnerOnly);
    // Static calls name their gunmen and slot themselves: each checks that the
    // sender owns that slot and those gunmen, and logs a refusal otherwise.
    AllowedRPC(t, "SetUpQuarrowVek", &Sarrowin::SetUpQuarrowVek, RpcRule::Anyone);
    AllowedRPC(t, "SetPlayerCharacter", &Sarrowin::SetPlayerCharacter, RpcRule::Anyone);
}
