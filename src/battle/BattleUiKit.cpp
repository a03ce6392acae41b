/*
 * Builds the battle screens' interface pieces as objects with image, text and button components,
 * leaving placement and text creation to ScreenKit. Panel and Button both start from Picture,
 * whose image ignores taps, and then turn tap detection on for their own surface. Nothing is
 * stored here, so callers adjust a piece through the returned pointer.
 */
#include "battle/BattleUiKit.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/ScreenKit.h"

namespace quorvel::battle::kit {

using namespace engine;
using namespace engine::ui;

GameObject* Box(GameObject* parent, const std::string& name, float x, float y, float w, float h) {
    return ScreenKit::Place(parent, name.c_str(), x, y, w, h);
}

GameObject* Cover(GameObject* parent, const std::string& name, float inset) {
    return ScreenKit::Fill(parent, name.c_str(), inset);
}

Image* Picture(GameObject* g, const std::string& sprite, Color color) {
    auto* img = g->AddComponent<Image>();
    img->sprite = sprite;
    img->color = color;
    img->raycastTarget = false;
    return img;
}

Image* Panel(GameObject* g, const std::string& sprite, float border, float scale) {
    Image* img = Picture(g, sprite);
    img->type = Image::Type::Sliced;
    img->border = {border, border, border, border};
    img->borderScale = scale;
    img->raycastTarget = true;
    return img;
}

Text* Label(GameObject* g, const std::string& text, float size, TextAnchor align, Color color, bool display,
            float outline) {
    Text* t = ScreenKit::AddText(g, text, size, align, color, display, outline);
    t->raycastTarget = false;
    return t;
}

engine::ui::Button* Button(GameObject* parent, const std::string& colour, const std::string& label, float x, float y,
                           float w, float h, std::function<void()> onClick, float textSize) {
    GameObject* g = Box(parent, "Button" + label, x, y, w, h);
    const std::string base = "ui/button_" + colour;
    Image* img = Picture(g, base);
    img->type = Image::Type::Sliced;
    img->border = {48, 40, 48, 44};
    // The border scale follows the height to keep the corners in proportion: h = 120 gives 1 and h
    // = 90 gives 0.75.
    img->borderScale = h / 120.0f;
    img->raycastTarget = true;
    // The full name is needed because the function Button hides the type of that name inside this
    // namespace.
    auto* b = g->AddComponent<engine::ui::Button>();
    b->pressedSprite = base + "_pressed";
    b->pressedScale = 0.95f;
    // An empty onClick stays unconnected, since calling an empty std::function throws.
    if (onClick) b->onClick.Connect([fn = std::move(onClick)] { fn(); });
    GameObject* l = Cover(g, "Label");
    l->GetComponent<RectTransform>()->anchoredPosition = {0, 4};
    Label(l, label, textSize);
    return b;
}

}  // namespace quorvel::battle::kit
