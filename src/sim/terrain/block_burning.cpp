// What happens to a live block between its placement and its destruction: it
// burns and sets fire to its neighbours, heats up, reacts to steps, takes blood
// on its sides (and an oil pool on top), and is pushed. Also its per-frame and
// physics steps.

#include <algorithm>
#include <cmath>
#include <optional>

#include "ai/decision_time.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/time/time.hpp"
#include "map/doodad_info.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "net/connect.hpp"
#include "objects/level_object_kinds.hpp"
#include "objects/pools.hpp"
#include "terrain/block.hpp"
#include "terrain/block_effects.hpp"
#include "terrain/block_piece.hpp"
#include "units/unit_blasts.hpp"

// ---- the frame ----

void Block::BlockUpdate() {
    t = std::clamp(engine::Time::deltaTime(), 0.0f, 0.033334f);
    if (destroyed) {
        if (destroyCounter() < settings().collapseDelayTime) {
            SetDestroyCounter(destroyCounter() + engine::Time::deltaTime());
            if (destroyCounter() >= settings().collapseDelayTime) RunCollapseLogic();
        }
        if (!destroyed) RunPushDecay();
    } else {
        RunPushDecay();
    }
}

void Block::Update() {
    BlockUpdate();
    DoEnabling();
}

void Block::RunPushDecay() {
    BlockExtras* x = parts_.extras();
    if (!x) return;  // never pushed
    const float dt = engine::Time::deltaTime();
    float& pushForce = x->pushForce;
    if (pushForce > 0.0f)
        pushForce = std::max(0.0f, pushForce - 0.3f * dt);
    else if (pushForce < 0.0f)
        pushForce = std::min(0.0f, pushForce + 0.3f * dt);
}

// Offline the fire steps with the engine's fixed steps. In network play the
// engine's steps fall on other frames on each peer (where they fall against
// the level's time hangs on when each engine's clock began), so the fire
// counts its own steps from the moment it caught, on the block's frames.
void Block::FixedUpdate() {
    if (!destroyed && Connect::IsOffline()) RunBurnLogic(engine::Time::fixedDeltaTime());
}

void Block::LateUpdate() {
    // The networked object's own late step first (a block's states, when it
    // has any).
    KavoxObject::LateUpdate();
    if (!destroyed && !Connect::IsOffline()) RunFireFrame();
}

void Block::KeepFireMoment(bool wasBurning) {
    if (wasBurning || destroyed || !(extras().burnTime > 0.0f)) return;
    BlockExtras& f = Extras();
    f.fireCounting = true;
    f.fireCaughtOnFrame = engine::Time::frameCount();
    f.fireClock = 0.0;
    // A held hit lands on every peer on the first frame at or past its moment
    // (within a millisecond); one that lands whole frames later here (a frame
    // that came late) lit a fire the others have burnt those frames of, and
    // this one burns them on its next frame (a second at most).
    const std::optional<double> past = MapController::LandingHitPast();
    const double frame = engine::Time::unscaledDeltaTime();
    if (past && frame > 0.0) {
        const double missed = decision_time::WholeFramesPast(*past, frame);
        f.fireClock = std::clamp(missed * engine::Time::deltaTime(), 0.0, 1.0);
    }
}

void Block::RunFireFrame() {
    BlockExtras* x = parts_.extras();
    if (!x) return;
    if (!(x->burnTime > 0.0f)) {
        x->fireCounting = false;
        return;
    }
    if (!x->fireCounting) KeepFireMoment(false);  // caught where no catch was kept
    if (x->fireCaughtOnFrame == engine::Time::frameCount()) return;
    const float step = engine::Time::fixedDeltaTime();
    if (!(step > 0.0f)) return;
    x->fireClock += engine::Time::deltaTime();
    while (!destroyed && parts_.extras()->burnTime > 0.0f && parts_.extras()->fireClock >= step) {
        parts_.extras()->fireClock -= step;
        RunBurnLogic(step);
    }
    if (!(parts_.extras()->burnTime > 0.0f)) {
        parts_.extras()->fireCounting = false;
        DoEnabling();
    }
}

// ---- fire ----

void Block::Burn(DamageObject d) {
    MakePieces();
    BlockExtras& f = Extras();
    if (destroyed) return;
    const bool wasBurning = f.burnTime > 0.0f;
    if (explosive) {
        DamageInternal(f.burnDamage, 0, 0);
    } else if (flamable || isOily) {
        if (f.burnTime == 0.0f) f.burnDurationCounter = 0.0f;
        f.burnTime = 8.0f;
        f.burnDamage += d.damage;
        if (f.burnDamage > BurnCollapsePoint()) {
            f.burnTime = 0.0f;
            DamageInternal(f.burnDamage, 0, 0);
        }
    } else if (heatable) {
        f.burnDamage += 1;
        f.burnTime += 0.5f;
    }
    KeepFireMoment(wasBurning);
}

void Block::ForceBurn() {
    MakePieces();
    BlockExtras& f = Extras();
    if (destroyed) {
        if (heatable) {
            f.burnTime += 0.5f;
            f.burnDamage += 1;
        } else if (explosive) {
            DamageInternal(1, 0, 0);
        }
    } else {
        const bool wasBurning = f.burnTime > 0.0f;
        if (f.burnTime == 0.0f && (flamable || isOily)) f.burnDurationCounter = 0.0f;
        f.burnDamage += 1;
        f.burnTime += 6.0f + 4.0f * BlockRandom().value();
        if (f.burnDamage > BurnCollapsePoint()) {
            f.burnTime = 0.0f;
            DamageInternal(f.burnDamage, 0, 0);
        }
        KeepFireMoment(wasBurning);
    }
    DoEnabling();
}

void Block::SetAlight_Local() {
    MakePieces();
    BlockExtras& f = Extras();
    if (destroyed || !(flamable || isOily) || f.burnDamage != 0) return;
    const bool wasBurning = f.burnTime > 0.0f;
    if (f.burnTime == 0.0f) f.burnDurationCounter = 0.0f;
    f.burnTime += 4.0f;
    f.burnDamage = 1;
    KeepFireMoment(wasBurning);
}

void Block::BurnSurroundingBlocks() {
    MapUnitBlasts::BurnBlocksAround(1, collumn, row, false, nullptr);
    BurnSurroundingOil();
}

void Block::CreateFlames(engine::Vector2 direction) {
    BlockEffect e{BlockEffect::Kind::Flame};
    e.x = x + direction.x;
    e.y = y + 8.0f + 1.5f * direction.y;
    e.delay = 0.033f * BurnRandom().value();
    e.xI = direction.x;
    e.yI = direction.y;
    BlockEffects::Show(e);
}

namespace {

// The units and doodads around a burning block, every quarter of a second.
void BurnAround(Block& b) {
    MapUnitBlasts::BurnUnitsAround_Local(&b, 5, 1, 12.0f, b.x, b.y + 8.0f, true, false);
    Map::DamageDoodads(4, DamageType::Fire, b.x, b.y, b.xI, b.yI, 20.0f, 1, nullptr);
}

}  // namespace

// Every quarter of a second of fire the units and doodads around burn; past
// `after` of the spread counter (which then falls by `every`) the neighbours
// catch, and a block burnt close to its collapse point is destroyed.
void Block::BurnAroundAndSpread(float after, float every) {
    BlockExtras& f = Extras();
    if (f.burnUnitsCounter > 0.25f) {
        f.burnUnitsCounter -= 0.25f;
        BurnAround(*this);
    }
    if (f.burnCounter > after) {
        f.burnCounter -= every;
        BurnSurroundingBlocks();
        if (f.burnDamage > BurnCollapsePoint() - 2) {
            f.burnTime = 0.0f;
            DamageInternal(f.burnDamage, 0, 0);
        }
    }
}

void Block::RunBurnLogic(float step) {
    // Every kind of block below burns only while its fire has time left.
    if (!(extras().burnTime > 0.0f)) return;
    TakeBurnStart();
    BlockExtras& f = Extras();
    // (The flames' counters were counted on the frame's time, which in the
    // engine's fixed step is the step.)
    const float frame = step;
    if ((flamable || isOily) && f.burnTime > 0.0f) {
        f.burnDurationCounter += frame;
        f.burnTime -= step;
        if (f.burnTime < 0.0f) {
            DamageInternal(f.burnDamage, 0, 0);
            return;
        }
        f.burnCounter += step;
        f.burnUnitsCounter += step;
        f.flameCounter += std::clamp(frame, 0.0f, 0.0334f);
        BurnAroundAndSpread(isOily ? 0.1f : 1.0f, isOily ? 0.3f : 3.0f);
        if (destroyed) return;
        if (f.flameCounter > 0.05f) {
            f.flameCounter -= frame + 0.04f;
            CreateFlames(6.0f * BlockRandom().insideUnitCircle());
            if (extras().oilPoolPlaced.get())
                for (int i = 0; i < 3; ++i)
                    CreateFlames(6.0f * BlockRandom().insideUnitCircle() + engine::Vector2{0, 5});
        }
    } else if (heatable && f.burnTime > 0.0f) {
        f.burnTime -= step;
        if (f.burnTime < 0.0f)
            f.burnDamage =
                f.burnDamage - 1 - MapUnitBlasts::BurnBlocksAround(1, collumn, row, false, nullptr);
    } else if (f.burnTime > 0.0f) {
        f.burnTime -= step;
        f.burnUnitsCounter += step;
        f.burnCounter += step;
        f.flameCounter += step;
        BurnAroundAndSpread(1.0f, 3.0f);
        if (destroyed) return;
        if (f.flameCounter > 0.05f) {
            f.flameCounter -= 0.05f;
            CreateFlames(6.0f * BurnRandom().insideUnitCircle());
        }
    }
}

// ---- stepping ----

void Block::StepOn(TestMarvadiAnim*) {
    SteppedOnEffects(DirectionEnum::Any, 0);
}
void Block::StepOnBlock() {
    SteppedOnEffects(DirectionEnum::Any, 0);
}
void Block::StepOnBlockForced() {
    SteppedOnEffects(DirectionEnum::Any, 0);
}
void Block::StepOnBlockImmediate() {
    SteppedOnEffects(DirectionEnum::Any, 0);
}

void Block::SteppedOnEffects(DirectionEnum direction, int spreadCount) {
    MakePieces();
    for (auto& ref : extras().addedObjects)
        if (BlockPiece* p = ref.get()) p->Bump(direction, spreadCount);
    if (BlockPiece* p = extras().topEdge.get()) p->Bump(direction, spreadCount);
}

void Block::Rotate(int) {}

// ---- blood ----

bool Block::CanBloody(DirectionEnum direction) const {
    switch (direction) {
        case DirectionEnum::Up:
            return !Map::IsBlockSolid(collumn, row + 1);
        case DirectionEnum::Down:
            return !Map::IsBlockSolid(collumn, row - 1);
        case DirectionEnum::Left:
            return !Map::IsBlockSolid(collumn - 1, row);
        case DirectionEnum::Right:
            return !Map::IsBlockSolid(collumn + 1, row);
        default:
            return false;
    }
}

void Block::CreateDecal(DecalInfo decal) {
    if (!CanBloody(decal.direction) || decal.type != DecalType::Bloody) return;
    for (auto& ref : extras().doodadAttachments)
        if (Doodad* d = ref.get()) d->gameObject().SendMessage("Bloody");
    Bloody(decal.direction, decal.bloodColor);
}

namespace {

engine::Color BloodTint(BloodColor c) {
    switch (c) {
        case BloodColor::Red:
            return {1, 0, 0, 1};
        case BloodColor::Green:
            return {0, 1, 0, 1};
        case BloodColor::Oil:
            return {0.1f, 0.1f, 0.1f, 1};
        case BloodColor::Quicksand:
            return {0.7f, 0.5f, 0.3f, 1};
        case BloodColor::Frozen:
            return {0.19f, 0.7f, 1, 1};
        default:
            return {0.5f, 0.4f, 0.2f, 1};
    }
}

void ShowSpray(engine::GameObject* spray, BloodColor color) {
    spray->SetActive(true);
    if (auto* s = spray->GetComponent<engine::SpriteSM>()) s->SetColor(BloodTint(color));
}

}  // namespace

void Block::Bloody(DirectionEnum direction, BloodColor color, bool fully) {
    if (color == BloodColor::Red)
        for (auto& ref : extras().doodadAttachments)
            if (Doodad* d = ref.get()) d->gameObject().SendMessage("Bloody");
    if (direction == DirectionEnum::None || direction == DirectionEnum::Any) return;
    BloodySide(direction, color, fully);
}

void Block::BloodySide(DirectionEnum side, BloodColor color, bool fully) {
    MakePieces();
    BlockExtras& x = Extras();
    struct Side {
        engine::Ref<BlockPiece>* edge;
        engine::Ref<BlockPiece>* piece;
        engine::Ref<engine::GameObject>* sprayHidden;
        engine::Ref<engine::GameObject>* spray;
    };
    Side s;
    switch (side) {
        case DirectionEnum::Up:
            s = {&x.topEdge, &x.bloodSprayTopPiece, &x.bloodSprayTopHidden, &x.bloodSprayTop};
            ++x._bloodyTopCounter;
            break;
        case DirectionEnum::Down:
            s = {&x.bottomEdge, &x.bloodSprayBottomPiece, &x.bloodSprayBottomHidden,
                 &x.bloodSprayBottom};
            break;
        case DirectionEnum::Left:
            s = {&x.leftEdge, &x.bloodSprayLeftPiece, &x.bloodSprayLeftHidden, &x.bloodSprayLeft};
            break;
        default:
            s = {&x.rightEdge, &x.bloodSprayRightPiece, &x.bloodSprayRightHidden,
                 &x.bloodSprayRight};
            break;
    }
    // The side's flags (one bit each).
    auto setBloody = [&] {
        switch (side) {
            case DirectionEnum::Up:
                bloodyTop = true;
                break;
            case DirectionEnum::Down:
                bloodyBottom = true;
                break;
            case DirectionEnum::Left:
                bloodyLeft = true;
                break;
            default:
                bloodyRight = true;
                break;
        }
    };
    auto hidden = [&] {
        switch (side) {
            case DirectionEnum::Up:
                return static_cast<bool>(hiddenTop);
            case DirectionEnum::Down:
                return static_cast<bool>(hiddenBottom);
            case DirectionEnum::Left:
                return static_cast<bool>(hiddenLeft);
            default:
                return static_cast<bool>(hiddenRight);
        }
    };
    for (auto& ref : x.addedObjects)
        if (BlockPiece* p = ref.get()) p->Bloody(side, color, fully);
    if (BlockPiece* e = s.edge->get()) e->Bloody(DirectionEnum::Any, color, fully);
    if (BlockPiece* p = s.piece->get()) {
        // An earth edge is its side's blood piece too: one hit bloodies it once.
        if (p != s.edge->get()) p->Bloody(color, fully);
    } else if (side != DirectionEnum::Down || x.addedObjects.empty()) {
        setBloody();
    }
    if (s.sprayHidden->get() && hidden())
        s.sprayHidden->get()->SetActive(true);
    else if (engine::GameObject* spray = s.spray->get())
        ShowSpray(spray, color);
    if (side != DirectionEnum::Up) return;
    // An oil pool on top, once, after eight oily hits (or one full one).
    if (color == BloodColor::Oil && !x.oilPoolPlaced.get() && (fully || x._bloodyTopCounter >= 8) &&
        Map::IsBlockEmpty(collumn, row + 1) && Map::GetBlock(collumn, row) != nullptr &&
        !Map::GetBlock(collumn, row)->IsFallingBlock()) {
        if (Map* map = Map::Instance()) {
            DoodadInfo pool(GridPoint::New(collumn, row + 1), DoodadType::HellDecoration, 31);
            try {
                if (engine::GameObject* go = map->PlaceDoodad(pool)) {
                    // A soaked block's pool keeps a fifth of its oil.
                    if (auto* oil = go->GetComponent<DoodadBloodPool>()) {
                        oil->minFullness = 0.2f;
                        oil->Drain(engine::Time::deltaTime());
                    }
                    x.oilPoolPlaced = go;
                }
            } catch (const std::exception&) {
                // The theme has no oil pool: the block turns oily all the same.
            }
        }
        isOily = true;
    }
}

namespace {
DirectionEnum SideOf(const Block& b, engine::Vector3 n) {
    if (n.y > 0.2f && !b.bloodyTop) return DirectionEnum::Up;
    if (n.y < -0.2f && !b.bloodyBottom) return DirectionEnum::Down;
    if (n.x > 0.2f && !b.bloodyRight) return DirectionEnum::Right;
    if (n.x < -0.2f && !b.bloodyLeft) return DirectionEnum::Left;
    return DirectionEnum::None;
}
}  // namespace

void Block::Bloody(engine::Vector3 normal, BloodColor color) {
    const DirectionEnum side = SideOf(*this, normal);
    if (side != DirectionEnum::None) Bloody(side, color);
}

void Block::FullBloody(engine::Vector3 normal, BloodColor color) {
    const DirectionEnum side = SideOf(*this, normal);
    if (side != DirectionEnum::None) Bloody(side, color, true);
}

// ---- pushing ----

bool Block::Push(float xINormalized) {
    Extras().pushForce += engine::Time::deltaTime() * xINormalized;
    DoEnabling();
    return false;
}
