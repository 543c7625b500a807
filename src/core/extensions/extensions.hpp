#pragma once
// Small helpers on engine values and collections that every area calls: random
// picks, hierarchy searches, transform setters, colours, strings and the
// nullable-string form of the binary save records.

#include <cstdint>
#include <istream>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/extensions/hierarchy_top.hpp"
#include "core/framework_errors.hpp"
#include "core/logging/text_form.hpp"
#include "engine/engine.hpp"
#include "engine/math/color.hpp"
#include "engine/math/random.hpp"

namespace engine {
class Camera;
class Material;
class ParticleSystem;
class SpriteSM;
class TextMesh;
struct Bounds;
struct Rect;
struct RaycastHit;
namespace ui {
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace detail_extensions {
template <class T>
bool IsMissing(const T& v) {
    if constexpr (std::is_pointer_v<T>)
        return v == nullptr;
    else if constexpr (requires { v.has_value(); })
        return !v.has_value();
    else if constexpr (requires { v.alive(); })
        return !v.alive();
    else
        return false;
}
}  // namespace detail_extensions

class Extensions {
  public:
    // ---- random picks (the engine-wide random value) ----
    template <class T>
    static int RandomIndex(const std::vector<T>& array) {
        return engine::Random::Range(0, static_cast<int>(array.size()));
    }
    // A random element; the default value (null for references) for an empty array.
    template <class T>
    static T RandomElement(const std::vector<T>& array) {
        if (array.empty()) return T{};
        return array[static_cast<std::size_t>(RandomIndex(array))];
    }

    // ---- collections ----
    template <class U, class T>
    static bool Contains(const std::vector<U>& array, const T& element) {
        for (const U& value : array) {
            if (detail_extensions::IsMissing(element)) throw Corvane::ArgumentNullError("element");
            if (element == value) return true;
        }
        return false;
    }
    template <class T>
    static std::string ValuesAsString(const std::vector<T>& array) {
        std::string out;
        for (const T& v : array) {
            if constexpr (std::is_pointer_v<T>) {
                if (v) out += DovrinGames::Logging::ToText(*v);
            } else if constexpr (requires { v.has_value(); }) {
                if (v) out += DovrinGames::Logging::ToText(*v);
            } else {
                out += DovrinGames::Logging::ToText(v);
            }
            out += ", ";
        }
        return out;
    }
    template <class T>
    static void InitializeValues(std::vector<T>& list, const T& value) {
        for (auto& slot : list) slot = value;
    }
    // Removes every entry whose key or value is missing.
    template <class Map>
    static void StripNullValues(Map& dictionary) {
        std::vector<typename Map::key_type> keys;
        for (auto& [k, v] : dictionary) keys.push_back(k);
        for (auto& k : keys) {
            auto it = dictionary.find(k);
            if (detail_extensions::IsMissing(k) || detail_extensions::IsMissing(it->second))
                dictionary.erase(it);
        }
    }
    // The element nearest to `from` in x and y; the earlier one on a tie.
    template <class T>
    static T* GetClosest(const std::vector<T*>& list, engine::Vector2 from) {
        T* best = nullptr;
        float bestDistance = std::numeric_limits<float>::max();
        for (T* e : list) {
            float d = SquaredDistanceTo(*e, from);
            if (d < bestDistance) {
                best = e;
                bestDistance = d;
            }
        }
        return best;
    }
    // The smallest squared distance; the largest float for an empty list.
    template <class T>
    static float GetClosest(engine::Vector2 from, const std::vector<T*>& list) {
        float bestDistance = std::numeric_limits<float>::max();
        for (T* e : list) bestDistance = std::min(bestDistance, SquaredDistanceTo(*e, from));
        return bestDistance;
    }

    // ---- hierarchy and scene objects ----
    // The first T inside the top object of go's hierarchy; under the map
    // controller (the hierarchy top), its direct child counts as the top.
    template <class T>
    static T* GetComponentInHeirarchy(const engine::GameObject& go) {
        engine::Transform* t = &go.transform();
        engine::Transform* top = HierarchyTop::Find();
        while (t->parent() != nullptr) {
            if (top != nullptr && t->parent() == top) break;
            t = t->parent();
        }
        return t->gameObject().GetComponentInChildren<T>();
    }
    // The first T on the component's own object or an ancestor, nearest first.
    template <class T>
    static T* GetComponentInHeirarchy(const engine::Component& component) {
        for (engine::Transform* t = &component.transform(); t != nullptr; t = t->parent())
            if (T* found = t->gameObject().GetComponent<T>()) return found;
        return nullptr;
    }
    static engine::GameObject* GetGameObject(const engine::Ref<engine::Object>& object);
    static void SetChildrenActive(engine::GameObject& go, bool active);
    static void BroadcastMessageToAllMonoBehaviours(const engine::Component& component,
                                                    std::string_view message);
    static engine::GameObject& Clone(const engine::GameObject& go);
    template <class T>
    static T& Clone(const T& component) {
        const engine::GameObject& src = component.gameObject();
        engine::GameObject& copy = src.engine().Instantiate(src);
        for (std::size_t i = 0; i < src.components().size(); ++i)
            if (src.components()[i].get() == &component)
                return static_cast<T&>(*copy.components()[i]);
        throw Corvane::InvalidOperationError("The component is not on its own object.");
    }
    // Runs the component's method of this name once after `time` seconds.
    static void Invoke(engine::Behaviour& component, std::string_view method, float time);

    // ---- transforms and vectors ----
    static void SetXY(engine::Transform& t, float x, float y);
    static void SetX(engine::Transform& t, float value);
    static void SetY(engine::Transform& t, float value);
    static void SetZ(engine::Transform& t, float value);
    static void SetLocalXY(engine::Transform& t, engine::Vector3 v);
    static void SetLocalXY(engine::Transform& t, float x, float y);
    static void SetLocalX(engine::Transform& t, float value);
    static void SetLocalY(engine::Transform& t, float value);
    static void SetLocalZ(engine::Transform& t, float value);
    static void FlipXScale(engine::Transform& t);
    static void SetX(engine::Vector3& v, float value) { v.x = value; }
    static void SetY(engine::Vector3& v, float value) { v.y = value; }
    static void SetZ(engine::Vector3& v, float value) { v.z = value; }
    static engine::Vector3 WithZ(engine::Vector3 v, float z) { return {v.x, v.y, z}; }
    static float Distance(engine::Vector3 a, engine::Vector3 b) {
        return engine::Vector3::Distance(a, b);
    }
    static float Distance(engine::Vector2 a, engine::Vector2 b) {
        return engine::Vector2::Distance(a, b);
    }
    static float ManhattanDistance(engine::Vector3 a, engine::Vector3 b);
    static float ManhattanDistance(engine::Vector2 a, engine::Vector2 b);
    // Degrees in [0, 360), counter-clockwise in the x-y plane from `to` to `from`.
    static float Angle360(engine::Vector3 from, engine::Vector3 to);
    static float NormalizedSin(float t);

    // ---- colours ----
    static engine::Color SetAlpha(engine::Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }
    static engine::Color SetIncrementAlpha(engine::Color c, float increment) {
        return {c.r, c.g, c.b, c.a + increment};
    }
    // "#RRGGBBAA"; float channels are clamped and truncated to bytes.
    static std::string ToHex(engine::Color32 c);
    static std::string ToHex(engine::Color c);
    // RRGGBB into an opaque colour with channels scaled to 0..1.
    static engine::Color HexToColor(std::string_view hex);

    // Keeps red, green and blue of the sprite, text or material tint ("_TintColor").
    static void SetAlpha(engine::SpriteSM& sprite, float alpha);
    static void SetAlpha(engine::TextMesh& text, float alpha);
    static void SetAlpha(engine::Material& material, float alpha);
    static void SetColor(engine::Material& material, engine::Color color);
    static void SetAlpha(engine::ui::Text& text, float alpha);
    // The living particles take the colour's byte form, and the system's start
    // colour the colour itself.
    static void SetParticleColor(engine::ParticleSystem& system, engine::Color color);

    // ---- canvas rectangles (corners bottom-left, top-left, top-right,
    // bottom-right, in the screen's pixels, where a canvas element lies) ----
    static float GetWorldSpaceWidth(const engine::ui::RectTransform& rect);
    static float GetWorldSpaceHeight(const engine::ui::RectTransform& rect);
    static engine::Vector2 GetWorldSpaceSize(const engine::ui::RectTransform& rect);
    // The corners of the element and of every active element below it.
    static engine::Bounds GetWorldBounds(const engine::ui::RectTransform& rect);
    // Resized about its pivot, which keeps its place.
    static void SetSize(engine::ui::RectTransform& rect, engine::Vector2 newSize);

    // ---- rectangles ----
    // `otherRect` inside `rect`, edges included.
    static bool Contains(const engine::Rect& rect, const engine::Rect& otherRect);
    // Whether the interiors overlap; touching edges do not (whole-number
    // rectangles).
    static bool Overlap(const engine::Rect& rect, const engine::Rect& otherRect);

    // ---- debug shapes (the engine's debug lines, which the game never draws) ----
    // Four lines round the rectangle centred on `origin`, top-left first and
    // clockwise, each for `time` seconds.
    static void DrawRect(engine::Vector3 origin, float width, float height, engine::Color color,
                         float time);
    // These forms draw nothing.
    static void DrawRect(const engine::Rect& rect, engine::Color color, float time);
    static void DrawRect(float x, float y, float width, float height, engine::Color color,
                         float time);
    static void DrawRect(const engine::Bounds& box, engine::Color color, float time);
    // 64 lines from `origin` + radius × up, turning counter-clockwise about the
    // forward axis, the last closing on the first.
    static void DrawCircle(engine::Vector3 origin, float radius, engine::Color color,
                           float duration);
    static void DrawCircle(float x, float y, float radius, engine::Color color, float duration);
    // A ray from the main camera's world point under `screenPoint`, for the
    // duration; the form without one draws from the screen point itself, for a
    // frame.
    static void DrawRayScreenSpace(engine::Vector3 screenPoint, engine::Vector3 direction,
                                   engine::Color color, float duration);
    static void DrawRayScreenSpace(engine::Vector3 screenPoint, engine::Vector3 direction,
                                   engine::Color color);

    // ---- developer keys ----
    // Space pressed inside the engine's editor on a developer's machine: the
    // game never runs in an editor, so both are always false.
    static bool DebugKey() { return false; }
    static bool MarloDebugKey() { return false; }

    // ---- sprite-sheet cells (the lower-left pixel selects the cell) ----
    static void OffsetLowerLeftPixel(engine::SpriteSM& sprite, engine::Vector2 offset);
    static void OffsetLowerLeftPixel(engine::SpriteSM& sprite, float x, float y);
    static void SetLowerLeftPixel_X(engine::SpriteSM& sprite, float x);
    static void SetLowerLeftPixel_Y(engine::SpriteSM& sprite, float y);

    // ---- screen and camera (screen points count from the bottom-left pixel) ----
    // The main camera's world point under the pointer, z 0.
    static engine::Vector3 MouseWorldPos();
    // The world point of the screen's top right-hand corner (its caller uses the y).
    static engine::Vector3 TopLeftWorldPos(const engine::Camera& camera);
    static engine::Vector3 BottomLeftWorldPos(const engine::Camera& camera);
    static engine::Vector3 BottomRightWorldPos(const engine::Camera& camera);

    // ---- ray casts ----
    static bool Raycast(engine::Vector3 origin, engine::Vector3 direction, engine::RaycastHit& hit,
                        float distance, int layerMask);
    // The debug arguments are accepted and ignored.
    static bool Raycast(engine::Vector3 origin, engine::Vector3 direction, engine::RaycastHit& hit,
                        float distance, int layerMask, bool debugDraw, engine::Color debugColor,
                        float debugDuration);

    // ---- strings and binary saves ----
    // Longer than maxLength - 2 text units: the first maxLength - 2 and "...".
    static std::string Truncate(std::string_view text, int maxLength);
    static void WriteNullableString(std::ostream& writer, const std::optional<std::string>& value);
    static std::optional<std::string> ReadNullableString(std::istream& reader);

  private:
    template <class T>
    static float SquaredDistanceTo(const T& element, engine::Vector2 from) {
        engine::Vector3 p = element.transform().position();
        float dx = from.x - p.x, dy = from.y - p.y;
        return dx * dx + dy * dy;
    }
};

// Finds a live T in the loaded scenes or makes an object named after T with one.
class GameObjectUtils {
  public:
    template <class T>
    static T& FindOrCreateGameObject() {
        auto& engine = engine::Engine::Current();
        if (T* found = engine.FindObjectOfType<T>()) return *found;
        return engine.CreateObject(std::string(T::StaticType().shortName()))
            .template AddComponent<T>();
    }
};
