#pragma once
// Lines asked for to help a developer see what code does. The game, like any
// built game, draws none of them; the last ones asked for on each engine are
// kept (up to kKept, the oldest going first) for tests and tools to read.

#include <vector>

#include "engine/math/color.hpp"
#include "engine/math/vector.hpp"

namespace engine {

struct DebugLine {
    Vector3 start, end;
    Color color;
    float duration = 0.0f;  // seconds it would stay; 0: one frame
};

class DebugLines {
  public:
    static constexpr std::size_t kKept = 1024;
    static void DrawLine(Vector3 start, Vector3 end, Color color, float duration = 0.0f);
    // From `start` along `direction` (its length is the ray's).
    static void DrawRay(Vector3 start, Vector3 direction, Color color, float duration = 0.0f);
    static const std::vector<DebugLine>& Kept();
    static void Clear();
};

}  // namespace engine
