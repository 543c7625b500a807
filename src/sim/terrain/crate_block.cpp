/*
 * Runs a crate from spawning to breaking: it picks contents, hides their pickup inside and lets
 * them out once. OnSpawned and ResetBlock go through CreatePickupable, which draws a kind from the
 * list of ContentCandidates and leaves the pickup and the tint to MakeContents. EffectsCollapse
 * and EffectsDestroyed both call MakeEffects, where `exploded` keeps the contents from coming out
 * twice. PackState and UnpackState carry the kind and prize between peers, and TakeContents swaps
 * in the owner's when they differ. An active parachute keeps a hard landing or a bounce from
 * breaking the crate.
 */
#include "terrain/crate_block.hpp"

#include <algorithm>

#include "engine/render/sprite_sm.hpp"
#include "map/level_rules.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "map/map_data.hpp"
#include "map/theme_holder.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/state_fields.hpp"
#include "objects/crate_payout.hpp"
#include "objects/parachute.hpp"
#include "objects/pickup_creators.hpp"
#include "objects/pickupable.hpp"
#include "players/saved_progress.hpp"
#include "rules/game_mode_controller.hpp"
#include "rules/game_state.hpp"
#include "terrain/block_effects.hpp"
#include "terrain/parachute_drop.hpp"
#include "units/unit_hits.hpp"

using A = PockettedSpecialAmmoType;

void CrateBlock::SetIsParachuteActive(bool active) {
    isParachuteActive =
        parachute_drop::Switch(parachute.get(), active, parachhuteFallSpeed, maxFallSpeed);
}

float CrateBlock::GetExtraFallSpeed() {
    return parachute_drop::ExtraFallSpeed(parachute.get());
}

bool CrateBlock::Push(float xINormalized) {
    if (is2BlocksWide) return false;
    return FallingBlock::Push(xINormalized);
}

void CrateBlock::Damage(DamageObject damageObject) {
    if (auto* payout = GetComponent<CrateReactionToBeingShot>()) payout->React(damageObject);
    FallingBlock::Damage(damageObject);
}

void CrateBlock::Weaken() {
    // One more than the health left, so the amount exceeds it whatever the crate had: 3 health
    // gives 4.
    DamageInternal(health + 1, 0, 100);
}

void CrateBlock::OnSpawned() {
    FallingBlock::OnSpawned();
    if (containsPresent) CreatePickupable();
}

// The old pickup goes before a new one is made, or a second hidden one would stay parented to the
// crate. `exploded` is cleared so that the crate can break again, while contentChoices_ is kept,
// which gives the next draw a new stream.
void CrateBlock::ResetBlock() {
    FallingBlock::ResetBlock();
    exploded = false;
    if (Pickupable* p = pickup.get()) engine::Destroy(p->gameObject());
    pickup = nullptr;
    if (containsPresent) CreatePickupable();
}

Randomf CrateBlock::ContentsRandom() const {
    // The level's seed, the cell the crate was placed in and the choice's
    // number, spread by a 32-bit mix (FNV-1a over the four words).
    std::uint32_t h = 2166136261u;
    // Each word is folded in turn with unsigned wraparound, so the order of the four counts. The
    // casts through a signed 32-bit value let a negative cell pass as a well-defined pattern.
    // contentChoices_ stays within 0 to 255 and so changes just the low byte of the last word.
    for (std::uint32_t v : {static_cast<std::uint32_t>(Networking::RandomSeed()),
                            static_cast<std::uint32_t>(static_cast<std::int32_t>(initialColumn)),
                            static_cast<std::uint32_t>(static_cast<std::int32_t>(initialRow)),
                            0xc7a7e000u + contentChoices_})
        h = (h ^ v) * 16777619u;
    return Randomf(static_cast<int>(h & 0x7fffffffu));
}

// Peers must build the list in the same order, since the caller picks by index: the same draw on
// another list can be another content. The stream moves on here only outside the campaign, for the
// car's chance.
std::vector<A> CrateBlock::ContentCandidates(bool& remoteCarDrawn, Randomf& random) {
    const LevelRules& rules = LevelRules::Current();
    const MapState& s = Map::State();
    std::vector<A> list;
    remoteCarDrawn = false;
    const bool H = rules.hardcoreMode;
    const bool aliens = s.hasAliens;
    if (rules.inWorldMapCampaign) {
        // The slot's own unlocks, and from the world map's tenth turn on the
        // hardcore campaign gives the sky's drops and the time slow too.
        const auto& save = GameState::Current().currentWorldmapSave;
        auto unlocked = [](PickupType t) { return SavedProgress::IsPickupUnlocked(t); };
        const int T =
            save && save->currentWorldMapProgress ? save->currentWorldMapProgress->turnCount : 0;
        if (H || unlocked(PickupType::Ammo)) list.push_back(A::Standard);
        if (H || unlocked(PickupType::Airstrike)) list.push_back(A::Airstrike);
        if (H || unlocked(PickupType::RemotecontrolCar)) list.push_back(A::RemoteControlCar);
        if (aliens && ((T > 9 && H) || unlocked(PickupType::AlienPheromones)))
            list.push_back(A::AlienPheromones);
        if ((T > 8 && H) || unlocked(PickupType::MechDrop)) list.push_back(A::MechDrop);
        if (unlocked(PickupType::Steroids)) list.push_back(A::Steroids);
        if ((T > 8 && H) || unlocked(PickupType::TimeSlow)) list.push_back(A::Timeslow);
    } else {
        const MapData* data = Map::GetMapData();
        const float carChance = data ? data->ammoCrateRemoteCarProbability : 0.0f;
        // The draw is made even when the chance is 0, where it can't succeed, so the later index
        // draw comes from the same place in the stream. A car drawn here is the whole answer: the
        // open-sky test and the doubling below are passed over.
        if (random.value() < carChance) {
            remoteCarDrawn = true;
            return {A::RemoteControlCar};
        }
        // What some save slot has unlocked (cheats are not in the game): in
        // network play only the owner's saves count, and its choice reaches
        // the others with the crate's state.
        const bool ownSaves = Connect::IsOffline() || IsMine();
        // On a copy that isn't the owner's every unlock reads as false. Without hardcore such a
        // copy lists just Standard, so it picks Standard where the owner may have an airstrike,
        // until UnpackState brings the owner's choice.
        auto unlocked = [ownSaves](PickupType t) {
            return ownSaves && SavedProgress::IsPickupUnlockedInAnySave(t);
        };
        list.push_back(A::Standard);
        if (H || unlocked(PickupType::Airstrike)) list.push_back(A::Airstrike);
        if (H || unlocked(PickupType::RemotecontrolCar)) list.push_back(A::RemoteControlCar);
        if (aliens && GameModeController::GetGameMode() != GameMode::DeathMatch &&
            unlocked(PickupType::AlienPheromones))
            list.push_back(A::AlienPheromones);
        if (unlocked(PickupType::MechDrop)) list.push_back(A::MechDrop);
        if (unlocked(PickupType::Steroids)) list.push_back(A::Steroids);
        if (unlocked(PickupType::TimeSlow)) list.push_back(A::Timeslow);
    }
    const bool fromSky = std::find(list.begin(), list.end(), A::MechDrop) != list.end() ||
                         std::find(list.begin(), list.end(), A::Airstrike) != list.end();
    // In the campaign this can empty the list, when airstrikes were the one thing unlocked;
    // CreatePickupable then leaves ammoType at Standard.
    if (fromSky && !Map::IsMapOpenAboveCrate(collumn, row))
        std::erase_if(list, [](A a) { return a == A::MechDrop || a == A::Airstrike; });
    // Pheromones are twice as likely as each other entry.
    if (std::find(list.begin(), list.end(), A::AlienPheromones) != list.end())
        list.push_back(A::AlienPheromones);
    // Standard, Airstrike and AlienPheromones have become four entries, so an index from 0 to 3
    // gives pheromones two times in four and the others one in four.
    return list;
}

void CrateBlock::CreatePickupable() {
    Randomf random = ContentsRandom();
    // The stream above was taken with the old count, so the first choice uses number 0. The count
    // stops at 255, as the byte would otherwise wrap and start the streams over.
    if (contentChoices_ < 255) ++contentChoices_;
    if (ammoType != A::Standard) {
        // a fixed content: created below
    } else if (!RegisterPickUpOnStartBecauseItTurnsOutBlocksAreDoodadsNow &&
               !LevelRules::Current().useProcGenRules) {
        bool car = false;
        std::vector<A> list = ContentCandidates(car, random);
        if (car)
            ammoType = A::RemoteControlCar;
        else if (!list.empty())
            ammoType =
                list[static_cast<std::size_t>(random.Range(0, static_cast<int>(list.size())))];
    }
    MakeContents(PickupType::None, random);
}

void CrateBlock::MakeContents(PickupType prize, Randomf& random) {
    Pickupable* p = nullptr;
    engine::Color tint = engine::Color::white();
    switch (ammoType) {
        case A::Standard:
            p = PickupCreators::CreateAmmoBox(x, y);
            break;
        case A::Airstrike:
            p = PickupCreators::CreateAirstrikeAmmoBox(x, y);
            tint = ammoTintAirstrike;
            break;
        case A::Timeslow:
            p = PickupCreators::CreateTimeSlowAmmoBox(x, y);
            tint = ammoTintDaskove;
            break;
        case A::RemoteControlCar:
            p = PickupCreators::CreateRCCarAmmoBox(x, y);
            tint = ammoTintRCCar;
            break;
        case A::MechDrop:
            p = PickupCreators::CreateMechDropAmmoBox(x, y);
            tint = ammoTintMechDrop;
            break;
        case A::AlienPheromones:
            p = PickupCreators::CreateAlienPheromonesAmmoBox(x, y);
            tint = ammoTintPheromones;
            break;
        case A::Steroids:
            p = PickupCreators::CreateSteroidsAmmoBox(x, y);
            tint = ammoTintSteroids;
            break;
        case A::Piggy:
            tint = ammoTintPiggy;
            break;
        case A::Perk:
            p = LevelRules::Current().useProcGenRules
                    ? PickupCreators::CreatePerkPickupable(x, y)
                    : PickupCreators::CreateGoldenPrizePickupable(x + 8, y, prize, random);
            if (LevelRules::Current().useProcGenRules) tint = ammoTintPerk;
            break;
        case A::Dollars:
            tint = ammoTintDollars;
            break;
        case A::Revive:
            p = PickupCreators::CreateRevivePickupable(x, y);
            tint = ammoTintRevive;
            break;
        case A::Damage:
            p = PickupCreators::CreateDamagePickupable(x, y);
            tint = ammoTintDamage;
            break;
        case A::None:
            break;
    }
    // Inactive and parented, the pickup stays hidden and moves with the falling crate until
    // MakeEffects hands it over. Piggy, Dollars and None make no pickup and leave the field as it
    // was.
    if (p) {
        pickup = p;
        p->gameObject().SetActive(false);
        p->transform().SetParent(&transform(), true);
    }
    // plainTint_ is saved before the first SetColor and not again, or a tint would be taken for
    // the crate's own look. A crate tinted for an airstrike that then takes Standard goes back to
    // its own colour.
    if (auto* s = gameObject().GetComponent<engine::SpriteSM>()) {
        // The plain look is the one the crate was made with.
        if (!plainTint_) plainTint_ = s->color();
        s->SetColor(tint == engine::Color::white() ? *plainTint_ : tint);
    }
}

void CrateBlock::TakeContents(A kind, PickupType prize) {
    if (Pickupable* p = pickup.get()) engine::Destroy(p->gameObject());
    pickup = nullptr;
    // The kind has to be set before MakeContents, which switches on it. contentChoices_ isn't
    // raised, since this isn't a choice of the crate's own.
    ammoType = kind;
    Randomf unused = ContentsRandom();
    MakeContents(prize, unused);
}

namespace {
// What a crate holds: its kind and the kind of its golden prize (None when it
// holds none), each a byte.
struct CrateContents {
    std::uint8_t kind = 0, prize = 0;
    template <class F>
    void Fields(F& f) {
        f("kind", kind);
        f("prize", prize);
    }
};
}  // namespace

VantorStream& CrateBlock::PackState(VantorStream& stream) {
    // The contents go ahead of the base's state and UnpackState reads them in that order, so
    // containsPresent must agree on both sides or the rest would be read from the wrong place.
    if (containsPresent) {
        const Pickupable* p = pickup.get();
        const PickupType prize = p && IsFlexPower(p->pickupType) ? p->pickupType : PickupType::None;
        PackStateFields(stream, CrateContents{static_cast<std::uint8_t>(ammoType),
                                              static_cast<std::uint8_t>(prize)});
    }
    return FallingBlock::PackState(stream);
}

VantorStream& CrateBlock::UnpackState(VantorStream& stream) {
    if (containsPresent) {
        const CrateContents c =
            UnpackStateFields(stream, CrateContents{}, StateRead::Refuse, "a crate's");
        const auto kind = static_cast<A>(c.kind);
        const auto prize = static_cast<PickupType>(c.prize);
        // Checked before the crate is touched: a kind of 12 passes, 13 throws, and so does a prize
        // that is neither None nor accepted by IsFlexPower.
        if (c.kind > static_cast<std::uint8_t>(A::Damage) ||
            (prize != PickupType::None && !IsFlexPower(prize)))
            throw WireError("a crate's state holds no such contents");
        // Contents still inside a crate that has not broken here follow the
        // owner's.
        const Pickupable* held = pickup.get();
        const PickupType heldPrize =
            held && IsFlexPower(held->pickupType) ? held->pickupType : PickupType::None;
        // heldPrize is worked out as PackState does it, so equal contents compare equal and the
        // pickup isn't made again for nothing.
        if (!exploded && !destroyed && (kind != ammoType || prize != heldPrize))
            TakeContents(kind, prize);
    }
    // A crate that never moved sends no resting place.
    if (stream.Finished()) return Block::UnpackState(stream);
    return FallingBlock::UnpackState(stream);
}

void CrateBlock::MakeEffects() {
    if (exploded) return;
    ShowSplinters(shrapnelBitPrefab3);
    exploded = true;
    // An empty crate, or one in the editor, gives splinters and no puff ring.
    if (!containsPresent || Map::State().isEditing) return;
    switch (ammoType) {
        case A::Piggy: {
            // The theme's first animal walks out, standing still; the host
            // makes it for every peer.
            const Map* map = Map::Instance();
            const ThemeHolder* theme = map != nullptr ? map->activeTheme.get() : nullptr;
            engine::Engine& e = engine::Engine::Current();
            if (theme != nullptr && !theme->animals.empty() &&
                e.HasTemplate(theme->animals.front()))
                MapController::SpawnTestMarvadi_Networked(e.Template(theme->animals.front()), x, y,
                                                          0.0f, 0.0f, false, false, false, false);
            break;
        }
        case A::Dollars: {
            // A crate that paid out as it was shot spills what is left.
            if (auto* payout = GetComponent<CrateReactionToBeingShot>()) {
                payout->Death();
                break;
            }
            // Every peer breaks its crate; the crate's owner throws the money,
            // which reaches every peer as its own.
            const int coins = EffectsRandom().Range(0, 3), cash = EffectsRandom().Range(4, 6);
            // Both numbers are drawn before this test, so EffectsRandom moves on equally on each
            // peer, owner or not.
            if (IsMine()) {
                PickupCreators::CreateCoinsSpray(x, y, coins);
                PickupCreators::CreateCashSpray(x, y + 2, cash);
            }
            break;
        }
        default:
            // Thrown up out of the crate: online from where and when the host's
            // copy broke.
            if (Pickupable* p = pickup.get()) {
                // Let go first, so that a later ResetBlock doesn't destroy a pickup already thrown
                // out.
                pickup = nullptr;
                p->CrateBroke(Nid(), x, y);
            }
            break;
    }
    BlockEffect ring{BlockEffect::Kind::PuffRing};
    ring.x = x;
    ring.y = y;
    BlockEffects::Show(ring);
}

void CrateBlock::EffectsCollapse(float, float) {
    if (isParachuteActive) SetIsParachuteActive(false);
    MakeEffects();
    PlayDeathSound();
}

void CrateBlock::EffectsDestroyed(float, float, float) {
    if (isParachuteActive) SetIsParachuteActive(false);
    MakeEffects();
    PlayDeathSound();
}

void CrateBlock::Land() {
    // At the default -110 the limit is -72.6: a crate falling at -80 collapses, one at -60 lands.
    // The speed is tested before the base's Land, which may change it, and a collapse skips that
    // call.
    if (collapseOnLand && !isParachuteActive && yI < parachhuteFallSpeed * 0.66f) {
        CollapseNow(0.0f);
        return;
    }
    FallingBlock::Land();
    SetIsParachuteActive(false);
}

void CrateBlock::Bounce() {
    FallingBlock::Bounce();
    // A crate under its parachute gets through the bounce and has the parachute switched off, so
    // the next bounce can break it. The base has already run, so yI is the speed it left.
    if (!collapseOnBounce || isParachuteActive) {
        SetIsParachuteActive(false);
    } else {
        CollapseNow(yI);
    }
}

void CrateBlock::HitUnits() {
    HitUnitsAndBreakOpen();
}

void CrateBlock::PlayHitSound() {
    if (isParachuteActive) FallingBlock::PlayHitSound();
}

void CrateBlock::PlayEffortSound() {
    if (!isParachuteActive) FallingBlock::PlayEffortSound();
}

KAVOX_REGISTER(CrateBlock) {}
