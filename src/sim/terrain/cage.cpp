/*
 * Takes cages from standing through falling to breaking. A big cage writes itself into the map's
 * grid while it stands and leaves it in StartFalling; CageUpdate then moves it until ClampToGround
 * reports a landing, which damages it or, under a parachute, puts it back into the grid. The alien
 * and spawn-point cages run their own wobble or guard around the same CageUpdate, and the bar
 * forwards hits to its cage. The small cage works through the hooks of FallingBlock instead and
 * releases its present or occupant when it breaks.
 */
#include "terrain/cage.hpp"

#include <algorithm>
#include <cmath>

#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/layers.hpp"
#include "engine/render/render_component.hpp"
#include "engine/render/sprite_sm.hpp"
#include "heroes/rescue_vek.hpp"
#include "map/level_rules.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "map/map_data.hpp"
#include "net/registry.hpp"
#include "objects/parachute.hpp"
#include "objects/pickup_creators.hpp"
#include "objects/pickupable.hpp"
#include "players/hero_controller.hpp"
#include "terrain/block_effects.hpp"
#include "terrain/parachute_drop.hpp"
#include "units/character_controller.hpp"
#include "units/shared_view.hpp"
#include "units/unit_hits.hpp"

// ---- the two-by-two cage ----

void Cage::OnSpawned() {
    // The cage's position is the centre of its upper left cell, so a cage at (100, 200) puts the
    // prisoner at (108, 192), the corner its four cells share.
    if (RescueVek* v = rescueVek.get()) {
        v->playerNum = 5;
        const engine::Vector3 p = transform().position();
        v->SetXY(p.x + 8.0f, p.y - 8.0f);
    }
    Block::OnSpawned();
}

void Cage::RegisterWithMap() {
    // Awake and each placing into the grid come through here; the test keeps the cage in the list
    // once.
    if (!Map::State().cages.Contains(this)) Map::RegisterCage(this);
}

void Cage::Awake() {
    BigBlock::Awake();
    RegisterWithMap();
}

void Cage::OnDestroy() {
    // Covers a cage destroyed without a collapse, which would otherwise stay in the map's list.
    Map::RemoveCage(this);
    Block::OnDestroy();
}

void Cage::PlaceCageBlocks() {
    // Raised even when the cells turn out to be out of bounds, so that CageUpdate does not try
    // again each frame. A cage at column 10, row 5 covers columns 10 and 11 in rows 5 and 4, and
    // rests on row 3.
    hasPlacedBlocks = true;
    if (Map::IsWithinBounds(collumn + 1, row - 1)) {
        // Mended: a cage set into standing ground leaves that ground in the grid
        // (its cells were overwritten, and the ground under the cage vanished
        // from the map while its blocks still stood).
        for (int dc : {0, 1})
            for (int dr : {0, -1}) {
                auto& cell = (*Map::State().blocks)(collumn + dc, row + dr);
                Block* there = cell.get();
                if (!there || there == this || !there->NotBroken()) cell = this;
            }
    }
    // The two blocks underneath learn that this cage is what stands on them.
    if (Map::IsWithinBounds(collumn + 1, row - 2))
        for (int dc : {0, 1})
            if (Block* b = Map::GetBlock(collumn + dc, row - 2)) b->aboveBlock = this;
}

void Cage::SetIsParachuteActive(bool active) {
    if (!parachute.get()) {
        isParachuteActive = false;
        return;
    }
    isParachuteActive =
        parachute_drop::Switch(parachute.get(), active, parachhuteFallSpeed, maxFallSpeed);
    // Switching off raises this as well as switching on, and nothing here lowers it again; from
    // then on SetActive is ignored. A cage without a parachute has already returned above and
    // still obeys SetActive.
    hasParachuted = true;
}

float Cage::GetExtraFallSpeed() const {
    return parachute_drop::ExtraFallSpeed(parachute.get());
}

void Cage::Update() {
    CageUpdate();
}

void Cage::CageUpdate() {
    BlockUpdate();
    // Placing waits for the first update in play, so a cage that starts to fall before then never
    // enters the grid at its starting place.
    if (!hasPlacedBlocks && !Map::State().isEditing && !falling && health > 0) {
        PlaceCageBlocks();
        RegisterWithMap();
    }
    if (!falling || health <= 0) return;
    // The step is capped so that a slow frame cannot throw the cage far: at a speed of -1200 it
    // moves about 40 units at most.
    const float dt = std::clamp(engine::Time::deltaTime(), 0.0f, 0.0334f);
    yI += dt * -1000.0f;
    // Downward speeds are negative, so the limit is a lower bound. A frame of 0.02 s adds -20 to
    // the speed until the limit stops it.
    const float floor = maxFallSpeed + GetExtraFallSpeed();
    if (yI < floor) yI = floor;
    float move = dt * yI;
    // The landing rays start inside the cage, so its own colliders are off while they are cast;
    // otherwise a ray could end on the cage itself and miss the ground.
    for (auto* c : {groundCollider.get(), cageCollider.get()})
        if (c) c->SetEnabled(false);
    const bool landed = ClampToGround(move);
    for (auto* c : {groundCollider.get(), cageCollider.get()})
        if (c) c->SetEnabled(true);
    y += move;
    if (landed) {
        // PlaceCageBlocks works from the row, which must therefore match the landing height first.
        // The column needs no update because the fall is straight down.
        row = Map::GetRow(y);
        // Without a parachute the landing deals one point more than the health left, for example 4
        // to a cage with 3. The test has to come before the parachute is switched off below, or a
        // gentle landing would break the cage too.
        if (!isParachuteActive)
            Damage(DamageObject(health + 1, DamageType::Crush, 0, 100, x + 8, y - 8, nullptr));
        BlockEffects::Shake(0.2f, x, y);
        BlockEffects::Sound(settings().soundHolder, "hit", x, y, 0.16f, 0.8f);
        SetIsParachuteActive(false);
        falling = false;
        if (!hasPlacedBlocks && !destroyed) {
            PlaceCageBlocks();
            RegisterWithMap();
        }
    }
    // The prisoner is carried at the cage's bottom, 24 below y, and his own fall speed is cleared
    // so that it does not build up during the ride.
    if (RescueVek* v = rescueVek.get()) {
        v->SetXY(x + 8.0f, y - 24.0f);
        v->yI = 0.0f;
    }
    engine::Transform& tr = transform();
    tr.SetPosition({tr.position().x, y, tr.position().z});
}

// Shortens the move so that the cage's bottom ends exactly on the ground. With y = 100 and a move
// of -10, the ray runs from 104 down to 64, just past the new bottom at 66. Ground at 70 lies
// above that bottom, so the move becomes 70 - 76 = -6. A hit below the new bottom is no landing
// yet.
bool Cage::ClampToGround(float& move) {
    const int mask = fallLayer ? fallLayer : groundLayer();
    for (float ox : {0.0f, 16.0f}) {
        auto hit = Map::Collision().Raycast({x + ox, y + 4.0f, 0}, {0, -1, 0},
                                            halfHeight + 6.0f + std::abs(move), mask);
        if (hit && hit->object != &gameObject() && y + move - halfHeight < hit->point.y) {
            move = hit->point.y - (y - halfHeight);
            return true;
        }
    }
    return false;
}

void Cage::StartFalling() {
    falling = true;
    // The cells are emptied so that the map no longer reports a block where the cage hung.
    // Lowering the flag is what lets the landing place it again.
    if (hasPlacedBlocks) {
        for (int dc : {0, 1})
            for (int dr : {0, -1}) Map::SetBlockEmpty(this, collumn + dc, row + dr);
        hasPlacedBlocks = false;
    }
    DoEnabling();
    fallLayer = engine::LayerMask::GetMask({"Ground"});
}

void Cage::Collapse(float xI, float yI, float chance) {
    BigBlock::Collapse(xI, yI, chance);
    Map::RemoveCage(this);
}

void Cage::ShowBottomEdge() {
    BigBlock::ShowBottomEdge();
    // Showing the bottom edge breaks the cage at once, so this cannot be called for looks alone.
    Collapse(0, 0, 1);
}

void Cage::DestroyBlockInternal(bool collapseBlocksAround_) {
    RescueVek* v = rescueVek.get();
    // The prisoner moves out to the cage's parent so that he does not go with the cage's object.
    // The flag keeps a second call from moving him again.
    if (v && !hasChangedRescueVeksParent) {
        hasChangedRescueVeksParent = true;
        v->transform().SetParent(transform().parent(), true);
    }
    // A prisoner who is switched off, as CageTemporary may leave him, is not freed.
    if (v && v->gameObject().activeSelf()) v->Free();
    if (CageBar* bar = bottomWall.get()) engine::Destroy(bar->gameObject());
    SetIsParachuteActive(false);
    BigBlock::DestroyBlockInternal(collapseBlocksAround_);
    // The rays go up through the centres of both columns and reach 8 past the cage's top, to
    // disturb what stands on it. When each column has a block, aboveBlock ends as the right one.
    for (float ox : {0.0f, 16.0f}) {
        auto hit = Map::Collision().Raycast({x + ox, y, 0}, {0, 1, 0}, 16.0f, groundLayer());
        if (hit && hit->object)
            if (Block* b = hit->object->GetComponent<Block>()) {
                aboveBlock = b;
                b->Disturb();
            }
    }
}

void Cage::StepOnBlockForced() {
    BigBlock::StepOnBlockForced();
    // A cage whose cells are in the grid gets only the base's step; one outside the grid loses its
    // hold and falls.
    if (!hasPlacedBlocks) StartFalling();
}

void Cage::SetActive(bool active) {
    if (hasParachuted) return;
    BigBlock::SetActive(active);
}

void Cage::CollapseAndDestroyVek() {
    // The prisoner is killed first, before the break could free him. Block::Collapse is then
    // called by name, past the overrides, so the guard of CageTemporary does not stop it; the
    // removal from the map's list that Cage::Collapse does is repeated here for that reason.
    if (RescueVek* v = rescueVek.get()) v->GibNow(DamageType::Crush, 0, 100);
    collapsed = true;
    health = -1;
    Block::Collapse(0, 100, 1);
    Map::RemoveCage(this);
}

// ---- the alien cage ----

void AlienCage::Jiggle() {
    // Steps during the first part of a wobble are ignored, or a unit walking on the cage would
    // keep setting it back to its start.
    if (timer <= 0.0f || timer > 2.0f) {
        timer = 0.0f;
        amplitude = startAmplitude;
    }
}

void AlienCage::StepOn(TestMarvadiAnim*) {
    Jiggle();
}

void AlienCage::StepOnBlock() {
    Jiggle();
}

void AlienCage::Update() {
    engine::Transform& tr = transform();
    // Scaling works around the upper cell's centre, so the position shifts to hold the bottom
    // still: at an offset of 0.1 the bottom would sink from 24 to 26.4 below it, and the shift of
    // 2.4 brings it back.
    auto apply = [&](float sign) {
        engine::Vector3 s = tr.localScale();
        tr.SetLocalScale({s.x, s.y + sign * scaleOffset, s.z});
        engine::Vector3 p = tr.localPosition();
        tr.SetLocalPosition({p.x, p.y + sign * 24.0f * scaleOffset, p.z});
    };
    // Last frame's offset comes off before the new one goes on, so offsets never pile up and
    // changes made elsewhere to scale or position survive.
    apply(-1.0f);
    if (amplitude != 0.0f) {
        const float dt = engine::Time::deltaTime();
        // The timer is the sine's phase, not seconds: it advances by 6 a second at the default
        // speed. The default amplitude of 0.1 fades at 0.1 a second, so a wobble lasts about one
        // second.
        scaleOffset = -std::sin(timer) * amplitude;
        timer += dt * speed;
        amplitude -= decay * dt;
        if (amplitude <= 0.0f) timer = amplitude = 0.0f;
    } else {
        scaleOffset = 0.0f;
    }
    apply(1.0f);
    CageUpdate();
}

void AlienCage::SetCollapsedVisuals() {
    amplitude = 0.0f;
    // Cleared together with the scale; an offset left here would be taken off by the next Update
    // from a scale that no longer contains it.
    scaleOffset = 0.0f;
    engine::Transform& tr = transform();
    const engine::Vector3 s = tr.localScale();
    tr.SetLocalScale({s.x, 1.0f, s.z});
    Block::SetCollapsedVisuals();
    if (engine::GameObject* open = openedAlienCage.get()) {
        open->transform().SetParent(transform().parent(), true);
        open->SetActive(true);
    }
}

void AlienCage::DestroyBlockInternal(bool collapseBlocksAround_) {
    Cage::DestroyBlockInternal(collapseBlocksAround_);
    // Comes after the base call that frees him, so nothing done there can overwrite the upward
    // speed.
    if (RescueVek* v = rescueVek.get()) v->yI = 200.0f;
}

// ---- the spawn-point cage ----

namespace {
// Whether a player in the game is dead.
bool AnyPlayerDead() {
    for (int p = 0; p < PlayerSlots::kSlots; ++p)
        if (HeroController::IsPlaying(p) && HeroController::IsDead(p)) return true;
    return false;
}
}  // namespace

void CageTemporary::Update() {
    CageUpdate();
    const bool campaign = LevelRules::Current().gameMode == GameMode::Campaign;
    if (campaign) {
        checkCounter += engine::Time::deltaTime();
        if (checkCounter > checkDelay) {
            // Keeps the remainder, so the checks hold their average pace: a counter of 0.13 with a
            // delay of 0.1 goes on from 0.03.
            checkCounter -= checkDelay;
            // Just out of view, the prisoner shows only while a partner of a
            // game of several players is dead. The view is the one every peer
            // shares: each peer's own camera would show him on some peers only.
            const engine::Vector3 p = transform().position();
            // The prisoner changes only in the ring that fails the view test at 28 but passes it
            // at 320 by 192. Nearer or farther he keeps his state, so he does not pop in or out on
            // screen.
            RescueVek* v = rescueVek.get();
            if (v != nullptr && !destroyed && !v->freed &&
                !shared_view::IsItSortOfVisible(p.x, p.y, 28.0f, 28.0f) &&
                shared_view::IsItSortOfVisible(p.x, p.y, 320.0f, 192.0f))
                v->gameObject().SetActive(HeroController::GetPlayersPlayingCount() > 1 &&
                                          AnyPlayerDead());
        }
    }
    // Unbreakable until play starts: at once in the campaign, after the start
    // countdown in the other modes; a cage broken meanwhile goes then.
    if (invulnerableCage && (campaign || HeroController::isCountdownFinished())) {
        // Lowered before the collapse, which would otherwise return at its own guard.
        invulnerableCage = false;
        if (health < 1) Collapse(0, 0, 1);
    }
}

void CageTemporary::Collapse(float xI, float yI, float chance) {
    // Health can still drop while the guard holds; Update carries out the collapse when it ends.
    // Returning here also keeps the cage in the map's list.
    if (invulnerableCage) return;
    Cage::Collapse(xI, yI, chance);
}

void CageTemporary::SetPlayerColor(int playerNum) {
    static const engine::Color colours[4] = {
        {0.3f, 0.5f, 1, 1}, {1, 0.3f, 0.3f, 1}, {1, 0.6f, 0.2f, 1}, {0.7f, 0.3f, 1, 1}};
    // Numbers outside 0 to 3, such as -1 for no player, leave the colour unchanged.
    if (playerNum >= 0 && playerNum < 4) SetColor(colours[playerNum]);
}

void CageTemporary::SetColor(engine::Color colour) {
    if (engine::SpriteSM* s = gameObject().GetComponent<engine::SpriteSM>()) {
        s->material().SetColor("_TintColor", colour);
        s->SetColor(colour);
    }
}

// ---- the cage's bar ----

void CageBar::Start() {
    // Only the direct parent is searched. With no Cage there, damage and collapse passed to the
    // bar go nowhere.
    if (engine::Transform* p = transform().parent()) cage = p->gameObject().GetComponent<Cage>();
}

void CageBar::Damage(DamageObject d) {
    if (Cage* c = cage.get()) c->Damage(d);
}

void CageBar::Collapse(float xI, float yI, float chance) {
    if (Cage* c = cage.get()) c->Collapse(xI, yI, chance);
}

void CageBar::CollapseMessage() {
    Collapse(0, 0, 1);
}

// ---- the small falling cage ----

void SmallCageBlock::SetIsParachuteActive(bool active) {
    isParachuteActive =
        parachute_drop::Switch(parachute.get(), active, parachhuteFallSpeed, maxFallSpeed);
}

float SmallCageBlock::GetExtraFallSpeed() {
    return parachute_drop::ExtraFallSpeed(parachute.get());
}

void SmallCageBlock::RegisterBlockOnNetwork() {
    FallingBlock::RegisterBlockOnNetwork();
    // The contents are registered apart from the block because both leave the cage when it breaks.
    if (Pickupable* p = pickup.get()) Registry::RegisterDeterminsiticGameObject(p->gameObject());
    if (TestMarvadiAnim* o = occupant.get())
        Registry::RegisterDeterminsiticGameObject(o->gameObject());
}

void SmallCageBlock::FirstFrame() {
    // Tested before the base call as well, so that a repeated call does not wrap a second present.
    if (hasDoneFirstFrame) return;
    FallingBlock::FirstFrame();
    if (containsPresent) {
        const MapData* data = Map::GetMapData();
        // Without map data the probability is 0 and the plain ammo box is chosen; at 0.25, draws
        // below 0.25 give the Christmas box.
        const float probability = data ? data->ammoCrateRemoteCarProbability : 0.0f;
        // A look chosen per peer: the box is only the present's wrapping.
        Pickupable* box = EffectsRandom().value() >= probability
                              ? PickupCreators::CreateAmmoBox(x, y)
                              : PickupCreators::CreateChristmasAmmoBox(x, y);
        if (box) {
            pickup = box;
            box->transform().SetParent(&transform(), true);
            box->gameObject().SetActive(false);
        }
    }
    if (TestMarvadiAnim* o = occupant.get()) o->gameObject().SetActive(false);
}

void SmallCageBlock::Weaken() {
    DamageInternal(health + 1, 0, 100);
}

void SmallCageBlock::MakeEffects() {
    // Collapse and destruction both lead here, and whichever comes first releases the contents;
    // the other finds the flag set.
    if (exploded) return;
    exploded = true;
    ShowSplinters(shrapnelBitPrefab3);
    if (containsPresent && !Map::State().isEditing) {
        if (Pickupable* p = pickup.get()) {
            PickupCreators::Launch(*p, x, y, 0, 200);
            pickup = nullptr;
        }
        BlockEffect ring{BlockEffect::Kind::PuffRing};
        ring.x = x;
        ring.y = y;
        BlockEffects::Show(ring);
        if (Block* above = Map::GetBlock(collumn, row + 1))
            above->Damage(DamageObject(10, DamageType::Crush, 0, 100, x, y, nullptr));
    }
}

void SmallCageBlock::EffectsCollapse(float, float) {
    SetIsParachuteActive(false);
    MakeEffects();
    PlayDeathSound();
}

void SmallCageBlock::EffectsDestroyed(float, float, float) {
    SetIsParachuteActive(false);
    MakeEffects();
    PlayDeathSound();
}

void SmallCageBlock::ActuallyCollapse(float xI_, float yI_, bool collapseBlocksAround_) {
    FallingBlock::ActuallyCollapse(xI_, yI_, collapseBlocksAround_);
    if (TestMarvadiAnim* o = occupant.get()) {
        // The occupant moves to the map so that he does not go with the block, and loses any tilt
        // taken from the cage. SetXY brings the unit's own coordinates to where the cage carried
        // him before he is switched on, and clearing the reference makes the release happen once.
        if (Map* map = Map::Instance()) o->transform().SetParent(&map->transform(), true);
        o->transform().SetLocalRotation(engine::Quaternion::identity());
        o->SetXY(o->transform());
        o->yI = 40.0f;
        o->gameObject().SetActive(true);
        occupant = nullptr;
    }
}

void SmallCageBlock::HitUnits() {
    HitUnitsAndBreakOpen();
}

void SmallCageBlock::Bounce() {
    FallingBlock::Bounce();
    // The first bounce under a parachute only costs the parachute; a bounce without one breaks the
    // cage.
    if (isParachuteActive) {
        SetIsParachuteActive(false);
    } else {
        CollapseNow(yI);
    }
}

void SmallCageBlock::PlayHitSound() {
    if (isParachuteActive) FallingBlock::PlayHitSound();
}

void SmallCageBlock::PlayEffortSound() {
    if (!isParachuteActive) FallingBlock::PlayEffortSound();
}

void SmallCageBlock::Land() {
    // With the default -110 the threshold is -72.6: without a parachute, landing at -80 breaks the
    // cage and landing at -50 leaves it whole. Under a parachute it lands whole at either speed.
    if (!isParachuteActive && yI < 0.66f * parachhuteFallSpeed) {
        CollapseNow(0.0f);
        return;
    }
    FallingBlock::Land();
    SetIsParachuteActive(false);
}

KAVOX_REGISTER(Cage) {
    t.Method("StartFalling", &Cage::StartFalling);
}
KAVOX_REGISTER(AlienCage) {
    t.Method("Jiggle", &AlienCage::Jiggle);
}
KAVOX_REGISTER(CageHanging) {}
KAVOX_REGISTER(CageTemporary) {}
KAVOX_REGISTER(CageBar) {
    t.Method("Damage", &CageBar::Damage);
    t.Method("Collapse", &CageBar::CollapseMessage);
}
KAVOX_REGISTER(SmallCageBlock) {}
