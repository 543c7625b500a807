#pragma once
// Materials: a shader and named parameters ("_Color", "_TintColor", "_MainTex" with
// its offset and scale, float values). Renderers share a material until code asks
// for their own copy.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/color.hpp"
#include "engine/math/vector.hpp"

namespace engine {

struct Texture;

// The small shader set. All are unlit; every one multiplies by the vertex colour.
enum class ShaderKind {
    UnlitTexture,  // "Unlit/Texture": texture, alpha blended
    UnlitTinted,   // "Unlit/Tinted": texture times "_TintColor", alpha blended
    FlatColor,     // "Unlit/Color": "_Color" alone, no texture
    Additive,      // "Particles/Additive": texture times "_TintColor", added to the picture
    TVGlitch,      // "Custom Shaders/TV Glitch": texture times "_TintColor" and "_Brightness",
                   // rows two texels tall torn sideways by up to 1000 x "_DistortStrength"
                   // texels (how far each: "_GlitchOffset" x), and a bar at "_GlitchOffset" y
                   // half as bright again
    // The two looks of a character's coat, both cut out where the sprite is
    // transparent and both finding the cell's texels by "_SpriteSize" (the cell's
    // width and height in pixels, x and y):
    FrozenCutout,  // "Unlit/Depth Cutout With Image - Frozen": the picture going over to
                   // "_FrozenCol" as "_Frozen" rises from 0 to 1, its outline and a few
                   // glints lighter, as if seen through ice
    OilyCutout,    // "Unlit/Depth Cutout With Image - Oily": the picture darker and browner
                   // the more "_Oily" (0 to 1), with a wet gloss along its top edge
};

std::string_view ShaderName(ShaderKind kind);
// Raises std::invalid_argument for a name outside the set.
ShaderKind ShaderByName(std::string_view name);

class Material {
  public:
    explicit Material(ShaderKind shader = ShaderKind::UnlitTinted, std::string name = "Material");

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    ShaderKind shader() const { return shader_; }
    void SetShader(ShaderKind s) { shader_ = s; }

    // Unset colours read as white, floats as 0, offsets as (0, 0), scales as (1, 1).
    void SetColor(std::string_view property, Color c);
    Color GetColor(std::string_view property) const;
    void SetFloat(std::string_view property, float v);
    float GetFloat(std::string_view property) const;
    // Unset vectors read as (0, 0, 0, 0).
    void SetVector(std::string_view property, Vector4 v);
    Vector4 GetVector(std::string_view property) const;
    void SetTexture(std::string_view property, Texture* t);
    void SetTextureOffset(std::string_view property, Vector2 offset);
    Vector2 GetTextureOffset(std::string_view property) const;
    void SetTextureScale(std::string_view property, Vector2 scale);
    Vector2 GetTextureScale(std::string_view property) const;

    // "_MainTex", "_Color" and "_TintColor" by their usual names.
    Texture* mainTexture() const { return mainTexture_; }
    void SetMainTexture(Texture* t) { SetTexture("_MainTex", t); }
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(Vector2 o) { SetTextureOffset("_MainTex", o); }
    Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
    void SetMainTextureScale(Vector2 s) { SetTextureScale("_MainTex", s); }
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color c) { SetColor("_Color", c); }

    // The colour the shader multiplies by: "_TintColor" for tinted and additive,
    // "_Color" for the flat one, white for the others.
    Color ShaderTint() const;

  private:
    struct TextureSlot {
        Texture* texture = nullptr;
        Vector2 offset{0.0f, 0.0f};
        Vector2 scale{1.0f, 1.0f};
    };
    ShaderKind shader_;
    std::string name_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Vector4, std::less<>> vectors_;
    std::map<std::string, TextureSlot, std::less<>> textures_;
    Texture* mainTexture_ = nullptr;  // "_MainTex", which every sprite asks for each frame
};

}  // namespace engine
