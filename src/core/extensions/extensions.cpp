/*
 * Gathers helpers for finding and messaging scene objects, changing single parts of a transform,
 * measuring angles and distances, turning colours into text and back, shortening text and storing
 * optional strings in a stream. The functions keep no state between calls: they work on their
 * arguments, and the scene helpers reach the engine through the object they are given. Malformed
 * colour text or stream data ends in an exception, not a default value. The string writer and
 * reader share one byte layout, so a change to either must be made in both.
 */
#include "core/extensions/extensions.hpp"

#include <algorithm>
#include <cmath>

#include "core/maths/tools.hpp"
#include "engine/math/mathf.hpp"

// A component leads to its owner, and a game object is returned as itself. A null pointer or
// another kind of object fails both casts and gives null.
engine::GameObject* Extensions::GetGameObject(const engine::Ref<engine::Object>& object) {
    engine::Object* o = object.get();
    if (auto* c = dynamic_cast<engine::Component*>(o)) return &c->gameObject();
    return dynamic_cast<engine::GameObject*>(o);
}

// Only direct children are switched, and `go` keeps its own state.
void Extensions::SetChildrenActive(engine::GameObject& go, bool active) {
    for (engine::Transform* child : go.transform().children())
        child->gameObject().SetActive(active);
}

// The component serves only to reach its engine: the message goes to objects across that engine,
// not just to the component's own hierarchy. Activity is tested as each object's turn comes, so
// one that an earlier receiver switched off is passed over.
void Extensions::BroadcastMessageToAllMonoBehaviours(const engine::Component& component,
                                                     std::string_view message) {
    for (engine::GameObject* go : component.gameObject().engine().AllObjects())
        if (go->activeInHierarchy()) go->SendMessage(message);
}

engine::GameObject& Extensions::Clone(const engine::GameObject& go) {
    return go.engine().Instantiate(go);
}

void Extensions::Invoke(engine::Behaviour& component, std::string_view method, float time) {
    component.Invoke(method, time);
}

// SetPosition takes a whole vector, so the untouched parts are read first and written back. The
// Local setters do the same with the position relative to the parent.
void Extensions::SetXY(engine::Transform& t, float x, float y) {
    t.SetPosition({x, y, t.position().z});
}
void Extensions::SetX(engine::Transform& t, float value) {
    auto p = t.position();
    t.SetPosition({value, p.y, p.z});
}
void Extensions::SetY(engine::Transform& t, float value) {
    auto p = t.position();
    t.SetPosition({p.x, value, p.z});
}
void Extensions::SetZ(engine::Transform& t, float value) {
    auto p = t.position();
    t.SetPosition({p.x, p.y, value});
}
void Extensions::SetLocalXY(engine::Transform& t, engine::Vector3 v) {
    SetLocalXY(t, v.x, v.y);
}
void Extensions::SetLocalXY(engine::Transform& t, float x, float y) {
    t.SetLocalPosition({x, y, t.localPosition().z});
}
void Extensions::SetLocalX(engine::Transform& t, float value) {
    auto p = t.localPosition();
    t.SetLocalPosition({value, p.y, p.z});
}
void Extensions::SetLocalY(engine::Transform& t, float value) {
    auto p = t.localPosition();
    t.SetLocalPosition({p.x, value, p.z});
}
void Extensions::SetLocalZ(engine::Transform& t, float value) {
    auto p = t.localPosition();
    t.SetLocalPosition({p.x, p.y, value});
}
// Only the sign of the local x scale changes, so its size is kept and a second call undoes the
// first.
void Extensions::FlipXScale(engine::Transform& t) {
    auto s = t.localScale();
    t.SetLocalScale({-s.x, s.y, s.z});
}

float Extensions::ManhattanDistance(engine::Vector3 a, engine::Vector3 b) {
    return std::abs(a.x - b.x) + std::abs(a.y - b.y) + std::abs(a.z - b.z);
}
float Extensions::ManhattanDistance(engine::Vector2 a, engine::Vector2 b) {
    return std::abs(a.x - b.x) + std::abs(a.y - b.y);
}

float Extensions::Angle360(engine::Vector3 from, engine::Vector3 to) {
    engine::Vector3 a = engine::Vector3(from.x, from.y, 0.0f).normalized();
    engine::Vector3 b = engine::Vector3(to.x, to.y, 0.0f).normalized();
    if ((from - b).sqrMagnitude() < 1e-10f) return 0.0f;
    if ((from + b).sqrMagnitude() < 1e-10f) return 180.0f;
    float denominator = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    float angle = 0.0f;
    // A zero-length direction would make this a division by zero, so the angle then stays 0.
    if (denominator >= 1e-15f) {
        // Rounding can push the quotient just past 1 or -1, where acos gives NaN, hence the clamp.
        float dot = engine::Mathf::Clamp(engine::Vector3::Dot(b, a) / denominator, -1.0f, 1.0f);
        angle = std::acos(dot) * 57.29578f;
    }
    // acos only covers 0 to 180, so the sign of the cross product tells the side. With `to` at (1,
    // 0) and `from` at (0, -1), acos gives 90, the cross z is -1, and -90 becomes 270.
    if (engine::Vector3::Cross(b, a).z < 0.0f) angle = -angle;
    if (angle < 0.0f) angle += 360.0f;
    return angle;
}

// Takes radians and maps the sine's -1..1 onto 0..1, so t = 0 gives 0.5.
float Extensions::NormalizedSin(float t) {
    return (std::sin(t) + 1.0f) * 0.5f;
}

std::string Extensions::ToHex(engine::Color32 c) {
    std::string out = "#";
    // Each byte splits into a high and a low digit: 200 gives 12 and 8.
    for (std::uint8_t v : {c.r, c.g, c.b, c.a})
        out += Tools::GetHex(v / 16) + Tools::GetHex(v % 16);
    return out;
}

std::string Extensions::ToHex(engine::Color c) {
    auto byte = [](float v) {
        // The clamp keeps the cast within a byte, and the fraction is dropped: 0.5 gives 127, not
        // 128.
        return static_cast<std::uint8_t>(engine::Mathf::Clamp01(v) * 255.0f);
    };
    return ToHex(engine::Color32(byte(c.r), byte(c.g), byte(c.b), byte(c.a)));
}

// Reading starts at the first character, so a leading "#" is not skipped, and anything after the
// sixth character, such as an alpha pair, is ignored. "FF8000" gives 1, 128/255 and 0.
engine::Color Extensions::HexToColor(std::string_view hex) {
    if (hex.size() < 6) throw Corvane::IndexOutOfRangeError();
    auto pair = [&](std::size_t i) {
        // toupper needs a value that fits an unsigned char, so the cast keeps bytes above 127 from
        // arriving as negative numbers.
        int high =
            Tools::HexToInt(static_cast<char>(std::toupper(static_cast<unsigned char>(hex[i]))));
        int low = Tools::HexToInt(
            static_cast<char>(std::toupper(static_cast<unsigned char>(hex[i + 1]))));
        if (high < 0 || low < 0)
            throw Corvane::FormatError("Could not find any recognizable digits.");
        return static_cast<float>(high * 16 + low) / 255.0f;
    };
    return {pair(0), pair(2), pair(4), 1.0f};
}

namespace {

// The length in bytes of the UTF-8 sequence that starts with this byte, and the
// number of 16-bit text units its character takes.
std::pair<std::size_t, int> Utf8Step(unsigned char lead) {
    if (lead < 0x80) return {1, 1};
    if ((lead & 0xE0) == 0xC0) return {2, 1};
    if ((lead & 0xF0) == 0xE0) return {3, 1};
    // Four-byte characters lie outside the 16-bit range and take a surrogate pair, hence two
    // units.
    if ((lead & 0xF8) == 0xF0) return {4, 2};
    return {1, 1};  // a stray byte counts as one unit
}

}  // namespace

std::string Extensions::Truncate(std::string_view text, int maxLength) {
    // A maxLength below 2 keeps nothing of a non-empty text but the dots.
    const long keep = std::max(maxLength - 2, 0);
    long units = 0;
    std::size_t cut = std::string_view::npos;
    for (std::size_t i = 0; i < text.size();) {
        auto [bytes, width] = Utf8Step(static_cast<unsigned char>(text[i]));
        // The cut is fixed at the start of the first character that does not fit, so no character
        // is split. With maxLength 5, three units are kept: "abcd" becomes "abc...", while "ab"
        // followed by a four-byte character becomes "ab...".
        if (cut == std::string_view::npos && units + width > keep) cut = i;
        units += width;
        i += bytes;
    }
    if (units <= keep) return std::string(text);
    return std::string(text.substr(0, std::min(cut, text.size()))) + "...";
}

// A zero byte marks no value, and a one byte is followed by length and text, so an empty string
// stays distinct from a missing one.
void Extensions::WriteNullableString(std::ostream& writer,
                                     const std::optional<std::string>& value) {
    if (!value) {
        writer.put('\x00');
        return;
    }
    writer.put('\x01');
    auto length = static_cast<std::uint32_t>(value->size());
    // The length goes out seven bits at a time, lowest first, with the top bit meaning that more
    // follows. A length of 300 is written as the bytes AC 02.
    while (length >= 0x80) {
        writer.put(static_cast<char>((length & 0x7F) | 0x80));
        length >>= 7;
    }
    writer.put(static_cast<char>(length));
    writer.write(value->data(), static_cast<std::streamsize>(value->size()));
}

std::optional<std::string> Extensions::ReadNullableString(std::istream& reader) {
    auto next = [&]() -> std::uint8_t {
        int c = reader.get();
        if (c == std::char_traits<char>::eof()) throw Corvane::EndOfStreamError();
        return static_cast<std::uint8_t>(c);
    };
    if (next() == 0) return std::nullopt;
    std::uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
        // Five groups, at shifts 0 to 28, are enough for 32 bits, so a fifth byte that still
        // announces another is refused.
        if (shift > 28)
            throw Corvane::FormatError(
                "Too many bytes in what should have been a 7-bit encoded integer.");
        std::uint8_t b = next();
        length |= static_cast<std::uint32_t>(b & 0x7F) << shift;
        if (!(b & 0x80)) break;
    }
    if (length > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()))
        throw Corvane::FormatError("The string length is negative.");
    std::string out;
    // Read in pieces so a corrupted length cannot ask for gigabytes up front.
    char buffer[4096];
    while (out.size() < length) {
        auto want = std::min<std::size_t>(sizeof buffer, length - out.size());
        reader.read(buffer, static_cast<std::streamsize>(want));
        // A short read means that the stream ended inside the text, and it raises an error so that
        // no partial string is returned.
        if (static_cast<std::size_t>(reader.gcount()) != want) throw Corvane::EndOfStreamError();
        out.append(buffer, want);
    }
    return out;
}
