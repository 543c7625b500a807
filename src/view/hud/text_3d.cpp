/*
 * Builds a line of text out of character meshes. UpdateText upper-cases the decoded text, clears
 * the old characters, moves the object to the world's origin, adds the new ones along negative x
 * and shifts them to the anchor, then puts the object back. MergeMeshes can afterwards bake them
 * into a single mesh on the object itself. While the object stands unrotated at the origin, world
 * coordinates double as its own, which is what the pivot and merge steps rely on.
 */
#include "hud/text_3d.hpp"

#include <algorithm>
#include <string>

#include "engine/render/mesh.hpp"
#include "engine/text/font.hpp"

KAVOX_REGISTER(Text3D) {}

namespace {
// The object's place, put back after it was worked on at the world's origin.
struct Place {
    engine::Transform* parent;
    engine::Vector3 position;
    engine::Quaternion rotation;
    engine::Vector3 scale;
    explicit Place(engine::Transform& t)
        : parent(t.parent()),
          position(t.position()),
          rotation(t.rotation()),
          scale(t.localScale()) {}
    void Restore(engine::Transform& t) const {
        // The parent comes first because attaching with the world place kept can rewrite the local
        // values; position, rotation and scale are then set on top.
        t.SetParent(parent, true);
        t.SetPosition(position);
        t.SetRotation(rotation);
        t.SetLocalScale(scale);
    }
};

void ToOrigin(engine::Transform& t, float scale) {
    // Detached from its parent, the object is free of the parent's scale and rotation, so the
    // uniform scale below is its whole scale.
    t.SetParent(nullptr, true);
    t.SetPosition({0, 0, 0});
    t.SetRotation(engine::Quaternion::identity());
    t.SetLocalScale({scale, scale, scale});
}
}  // namespace

namespace {
// Upper case without the locale: ASCII and the Latin-1 letters (not the
// division sign, and the sharp s and the y with diaeresis stay as they are).
char32_t Upper(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 32;
    // In both ranges the capital lies 32 below the small letter: 0xF6 (ö) becomes 0xD6 (Ö).
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    return c;
}
std::string Utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // The top bits go into the lead byte and six bits into each following one: Ö, 0xD6,
        // becomes 0xC3 0x96.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}
}  // namespace

int Text3D::MeshIndex(char32_t c) const {
    // The index found also selects from meshList, so both lists must keep the same order; for a
    // duplicate character the first entry wins.
    const auto it = std::find(characterList.begin(), characterList.end(), c);
    return it == characterList.end() ? -1 : static_cast<int>(it - characterList.begin());
}

engine::Vector3 Text3D::AnchorTarget(AnchorPoint anchor, engine::Vector3 c) {
    const int a = static_cast<int>(anchor);
    // The anchors are numbered row by row, three to a row: BottomLeft, 6, is column 0 of row 2.
    // For a centre at (-30, 5), TopLeft gives (-30, -5) and BottomRight gives (30, 5).
    const int column = a % 3, row = a / 3;
    const float x = column == 0 ? c.x : column == 1 ? 0.0f : -c.x;
    const float y = row == 0 ? -c.y : row == 1 ? 0.0f : c.y;
    return {x, y, c.z};
}

void Text3D::UpdateText(const std::string& text) {
    std::u32string s = engine::DecodeUtf8(text);
    for (char32_t& ch : s) ch = Upper(ch);
    // Nothing has been destroyed yet at this point, so an empty text or lists of unequal length
    // leave the present characters standing.
    if (characterList.empty() || s.empty() || meshList.size() != characterList.size()) return;
    for (auto it = _childChars.rbegin(); it != _childChars.rend(); ++it)
        if (*it) engine::DestroyImmediate(*it->get());
    _childChars.clear();
    // Taken before ToOrigin, which overwrites everything it records.
    const Place place(transform());
    ToOrigin(transform(), 1.0f);
    float x = 0.0f;
    engine::CharacterInfo info;
    for (char32_t c : s) {
        if (SourceFont && MeshIndex(c) >= 0 && SourceFont->GetCharacterInfo(c, info)) {
            AddCharacter(c, x);
            // The advance is subtracted, so two characters with advances 20 and 25 stand at 0 and
            // -20, and a third would follow at -45.
            x -= static_cast<float>(info.advance);
        } else if (SourceFont && SourceFont->GetCharacterInfo(U' ', info)) {
            x -= static_cast<float>(info.advance);
        }
    }
    // This has to happen before the place is restored, since the anchor is reckoned around the
    // origin. A value outside 0 to 8 leaves the characters unshifted.
    if (static_cast<int>(Anchor) >= 0 && static_cast<int>(Anchor) <= 8) UpdatePivot(Anchor);
    place.Restore(transform());
    if (MergeCharMeshes) MergeMeshes();
    // Done last, because both Restore above and the one in MergeMeshes would put the old position
    // back.
    if (resetPositionOnRefresh) transform().SetLocalPosition({0, 0, 0});
}

void Text3D::AddCharacter(char32_t c, float offset) {
    const int index = MeshIndex(c);
    if (index < 0) return;
    engine::GameObject& go = gameObject().engine().CreateObject("_" + Utf8(c));
    auto& renderer = go.AddComponent<engine::MeshRenderer>();
    renderer.mesh = meshList[static_cast<std::size_t>(index)];
    renderer.SetSharedMaterial(FontMaterial);
    go.transform().SetParent(&transform(), false);
    go.transform().SetLocalPosition({offset, 0, 0});
    go.transform().SetLocalRotation(engine::Quaternion::identity());
    _childChars.emplace_back(&go);
}

// The characters' box, grown from the object's origin, moves its centre to
// the anchor's point.
void Text3D::UpdatePivot(AnchorPoint anchor) {
    // Starting from the object's own position, not from the first vertex, keeps the origin inside
    // the box even when no character lies there.
    engine::Vector3 lo = transform().position(), hi = lo;
    for (const auto& ref : _childChars) {
        engine::GameObject* go = ref.get();
        auto* renderer = go ? go->GetComponent<engine::MeshRenderer>() : nullptr;
        if (!renderer || !renderer->mesh) continue;
        for (const engine::Vector3& v : renderer->mesh->vertices) {
            const engine::Vector3 w = go->transform().TransformPoint(v);
            lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
            hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
        }
    }
    const engine::Vector3 centre = (lo + hi) * 0.5f;
    const engine::Vector3 move = AnchorTarget(anchor, centre) - centre;
    for (const auto& ref : _childChars)
        if (engine::GameObject* go = ref.get())
            go->transform().SetPosition(go->transform().position() + move);
}

void Text3D::MergeMeshes() {
    const Place place(transform());
    // The scale is baked into the vertices, which are read in world coordinates below; the
    // object's own scale is restored afterwards and applies on top.
    ToOrigin(transform(), ScaleOnMerge);
    auto merged = std::make_shared<engine::Mesh>();
    for (const auto& ref : _childChars) {
        engine::GameObject* go = ref.get();
        auto* renderer = go ? go->GetComponent<engine::MeshRenderer>() : nullptr;
        if (!renderer || !renderer->mesh) continue;
        const engine::Mesh& m = *renderer->mesh;
        // Each mesh counts its vertices from 0, so its triangles are shifted by those already
        // merged: after 24 vertices, index 0 becomes 24.
        const int base = static_cast<int>(merged->vertices.size());
        for (std::size_t i = 0; i < m.vertices.size(); ++i) {
            merged->vertices.push_back(go->transform().TransformPoint(m.vertices[i]));
            // Missing colours become white and missing uvs zero, so both arrays stay as long as
            // the vertex array.
            merged->colors.push_back(i < m.colors.size() ? m.colors[i]
                                                         : engine::Color32{255, 255, 255, 255});
            merged->uv.push_back(i < m.uv.size() ? m.uv[i] : engine::Vector2{0, 0});
        }
        for (int t : m.triangles) merged->triangles.push_back(base + t);
        go->SetActive(false);
    }
    for (auto it = _childChars.rbegin(); it != _childChars.rend(); ++it)
        if (*it) engine::DestroyImmediate(*it->get());
    _childChars.clear();
    auto* renderer = GetComponent<engine::MeshRenderer>();
    if (!renderer) renderer = &gameObject().AddComponent<engine::MeshRenderer>();
    renderer->mesh = std::move(merged);
    renderer->SetSharedMaterial(FontMaterial);
    gameObject().SetActive(true);
    place.Restore(transform());
}
