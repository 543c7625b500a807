#pragma once
// What a content load hands back: an asset, an opened bundle, or nothing (a scene
// load, or a load that found nothing).

#include <memory>
#include <string>
#include <variant>

#include "core/framework_errors.hpp"
#include "engine/resources/asset.hpp"
#include "engine/resources/asset_bundle.hpp"

namespace Corvane::AssetManagement {

// A request that needs a bundle or asset that has not been loaded.
class NotLoadedException : public InvalidOperationError {
  public:
    NotLoadedException() : InvalidOperationError("The resource has not been loaded.") {}
    explicit NotLoadedException(const std::string& message) : InvalidOperationError(message) {}
    NotLoadedException(const std::string& message, std::string resourceName)
        : InvalidOperationError(message), resourceName_(std::move(resourceName)) {}
    NotLoadedException(const std::string& message, const std::exception& /*inner*/)
        : InvalidOperationError(message) {}
    const std::string& ResourceName() const { return resourceName_; }

  private:
    std::string resourceName_;
};

class ContentObject {
  public:
    ContentObject() = default;
    ContentObject(std::shared_ptr<engine::Asset> a) {  // NOLINT: a loaded asset is content
        if (a) value_ = std::move(a);
    }
    ContentObject(std::shared_ptr<engine::AssetBundle> b) {  // NOLINT
        if (b) value_ = std::move(b);
    }

    bool empty() const { return std::holds_alternative<std::monostate>(value_); }
    explicit operator bool() const { return !empty(); }

    // The asset; none when empty. Raises InvalidCastError when this is a bundle.
    std::shared_ptr<engine::Asset> asset() const {
        if (empty()) return nullptr;
        if (auto* a = std::get_if<std::shared_ptr<engine::Asset>>(&value_)) return *a;
        throw InvalidCastError("A bundle is not an asset.");
    }
    // The bundle; none when empty. Raises InvalidCastError when this is an asset.
    std::shared_ptr<engine::AssetBundle> bundle() const {
        if (empty()) return nullptr;
        if (auto* b = std::get_if<std::shared_ptr<engine::AssetBundle>>(&value_)) return *b;
        throw InvalidCastError("An asset is not a bundle.");
    }
    // Identity, for look-ups by object.
    const void* identity() const {
        return std::visit(
            [](const auto& v) -> const void* {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>)
                    return nullptr;
                else
                    return v.get();
            },
            value_);
    }
    // "name (Type)" for an asset, the bundle's name for a bundle, "null" when empty.
    std::string ToString() const {
        if (empty()) return "null";
        if (auto* a = std::get_if<std::shared_ptr<engine::Asset>>(&value_)) return (*a)->ToString();
        return std::get<std::shared_ptr<engine::AssetBundle>>(value_)->name() + " (AssetBundle)";
    }
    bool operator==(const ContentObject& o) const { return identity() == o.identity(); }

  private:
    std::variant<std::monostate, std::shared_ptr<engine::Asset>,
                 std::shared_ptr<engine::AssetBundle>>
        value_;
};

}  // namespace Corvane::AssetManagement
