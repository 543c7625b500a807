/*
 * Keeps the decorations' stream in engine-local storage, so draws under one engine never advance
 * another's.
 */
#include "presentation/backdrop/backdrop_random.hpp"

#include "engine/engine.hpp"

namespace backdrop_random {

namespace {
struct Holder {
    engine::SeededStream s{0x57a125};
};
engine::EngineLocal<Holder> g_stream;
}  // namespace

engine::SeededStream& Stream() {
    return g_stream->s;
}

}  // namespace backdrop_random
