#pragma once
// The doodads that stand, hang or prop something up without moving: sign posts
// that greet a passing hero and show their text in a box, skull piles that shed
// skulls when shot, scaffolding and supports that stand under blocks and bring
// them down when they go, bamboo fences, and a few plain kinds. Every peer runs
// them alike from the same hits; none sends anything of its own.

#include <string>
#include <vector>

#include "engine/math/seeded_stream.hpp"
#include "engine/object/ref.hpp"
#include "objects/doodad.hpp"

class Block;
namespace engine {
class SpriteAnimator;
class SpriteSM;
class TextMesh;
}  // namespace engine

// An altar: a doodad kind of its own with nothing added.
class AltarDoodad : public Doodad {
    KAVOX_COMPONENT(AltarDoodad, Doodad)
};

// A doodad the base-room editor places by itself: it takes `collumnsOccupied`
// grid columns of a room; `collumnTarget` is the first column it was put at.
class AutoPlaceDoodad : public Doodad {
    KAVOX_COMPONENT(AutoPlaceDoodad, Doodad)

  public:
    int collumnsOccupied = 1;
    int collumnTarget = 0;
};

// A car tyre and a bare collider: things that only stand there.
class CarTire : public engine::Behaviour {
    KAVOX_COMPONENT(CarTire, engine::Behaviour)
};
class DoodadCollider : public engine::Behaviour {
    KAVOX_COMPONENT(DoodadCollider, engine::Behaviour)
};

// A piece of bamboo fence: a row of pieces shows consecutive pictures, each
// 16 pixels to the right of the one before, by grid column.
class BambooFence : public Doodad {
    KAVOX_COMPONENT(BambooFence, Doodad)

  public:
    int collumns = 4;

    void Start() override;
    void DropGibs() override;
};

// A prop under a block: when it collapses, so does the block two rows above it.
class DoodadSupport : public Doodad {
    KAVOX_COMPONENT(DoodadSupport, Doodad)

  public:
    engine::Ref<Block> SupportedBlock, blockBelow;

    void Start() override;
    void Collapse() override;
};

// Scaffolding: holds up the block(s) above it and the doodad standing on it,
// and brings them down, after short delays, when it collapses.
class DoodadScaffolding : public Doodad {
    KAVOX_COMPONENT(DoodadScaffolding, Doodad)

  public:
    engine::Ref<Doodad> aboveDoodad;
    bool offerRoofSupport = false;
    float roofSupportCollapseDelay = 0.0f;
    std::vector<engine::Ref<Block>> SupportedBlocks;
    engine::Ref<Block> blockBelow;
    bool autoSetGibSprite = false;
    int collumnSize = 1, rowSize = 1;
    bool isTall = false, isHorizontalSupport = false, supportedBySides = false;
    engine::Ref<Block> collapseBlock;

    void Start() override;
    void FlipXRandom() override;
    void SetupFirstFrame() override;
    void AttachSideways() override;
    void AttachDownwards() override;
    void Collapse() override;
};

// A sign post: a player's hero within 24 of it (checked every 0.1 s) makes it
// wave and opens its text box; the box stays open while the hero is within 36
// across and 24 up or down. Its text is the level record's tag, in capitals.
class DoodadSignPost : public Doodad {
    KAVOX_COMPONENT(DoodadSignPost, Doodad)

  public:
    static constexpr const char* kSounds = "Sign";
    static constexpr const char* kNoText = "Enter Text Under Doodad Properties!";

    bool reading = false, animating = false;
    float thinkCounter = 0.0f;
    int frame = 0;
    float frameCounter = 0.0f, frameRate = 0.033f;
    engine::Ref<engine::SpriteSM> sprite;
    engine::Ref<engine::TextMesh> text;
    // Unset until the level gives one; an empty text stays empty.
    std::optional<std::string> message;
    float colorM = -0.5f;
    // The box behind the text: it grows from 0.7 of its size to its size.
    engine::Ref<engine::SpriteSM> box;
    float boxWidthPadding = 24.0f, boxHeightPadding = 12.0f;
    int pixelWidth = 20;
    // The box's size now and the size it grows to.
    engine::Vector2 boxSize, boxDesiredSize;

    void Start() override;
    void SetupFirstFrame() override;
    void Update() override;
    void SetupTextBox();
    void SetMessage(const std::string& text);
    void StartAnimating();
    void StartReading();
    void StopReading();
    // What the box shows: the message, in capitals.
    std::string ShownText() const;

  private:
    void ShowBox(bool shown);
};

// A pile of skulls: a hit pops one skull off the top at most every 0.2 s (and
// throws a shard of bone); it never dies of it. When it collapses it throws
// every skull left.
class DoodadSkullPile : public Doodad {
    KAVOX_COMPONENT(DoodadSkullPile, Doodad)

  public:
    static constexpr const char* kSounds = "Skulls";
    // The skulls, lowest first.
    std::vector<engine::Ref<engine::GameObject>> gibsList;
    float gibUpwardForce = 100.0f;
    engine::Vector2 gibInheritedVelocity{1, 1}, gibRandomVelocity{1, 1}, gibForce{1, 1};
    // The shrapnel template of the bone shards.
    std::string skullShrapnel;
    float skullpPopOffChance = 0.5f;
    float lastPopTime = -1.0e9f;
    int pops = 0;

    void Awake() override;
    void Start() override;
    void DropGibs() override;
    bool Damage(DamageObject damage) override;
    bool DamageOptional(const DamageObject& damage, bool& showBulletHit) override;
    void PopOffSkull(float x, float y, float xi, float yi);

  private:
    // The pile's own draws, seeded by its cell: every peer's pile throws its
    // skulls alike from the same hits, and the level's shared stream is left
    // alone.
    engine::SeededStream random_{1};
    float Draw();
};

// A skull thrown off a pile: it flies, falls, bounces off the ground a few
// times and goes.
class LooseSkull : public engine::Behaviour {
    KAVOX_COMPONENT(LooseSkull, engine::Behaviour)

  public:
    engine::Vector2 velocity;
    float life = 3.0f;

    void Launch(float xI, float yI);
    void Update() override;
};

// A growth on the alien cave's back wall: it lies still until the wave of an
// alien telepathy marker on its object reaches it ("Activate" with the chain
// count), then its picture starts moving, it greets with a call that rises in
// pitch the further along the chain it lies, and gives a tiny pop.
class DoodadAlienBackgroundDecoration : public engine::Behaviour {
    KAVOX_COMPONENT(DoodadAlienBackgroundDecoration, engine::Behaviour)

  public:
    engine::SpriteAnimator* animatedTexture = nullptr;
    // The named sound holder whose greeting clips it plays; none: silent.
    std::string soundHolder;

    void Awake() override;
    void Activate(int chainCount);

  private:
    // The looks' own draws, seeded by the level and the cell: every peer hears
    // the same call, and no other stream moves.
    engine::SeededStream random_{1};
    bool seeded_ = false;
    float Draw();
};
