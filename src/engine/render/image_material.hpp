#pragma once
// The material of an image pass: one of the engine's image shaders and the
// named parameters it reads. An image shader draws a whole picture
// ("_MainTex") into another; unset floats read as 0, colours and vectors as
// (0, 0, 0, 0) and pictures as a flat mid grey.

#include <map>
#include <string>
#include <string_view>

#include "engine/math/color.hpp"
#include "engine/math/vector.hpp"

namespace engine {

struct Texture;

enum class ImageShader {
    Copy,             // "Hidden/Copy": the picture as it is
    Refraction,       // "Hidden/Refraction": shifted by "_RefractTex" (grey: no shift)
    MouthDistortion,  // "Hidden/MouthDistortion": shifted by "_InterferenceTex" in steps
                      // of one over "_PixelWidth" and "_PixelHeight"
    Interference,     // "Hidden/Interference": scan-line bands ("_Offset", "_Intensity",
                      // "_Spacing", "_BandThickness"; "_Speed" is set too)
    HeatHaze,         // "Hidden/HeatHaze": the lower half wavers and warms
                      // ("_HazeTime", "_HazeStrength")
    SelectiveColor,   // "Hidden/SelectiveColor": colours within "depthCutOff" of
                      // "selColor" become "targetColor"
    Grayscale,        // "Hidden/Grayscale": grey by brightness
    Blur,             // "Hidden/Blur": four taps "_BlurOffsets" (x, y) apart
    BloomBright,      // "Hidden/BloomBright": what lies above "_Threshold", the rest black
    BloomCombine,     // "Hidden/BloomCombine": the picture plus "_BloomTex" × "_Intensity"
    Vignette,         // "Hidden/Vignette": the corners darken
};

std::string_view ImageShaderName(ImageShader shader);

class ImageMaterial {
  public:
    explicit ImageMaterial(ImageShader shader = ImageShader::Copy,
                           std::string name = "Image material")
        : shader_(shader), name_(std::move(name)) {}

    ImageShader shader() const { return shader_; }
    const std::string& name() const { return name_; }

    void SetFloat(std::string_view property, float v) {
        floats_.insert_or_assign(Key(property), v);
    }
    float GetFloat(std::string_view property) const;
    // Colours and vectors share one set of four numbers by name.
    void SetColor(std::string_view property, Color c) { SetVector(property, {c.r, c.g, c.b, c.a}); }
    void SetVector(std::string_view property, Vector4 v) {
        vectors_.insert_or_assign(Key(property), v);
    }
    Vector4 GetVector(std::string_view property) const;
    void SetTexture(std::string_view property, const Texture* t) {
        textures_.insert_or_assign(Key(property), t);
    }
    // Null when unset.
    const Texture* GetTexture(std::string_view property) const;

  private:
    static std::string Key(std::string_view p) { return std::string(p); }
    ImageShader shader_;
    std::string name_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Vector4, std::less<>> vectors_;
    std::map<std::string, const Texture*, std::less<>> textures_;
};

}  // namespace engine
