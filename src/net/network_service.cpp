/*
 * Forwards the engine's frame callbacks to static networking calls and keeps no state.
 */
#include "net/network_service.hpp"

#include "net/connect.hpp"
#include "net/rpc_batcher.hpp"
#include "net/rpc_controller.hpp"
#include "net/sync_controller.hpp"

void NetworkService::OnBeginFrame() {
    Connect::PumpLayer();
    RPCController::Update();
}
void NetworkService::OnLateFrame() {
    SyncController::Update();
}
// Batches go to the layer before its flush, so they leave this frame.
void NetworkService::OnEndFrame() {
    RPCBatcher::Update();
    Connect::FlushLayer();
}
