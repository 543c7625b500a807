#pragma once
// An engine with a quad on a 256-pixel-wide sheet of 32 x 32 cells; frames are
// stepped by hand with a chosen frame time.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/engine.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite_sm.hpp"
#include "engine/render/texture.hpp"

struct AnimatorFixture : ::testing::Test {
    engine::Engine engine;
    engine::Engine::Scope scope{engine};
    engine::Texture sheet{1, "sheet", 256, 256};
    std::shared_ptr<engine::Material> material = MakeMaterial();

    std::shared_ptr<engine::Material> MakeMaterial() {
        auto m = std::make_shared<engine::Material>(engine::ShaderKind::UnlitTexture, "sheet");
        m->SetMainTexture(&sheet);
        return m;
    }
    // A 32 x 32 quad whose cell starts at `lowerLeft`.
    engine::SpriteSM& Quad(engine::Vector2 lowerLeft = {0, 32}, std::string name = "Quad") {
        auto& go = engine.CreateObject(std::move(name));
        auto& s = go.AddComponent<engine::SpriteSM>();
        s.Setup(32, 32, lowerLeft, {32, 32}, material);
        return s;
    }
    static void ExpectCell(const engine::SpriteSM& s, float x, float y, const std::string& what) {
        EXPECT_FLOAT_EQ(s.lowerLeftPixel().x, x) << what;
        EXPECT_FLOAT_EQ(s.lowerLeftPixel().y, y) << what;
    }
};
