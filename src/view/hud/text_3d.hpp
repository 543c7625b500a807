#pragma once
// A line of world text built from one prebuilt mesh per character, anchored
// at one of nine points. The text (UTF-8) is read a character at a time, not a
// byte, so a letter such as "Ö" is one character with one mesh. It is
// upper-cased (the Latin-1 letters too, whatever the machine's locale) and
// runs toward negative x, each character one advance of the source font (at
// size 42) from the last; a character without a mesh leaves a space's advance.
// After each rebuild the characters can be merged into one mesh, scaled by
// ScaleOnMerge.
//
// The anchor moves the characters' box (which always holds the object's
// origin) in the plane only: left keeps its x, the middle centres it, right
// mirrors it; top mirrors y below the origin, the middle centres it, bottom
// keeps it. The depth of the characters is left as it is for every anchor.

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.hpp"

namespace engine {
class Font;
class Material;
struct Mesh;
}  // namespace engine

class Text3D : public engine::Behaviour {
    KAVOX_COMPONENT(Text3D, engine::Behaviour)

  public:
    enum class AnchorPoint : int {
        TopLeft = 0,
        TopMiddle = 1,
        TopRight = 2,
        MiddleLeft = 3,
        Middle = 4,
        MiddleRight = 5,
        BottomLeft = 6,
        BottomMiddle = 7,
        BottomRight = 8,
    };
    static constexpr int kFontSize = 42;

    AnchorPoint Anchor = AnchorPoint::Middle;
    std::string TextString;
    std::shared_ptr<engine::Font> SourceFont;
    std::shared_ptr<engine::Material> FontMaterial;
    bool MergeCharMeshes = true;
    float ScaleOnMerge = 0.02f;
    bool resetPositionOnRefresh = false;
    // The characters that have a mesh, and each one's mesh.
    std::vector<char32_t> characterList;
    std::vector<std::shared_ptr<engine::Mesh>> meshList;
    std::vector<engine::Ref<engine::GameObject>> _childChars;

    void UpdateText() { UpdateText(TextString); }
    void UpdateText(const std::string& s);
    void AddCharacter(char32_t c, float offset);
    void MergeMeshes();
    // Where the centre `c` of the characters' box goes for an anchor.
    static engine::Vector3 AnchorTarget(AnchorPoint anchor, engine::Vector3 c);

  private:
    void UpdatePivot(AnchorPoint anchor);
    int MeshIndex(char32_t c) const;
};
