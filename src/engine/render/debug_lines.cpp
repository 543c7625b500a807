/*
 * Keeps the debug lines asked for on each engine in a bounded list; a ray is stored as a line to
 * its end point.
 */
#include "engine/render/debug_lines.hpp"

#include "engine/engine.hpp"

namespace engine {

namespace {
EngineLocal<std::vector<DebugLine>> g_lines;
}  // namespace

void DebugLines::DrawLine(Vector3 start, Vector3 end, Color color, float duration) {
    std::vector<DebugLine>& lines = g_lines.get();
    // Dropping the front before adding holds the list to kKept entries, oldest first.
    if (lines.size() >= kKept) lines.erase(lines.begin());
    lines.push_back({start, end, color, duration});
}

void DebugLines::DrawRay(Vector3 start, Vector3 direction, Color color, float duration) {
    DrawLine(start, start + direction, color, duration);
}

const std::vector<DebugLine>& DebugLines::Kept() {
    return g_lines.get();
}

void DebugLines::Clear() {
    g_lines.get().clear();
}

}  // namespace engine
