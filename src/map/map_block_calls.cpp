#include "map/map_block_calls.hpp"

#include <algorithm>

#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/rpc_security.hpp"
#include "terrain/falling_block.hpp"

void MapBlockCalls::SendRollBlockRPC(FallingBlock* block, int direction) {
    if (!block) return;
    Networking::RPC(
        PID::TargetAll(), RpcSignature::Static<MapBlockCalls>("SetBlockBeingPushedByPlayer"), false,
        static_cast<engine::Object*>(block), PID::MyID(), static_cast<double>(Connect::Timef()));
    Networking::RPC(PID::TargetAll(), RpcSignature(*block, "RollOverRPC"), false, direction);
}

void MapBlockCalls::SetBlockBeingPushedByPlayer(engine::Object* obj, PID /*player*/,
                                                double timeStamp) {
    auto* block = dynamic_cast<FallingBlock*>(obj);
    if (!block) return;
    PID sender = RPCController::LastSender();
    if (!sender.present()) sender = PID::MyID();
    // The push is as old as the sender says, but never older than its clock
    // as this peer reads it (for this peer's own push, its own stamp).
    double stamp = timeStamp;
    if (!(sender == PID::MyID()))
        stamp = std::max(stamp, Connect::GetInterpTime(sender) - kPushStampSlack);
    if (block->beingPushedByPlayerTimeStamp > stamp) {
        block->beingPushedByPlayer = sender;
        block->beingPushedByPlayerTimeStamp = stamp;
    }
}

void MapBlockCalls::SettleBlockRPC(engine::Object* obj, float X, float Y, int colOffset,
                                   float final_zAngle) {
    auto* block = dynamic_cast<FallingBlock*>(obj);
    if (!block) return;
    const PID sender = RPCController::LastSender();
    if (block->beingPushedByPlayer == sender || block->beingPushedByPlayer == PID::NoID())
        block->SettleBlockAfterRoll(X, Y, colOffset, final_zAngle, RPCController::LastTimeStamp(),
                                    sender);
}

KAVOX_REGISTER(MapBlockCalls) {
    // Any peer's unit may push; the sender is what counts, and a settle is
    // applied only when it comes from the recorded pusher.
    AllowedRPC(t, "SetBlockBeingPushedByPlayer", &MapBlockCalls::SetBlockBeingPushedByPlayer,
               RpcRule::Anyone);
    AllowedRPC(t, "SettleBlockRPC", &MapBlockCalls::SettleBlockRPC, RpcRule::Anyone);
}
