#pragma once
// The map's remote calls for pushed blocks: the roll a pusher starts on every
// peer, the pusher each peer records (the earliest push wins), and the
// pusher's final place that corrects the others.
//
// Safe forms: the recorded pusher is the peer that sent the push, never a peer
// the call names, and its time stamp cannot be older than that peer's clock as
// this peer reads it (less a second of slack), so no peer can claim an earlier
// push than it made.

#include "engine/engine.hpp"
#include "net/ids.hpp"

class FallingBlock;

class MapBlockCalls {
    KAVOX_TYPE(MapBlockCalls, void)

  public:
    // The pusher's peer starts a roll: both calls go to every peer, this one too.
    static void SendRollBlockRPC(FallingBlock* block, int direction);
    // Records the sender as the block's pusher unless an earlier push is recorded.
    // `player` is what the sender claims and is not trusted.
    static void SetBlockBeingPushedByPlayer(engine::Object* block, PID player, double timeStamp);
    // The pusher's final place of the block; applied only from the recorded pusher.
    static void SettleBlockRPC(engine::Object* block, float X, float Y, int colOffset,
                               float final_zAngle);

    static constexpr double kPushStampSlack = 1.0;
};
