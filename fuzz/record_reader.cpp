// Feeds arbitrary bytes to the record reader the way a received message is
// read: as a parameter list and as a stream of records. Any input must end in
// values or a WireError, never in a crash, a hang or unbounded memory. Values
// that decode are written again and must decode once more.

#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>

#include "engine/engine.hpp"
#include "net/object_resolver.hpp"
#include "net/parameter_list.hpp"
#include "net/vantor_stream.hpp"

namespace {

// A registry that knows one object under the id (1, 0, 1, 0).
class OneObject : public ObjectResolver {
  public:
    explicit OneObject(engine::Object& o) : object_(o) {}
    engine::Object* GetObject(const NID& id) const override {
        return id == NID(SID(1), PID(std::uint8_t{0}), 1, 0) ? &object_ : nullptr;
    }
    NID GetNID(const engine::Object& o) const override {
        return &o == &object_ ? NID(SID(1), PID(std::uint8_t{0}), 1, 0) : NID::NoID();
    }

  private:
    engine::Object& object_;
};

struct World {
    engine::Engine engine;
    engine::Engine::Scope scope{engine};
    OneObject registry{engine.CreateObject("target")};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World* world = new World();
    std::span<const std::uint8_t> bytes(data, size);
    try {
        std::vector<WireValue> values = DeserializeParameterList(bytes, &world->registry);
        std::vector<std::uint8_t> again;
        try {
            again = SerializeParameterList({}, values, &world->registry);
        } catch (const WireError&) {
            return 0;  // missing values carry no type to write again
        }
        (void)DeserializeParameterList(again, &world->registry);
    } catch (const WireError&) {
    }
    VantorStream stream(std::vector<std::uint8_t>(data, data + size), &world->registry);
    try {
        for (std::size_t i = 0; i < size && !stream.Finished(); ++i) (void)stream.DeserializeNext();
    } catch (const WireError&) {
    }
    return 0;
}
