#pragma once
// A terrain block in one cell of the level grid: the base of every destructible
// block (earth, brick, ladders, steel, crates, barrels, cages, falling blocks).
//
// Its life: the level load spawns it in its cell (OnSpawned), hides the sides
// that touch a neighbour, sets it up with the blocks above and below, gives it
// its network ids, and runs its first and second frame once the grid is full.
// In play it takes typed damage, burns, collapses and brings down what it held
// up (block_damage.cpp), reacts to steps, blood and pushes (block_burning.cpp),
// and tells the other peers what it decided (block_network.cpp). A block whose
// level restarts on kept blocks is reset to the state of its first frame.
//
// The component stays disabled while it has nothing to do each frame (it
// burns, its collapse delay runs, or a push decays); DoEnabling follows every
// change of those.

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "core/random/randomf.hpp"
#include "engine/math/rect.hpp"
#include "map/level_kinds.hpp"
#include "net/ids.hpp"
#include "terrain/block_settings.hpp"
#include "terrain/decal_info.hpp"
#include "terrain/shared_text.hpp"
#include "units/damage_object.hpp"
#include "units/direction_enum.hpp"
#include "units/kavox_object.hpp"
#include "units/unit_enums.hpp"

namespace engine {
class SpriteSM;
class Collider;
class RenderComponent;
}  // namespace engine

class BlockPiece;
class Doodad;
class Spikes;
class TestMarvadiAnim;

class Block;

// A ground kind in one byte: every kind a block or a cell takes fits (the kinds
// and the terrain kinds that stand for themselves are all under 256); a number
// outside that, which only a damaged trigger or peer could ask for, reads as
// empty.
class GroundTypeCell {
  public:
    GroundTypeCell() = default;
    GroundTypeCell(GroundType g)  // NOLINT: a cell reads and writes as its kind
        : kind_(
              static_cast<std::uint8_t>(static_cast<unsigned>(g) < 256u ? g : GroundType::Empty)) {}
    operator GroundType() const { return static_cast<GroundType>(kind_); }  // NOLINT

  private:
    std::uint8_t kind_ = 0;
};

// What a block has only once it is shown, touched or attached to: its pieces
// (edges, centre, background mesh, broken edges, blood sprays), the things
// resting on it, its last hit and the block it replaced.
struct BlockExtras {
    // Decorations hidden when the top, left, right or bottom side is covered.
    std::vector<engine::Ref<engine::GameObject>> attachedObjects, attachedObjectsLeft,
        attachedObjectsRight, attachedObjectsBelow;
    engine::Ref<BlockPiece> topEdge, bottomEdge, leftEdge, rightEdge, centreObject, backgroundMesh;
    std::vector<engine::Ref<BlockPiece>> addedObjects;
    engine::Ref<engine::GameObject> backgroundEdgeBroken;
    engine::Ref<engine::GameObject> topEdgeBroken, bottomEdgeBroken, leftEdgeBroken,
        rightEdgeBroken;
    engine::Ref<engine::GameObject> bloodSprayTop, bloodSprayBottom, bloodSprayLeft,
        bloodSprayRight;
    engine::Ref<BlockPiece> bloodSprayTopPiece, bloodSprayBottomPiece, bloodSprayLeftPiece,
        bloodSprayRightPiece;
    engine::Ref<engine::GameObject> bloodSprayTopHidden, bloodSprayBottomHidden,
        bloodSprayLeftHidden, bloodSprayRightHidden;
    std::vector<engine::Ref<Doodad>> doodadAttachments;
    // The grass and blood doodads growing on the block, which a unit ducking on
    // it pushes aside.
    std::vector<engine::Ref<Doodad>> jiggleDoodads;
    engine::Ref<engine::GameObject> oilPoolPlaced;
    engine::Ref<Doodad> supportedBy;
    // On a replacement block: the block it replaced.
    engine::Ref<Block> persistThisBlockInstead;
    // Where a block that did not spawn at its cell's spot spawned.
    engine::Vector3 spawnPlace;
    std::optional<DamageObject> lastDamageObject;
    // The peer whose decided hit on this block this peer took last (its id): the
    // one other than the host that may destroy the block remotely.
    std::optional<std::uint8_t> decidedBy;
    // Earth and brick: the pieces a kept block goes back to when its level
    // restarts, and brick's first edges.
    std::vector<engine::Ref<engine::GameObject>> originalGraphics;
    std::vector<bool> originalGraphicsActive;
    engine::Ref<BlockPiece> originalTopEdge, originalRightEdge, originalLeftEdge,
        originalBottomEdge;
    // A run of like blocks drawn with large pictures (set by the map).
    struct LargePieces {
        bool windows = false, murals = false;
        int firstCollumn = 0, firstRow = 0, collumns = 1, rows = 1, tilingOffset = 0;
    } largePieces;
    // The debris colours of a block with dropCustomParticleColor.
    engine::Color particleColor1 = engine::Color::white(), particleColor2 = engine::Color::white();
    engine::Ref<Spikes> spikes;

    // ---- what a block has only once it burns, bleeds, is pushed or draws ----
    // Burning: its damage so far, the fire's time left and its counters.
    int burnDamage = 0;
    float burnTime = 0.0f, burnDurationCounter = 0.0f, burnCounter = 0.0f, burnUnitsCounter = 0.0f,
          flameCounter = 0.0f;
    // In network play the fire keeps its own time (the engine's fixed steps
    // fall on other frames on each peer): the time the block's frames have
    // passed since it caught, less the steps it has burnt of it, and the
    // frame it caught on (which counts none of it). `fireCounting` says the
    // time is this fire's.
    double fireClock = 0.0;
    std::uint64_t fireCaughtOnFrame = 0;
    bool fireCounting = false;
    int _bloodyTopCounter = 0;
    // What a join state's wear left of the block, taken before this copy's
    // first frame: it waits for that frame (the sender's block had had its
    // own), or a first frame would judge the block by the sender's health.
    std::optional<int> wornHealth;
    float pushForce = 0.0f;
    // The player whose push won, and the network time of its push (the
    // earliest push wins): falling blocks rolled by a player.
    PID beingPushedByPlayer = PID::NoID();
    double beingPushedByPlayerTimeStamp = std::numeric_limits<double>::infinity();
    // The chance a collapse takes and the time since the block broke, when
    // they are not their common values (see Block::collapseChance and
    // Block::destroyCounter).
    float collapseChance = 1.0f, destroyCounter = 0.0f;
    // The four seeded streams (the only draws peers must agree on), seeded
    // from the block's spawn place when the extras are made: a stream made
    // late gives the draws it would have given from the start.
    Randomf random{0}, effectsRandom{0}, collapseRandom{0}, burnRandom{0};
};

class Block : public KavoxObject {
    KAVOX_COMPONENT(Block, KavoxObject)

  public:
    Block();
    Block(const Block& o);

    // (A level holds a copy of this component in nearly every cell, so its
    // fields lie largest first with no room left between them, the private
    // ones among the public, and a flag takes a bit: an earth block's
    // component stays within 192 bytes, a step of the object pool.)

  private:
    // The block's settings and its extras in one word: a block without extras
    // keeps the settings' own word there (a pointer, so its lowest bit is
    // clear); one with extras keeps a pointer, its lowest bit set, to a record
    // of the settings and the extras together. A copy of a block copies its
    // extras (a template's references into its own hierarchy are pointed at
    // the copy's like any other) and shares the settings.
    class SettingsAndExtras {
      public:
        SettingsAndExtras() { new (word_) BlockSettingsRef(); }
        SettingsAndExtras(const SettingsAndExtras& o) {
            if (const Both* b = o.both())
                Keep(new Both(*b));
            else
                new (word_) BlockSettingsRef(o.ref());
        }
        SettingsAndExtras& operator=(const SettingsAndExtras& o) {
            if (this != &o) {
                SettingsAndExtras copy(o);
                Swap(copy);
            }
            return *this;
        }
        ~SettingsAndExtras() {
            if (Both* b = both())
                delete b;
            else
                ref().~BlockSettingsRef();
        }

        BlockExtras* extras() const { return both() ? &both()->extras : nullptr; }
        BlockExtras& MakeExtras() {
            if (Both* b = both()) return b->extras;
            auto* made = new Both(ref());
            ref().~BlockSettingsRef();
            Keep(made);
            return made->extras;
        }
        const BlockSettings& settings() const {
            return both() ? both()->settings.get() : ref().get();
        }
        BlockSettings& OwnSettings() { return both() ? both()->settings.Own() : ref().Own(); }

      private:
        struct Both {
            explicit Both(const BlockSettingsRef& s) : settings(s) {}
            Both(const Both&) = default;
            BlockSettingsRef settings;
            BlockExtras extras;
        };
        std::uintptr_t Word() const {
            std::uintptr_t w;
            std::memcpy(&w, word_, sizeof w);
            return w;
        }
        Both* both() const {
            const std::uintptr_t w = Word();
            return (w & 1u) ? reinterpret_cast<Both*>(w - 1u) : nullptr;
        }
        const BlockSettingsRef& ref() const {
            return *std::launder(reinterpret_cast<const BlockSettingsRef*>(word_));
        }
        BlockSettingsRef& ref() {
            return *std::launder(reinterpret_cast<BlockSettingsRef*>(word_));
        }
        void Keep(Both* b) {
            const std::uintptr_t w = reinterpret_cast<std::uintptr_t>(b) + 1u;
            std::memcpy(word_, &w, sizeof w);
        }
        // Exchanges the two words: a settings' word is a plain pointer, which
        // moves as its bytes.
        void Swap(SettingsAndExtras& o) noexcept {
            unsigned char held[sizeof word_];
            std::memcpy(held, word_, sizeof word_);
            std::memcpy(word_, o.word_, sizeof word_);
            std::memcpy(o.word_, held, sizeof word_);
        }
        static_assert(sizeof(BlockSettingsRef) == sizeof(std::uintptr_t));
        alignas(BlockSettingsRef) unsigned char word_[sizeof(BlockSettingsRef)];
    };

  public:
    // ---- identity and grid ----
    engine::Ref<Block> aboveBlock, belowBlock;
    // ---- presentation ----
    engine::Ref<engine::SpriteSM> sprite;

  private:
    SettingsAndExtras parts_;

  public:
    int row = 0;
    int collumn = -1;
    // The square of the block's cell.
    engine::Rect bounds() const;

    // ---- health and destruction ----
    int startHealth = 5;
    // The chance a collapse takes: 1 until a collapse or a crumble changes it.
    float collapseChance() const { return collapseChanceKept_ ? extras().collapseChance : 1.0f; }
    void SetCollapseChance(float chance);
    // The time since the block broke: 0 until it breaks, 100 once the collapse
    // delay is long past, or any time in between while its delay runs.
    float destroyCounter() const {
        switch (destroyCounterCode_) {
            case kCounterZero:
                return 0.0f;
            case kCounterLongPast:
                return kLongPast;
            default:
                return extras().destroyCounter;
        }
    }
    void SetDestroyCounter(float time);
    static constexpr float kLongPast = 100.0f;

    // ---- movement and time ----
    float t = 0.0f;  // this frame's time, clamped
    // The count of look-only draws taken from the block's cell stream (see
    // LooksValue below).
    std::uint32_t looksDraws = 0;

  private:
    // The depth the block spawned at; its place across is its cell's spot
    // (see SpawnPlace).
    float spawnDepth_ = 0.0f;
    // The streams' seeds are the level's seed plus n times a step fixed by
    // where the block spawned (n = 1 to 4).
    std::uint32_t seedBase_ = 0;
    // The reserved id of a replacement: its session and number.
    std::uint32_t replacementID_ = 0;

  public:
    // The cell the block spawned in (a level is far narrower and lower than
    // 32,767 cells).
    std::int16_t initialRow = 0, initialColumn = -1;

  private:
    // The level load that last numbered the block, as a mark (see
    // NumberedInLoad).
    std::uint16_t numberedMark_ = 0;

  public:
    GroundTypeCell groundType = GroundType::Earth;
    GroundTypeCell replacementBlockType = GroundType::Empty;
    // Cells across and high (a block covers at most two by two).
    std::uint8_t size : 4 = 1;
    std::uint8_t height : 4 = 1;

  private:
    SID replacementSid_;

  public:
    // ---- the flags ----
    bool isSetup : 1 = false;
    bool named : 1 = false;
    bool canPersist : 1 = true;
    bool replaceOnCollapse : 1 = false;
    // The id reserved at registration for the block that may replace this one.
    NID ReplacementNID() const;

    // Health and destruction.
    bool startDestroyed : 1 = false, startColliderEnabled : 1 = false;
    bool collapseBlocksAround : 1 = true;
    bool disturbed : 1 = false;
    // A unit that jumps off a bouncy block in its grace flies higher.
    bool IsBouncy : 1 = false;
    // Burning (the fire itself is in the extras).
    bool flamable : 1 = false, heatable : 1 = false, explosive : 1 = false;
    bool isOily : 1 = false;

    // Attachments and pieces.
    bool bloodyTop : 1 = false, bloodyBottom : 1 = false, bloodyRight : 1 = false,
                     bloodyLeft : 1 = false;
    bool hiddenTop : 1 = false, hiddenBottom : 1 = false, hiddenRight : 1 = false,
                     hiddenLeft : 1 = false;
    bool hasBloodPoolAbove : 1 = false;
    // Life, and the pieces made when first needed (below).
    bool hasDoneFirstFrame : 1 = false, hasDoneSecondFrame : 1 = false;
    bool piecesWaiting : 1 = false;
    // Seen by the map's snapshot of the blocks a fresh load placed, which may
    // be carried over a reload (only blocks of the grid are marked, and only
    // templates are ever copied).
    bool inLoadSnapshot : 1 = false;

  private:
    bool burnStartTaken_ : 1 = false;
    // The block spawned at its cell's spot to the bit; when not, its whole
    // spawn place is kept in the extras.
    bool spawnAtSpot_ : 1 = false;
    // The chance a collapse takes is not 1 and is kept in the extras.
    bool collapseChanceKept_ : 1 = false;
    // The time since the block broke: 0, long past (kLongPast), or kept in
    // the extras. Only these common values are kept in the block itself, to
    // the bit, so that a level's standing blocks hold no field for either.
    enum : std::uint8_t { kCounterZero, kCounterLongPast, kCounterKept };
    std::uint8_t destroyCounterCode_ : 2 = kCounterZero;

  public:
    // Where the block spawned (its transform's place then): a kept block goes
    // back there when its level restarts, and its streams are seeded from it.
    engine::Vector3 SpawnPlace() const;
    // Whether the level load `load` numbered the block already, and noting
    // that it did. The mark tells a load from the 65,534 before it: every
    // load numbers every block of its grids, so a block in a grid is never
    // more than a load behind.
    bool NumberedInLoad(int load) const { return numberedMark_ == LoadMark(load); }
    void NoteNumberedInLoad(int load) { numberedMark_ = LoadMark(load); }

    // The pieces, sprays, attachments, fire, push and streams, kept apart
    // (most blocks of a level wait with none): extras() reads them (empty
    // until made), Extras() makes them for writing.
    const BlockExtras& extras() const {
        const BlockExtras* x = parts_.extras();
        return x ? *x : kNoExtras;
    }
    BlockExtras& Extras();
    bool HasExtras() const { return parts_.extras() != nullptr; }
    // What the block's template gives all its copies: settings() reads it,
    // Settings() gives the block its own record for writing.
    const BlockSettings& settings() const { return parts_.settings(); }
    BlockSettings& Settings() { return parts_.OwnSettings(); }
    // A run of like blocks drawn with large pictures (set by the map).
    const BlockExtras::LargePieces& largePieces() const { return extras().largePieces; }

    // The layers of the ground the block rests on and falls onto.
    std::int32_t groundLayer() const;

    // ---- the four seeded streams (the only draws peers must agree on) ----
    Randomf& BlockRandom() { return Extras().random; }
    Randomf& EffectsRandom() { return Extras().effectsRandom; }
    Randomf& CollapseRandom() { return Extras().collapseRandom; }
    // The burn stream. Its first draw is the spread counter's start; it is
    // taken when the block first burns (or is reset), so a block that never
    // burns never makes the stream, and every draw keeps its place in it.
    Randomf& BurnRandom() {
        TakeBurnStart();
        return Extras().burnRandom;
    }
    void TakeBurnStart();

    // ---- pieces made when first needed ----
    // A block that draws with pieces makes them when it is first shown (its
    // cell comes into the map's view) or when something first touches it or a
    // neighbour (a hit, a collapse, blood, a block placed or taken away beside
    // it); until then they wait. The pieces are looks only: which ones a block
    // takes is drawn from a stream fixed by its cell and the level's seed, so a
    // block makes the same pieces whenever it makes them, and nothing any peer
    // shares depends on when that is. (piecesWaiting and looksDraws, with
    // the fields above.)
    // Makes the waiting pieces now.
    void MakePieces();
    // Makes the waiting pieces of this block and of the eight around it: called
    // before anything changes the block, while its neighbours still see the
    // grid as they would have at their first frame.
    void MakePiecesAround();
    // The next look-only value in [0, 1) of the block's cell stream.
    float LooksValue();
    int LooksIndex(std::size_t n);

    // ---- life ----
    virtual void OnSpawned();
    virtual void SetupBlock(int row_, int collumn_, Block* above, Block* below);
    // Gives the block (and its parts) the next deterministic network ids.
    virtual void RegisterBlockOnNetwork();
    virtual void FirstFrame();
    // Notes where the block's own sprite sits (its lower left pixel and offset).
    void TakeSpriteSettings(const engine::SpriteSM& s);
    virtual void SecondFrame();
    // A kept block made ready for the level again: the state of its first frame.
    virtual void ResetBlock();
    // Destroyed when there is no collider, it is off, or the health is gone.
    virtual void CheckDestroyed(engine::Collider* collider = nullptr);
    void UseLargePieces(int firstCollumn, int firstRow, int collumns, int rows, int randomOffset,
                        bool windowPieces, bool muralPieces);
    using KavoxObject::SetPosition;
    void SetPosition(int row_, int col);
    void AttachAboveBlock(Block* block) { aboveBlock = block; }
    void AttachBelowBlock(Block* block) { belowBlock = block; }
    virtual void SupportedByDoodad(Doodad* doodad);
    using KavoxObject::AttachMe;
    void AttachMe(Doodad* doodad);
    virtual void SetActive(bool active);
    virtual bool IsParachuteActive() const { return false; }
    virtual void SetIsParachuteActive(bool /*active*/) {}
    // A remote call of the scripted drops.
    void SetParachuteActive(bool active) { SetIsParachuteActive(active); }

    // ---- neighbours ----
    Block* LeftBlock() const;
    Block* RightBlock() const;
    Block* AboveBlock() const;
    Block* BelowBlock() const;
    bool IsLeftTheSame() const;
    bool IsRightTheSame() const;
    bool IsAboveTheSame() const;
    bool IsBelowTheSame() const;
    bool IsTopLeftTheSame() const;
    bool IsTopRightTheSame() const;
    bool LeftIsEmpty() const;
    bool RightIsEmpty() const;
    bool BelowIsEmpty() const;
    bool AboveIsEmpty() const;
    // Fewer than four sides closed (by a neighbour or the map's border).
    bool IsEdgeBlock() const;
    int FindBigBlockFirstCollumn(int c, GroundType type) const;
    int FindBigBlockLastCollumn(int c, GroundType type) const;
    int FindBigBlockTopRow(int c, int r, GroundType type) const;
    int FindBigBlockBottomRow(int c, int r, GroundType type) const;
    int FindBackgroundBlockFirstCollumn(int c, GroundType type) const;
    int FindBackgroundBlockLastCollumn(int c, GroundType type) const;
    int FindBackgroundBlockTopRow(int r, GroundType type) const;
    // Values fixed by the cell and the level's seed (the same on every peer and load).
    int PsuedoRandomNumber(int max) const;
    float PsuedoRandomValue(int modulator) const;

    // ---- visual switches ----
    void HideLeft();
    void HideRight();
    void HideAbove();
    void HideBelow();
    void HideCentre();
    void ShowCentre();
    void HideBackgroundMesh();
    void ShowBackgroundMesh();
    virtual void ShowTopEdge();
    virtual void ShowBottomEdge();
    virtual void ShowLeftEdge();
    virtual void ShowRightEdge();
    virtual void ShowBrokenBackground();
    void HideBrokenEdges();
    void HideSideBrokenEdges();
    virtual void SetCollapsedVisuals();
    virtual void HideTopDecorationShowTopEdge() {}
    virtual void HideBottomDecoration() {}

    // ---- pieces (looks only: the engine's and the unshared draws choose them) ----
    BlockPiece* AddBlockPiece(const std::vector<std::string>& templates, bool isBackgroundMesh,
                              bool isCentreTile);
    BlockPiece* AddForegroundPiece(const std::vector<std::string>& templates);
    BlockPiece* AddForegroundPiece(const std::vector<std::string>& templates, float zOffset);
    virtual BlockPiece* AddForegroundDecorationPiece(const std::vector<std::string>& templates);
    virtual BlockPiece* AddForegroundDecorationPiece(const std::vector<std::string>& templates,
                                                     float zOffset);
    BlockPiece* AddEdgePiece(const std::vector<std::string>& templates);
    virtual void AddObject(BlockPiece* piece);

    // ---- damage, collapse and destruction (block_damage.cpp) ----
    // Every hit: routed by its type. Also a remote call and the message "Damage".
    virtual void Damage(DamageObject damageObject);
    virtual void DamageInternal(int damage, float xI, float yI);
    virtual void Weaken();
    virtual void Collapse(float xI, float yI, float chance);
    void CollapseForced() { CollapseForced(0, 0, 1); }
    virtual void CollapseForced(float xI, float yI, float chance);
    // Destroys the block with its effects; spreads to the neighbours only when told.
    virtual void ActuallyCollapse(float xI, float yI, bool collapseBlocksAround_);
    // Destroys without debris.
    virtual void DestroyBlockInternal(bool collapseBlocksAround_);
    // The remote form: only from the host (the level's owner) or from the peer
    // whose decided hit on this block this peer took; a block destroyed already
    // is left as it is. A refusal is logged once per sender.
    void DestroyBlockFromPeer(bool collapseBlocksAround_);
    // Inside a received hit on this block that passed the damage policy: its
    // sender decided it.
    void NoteDecider(const PID& peer);
    virtual void InformSurroundingBlocksOfCollapse();
    virtual void InformAboveBlockOfCollapse();
    virtual void SetBelowBlockCollapsedVisuals() {}
    virtual void SetCollapsedAboveVisuals() {}
    virtual void RunCollapseLogic();
    virtual void DelayedCollapseAbove();
    virtual void CrumbleBridges(float chance);
    virtual void EffectsCollapse(float xI, float yI);
    virtual void EffectsDestroyed(float xI, float yI, float force);
    virtual void PlayDeathSound();
    static void MakeAlienBlockCollapseEffects(float x, float y, float xI, float yI,
                                              bool createParticles);
    // Places a block of another kind in this cell, under the reserved id.
    Block* ReplaceBlockWith(GroundType type);
    // Still standing: health of 1 or more and not destroyed.
    virtual bool NotBroken() const { return health >= 1 && !destroyed; }
    virtual bool IsSolid() const { return true; }
    virtual bool NotRolling() const { return true; }
    // The support test of falling structures.
    virtual bool IsSupported() const;
    // The message "CrumbleBridge" (with the chance).
    void CrumbleBridgeMessage(float chance) { CrumbleBridge(chance); }

    // ---- burning, stepping, blood, pushing (block_burning.cpp) ----
    virtual void Burn(DamageObject damageObject);
    virtual void ForceBurn();
    virtual void SetAlight_Local();
    virtual int BurnCollapsePoint() const { return 3 * health; }
    // One step of the fire, `step` seconds long.
    virtual void RunBurnLogic(float step);
    // The fire caught now, a block that had none (`wasBurning` false) burning
    // after what happened: in network play its steps count from this moment.
    void KeepFireMoment(bool wasBurning);
    virtual void BurnSurroundingBlocks();
    virtual void BurnSurroundingOil() {}
    virtual void CreateFlames(engine::Vector2 direction);
    virtual void StepOn(TestMarvadiAnim* unit);
    virtual void StepOnBlock();
    virtual void StepOnBlockForced();
    virtual void StepOnBlockImmediate();
    void SteppedOnEffects(DirectionEnum direction, int spreadCount);
    virtual void SpreadSteppedOnEffects(DirectionEnum /*direction*/, int /*spreadCount*/) {}
    // What units do on the block: take off while it is bouncy, land on it (at
    // the unit's speed, negative), stand on it for a frame of time t.
    virtual void BounceOn() {}
    virtual void LandOn(float /*yI*/) {}
    virtual void StandingOnBlock(TestMarvadiAnim* /*unit*/, float /*t*/) {}
    virtual void Alert() {}
    virtual void Rustle(float /*y*/, float /*x*/, float /*xI*/) {}
    virtual void Rotate(int direction);
    bool CanBloody(DirectionEnum direction) const;
    void CreateDecal(DecalInfo decal);
    virtual void Bloody(DirectionEnum direction, BloodColor color) {
        Bloody(direction, color, false);
    }
    virtual void Bloody(DirectionEnum direction, BloodColor color, bool fully);
    void Bloody(engine::Vector3 normal, BloodColor color);
    virtual void FullBloody(engine::Vector3 normal, BloodColor color);
    // Accumulates push; the plain block does not move (false).
    virtual bool Push(float xINormalized);

    // ---- network (block_network.cpp) ----
    // Falling blocks pack their state (falling_block_roll.cpp); another block
    // packs its health in the join sync alone.
    virtual bool IsFallingBlock() const { return false; }
    VantorStream& PackState(VantorStream& stream) override;
    VantorStream& UnpackState(VantorStream& stream) override;
    // ---- rolled by a player (the falling blocks fill the pusher of their
    // extras; the level's map controller carries the protocol between the
    // peers) ----
    // Rolls one cell in `direction` (every peer), and comes to rest where the
    // pushing player's peer says (every other peer).
    virtual void RollOverRPC(int /*direction*/) {}
    virtual void SettleBlockAfterRoll(float /*X*/, float /*Y*/, int /*colOffset*/,
                                      float /*final_zAngle*/, double /*timeStamp*/,
                                      PID /*sender*/) {}
    // "Disturb" on every peer.
    void DisturbNetworked();

    // ---- the frame ----
    virtual bool ShouldEnable() const;
    void DoEnabling();
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    // The block's own renderer and collider, when it has them.
    engine::RenderComponent* Renderer() const;
    engine::Collider* OwnCollider() const;

  protected:
    // The per-frame work of the block base: the collapse delay, then the push decay.
    void BlockUpdate();
    void RunPushDecay();
    void BurnAroundAndSpread(float after, float every);
    // In network play, the fire's steps that the frame's time brings due.
    void RunFireFrame();
    // Deactivates the object when it exists.
    static void Deactivate(const engine::Ref<engine::GameObject>& go);
    static void Deactivate(const engine::Ref<BlockPiece>& piece);

    // The pieces of the block's first look (earth and brick draw with pieces).
    virtual void ShowPieces() {}

  private:
    static const BlockExtras kNoExtras;
    // 0 for a block never numbered.
    static std::uint16_t LoadMark(int load) {
        return static_cast<std::uint16_t>(static_cast<unsigned>(load) % 65535u + 1u);
    }
    // Keeps where the block spawned, `at`, once its cell is known.
    void KeepSpawnPlace(engine::Vector3 at);
    // Seeds the streams for a block spawned at `at`.
    void SetupRandomGenerators(engine::Vector3 at);
    // The step of the streams' seeds for a block spawned at `at`.
    static std::uint32_t SeedStep(engine::Vector3 at);
    void SeedStreams(BlockExtras& x, std::uint32_t step) const;
    BlockPiece* MakePiece(const std::vector<std::string>& templates, std::size_t index, float z);
    void BloodySide(DirectionEnum side, BloodColor color, bool fully);
};
