#pragma once
// The ground waves a test's units start, noted as they appear in the scene: a
// wave lives a few frames, so Poll after each step (or right after the call that
// starts one) catches each once.

#include <vector>

#include "engine/engine.hpp"
#include "terrain/explosion_ground_wave.hpp"

namespace hero_test {

class GroundWaveLog {
  public:
    struct Wave {
        float x, y, range;
        GroundWaveKind kind;
        bool left, right;
        int playerNum;
    };
    std::vector<Wave> waves;

    // Notes every wave in the scene not seen before.
    void Poll(engine::Engine& e) {
        for (ExplosionGroundWave* w : e.FindObjectsOfType<ExplosionGroundWave>()) {
            bool known = false;
            for (const auto& k : seen_) known = known || k == w;
            if (known) continue;
            seen_.emplace_back(w);
            const engine::Vector3 p = w->transform().position();
            waves.push_back({p.x, p.y, w->range, w->kind, w->leftWave, w->rightWave, w->playerNum});
        }
    }
    void Clear(engine::Engine& e) {
        Poll(e);
        waves.clear();
    }

  private:
    std::vector<engine::Ref<ExplosionGroundWave>> seen_;
};

}  // namespace hero_test
