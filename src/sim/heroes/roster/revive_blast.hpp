#pragma once
// The serum's revive wave: made over the network by the hero's owner 8 units
// above him, it grows for 2 s and raises the dead in its reach one at a time,
// each a follower of the hero. Only its owner tries the revives; the revived
// units tell the other peers themselves.

#include <string>

#include "engine/engine.hpp"
#include "feedback/sound_holders.hpp"
#include "net/network_object.hpp"

class TestMarvadiAnim;

namespace engine {
class SpriteSM;
}

class ReviveBlast : public NetworkObject {
    KAVOX_COMPONENT(ReviveBlast, NetworkObject)

  public:
    static constexpr const char* kTemplate = "Revive Blast";

    int playerNum = -1;
    ClipArray reviveClips;
    float range = 20.0f, rangeGrowRate = 32.0f;
    float life = 2.0f, lifeStart = 0.3f;
    int reviveCount = 0;
    float reviveCounter = 0.0f;
    engine::Ref<TestMarvadiAnim> reviveSource;
    engine::Ref<engine::SpriteSM> reviveBlastSprite;
    float delay = 0.0f;

    void Awake() override;
    void Update() override;
    // The owner's word to every peer: whose blast it is and whom it serves.
    void Setup(int PlayerNum, TestMarvadiAnim* ReviveSource);
    // One try at raising a dead unit in reach (on the owner only); true when
    // one rose.
    bool TryRevive();
    // The wave's picture column for a range: 16 columns, from 20 units on.
    static int SpriteColumn(float range);
};

namespace revive_blast {
void Register(engine::Engine& e);
}
