#include "core/extensions/list_extensions.hpp"

#include "engine/engine.hpp"

namespace Corvane::Extensions {

Maths::IRandomNumberGenerator& ListExtensions::ListRandomiser() {
    // Clock-seeded, and each engine's own: peers in one process never share draws.
    static engine::EngineLocal<Maths::TamsorRandomNumberGenerator> randomiser;
    return randomiser.get();
}

}  // namespace Corvane::Extensions
