// The mesh text: one object per character with a mesh, a space's advance
// for one without, the nine anchors (the depth kept for each), the merge into
// one scaled mesh, and a broken mesh list that leaves the old text.
#include <gtest/gtest.h>

#include <memory>

#include "engine/engine.hpp"
#include "engine/render/mesh.hpp"
#include "engine/text/font.hpp"
#include "hud/text_3d.hpp"

namespace {

// A 20 × 30 quad from the character's origin, 4 deep.
std::shared_ptr<engine::Mesh> Quad() {
    auto m = std::make_shared<engine::Mesh>();
    m->vertices = {{0, 0, 4}, {20, 0, 4}, {20, 30, 4}, {0, 30, 4}};
    m->triangles = {0, 1, 2, 0, 2, 3};
    return m;
}

class MeshText : public ::testing::Test {
  protected:
    engine::Engine engine_;
    engine::Engine::Scope scope_{engine_};
    std::shared_ptr<engine::Font> font_ =
        std::make_shared<engine::Font>(engine::Font::DefaultPath(), Text3D::kFontSize);
    engine::GameObject& go_ = engine_.CreateObject("Text");
    Text3D& text_ = Make();

    Text3D& Make() {
        Text3D& t = go_.AddComponent<Text3D>();
        t.SourceFont = font_;
        t.characterList = {'H', 'E', 'L', 'O'};
        for (std::size_t i = 0; i < t.characterList.size(); ++i) t.meshList.push_back(Quad());
        t.MergeCharMeshes = false;
        t.Anchor = Text3D::AnchorPoint::BottomLeft;
        return t;
    }
    float Advance(char32_t c) {
        engine::CharacterInfo info;
        EXPECT_TRUE(font_->GetCharacterInfo(c, info));
        return static_cast<float>(info.advance);
    }
    std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (auto& c : text_._childChars) out.push_back(c->name());
        return out;
    }
};

TEST_F(MeshText, EachCharacterWithAMeshIsAnObjectAndOneWithoutLeavesASpace) {
    text_.UpdateText("hel?o");
    EXPECT_EQ(Names(), (std::vector<std::string>{"_H", "_E", "_L", "_O"}));
    // Bottom-left keeps the walk's places: toward negative x by each advance.
    const float h = Advance('H'), e = Advance('E'), l = Advance('L'), space = Advance(' ');
    const float expected[] = {0, -h, -h - e, -h - e - l - space};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(text_._childChars[i]->transform().localPosition().x, expected[i]) << i;
    // Again: the old characters go.
    text_.UpdateText("OH");
    EXPECT_EQ(Names(), (std::vector<std::string>{"_O", "_H"}));
}

// A letter of two bytes in UTF-8 is one character with one mesh, and a lower
// case one takes the upper case mesh, as "ö" takes "Ö"'s.
TEST_F(MeshText, ALetterOfTwoBytesIsOneCharacterAndIsUpperCasedToo) {
    text_.characterList.push_back(U'\u00D6');
    text_.meshList.push_back(Quad());
    text_.UpdateText("h\u00F6e");
    EXPECT_EQ(Names(), (std::vector<std::string>{"_H", "_\u00D6", "_E"}));
    const float h = Advance('H'), o = Advance(U'\u00D6');
    EXPECT_FLOAT_EQ(text_._childChars[2]->transform().localPosition().x, -h - o)
        << "the letter takes one advance, not two spaces";
}

// The box of "HE" (which holds the origin) has its centre C; each anchor sends
// C to its point, in the plane only.
TEST_F(MeshText, EachAnchorMovesTheBoxInThePlaneAndKeepsItsDepth) {
    const float h = Advance('H');
    const engine::Vector3 c{(-h + 20) * 0.5f, 15, 2};  // x from -h to 20, y 0 to 30, z 0 to 4
    using A = Text3D::AnchorPoint;
    const struct {
        A anchor;
        float x, y;
    } cases[] = {{A::TopLeft, c.x, -c.y},   {A::TopMiddle, 0, -c.y},   {A::TopRight, -c.x, -c.y},
                 {A::MiddleLeft, c.x, 0},   {A::Middle, 0, 0},         {A::MiddleRight, -c.x, 0},
                 {A::BottomLeft, c.x, c.y}, {A::BottomMiddle, 0, c.y}, {A::BottomRight, -c.x, c.y}};
    for (const auto& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.anchor));
        text_.Anchor = k.anchor;
        text_.UpdateText("HE");
        ASSERT_EQ(text_._childChars.size(), 2u);
        // The first character's quad starts at its own origin: the box moved
        // by (target - C).
        const engine::Vector3 first = text_._childChars[0]->transform().localPosition();
        EXPECT_NEAR(first.x, k.x - c.x, 1e-4f);
        EXPECT_NEAR(first.y, k.y - c.y, 1e-4f);
        EXPECT_NEAR(first.z, 0.0f, 1e-4f) << "the depth is kept";
    }
}

TEST_F(MeshText, AMergedTextIsOneScaledMeshAndABrokenListKeepsTheOldText) {
    text_.MergeCharMeshes = true;
    go_.transform().SetPosition({100, 50, 0});
    text_.UpdateText("HO");
    EXPECT_TRUE(text_._childChars.empty());
    auto* renderer = go_.GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_EQ(renderer->mesh->vertices.size(), 8u);
    EXPECT_EQ(renderer->mesh->triangles.size(), 12u);
    // The second quad's far corner: 20 wide at 0.02, behind the first by H's
    // advance.
    EXPECT_NEAR(renderer->mesh->vertices[6].x, (-Advance('H') + 20) * 0.02f, 1e-4f);
    EXPECT_NEAR(renderer->mesh->vertices[6].y, 30 * 0.02f, 1e-4f);
    EXPECT_EQ(go_.transform().position(), (engine::Vector3{100, 50, 0})) << "the place is kept";
    // A mesh list of another length changes nothing.
    text_.MergeCharMeshes = false;
    text_.UpdateText("HE");
    text_.meshList.pop_back();
    text_.UpdateText("L");
    EXPECT_EQ(Names(), (std::vector<std::string>{"_H", "_E"}));
}

}  // namespace
