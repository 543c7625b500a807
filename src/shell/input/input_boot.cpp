/*
 * Registers the per-frame input services with the engine and sets up the touch overlay. The
 * preferences are handed over before the overlay is created, so they are already in place when it
 * starts.
 */
#include "input/input_boot.hpp"

#include <memory>

#include "engine/engine.hpp"
#include "input/saved_pad_maps.hpp"
#include "input/touch_controls.hpp"
#include "input/touch_settings.hpp"
#include "players/input_reader.hpp"

namespace {
// Notes the controller that gave input, once a frame after the devices are read.
class InputReaderStep final : public engine::EngineService {
  public:
    explicit InputReaderStep(engine::Engine& e) : engine_(e) {}
    std::string_view ServiceName() const override { return "Input reader"; }
    void OnBeginFrame() override {
        // InputReader::Update takes no engine argument, so the scope makes this service's engine
        // the current one for the call.
        engine::Engine::Scope scope(engine_);
        InputReader::Update();
    }

  private:
    engine::Engine& engine_;
};
}  // namespace

void BootGameInput(engine::Engine& e, engine::Preferences* preferences) {
    engine::Engine::Scope scope(e);
    e.AddService(std::make_unique<InputReaderStep>(e));
    e.AddService(std::make_unique<SavedPadMaps>(e));
    TouchSettings::UsePreferences(preferences);
    TouchControls::EnsureExists(e);
}
