/*
 * Gives the image shaders their names and looks up a material's parameters. Floats, vectors and
 * textures live in separate maps, so one name can hold a value of each kind, and reading an unset
 * name returns a default without adding an entry.
 */
#include "engine/render/image_material.hpp"

namespace engine {

std::string_view ImageShaderName(ImageShader shader) {
    switch (shader) {
        case ImageShader::Copy:
            return "Hidden/Copy";
        case ImageShader::Refraction:
            return "Hidden/Refraction";
        case ImageShader::MouthDistortion:
            return "Hidden/MouthDistortion";
        case ImageShader::Interference:
            return "Hidden/Interference";
        case ImageShader::HeatHaze:
            return "Hidden/HeatHaze";
        case ImageShader::SelectiveColor:
            return "Hidden/SelectiveColor";
        case ImageShader::Grayscale:
            return "Hidden/Grayscale";
        case ImageShader::Blur:
            return "Hidden/Blur";
        case ImageShader::BloomBright:
            return "Hidden/BloomBright";
        case ImageShader::BloomCombine:
            return "Hidden/BloomCombine";
        case ImageShader::Vignette:
            return "Hidden/Vignette";
    }
    // Reached only by a value that matches no enumerator; a new shader needs its own case above.
    return "?";
}

float ImageMaterial::GetFloat(std::string_view property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

// Also reads back colours, which SetColor stores here as (r, g, b, a).
Vector4 ImageMaterial::GetVector(std::string_view property) const {
    auto it = vectors_.find(property);
    return it == vectors_.end() ? Vector4{} : it->second;
}

// The material keeps a plain pointer and does not own the texture, so the texture must outlive its
// use here.
const Texture* ImageMaterial::GetTexture(std::string_view property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : it->second;
}

}  // namespace engine
