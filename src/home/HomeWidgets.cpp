/*
 * Assembles small UI pieces out of ScreenKit calls: pictures, scroll views, cost boxes, star rows,
 * icon buttons and tabs. The builders create their objects under the given parent and return the
 * parts a caller goes on to fill or listen to. Nothing is kept here between calls; which tab is
 * lit lives in the objects themselves, switched by the click handlers of the row.
 */
#include "home/HomeWidgets.h"

#include <algorithm>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "shell/Lang.h"
#include "shell/ScreenKit.h"

namespace quorvel::home::widgets {

using namespace engine;
using namespace engine::ui;
using K = shell::ScreenKit;

std::string Tr(const char* key) { return shell::Lang::GetInstance()->getString(key); }

// An image child that lets presses through; hidden while it has no sprite.
Image* Pic(GameObject* parent, const char* name, const std::string& sprite, float x, float y, float w, float h,
           bool aspect) {
    GameObject* g = K::Place(parent, name, x, y, w, h);
    Image* img = K::AddImage(g, sprite);
    img->preserveAspect = aspect;
    img->raycastTarget = false;
    if (sprite.empty()) img->SetEnabled(false);
    return img;
}

// --- Grids and small pieces ----------------------------------------------

GridParts ScrollGrid(GameObject* parent, const char* name, float x, float y, float w, float h, Vector2 cell,
                     Vector2 spacing, bool horizontal) {
    GridParts parts;
    GameObject* view = K::Place(parent, name, x, y, w, h);
    K::AddImage(view, "", Color::Clear());
    view->AddComponent<Mask>();
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = GameObject::Create("Content", view);
    auto* crt = content->AddComponent<RectTransform>();
    if (horizontal) {
        // Pinned to the view's left edge at full height, with the pivot on the left, so the
        // content grows to the right. Of the two size arguments only spacing.x is used in this
        // mode; cell is not read.
        crt->anchorMin = {0, 0};
        crt->anchorMax = {0, 1};
        crt->pivot = {0, 0.5f};
        crt->sizeDelta = {w, 0};
        auto* row = content->AddComponent<HorizontalLayoutGroup>();
        row->spacing = spacing.x;
        content->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
        scroll->vertical = false;
    } else {
        // Pinned to the top edge and as wide as the view, with the pivot at the top, so added rows
        // extend the content downward.
        crt->anchorMin = {0, 1};
        crt->anchorMax = {1, 1};
        crt->pivot = {0.5f, 1};
        crt->sizeDelta = {0, h};
        auto* grid = content->AddComponent<GridLayoutGroup>();
        grid->cellSize = cell;
        grid->spacing = spacing;
        content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        scroll->horizontal = false;
    }
    scroll->content = Ref<RectTransform>(crt);
    parts.view = view;
    parts.content = content;
    return parts;
}

GameObject* CostBox(GameObject* parent, const char* icon, float x, float y, float w, float h, float textSize) {
    GameObject* box = K::Place(parent, "Cost", x, y, w, h);
    K::AddSliced(box, "panel_dark", K::kPanelBorder, 0.3f)->raycastTarget = false;
    // The icon is a square and the text starts at h: in a 200 by 60 box the icon spans 6 to 58 and
    // the text 60 to 192. w has to exceed h + 8 to leave the text any room.
    Pic(box, "Icon", std::string("ui/") + icon, 6, 4, h - 8, h - 8);
    K::Label(box, "", {h, 0, w - h - 8, h}, {.size = textSize, .color = K::kGold, .outline = 3});
    return box;
}

std::vector<Ref<GameObject>> Stars(GameObject* parent, float x, float y, int count, float size) {
    std::vector<Ref<GameObject>> out;
    GameObject* row = K::Place(parent, "Stars", x, y, size * count, size);
    for (int i = 0; i < count; ++i) {
        GameObject* back = K::Place(row, "Off", size * i, 0, size, size);
        K::AddImage(back, "icon_star_off")->raycastTarget = false;
        // The lit star is a child laid exactly over its unlit one, so deactivating a returned star
        // uncovers the unlit picture. None is switched off here; the caller hides those past the
        // rating, index 0 being the leftmost.
        GameObject* s = K::Place(back, "Star", 0, 0, size, size);
        K::AddImage(s, "icon_star")->raycastTarget = false;
        out.emplace_back(s);
    }
    return out;
}

Text* IconLabel(GameObject* parent, const char* icon, float x, float y, float w, float h, float size, Color color) {
    GameObject* row = K::Place(parent, "Row", x, y, w, h);
    Pic(row, "Icon", std::string("ui/") + icon, 0, 0, h, h);
    return K::Label(row, "", {h + 10, 0, w - h - 10, h},
                    {.size = size, .align = TextAnchor::Left, .color = color, .outline = 3});
}

Button* IconButton(GameObject* parent, const char* icon, float x, float y, float size) {
    GameObject* g = K::Place(parent, "IconButton", x, y, size, size);
    K::AddImage(g, "glow", Color{40, 24, 60, 160});
    // A margin of 15% on each side: at size 100 the icon starts at 15 and is 70 wide. It lets
    // presses through to the glow behind it.
    Pic(g, "Icon", std::string("ui/") + icon, size * 0.15f, size * 0.15f, size * 0.7f, size * 0.7f);
    auto* b = g->AddComponent<Button>();
    b->pressedScale = 0.9f;
    return b;
}

}  // namespace quorvel::home::widgets

namespace quorvel::home::widgets {

std::vector<engine::ui::Button*> TabRow(engine::GameObject* parent, const std::vector<std::string>& labels, float x,
                                        float y, float w, float h, float textSize,
                                        const std::function<void(int)>& onSelect, int lit, int columns) {
    using namespace engine;
    using namespace engine::ui;
    std::vector<Button*> buttons;
    // Each click handler needs the whole set of lights, yet is made while the set is still being
    // filled. Sharing one vector lets it see the tabs added later and keeps the set alive after
    // this function returns.
    auto lights = std::make_shared<std::vector<Ref<GameObject>>>();
    const int cols = columns > 0 ? columns : static_cast<int>(labels.size());
    // Three columns in a width of 1000 give (1000 - 20) / 3, about 326.7 each. With 5 labels,
    // index 4 then lands in column 1 of row 1, h + 12 lower.
    const float gap = 10, bw = (w - gap * static_cast<float>(cols - 1)) / static_cast<float>(cols);
    for (size_t i = 0; i < labels.size(); ++i) {
        const int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
        Button* b = shell::ScreenKit::MakeButton(
            parent, "grey", labels[i],
            {x + (bw + gap) * static_cast<float>(col), y + (h + 12) * static_cast<float>(row), bw, h}, textSize);
        b->pressedSprite.clear();
        GameObject* on = shell::ScreenKit::Fill(b->gameObject(), "On");
        shell::ScreenKit::AddSliced(on, "button_orange", shell::ScreenKit::kButtonBorder, h / 120.0f)->raycastTarget =
            false;
        // First among the siblings, so the orange overlay is drawn beneath the label and not over
        // it.
        on->SetSiblingIndex(0);
        on->SetActive(static_cast<int>(i) == lit);
        lights->emplace_back(on);
        const int index = static_cast<int>(i);
        // The lights change before onSelect runs. The tab lit at the start does not call onSelect,
        // so the caller shows its page itself; a lit of -1 starts with none lit.
        b->onClick.Connect([lights, index, onSelect] {
            for (size_t k = 0; k < lights->size(); ++k)
                if (GameObject* l = (*lights)[k].get()) l->SetActive(static_cast<int>(k) == index);
            if (onSelect) onSelect(index);
        });
        buttons.push_back(b);
    }
    return buttons;
}

}  // namespace quorvel::home::widgets
