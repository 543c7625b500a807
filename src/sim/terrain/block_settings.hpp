#pragma once
// What a block template gives every copy of it and the game never changes per
// block: its sounds and splinters, its collapse delay and chance, its debris,
// where its sprite sits and, for earth and brick, the tile sets it draws with.
// A level holds a copy of a template in every cell, so the copies share one
// record: a copy points at its template's, and a block whose setting is
// written gets its own first (BlockSettingsRef::Own).

#include <atomic>
#include <cstdint>

#include "engine/math/vector.hpp"
#include "engine/object/ref.hpp"
#include "terrain/shared_text.hpp"

class BlockBackgroundPrefabs;
class BlockForegroundPrefabs;

struct BlockSettings {
    // What the block sounds like ("" is silent) and how loud.
    SharedText soundHolder;
    float soundVolume = 0.22f;
    SharedText shrapnelPrefab, shrapnelBitPrefab;
    float collapseDelayTime = 0.2f;
    float collapseChanceMultiplier = 0.5f;
    float foregroundCentreZOffset = 2.0f;
    // Where the block's own sprite sits (read from it at the first frame).
    int lowerLeftPixelX = 0, lowerLeftPixelY = 16;
    engine::Vector3 spriteOffset;
    bool dropDirt = true;
    // Debris in the two colours of the block's extras instead of its own.
    bool dropCustomParticleColor = false;
    bool fallingStructure = false;
    bool IsADestroyableDoodad = false;
    bool IsAlien = false;
    bool immuneToSlime = false;

    // ---- earth and brick: the tile sets (templates of their own, never a
    // part of the block's hierarchy) and how pieces are chosen from them ----
    engine::Ref<BlockBackgroundPrefabs> backgroundPrefabs;
    engine::Ref<BlockForegroundPrefabs> foregroundPrefabs;
    engine::Ref<BlockForegroundPrefabs> backgroundEdgesPrefabs;
    engine::Ref<BlockBackgroundPrefabs> foregroundBrickPrefabs;
    bool rememberOriginalSurrounds = false;
    bool onlyCompatibleWithSelf = false;
    bool addDecorations = true;
};

// One pointer to a shared BlockSettings: a block made from nothing points at
// the defaults, a copy shares the original's record, and the first write makes
// the block a record of its own.
class BlockSettingsRef {
  public:
    BlockSettingsRef() = default;
    BlockSettingsRef(const BlockSettingsRef& o) : p_(o.p_) { Hold(); }
    BlockSettingsRef& operator=(const BlockSettingsRef& o) {
        if (p_ != o.p_) {
            Release();
            p_ = o.p_;
            Hold();
        }
        return *this;
    }
    ~BlockSettingsRef() { Release(); }

    const BlockSettings& get() const { return p_ ? p_->settings : Defaults(); }
    // The block's own record, made (from the shared one) when it shares one.
    BlockSettings& Own();

  private:
    struct Node {
        BlockSettings settings;
        std::atomic<std::uint32_t> uses{1};
    };
    static const BlockSettings& Defaults();
    void Hold() {
        if (p_) p_->uses.fetch_add(1, std::memory_order_relaxed);
    }
    void Release();
    // Null for the defaults.
    Node* p_ = nullptr;
};
