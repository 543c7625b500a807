#pragma once
// The eighteen easing curves: authored keyframed curves kept in the resource
// "easer_data" (content/Resources/easer_data.json), loaded on first use.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_curve.hpp"

// A member's value is its index in the curve array of the data.
enum class EaserEase : int {
    InSine = 0,
    OutSine = 1,
    InOutSine = 2,
    InBack = 3,
    OutBack = 4,
    InOutBack = 5,
    InCubic = 6,
    OutCubic = 7,
    InOutCubic = 8,
    InElastic = 9,
    OutElastic = 10,
    InOutElastic = 11,
    InBounce = 12,
    OutBounce = 13,
    InOutBounce = 14,
    Linear = 15,
    Heli = 16,
    ElasticTight = 17,
};
inline constexpr int kEaserEaseCount = 18;

namespace EaserCore {

struct EaserEaseObject {
    std::string name;
    // Missing in the data: the ease is linear.
    std::optional<engine::AnimationCurve> curve = engine::AnimationCurve::Default01();
};

struct EaserData {
    std::vector<EaserEaseObject> eases;
};

// The resource asset.
struct EaserDataWrapper {
    EaserData data;
    int current = -1;

    // The asset's JSON form: {"current": -1, "data": {"eases": [{"name": ...,
    // "curve": {"preWrapMode": "clamp", "postWrapMode": "clamp", "keys":
    // [[time, value, inTangent, outTangent], ...]}}, ...]}}.
    static EaserDataWrapper FromJson(std::string_view text);
};

class EaserDataManager {
  public:
    // Reads a resource by name; none when the resources hold no such asset. The
    // loader, the loaded curves and the manager are the current engine's.
    using ResourceLoader = std::function<std::optional<std::string>(std::string_view resourceName)>;
    static void SetResourceLoader(ResourceLoader loader);
    // The loader of every engine that was given none of its own (the tests give
    // all their engines the shipped curves this way).
    static void SetFallbackResourceLoader(ResourceLoader loader);

    // The manager, made on first access. Raises an error when the data is missing
    // or has fewer curves than there are eases; the next access tries again.
    static EaserDataManager& instance();
    static void Init();
    // The curve of an ease; none when the table or the entry has none.
    static const engine::AnimationCurve* GetCurve(EaserEase easeType);
    // Forgets the loaded data (tests that swap the data).
    static void Reset();

  private:
    void load();
    void BuildTable();

    std::optional<EaserDataWrapper> _easerData;
    std::optional<std::map<EaserEase, EaserEaseObject>> _eases;
};

}  // namespace EaserCore
