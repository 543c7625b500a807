#pragma once
// A running engine (the per-peer id state lives in it) and an object registry
// stand-in that knows objects by NID.

#include <gtest/gtest.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/engine.hpp"
#include "net/object_resolver.hpp"

class FakeRegistry : public ObjectResolver {
  public:
    void Add(const NID& id, engine::Object& o) {
        byId_.emplace(id, &o);
        ids_.emplace(&o, id);
    }
    engine::Object* GetObject(const NID& id) const override {
        auto it = byId_.find(id);
        return it == byId_.end() ? nullptr : it->second;
    }
    NID GetNID(const engine::Object& o) const override {
        auto it = ids_.find(&o);
        return it == ids_.end() ? NID::NoID() : it->second;
    }

  private:
    std::unordered_map<NID, engine::Object*> byId_;
    std::unordered_map<const engine::Object*, NID> ids_;
};

class NetTest : public ::testing::Test {
  protected:
    engine::Engine engine_;
    engine::Engine::Scope scope_{engine_};
    FakeRegistry registry_;
};

using Bytes = std::vector<std::uint8_t>;

// The text's byte count (one byte, for short texts) and bytes.
inline Bytes TextBytes(std::string_view s) {
    Bytes out{static_cast<std::uint8_t>(s.size())};
    out.insert(out.end(), s.begin(), s.end());
    return out;
}
inline Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}
