/*
 * Ties shader kinds to their names and stores a material's parameters by property name. Setters
 * write into a map for the value's type, and getters look the name up there, answering with a
 * default when nothing was set. A texture shares one slot with its offset and scale, and the main
 * texture is also held outside the map. Properties are kept whatever the current shader is, and
 * ShaderTint picks the one colour that matters to it.
 */
#include "engine/render/material.hpp"

#include <stdexcept>

namespace engine {

namespace {
struct NamedShader {
    ShaderKind kind;
    std::string_view name;
};
// Both lookups walk this table, so a new shader kind needs a row here to be found. Names match
// exactly, case included.
constexpr NamedShader kShaders[] = {
    {ShaderKind::UnlitTexture, "Unlit/Texture"},
    {ShaderKind::UnlitTinted, "Unlit/Tinted"},
    {ShaderKind::FlatColor, "Unlit/Color"},
    {ShaderKind::Additive, "Particles/Additive"},
    {ShaderKind::TVGlitch, "Custom Shaders/TV Glitch"},
    {ShaderKind::FrozenCutout, "Unlit/Depth Cutout With Image - Frozen"},
    {ShaderKind::OilyCutout, "Unlit/Depth Cutout With Image - Oily"},
};
}  // namespace

std::string_view ShaderName(ShaderKind kind) {
    for (auto& s : kShaders)
        if (s.kind == kind) return s.name;
    return "?";
}

ShaderKind ShaderByName(std::string_view name) {
    for (auto& s : kShaders)
        if (s.name == name) return s.kind;
    throw std::invalid_argument("No shader named \"" + std::string(name) + "\"");
}

Material::Material(ShaderKind shader, std::string name) : shader_(shader), name_(std::move(name)) {}

void Material::SetColor(std::string_view property, Color c) {
    colors_.insert_or_assign(std::string(property), c);
}

Color Material::GetColor(std::string_view property) const {
    auto it = colors_.find(property);
    // Using find instead of operator[] keeps the getter const and adds no entry for an unset name.
    return it == colors_.end() ? Color::white() : it->second;
}

void Material::SetFloat(std::string_view property, float v) {
    floats_.insert_or_assign(std::string(property), v);
}

float Material::GetFloat(std::string_view property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetVector(std::string_view property, Vector4 v) {
    vectors_.insert_or_assign(std::string(property), v);
}

Vector4 Material::GetVector(std::string_view property) const {
    auto it = vectors_.find(property);
    return it == vectors_.end() ? Vector4{} : it->second;
}

void Material::SetTexture(std::string_view property, Texture* t) {
    // Only the texture changes here, so an offset or scale set earlier for the property survives.
    textures_[std::string(property)].texture = t;
    // mainTexture() reads this pointer and not the map, so the two must change together, also when
    // t is null.
    if (property == "_MainTex") mainTexture_ = t;
}

void Material::SetTextureOffset(std::string_view property, Vector2 offset) {
    textures_[std::string(property)].offset = offset;
}

Vector2 Material::GetTextureOffset(std::string_view property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? Vector2{} : it->second.offset;
}

void Material::SetTextureScale(std::string_view property, Vector2 scale) {
    textures_[std::string(property)].scale = scale;
}

Vector2 Material::GetTextureScale(std::string_view property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? Vector2{1.0f, 1.0f} : it->second.scale;
}

Color Material::ShaderTint() const {
    // With no default case, a compiler can warn about a kind not listed here; such a kind would
    // get white.
    switch (shader_) {
        case ShaderKind::UnlitTinted:
        case ShaderKind::Additive:
        case ShaderKind::TVGlitch:
            return GetColor("_TintColor");
        case ShaderKind::FlatColor:
            return GetColor("_Color");
        case ShaderKind::UnlitTexture:
        case ShaderKind::FrozenCutout:
        case ShaderKind::OilyCutout:
            break;
    }
    return Color::white();
}

}  // namespace engine
