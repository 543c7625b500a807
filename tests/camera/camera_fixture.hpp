#pragma once
// A level on a 1280 x 720 screen whose camera follows a target object instead of
// heroes (no player joins): the view is 454 units wide and 255.375 high.

#include <memory>
#include <string>
#include <vector>

#include "../map/level_fixture.hpp"
#include "engine/render/null_backend.hpp"
#include "engine/render/renderer.hpp"
#include "players/camera_framing.hpp"
#include "players/hero_controller.hpp"
#include "presentation/camera/sort_of_follow.hpp"

namespace camera_test {

constexpr float kHalfWidth = 227.0f;
constexpr float kHalfHeight = 227.0f / (1280.0f / 720.0f);
constexpr float kStep = 1.0f / 60.0f;  // the headless frame

class CameraLevel : public level_test::LevelFixture {
  protected:
    engine::Renderer& renderer_ = engine_.AddService(
        std::make_unique<engine::Renderer>(std::make_unique<engine::NullBackend>(1280, 720)));
    engine::GameObject* target_ = nullptr;

    // A level `cols` wide and `rows` high (solid bottom row) in the given mode,
    // the camera following a target at `at`.
    void Start(int cols, int rows, CameraFollowMode mode, engine::Vector3 at) {
        std::vector<std::string> sketch(static_cast<std::size_t>(rows), std::string(cols, '.'));
        sketch.back() = std::string(cols, '#');
        auto record = level_test::Draw(sketch);
        record->cameraFollowMode = mode;
        Load(record);
        target_ = &engine_.CreateObject("Camera target");
        target_->transform().SetPosition(at);
        HeroCameraFraming::TryFollow(&target_->transform());
        engine_.StepFrames(1);
    }
    // Taking up a follow target starts a one-second blend: let it end.
    void Settle() { engine_.StepFrames(70); }
    SortOfFollow& Cam() { return *SortOfFollow::GetInstance(); }
    engine::Vector3 At() { return Cam().transform().position(); }
};

}  // namespace camera_test
