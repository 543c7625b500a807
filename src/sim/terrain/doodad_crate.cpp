/*
 * Runs a crate that may hide ammo or a flex prize, or be packed with explosive ammunition. Its
 * contents are settled once at setup, from counters shared by the level's crates, and wait as
 * inactive children until the crate is destroyed and launches them. An explosive crate is lit by
 * damage or a bounce; the burn logic then flashes it, fires its shots one by one and collapses it
 * after the last. The host decides on the flex prize and tells the other peers, while each peer
 * counts the shots itself.
 */
#include "terrain/doodad_crate.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/random/randomf.hpp"
#include "engine/engine.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "map/map_data.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "objects/pickup_creators.hpp"
#include "objects/pickupable.hpp"
#include "players/saved_progress.hpp"
#include "projectiles/projectile_controller.hpp"
#include "rules/game_mode_controller.hpp"
#include "terrain/block_effects.hpp"
#include "units/unit_blasts.hpp"
#include "units/unit_hits.hpp"

namespace {

constexpr float kFuse = 1.33f;       // burning time before the first shot
constexpr float kShotEvery = 0.07f;  // then a shot every this long
// The crate flips its sheet row this often while burning, about 20 times during the fuse.
constexpr float kFlashEvery = 0.066f;

}  // namespace

// Every nth crate holds ammo, n being the whole part of 11, or 8 in a deathmatch, times the
// multiplier. With 11 and 0.5 the product is 5.5, so crates 5, 10 and 15 hold ammo. A product
// below 2 gives ammo to every crate.
bool DoodadCrate::HoldsAmmo(int woodCrateCount, bool deathmatch, float multiplier) {
    const float f = (deathmatch ? 8.0f : 11.0f) * multiplier;
    // Not a number, or too large for a count to reach: as the rule says, the
    // whole part decides; a huge interval is never reached by a level's crates.
    if (!(f >= 2.0f)) return true;
    // The cap comes before the cast, because turning a float too large for an int into one is
    // undefined.
    const int n = f >= 1e9f ? 1000000000 : static_cast<int>(f);
    return woodCrateCount % n == 0;
}

// Spreads the directions evenly from straight down through the right, stopping one step short of
// straight up, then returns them in random order. A total of 4 gives -90, -45, 0 and 45 degrees.
// Each direction is used once, with one draw for each, and a total of 0 gives an empty list.
std::vector<engine::Vector2> DoodadCrate::FanDirections(int total, Randomf& random) {
    std::vector<float> angles;
    const float pi = std::numbers::pi_v<float>;
    for (int k = 0; k < total; ++k)
        angles.push_back(-pi / 2 + static_cast<float>(k) * pi / static_cast<float>(total));
    std::vector<engine::Vector2> out;
    while (!angles.empty()) {
        const int i = random.Range(0, static_cast<int>(angles.size()));
        const float a = angles[static_cast<std::size_t>(i)];
        angles.erase(angles.begin() + i);
        out.push_back({std::cos(a), std::sin(a)});
    }
    return out;
}

// Switches the crate's picture by moving only the sheet's y; the x stays as the sprite has it.
// Without a sprite nothing happens.
void DoodadCrate::SetSheetRow(int lowerLeftY) {
    if (auto* s = gameObject().GetComponent<engine::SpriteSM>())
        s->SetLowerLeftPixel(s->lowerLeftPixel().x, static_cast<float>(lowerLeftY));
}

void DoodadCrate::FirstFrame() {
    if (hasDoneFirstFrame) return;
    BoulderBlock::FirstFrame();
    if (!setUp_) SetupBlockAtStart();
}

// The more powers are unlocked, the shorter the interval: with 2 unlocked every 4th candidate
// holds one, and from 5 on each does. Failed attempts are added to the crate's number, so they
// shift which crate is lucky: candidate 3 after 5 failures sums to 8 and passes with an interval
// of 4.
bool DoodadCrate::HoldsFlexPower(int potentialFlexCount, int campaignFailCount, int unlocked) {
    if (unlocked < 1) return false;
    const int every = std::max(1, 6 - unlocked);
    // Added as unsigned so that a very large sum wraps round instead of overflowing a signed int.
    const auto sum =
        static_cast<unsigned>(potentialFlexCount) + static_cast<unsigned>(campaignFailCount);
    return sum % static_cast<unsigned>(every) == 0;
}

namespace {

// Reads the saved progress of this machine, which can differ between peers; the setup below asks
// for it only as host or offline.
int UnlockedFlexPowers() {
    return static_cast<int>(SavedProgress::GetUnlockedFlexPickups().size());
}

}  // namespace

// The flex prize is settled before the ammo, because a crate with the prize is passed over for
// ammo. The flag is set at the top, so the contents are decided once however often this is called.
void DoodadCrate::SetupBlockAtStart() {
    if (setUp_) return;
    setUp_ = true;
    MapState& s = Map::State();
    const MapData* data = Map::GetMapData();
    Map* map = Map::Instance();
    // The flex power is the host's choice (its player's unlocks), told to every
    // peer; the others wait for its word.
    if (canSpawnFlexPower && data && data->flexPowerType == FlexPowerMapType::Default && map &&
        !map->HasSpawnedFlexPower() && (Connect::IsHost() || Connect::IsOffline())) {
        // The prize needs open space above: rows 2 to 5 over the crate, in its own column and the
        // next. For a crate at row 10 that is rows 12 to 15, eight cells in all.
        bool clear = true;
        for (int r = row + 2; r <= row + 5; ++r)
            clear = clear && Map::IsBlockEmpty(collumn, r) && Map::IsBlockEmpty(collumn + 1, r);
        if (clear) {
            // The count is read before it is raised, so the first candidate is number 0 and, with
            // no failures and at least one power unlocked, gets the prize.
            if (HoldsFlexPower(*crateWithPotentialFlexCount,
                               GameModeController::campaignLevelFailCount(),
                               UnlockedFlexPowers())) {
                map->SetHasSpawnedFlexPower(true);
                // Setting this before the call does not stop SpawnFlexPower, which turns back only
                // when the prize itself exists too.
                containsMuscleTemplePrize = true;
                SpawnFlexPower(false);
                if (!Connect::IsOffline())
                    Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "SpawnFlexPower"),
                                    false, false);
            }
            // Only crates with open space above are counted; blocked ones do not use up a turn.
            ++*crateWithPotentialFlexCount;
        }
    }
    if (canSpawnAmmo && (!data || data->spawnAmmoCrates)) {
        // A crate with the flex prize is counted as well, so the ammo interval runs over all
        // crates that can spawn ammo.
        s.woodBlockCount = static_cast<int>(static_cast<unsigned>(s.woodBlockCount) + 1u);
        const float m = data ? data->ammoCrateFrequencyMultiplier : 1.0f;
        if (!containsMuscleTemplePrize &&
            HoldsAmmo(s.woodBlockCount, GameModeController::IsDeathMatchMode(), m)) {
            SetSheetRow(ammoCrateLowerLeftY);
            containsPresent = true;
        }
    }
    // Tests the flag and not the choice above, so a crate already marked as holding a present gets
    // its pickup here too. The pickup is made inactive and hung on the crate, to be let out by
    // DestroyBlockInternal.
    if (containsPresent && !pickup.get()) {
        if (Pickupable* p = PickupCreators::CreateAmmoBox(x, y)) {
            pickup = p;
            p->gameObject().SetActive(false);
            p->transform().SetParent(&transform(), true);
        }
    }
    if (fullOfExplosiveAmmunition && explosiveAmmunitionTotal > 0)
        explosiveAmmunitionDirections = FanDirections(explosiveAmmunitionTotal, BlockRandom());
}

// Runs on the host directly and on other peers by its message. A destroyed crate, or one that
// already has its prize, ignores the call, so a repeat makes no second prize.
void DoodadCrate::SpawnFlexPower(bool /*flex*/) {
    if (destroyed || (containsMuscleTemplePrize && flexPickup_.get())) return;
    containsMuscleTemplePrize = true;
    if (Map* map = Map::Instance()) map->SetHasSpawnedFlexPower(true);
    // A flex crate holds nothing else.
    if (containsPresent) {
        if (Pickupable* p = pickup.get()) engine::Destroy(p->gameObject());
        pickup = nullptr;
        containsPresent = false;
    }
    SetSheetRow(flexCrateLowerLeftY);
    if (Pickupable* p =
            PickupCreators::CreateGoldenPrizePickupable(x, y, PickupType::None, BlockRandom())) {
        flexPickup_ = p;
        p->gameObject().SetActive(false);
        p->transform().SetParent(&transform(), true);
    }
}

// The contents leave before the base destroys the block. The destroyed test and the cleared flags
// keep a second call from launching them twice, and nothing comes out while the level is being
// edited.
void DoodadCrate::DestroyBlockInternal(bool collapseBlocksAround_) {
    if (!destroyed && containsMuscleTemplePrize && !Map::State().isEditing) {
        if (Pickupable* p = flexPickup_.get()) PickupCreators::Launch(*p, x, y, 0, 200);
        flexPickup_ = nullptr;
        containsMuscleTemplePrize = false;
        BlockEffect ring{BlockEffect::Kind::PuffRing};
        ring.x = x + ammoXOffset;
        ring.y = y;
        BlockEffects::Show(ring);
    }
    if (!destroyed && containsPresent && !Map::State().isEditing) {
        if (Pickupable* p = pickup.get()) PickupCreators::Launch(*p, x + ammoXOffset, y, 0, 200);
        pickup = nullptr;
        containsPresent = false;
        BlockEffect ring{BlockEffect::Kind::PuffRing};
        ring.x = x + ammoXOffset;
        ring.y = y;
        BlockEffects::Show(ring);
    }
    BoulderBlock::DestroyBlockInternal(collapseBlocksAround_);
}

void DoodadCrate::CellEffects() {
    using K = BlockEffect::Kind;
    // Works cell by cell, 16 units apart, so a two-by-two crate still packed with ammunition
    // explodes four times. A crate that has fired all its shots has lost the flag by now and only
    // throws splinters.
    for (int i = 0; i < collumnWidth; ++i)
        for (int j = 0; j < rowHeight; ++j) {
            const float cx = x + 16.0f * i, cy = y + 16.0f * j;
            BlockEffects::Particles(K::Shrapnel, cx, cy, 7, 12, 150, 0, 120, shrapnelPrefab1);
            BlockEffects::Particles(K::Shrapnel, cx, cy, 8, 12, 150, 0, 120, shrapnelPrefab2);
            BlockEffects::Particles(K::Shrapnel, cx, cy, 8, 12, 150, 0, 120, shrapnelPrefab3);
            if (fullOfExplosiveAmmunition) CreateExplosion(cx, cy);
        }
    PlayDeathSound();
}

void DoodadCrate::EffectsCollapse(float, float) {
    CellEffects();
}

void DoodadCrate::EffectsDestroyed(float, float, float) {
    CellEffects();
}

// One cell's blast: the show comes first, then the harm to ground and units. CellEffects calls it
// for each cell, so a larger crate deals its damage from several centres.
void DoodadCrate::CreateExplosion(float x_, float y_) {
    using K = BlockEffect::Kind;
    BlockEffect sparks{K::SparkShower};
    sparks.x = x_;
    sparks.y = y_;
    sparks.count = 24;
    sparks.radius = 3;
    sparks.force = 200;
    sparks.yI = 250;
    BlockEffects::Show(sparks);
    BlockEffects::Particles(K::Plumes, x_, y_, 2, 8, 315, 0, 0);
    BlockEffect blast{K::Explosion};
    blast.x = x_;
    blast.y = y_;
    blast.radius = 8;
    BlockEffects::Show(blast);
    BlockEffects::Shake(0.7f, x_, y_);
    std::vector<engine::GameObject*> self{&gameObject()};
    MapController::DamageGround(this, 16, DamageType::Explosion, 32, x_, y_, self, false);
    MapUnitBlasts::BurnUnitsAround_Local(this, -1, 1, 100, x_, y_, true, true);
    MapUnitBlasts::ExplodeUnits(this, 12, DamageType::Explosion, 50, 32, x_, y_ - 6, 200, 300, 15,
                                true, false, true);
}

void DoodadCrate::Damage(DamageObject damageObject) {
    // Any hit lights the fuse of a packed crate, whatever the damage type. A crate already burning
    // is not lit again.
    if (fullOfExplosiveAmmunition && !(extras().burnTime > 0.0f))
        Burn(DamageObject(1, DamageType::Fire, 0, 0, x, y, this));
    BoulderBlock::Damage(damageObject);
}

// Takes the next direction from the shuffled fan, wrapping round if there are more shots than
// directions. The sparks and the count happen on every peer, and the count must, because it is
// what ends the burning.
void DoodadCrate::FireShot() {
    if (explosiveAmmunitionDirections.empty()) return;
    const engine::Vector2 d =
        explosiveAmmunitionDirections[static_cast<std::size_t>(explosiveAmmunitionCount) %
                                      explosiveAmmunitionDirections.size()];
    // Shots leave by turns from the crate's two columns: 0, 2 and 4 from x, 1 and 3 from 16 units
    // to the right.
    const float sx = x + 16.0f * static_cast<float>(explosiveAmmunitionCount % 2), sy = y;
    engine::Engine& e = gameObject().engine();
    // Only the owner spawns the projectile, as the call already sends it over the network;
    // spawning on each peer would multiply the shots.
    if (IsMine() && !explosiveAmmunitionProjectile.empty() &&
        e.HasTemplate(explosiveAmmunitionProjectile)) {
        ProjectileController::SpawnProjectileOverNetwork(e.Template(explosiveAmmunitionProjectile),
                                                         this, sx, sy, 500 * d.x, 500 * d.y, true,
                                                         -15, false, true, -15);
        BlockEffects::Sound(settings().soundHolder, "attack", sx, sy, 0.21f);
    }
    BlockEffect sparks{BlockEffect::Kind::SparkShower};
    sparks.x = sx;
    sparks.y = sy;
    sparks.count = 12;
    sparks.radius = 4;
    sparks.force = 130;
    sparks.xI = 360 * d.x;
    sparks.yI = 360 * d.y;
    BlockEffects::Show(sparks);
    ++explosiveAmmunitionCount;
    if (explosiveAmmunitionCount == explosiveAmmunitionTotal) {
        // Every peer counts its shots and stops; the host tells the others too
        // (a repeated stop changes nothing).
        StopBeingFullOfExplosiveAmmunition();
        if (Connect::IsHost())
            Networking::RPC(PID::TargetOthers(),
                            RpcSignature(*this, "StopBeingFullOfExplosiveAmmunition"), true);
    }
}

// The base step runs first and may destroy the block or end the burning, so the state is tested
// after it.
void DoodadCrate::RunBurnLogic(float step) {
    BoulderBlock::RunBurnLogic(step);
    if (destroyed || !fullOfExplosiveAmmunition || !(extras().burnTime > 0.0f)) return;
    const float dt = step;
    explosiveAmmunitionFlashCounter += dt;
    // A loop rather than a single test, so a long step catches up on all the flashes it covers.
    // The last value given to the sound grows with each flash, from 0.25 to 0.55 at flash 10.
    while (explosiveAmmunitionFlashCounter > kFlashEvery) {
        explosiveAmmunitionFlashCounter -= kFlashEvery;
        SetSheetRow(explosiveAmmunitionFlashCount % 2 == 1 ? 32 : ammoCrateLowerLeftY);
        if (explosiveAmmunitionCounter < kFuse)
            BlockEffects::Sound(settings().soundHolder, "special", x, y,
                                0.25f + 0.03f * explosiveAmmunitionFlashCount);
        ++explosiveAmmunitionFlashCount;
    }
    // Once more than 0.2 seconds of burning are counted, a crate without health is collapsed on
    // every peer by its owner, with the flag still on, so its cells explode.
    if (health < 1 && explosiveAmmunitionCounter > 0.2f && IsMine())
        Networking::RPC(PID::TargetAll(), RpcSignature(*this, "ActuallyCollapse"), false, xI, yI,
                        false);
    explosiveAmmunitionCounter += dt;
    // The counter passes the fuse once and is then pulled back by the shot interval, which spaces
    // the later shots. At 1.45 two shots go off, taking it to 1.38 and 1.31. The flag is tested
    // each time because the last shot clears it.
    while (explosiveAmmunitionCounter > kFuse && fullOfExplosiveAmmunition &&
           explosiveAmmunitionCount < explosiveAmmunitionTotal) {
        explosiveAmmunitionCounter -= kShotEvery;
        FireShot();
    }
}

void DoodadCrate::StopBeingFullOfExplosiveAmmunition() {
    // A peer may stop by its own count and again by the host's word; this lets only the first
    // collapse the crate.
    if (!fullOfExplosiveAmmunition) return;
    fullOfExplosiveAmmunition = false;
    // Its cells no longer explode, the flag being off.
    CollapseNow(0);
}

void DoodadCrate::HitUnits() {
    // A crate that does not break on units uses the boulder's rule. One that does, but is neither
    // one nor two cells wide, hits nothing here.
    if (!breakOnHitUnit || (collumnWidth != 1 && collumnWidth != 2)) {
        if (!breakOnHitUnit) BoulderBlock::HitUnits();
        return;
    }
    const bool wide = collumnWidth == 2;
    const float range = wide ? 14.0f : 6.0f;
    // A wide crate's middle lies 8 units right of x, halfway between its two columns.
    const float hx = wide ? x + 8 : x;
    const float crushY = wide ? y - 10 : y - halfHeight - 4;
    const float touchY = wide ? y - 10 : y - halfHeight;
    bool hit = MapUnitHits::HitUnits(this, this, 10, 20, DamageType::Crush, range, 6, hx, crushY, 0,
                                     yI, true, false, true, true);
    if (hit) CollapseNow(100);
    hit = MapUnitHits::HitLivingHeroes(this, -1, 0, DamageType::Bullet, range, 6, hx, touchY, 0, yI,
                                       false, false, true);
    if (hit) CollapseNow(100);
    if (wide) {
        // The doodads under it slow it down.
        if (Map::DamageDoodads(5, DamageType::Crush, x + 8, y, 0, yI, 4, 5, nullptr)) yI *= 0.5f;
    }
}

// Breaking on landing replaces the boulder's landing instead of adding to it.
void DoodadCrate::Land() {
    if (collapseOnLand) {
        CollapseNow(0);
        return;
    }
    BoulderBlock::Land();
}

void DoodadCrate::Bounce() {
    if (collapseOnLand) {
        // Passes on the speed of the fall, where a landing passes 0.
        CollapseNow(yI);
        return;
    }
    if (fullOfExplosiveAmmunition && !(extras().burnTime > 0.0f))
        Burn(DamageObject(1, DamageType::Fire, 0, 0, x, y, this));
    BoulderBlock::Bounce();
}

// The names must match the strings given to RpcSignature above, or the host's messages would not
// find their methods.
KAVOX_REGISTER(DoodadCrate) {
    // Every peer counts the crate's shots and reaches the last one itself; the
    // host's word stops a peer that missed one (a repeat is harmless).
    // The host alone puts the level's flex power in a crate.
    AllowedRPC(t, "SpawnFlexPower", &DoodadCrate::SpawnFlexPower, RpcRule::HostOnly);
    AllowedRPC(t, "StopBeingFullOfExplosiveAmmunition",
               &DoodadCrate::StopBeingFullOfExplosiveAmmunition, RpcRule::HostOnly);
}
