// The enemy soldier's frame: its timers, firing, the brain's say over its
// buttons, the corpse's explosion roll and what a flung body hits on the way.

#include "enemies/mook.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ai/polymorphic_ai.hpp"
#include "core/demonstration.hpp"
#include "core/random/effects_random.hpp"
#include "engine/audio/audio_source.hpp"
#include "map/map.hpp"
#include "map/map_controller.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "net/rpc_security.hpp"
#include "objects/mook_door.hpp"
#include "objects/vegetation.hpp"
#include "objects/xandru_rope.hpp"
#include "players/hero_controller.hpp"
#include "players/player.hpp"
#include "players/player_queries.hpp"
#include "units/disable_when_off_camera.hpp"
#include "units/unit_effects.hpp"
#include "units/unit_hits.hpp"

KAVOX_REGISTER(Mook) {
    // Both come from the soldier's owner (the host for the level's soldiers).
    AllowedRPC(t, "Launch", &Mook::Launch, RpcRule::OwnerOnly);
    AllowedRPC(t, "ExplodeCorpse", &Mook::ExplodeCorpse, RpcRule::OwnerOnly);
    AllowedRPC(t, "SetSpawnStateJumping", &Mook::SetSpawnStateJumping, RpcRule::OwnerOnly);
    AllowedRPC(t, "SetSpawnStateAtOwnersMoment", &Mook::SetSpawnStateAtOwnersMoment,
               RpcRule::OwnerOnly);
}

Mook::Mook() {
    fireSpreadRate = 0.067f;
    firingPlayerNum = -1;
    frozenSpriteSheetFrame = {15.0f, 13.0f};
    fallDeathThreshold = -350.0f;
}

void Mook::Awake() {
    TestMarvadiAnim::Awake();
    spawnTime = static_cast<float>(Now());
}

void Mook::Start() {
    TestMarvadiAnim::Start();
    // A depth between 0.08 and 0.13, in front of the level's scenery.
    zOffset = (OwnRandomValue() + 1.6f) * 0.05f;
    firingPlayerNum = playerNum();
    SetUpStandOnPlatform();
}

void Mook::GetEnemyMovement() {
    if (Map::State().isEditing) return;
    if (RunDoorWalk()) return;
    if (backSomersaulting || backTumbling || actionState() == ActionState::Fallen) {
        // No buttons at all: last frame's would stay held.
        left = right = up = down = buttonJump = fire = climbButton = false;
        usingSpecial = usingSpecial2 = usingSpecial3 = usingSpecial4 = false;
        return;
    }
    TestMarvadiAnim::GetEnemyMovement();
}

void Mook::UseFire() {
    // Every peer fires this soldier's shots from its own copy, so whether a shot
    // leaves may not hang on each peer's own camera: only the soldier's state
    // decides (his brain, run by the owner alone, does not think far off screen).
    if (IsIncapacitated()) return;
    const float facing = FacingSign();
    const bool fast = Demonstration::bulletsAreFast;
    const float spread = static_cast<float>(OwnRandomRange(0, 4) - 2) * (fast ? 1.0f : 0.2f);
    FireWeapon(x + 10.0f * facing, y + 8.0f, (fast ? 400.0f : 250.0f) * facing, spread);
    PlayAttackSound();
}

void Mook::Launch(float xI_, float yI_) {
    xI = xI_;
    yI = yI_;
    tumbling = true;
    if (enemyAI) {
        enemyAI->ClearActionQueue(true);
        enemyAI->AddAction(EnemyActionType::Wait, 2.0f);
    }
}

engine::AudioSource* Mook::PlayClips(EffectFeedback::UnitSound set, float volume, float pitch) {
    return PlayClips(soundHolder.raw(), set, volume, pitch);
}

engine::AudioSource* Mook::PlayClips(engine::Object* holder, EffectFeedback::UnitSound set,
                                     float volume, float pitch) {
    return EffectFeedback::Get().PlayUnitSound(holder, set, volume, transform().position(), pitch,
                                               true, false, false);
}

void Mook::SetSpawnState(float xI_, float yI_, bool tumble, bool useParachuteDelay,
                         bool useParachute, bool onFire, bool isAlert) {
    // Rising or tumbling, he is not put on the ground on his first frame.
    if (yI > 0.0f || tumble) startOnGround = false;
    CheckSpawnPlatform();
    TestMarvadiAnim::SetSpawnState(xI_, yI_, tumble, useParachuteDelay, useParachute, onFire,
                                   isAlert);
    if (isAlert) AlertToARandomPlayer(true);
}

void Mook::SetSpawnStateAtOwnersMoment(float xI_, float yI_, bool tumble, bool useParachuteDelay,
                                       bool useParachute, bool onFire, bool isAlert) {
    SetSpawnState(xI_, yI_, tumble, useParachuteDelay, useParachute, onFire, isAlert);
    ComeToLifeAtOwnersMoment();
}

void Mook::ComeToLifeAtOwnersMoment() {
    // A copy hears of the unit a frame or more after its owner made it. Had
    // each copy started falling, landing and stepping through its cells on
    // the frame it heard, it would move that many frames behind the owner's
    // for good: the owner's clock times the start.
    livesFromOwnersMoment_ = true;
    if (IsMine())
        life_.DecideNow();
    else
        life_.DecideFromCall();
}

bool Mook::WaitsToComeToLife() {
    if (life_.TakeDue() && doorWaiting_) {
        MookDoor* door = doorWaiting_.get();
        doorWaiting_ = nullptr;
        RegisterOriginDoor(door);
    }
    return life_.waiting;
}

VantorStream& Mook::UnpackState(VantorStream& stream) {
    // Every peer runs his life alike from that moment on: the answer, packed
    // before it came or in the middle of it, is read and its action and
    // health left aside. A joiner's first copy (the join sync) takes them.
    const bool keepOwn = livesFromOwnersMoment_ && !life_.waiting && !Registry::InJoinSyncStates();
    const ActionState ownState = actionState();
    const int ownHealth = health;
    TestMarvadiAnim::UnpackState(stream);
    if (keepOwn) {
        SetActionState(ownState);
        health = ownHealth;
    }
    return stream;
}

void Mook::SetSpawnStateJumping(float xI_, float yI_, bool jumping, bool tumble, bool onFire,
                                bool isAlert, bool panicSound, bool laughSound) {
    startOnGround = false;
    if (jumping) ForceJumpOutOfBike();
    SetInvulnerable(0.05f, false, false);
    if (onFire)
        MapUnitHits::KnockAndDamageUnit(MapController::Instance(), this, 3, DamageType::Fire, 0.0f,
                                        0.0f, 0, false);
    if (tumble) Tumble();
    if (isAlert) AlertToARandomPlayer(false);
    xI = xI_;
    yI = yI_;
    // Thrown out off screen, he still moves until the next look switches him off.
    if (auto* disabler = GetComponent<DisableWhenOffCamera>()) disabler->Enable();
    if (panicSound) PlayPanicSound();
    if (laughSound) PlayLaughterSound();
}

void Mook::ForceJumpOutOfBike() {
    SetJumpForce(jumpForce() * 1.6f);
    if (enemyAI) {
        enemyAI->ClearActionQueue(true);
        // Every copy runs this alike, so the wait is the soldier's own draw.
        enemyAI->AddAction(EnemyActionType::Wait, 1.0f + 0.1f * OwnRandomValue());
    }
    fallDeathThreshold = -430.0f;
    lastHidingTime = static_cast<float>(Now());
    Jump(false);
}

void Mook::AlertToARandomPlayer(bool face) {
    PolymorphicAI* brain = enemyAI ? enemyAI.get() : GetComponent<PolymorphicAI>();
    if (brain == nullptr || health <= 0) return;
    // Every peer runs this when the soldier arrives: the player is the first
    // draw of a stream seeded as the soldier's own (from his network id), so
    // every copy picks the same one and faces the same way; his own stream
    // goes on as it was.
    std::vector<int> living;
    for (int p = 0; p < 4; ++p)
        if (PlayerQueries::PlayerIsAlive(p)) living.push_back(p);
    float px = 0.0f, py = 0.0f;
    if (!living.empty()) {
        const engine::SeededStream kept = ownRandom;
        SeedOwnRandom();
        const auto n = static_cast<float>(living.size());
        const int p =
            living[std::min(living.size() - 1, static_cast<std::size_t>(OwnRandomValue() * n))];
        ownRandom = kept;
        PlayerQueries::GetPlayerPos(p, px, py);
        // The brain is its owner's to alert; the others hear it by its sync.
        if (IsMine()) brain->FullyAlert(px, py, p);
    }
    if (face && px < x) ForceFaceDirection(-1);
}

void Mook::FirstFrame() {
    firstFrameDone_ = true;
    if (exitingDoor) {
        SetInvulnerable(0.6f, false, false);
    } else if (startOnGround) {
        if (auto hit = GridProbe::Down(x, y + 6.0f, 32.0f, groundLayer)) {
            SetXY(x, hit->point.y);
            SetPosition();
        }
    }
}

void Mook::Update() {
    if (WaitsToComeToLife()) return;
    TestMarvadiAnim::Update();
    if (!firstFrameDone_) FirstFrame();
    // Soldiers push the plants they walk over.
    WavyGrassEffector::Push(*this);
    if (Map::State().isEditing) return;
    RunPerFrameTimers();
    if (health <= 0 && !hasCheckPostDeathEvent && Now() - deathTime >= 1.33)
        RollForCorpseExplosion();
    if (backSomersaulting || frontSomersaulting) RunFlungBody();
    if (strungUpBy) {
        XandruRope::RunStrungByXandruMovement(*this);
        strungUpCounter += t;
        if (strungUpCounter > 0.2f) {
            strungUpCounter -= 0.5f;
            MapUnitEffects::PanicUnits(strungUpX, y, 48.0f, 16.0f, 0, 4.0f, true);
        }
    }
    disableGravityTime -= t;
    if (dischargedScreamDelay > 0.0f) {
        dischargedScreamDelay -= t;
        if (dischargedScreamDelay <= 0.0f) fallingSoundSource = PlayFallSound(0.15f);
    }
}

void Mook::RunPerFrameTimers() {
    const int facing = static_cast<int>(FacingSign());
    if (plasmaCounter > 0.0f) {
        plasmaCounter -= t;
        if (plasmaCounter <= 0.0f) {
            if (plasmaDamage > 1)
                Damage(plasmaDamage * 10, DamageType::Explosion, 0.0f, 100.0f, -facing, this, x,
                       y + 4.0f);
            plasmaDamage = 0;
        }
    }
    if (shockCounter > 0.0f) {
        shockCounter -= t;
        if (shockDamage > 28) {
            Damage(shockDamage, DamageType::GibOnImpact, 0.0f, 100.0f, -facing, this, x, y + 4.0f);
            shockDamage = 0;
        } else if (shockCounter <= 0.0f && health > 0) {
            Damage(shockDamage, DamageType::Normal, 0.0f, 100.0f, -facing, this, x, y + 4.0f);
            shockDamage = 0;
        }
    }
    if (disableCatchFriendBulletsCounter > 0.0f) {
        disableCatchFriendBulletsCounter -= t;
        if (disableCatchFriendBulletsCounter <= 0.0f)
            temporarilyCatchFriendBullets = catchFriendlyBullets = false;
    }
    if (burnTime > 0.0f) {
        burnCounter += t;
        if (burnCounter > 0.04f) {
            burnCounter -= 0.13f;
            EffectFeedback::Get().BurningBodyFlame(x, y + height, transform().position().z - 1.0f);
        }
        fireSpreadCounter += t;
        if (fireSpreadCounter > fireSpreadRate) {
            fireSpreadCounter -= fireSpreadRate;
            BurnOthers();
        }
        RunBurning();
        parachuteDelay = 0.0f;
    }
    if (health <= 0) return;
    if (blindTime > 0.0f) {
        stunVocalDelay -= t;
        if (stunVocalDelay <= 0.0f) {
            stunVocalDelay = 0.6f + 0.4f * EffectsRandom::value();
            PlayStunnedSound();
        }
        if (!decapitated && !HasFaceHugger()) RunBlindStars();
        blindTime -= t;
        if (blindTime <= 0.0f) StopBeingBlind();
    }
    scaredTime -= t;
    if (somersaultScreamDelay > 0.0f) {
        const bool noFallSounds =
            !soundHolder ||
            !EffectFeedback::Get().HasUnitSound(soundHolder.raw(), EffectFeedback::UnitSound::Fall);
        if (IsOnGround() || noFallSounds) {
            somersaultScreamDelay = 0.0f;
        } else if (yI < 150.0f && y > groundHeight + 16.0f) {
            somersaultScreamDelay -= t;
            if (somersaultScreamDelay <= 0.0f && !fallingSoundSource)
                fallingSoundSource = PlayFallSound(0.15f);
        }
    }
}

void Mook::RollForCorpseExplosion() {
    hasCheckPostDeathEvent = true;
    // The owner alone draws (from the looks' stream: no peer's simulation
    // stream moves), and tells every peer.
    if (!IsMine() || corpseExplosionChance <= 0.0f) return;
    if (EffectsRandom::value() < corpseExplosionChance)
        Networking::RPC(PID::TargetAll(), RpcSignature(*this, "ExplodeCorpse"), true);
}

void Mook::RunFlungBody() {
    const float s = xI + xIBlast;
    const float f = xI > 0.0f ? 1.0f : (xI < 0.0f ? -1.0f : 0.0f);
    if (std::abs(s) > 200.0f || yI < -300.0f) {
        engine::Behaviour* sender = lastThrewMe.get();
        if (sender == nullptr && Map::IsPlayerSlot(heroThatKilledMeIndex))
            if (::Player* p = HeroController::GetPlayer(heroThatKilledMeIndex))
                sender = p->character.get();
        if (sender == nullptr) sender = this;
        const bool heavy = std::abs(s) > 300.0f;
        if (MapUnitHits::HitLivingUnits(
                sender, 15, heavy ? 24 : 4, heavy ? DamageType::Crush : DamageType::Knock, 7.0f,
                2.0f, x - 3.0f * f, y + 2.0f, s * 0.5f, 170.0f, false, true, false, true)) {
            xI = s;
            xIBlast = 0.0f;
            if (health > 0) {
                const float keepXI = xI, keepYI = yI;
                DamageSelfOnMookCollision();
                xI = keepXI;
                yI = keepYI;
            }
            float factor = 0.6f;
            if (yI < 0.0f) {
                yI = 150.0f;
                factor = 0.4f;
            }
            xI = (xI + xIBlast) * factor;
            backSomersaulting = backTumbling = true;
        }
    } else if (std::abs(s) > 150.0f) {
        if (MapUnitHits::KnockMooks(this, DamageType::Knock, 7.0f, 3.0f, x - 3.0f * f, y + 2.0f,
                                    s * 0.5f, 170.0f, true, true, true)) {
            if (canBackwardTumble && yI < 0.0f) {
                yI = 100.0f;
                xI = s * 0.25f;
                backTumbling = true;
            } else {
                xI = s * 0.4f;
            }
            somersaultScreamDelay = 0.03f;
        }
    }
    if ((IsOnGround() || UsingJetpack()) && actionState() == ActionState::Idle) {
        backSomersaulting = frontSomersaulting = false;
        lastThrewMe = nullptr;
    }
}
