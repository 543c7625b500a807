#pragma once
// Drives the network object model's frame: the layer reads the transport and
// received calls run at the start of the frame, property sync sends after the
// late step, batches leave at the end and the layer sends them.

#include <string_view>

#include "engine/engine.hpp"

class NetworkService : public engine::EngineService {
  public:
    std::string_view ServiceName() const override { return "network"; }
    void OnBeginFrame() override;
    void OnLateFrame() override;
    void OnEndFrame() override;
};
