#pragma once
// A menu screen made alone for a test: on a canvas element of its own, with
// the given items, active and past its first frames.

#include <vector>

#include "engine/engine.hpp"
#include "engine/ui/canvas/rect_transform.hpp"
#include "menus/menu.hpp"

template <class M>
M& MakeScreen(engine::Engine& e, std::vector<MenuBarItem> items) {
    auto& go = e.CreateObject("menu");
    go.SetActive(false);
    go.AddComponent<engine::ui::RectTransform>();
    M& m = go.AddComponent<M>();
    m.desktopItems = std::move(items);
    go.SetActive(true);
    for (int i = 0; i < 30; ++i) e.Step();
    return m;
}
