/*
 * Builds scene objects and UI widgets in code, from single labels up to whole popup frames. Place
 * and Fill make the rectangles, AddImage, AddSliced and AddText put graphics on them, and the
 * larger builders combine these and return the component or parts a caller goes on to fill.
 * Children are created back to front, since later siblings draw over earlier ones. A popup takes
 * two steps: PopupFrame or PopupFrameOn builds it, then AnimateFrame adds the controller and
 * connects the close button.
 */
#include "shell/ScreenKit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/motion/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "shell/PopupController.h"

namespace quorvel::shell {

using namespace engine;
using namespace engine::ui;

// The text is centred on pos, which is measured from the parent in world units, not in canvas
// units.
GameObject* ScreenKit::WorldText(const std::string& name, GameObject* parent, Vector2 pos, const std::string& text,
                                 int size, Color color, bool bold) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().localPosition = pos;
    auto* t = g->AddComponent<TextRenderer>();
    t->text = text;
    t->font.size = size;
    t->font.bold = bold;
    t->color = color;
    t->anchor = TextAnchor::Center;
    return g;
}

GameObject* ScreenKit::WorldBox(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size, Color color,
                                Vector2 pivot) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().localPosition = pos;
    auto* r = g->AddComponent<RectRenderer>();
    r->size = size;
    r->color = color;
    r->pivot = pivot;
    return g;
}

GameObject* ScreenKit::SceneCanvas(const char* canvasName, Color color) {
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->tag = "MainCamera";
    camObj->AddComponent<Camera>();
    auto* backdrop = GameObject::Create("Backdrop")->AddComponent<RectRenderer>();
    // This is the 1080 by 1920 layout that the popups are centred in, at a hundredth of its size.
    backdrop->size = {10.8f, 19.2f};
    backdrop->color = color;
    // Behind everything the scene draws, its own field art included.
    backdrop->sortingLayer = "Background";
    backdrop->sortingOrder = std::numeric_limits<int>::min();
    GameObject* root = GameObject::Create(canvasName);
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    return root;
}

// Takes x and y as the top left corner, measured right and down from the parent's top left corner.
// The pivot is the centre, so the position is converted: x 40, y 22, w 100, h 56 gives (90, -50).
// Scaling, such as a button's pressed scale, then works around the middle.
GameObject* ScreenKit::Place(GameObject* parent, const char* name, float x, float y, float w, float h) {
    GameObject* g = GameObject::Create(name, parent);
    auto* rt = g->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = {w, h};
    rt->anchoredPosition = {x + w * 0.5f, -(y + h * 0.5f)};
    return g;
}

// The rectangle is stretched to its parent with the same inset on all four sides, so it follows
// later changes of the parent's size.
GameObject* ScreenKit::Fill(GameObject* parent, const char* name, float inset) {
    GameObject* g = GameObject::Create(name, parent);
    g->AddComponent<RectTransform>()->Stretch(inset, inset, inset, inset);
    return g;
}

// A bare name is taken from the ui folder, so "badge" becomes "ui/badge". A name with a slash is
// already a path, and an empty one stays empty for images that show only their colour.
std::string ScreenKit::SpritePath(const std::string& sprite) {
    if (sprite.empty() || sprite.find('/') != std::string::npos) return sprite;
    return "ui/" + sprite;
}

Image* ScreenKit::AddImage(GameObject* g, const std::string& sprite, Color color) {
    auto* img = g->AddComponent<Image>();
    img->sprite = SpritePath(sprite);
    img->color = color;
    return img;
}

Image* ScreenKit::Picture(GameObject* g, const std::string& sprite, Color color) {
    Image* img = AddImage(g, sprite, color);
    // Decoration must not take touches meant for the controls around or beneath it.
    img->raycastTarget = false;
    return img;
}

Image* ScreenKit::AddSliced(GameObject* g, const std::string& sprite, Border border, float scale) {
    Image* img = AddImage(g, sprite);
    img->type = Image::Type::Sliced;
    img->border = border;
    img->borderScale = scale;
    return img;
}

Text* ScreenKit::AddText(GameObject* g, const std::string& text, const TextDef& def) {
    auto* t = g->AddComponent<Text>();
    t->text = text;
    t->fontSize = def.size;
    t->alignment = def.align;
    t->color = def.color;
    t->font = def.display ? kDisplayFont : kBodyFont;
    t->bold = def.display;
    t->outlineWidth = def.outline;
    t->outlineColor = kOutline;
    // A longer text (a translation, a large amount) shrinks to fit its box
    // instead of running over it, down to half its size.
    t->bestFit = true;
    t->maxSize = def.size;
    // Size 45 gives 22, while size 16 would give 8 and is held at 10.
    t->minSize = std::max(10.0f, std::floor(def.size * 0.5f));
    return t;
}

Text* ScreenKit::Label(GameObject* parent, const std::string& text, Box box, const TextDef& def) {
    return AddText(Place(parent, "label", box.x, box.y, box.w, box.h), text, def);
}

// The sprite name also becomes the object's name. A null title leaves the heading out; otherwise
// it keeps 40 units free on either side, so a panel 600 wide has a title box of 520.
GameObject* ScreenKit::Panel(GameObject* parent, const char* sprite, Box box, const char* title) {
    GameObject* p = Place(parent, sprite, box.x, box.y, box.w, box.h);
    AddSliced(p, sprite, kPanelBorder, 0.75f);
    if (title)
        AddText(Place(p, "title", 40, 22, box.w - 80, 56), title,
                {.size = 44, .align = TextAnchor::Left, .color = kGold, .outline = 4});
    return p;
}

Button* ScreenKit::MakeButton(GameObject* parent, const char* colour, const std::string& label, Box box,
                              float textSize) {
    GameObject* g = Place(parent, "button", box.x, box.y, box.w, box.h);
    // The colour picks two sprites: "green" needs both "button_green" and "button_green_pressed".
    const std::string base = std::string("button_") + colour;
    // The border shrinks with the button so that its corners keep their proportions: a height of
    // 120 gives scale 1, a height of 54 gives 0.45.
    AddSliced(g, base, kButtonBorder, box.h / 120.0f);
    auto* b = g->AddComponent<Button>();
    b->pressedSprite = SpritePath(base + "_pressed");
    b->pressedScale = 0.95f;
    b->colors.pressed = Color{235, 235, 235, 255};
    b->colors.highlighted = Color::White();
    GameObject* l = Fill(g, "label");
    // Lifts the stretched label by 4 units without changing its size.
    l->GetComponent<RectTransform>()->anchoredPosition = {0, 4};
    AddText(l, label, {.size = textSize, .outline = 4});
    return b;
}

Button* ScreenKit::CloseButton(GameObject* parent, float x, float y, float size) {
    GameObject* close = Place(parent, "close", x, y, size, size);
    AddImage(close, "button_close");
    auto* b = close->AddComponent<Button>();
    b->pressedScale = 0.9f;
    return b;
}

Toggle* ScreenKit::CheckBox(GameObject* parent, const std::string& label, float x, float y, bool on) {
    GameObject* g = Place(parent, "toggle", x, y, 330, 72);
    // An invisible image over the whole 330 by 72 row takes touches, so a tap on the label counts
    // as well as one on the box.
    AddImage(g, "", Color::Clear());
    auto* t = g->AddComponent<Toggle>();
    GameObject* box = Place(g, "box", 0, 0, 72, 72);
    AddImage(box, "toggle_box")->raycastTarget = false;
    GameObject* check = Place(box, "check", 6, 2, 64, 64);
    Image* mark = AddImage(check, "toggle_check");
    mark->raycastTarget = false;
    t->graphic = Ref<Graphic>(mark);
    t->targetGraphic = Ref<Graphic>(box->GetComponent<Image>());
    // Set once the check mark is assigned, and without notifying, so building the row does not
    // look like a choice by the player.
    t->SetIsOnWithoutNotify(on);
    GameObject* l = Place(g, "label", 88, 0, 240, 72);
    AddText(l, label, {.size = 36, .align = TextAnchor::Left, .color = kParchment, .display = false, .outline = 3})
        ->bold = true;
    return t;
}

Slider* ScreenKit::MakeSlider(GameObject* parent, const char* name, Box box, bool knob) {
    GameObject* track = Place(parent, name, box.x, box.y, box.w, box.h);
    Image* back = AddSliced(track, "slider_track", Border{24, 0, 24, 0}, 1);
    // Without a knob the slider is a plain progress bar: it ignores input, and its track lets
    // touches through.
    back->raycastTarget = knob;
    auto* slider = track->AddComponent<Slider>();
    slider->colorTint = false;
    slider->interactable = knob;
    GameObject* fillArea = Fill(track, "fill area");
    GameObject* fill = Fill(fillArea, "fill");
    AddSliced(fill, "slider_fill", Border{24, 0, 24, 0}, 1)->raycastTarget = false;
    slider->fillRect = Ref<RectTransform>(fill->GetComponent<RectTransform>());
    if (knob) {
        // The knob gets its own area, created after the fill so that it draws on top of it.
        GameObject* handleArea = Fill(track, "handle area");
        GameObject* k = GameObject::Create("knob", handleArea);
        auto* krt = k->AddComponent<RectTransform>();
        krt->sizeDelta = {64, 24};
        AddImage(k, "slider_knob")->preserveAspect = true;
        slider->handleRect = Ref<RectTransform>(krt);
    }
    return slider;
}

Toggle* ScreenKit::Tab(GameObject* parent, const std::string& label, Box box, bool on, float textSize) {
    GameObject* tab = Place(parent, "tab", box.x, box.y, box.w, box.h);
    AddSliced(tab, "button_grey", kButtonBorder, 0.6f);
    auto* tg = tab->AddComponent<Toggle>();
    GameObject* onObj = Fill(tab, "on");
    Image* onImg = AddSliced(onObj, "button_orange", kButtonBorder, 0.6f);
    onImg->raycastTarget = false;
    // The orange image lies over the grey one and is the toggle's graphic, so switching the tab
    // off uncovers the grey.
    tg->graphic = Ref<Graphic>(onImg);
    // Created after the orange image, so the text stays readable in both states.
    GameObject* l = Fill(tab, "label");
    AddText(l, label, {.size = textSize, .outline = 3});
    tg->SetIsOnWithoutNotify(on);
    return tg;
}

// The title's side margins follow scale, as the folded ends do, while its top and height follow h
// / 150. A ribbon of 800 by 150 at scale 1 gives a title box 560 wide and 100 high, 120 in and 14
// down.
Text* ScreenKit::Ribbon(GameObject* parent, const std::string& title, Box box, float textSize, float scale) {
    const float w = box.w, h = box.h;
    GameObject* ribbon = Place(parent, "ribbon", box.x, box.y, w, h);
    AddSliced(ribbon, "ribbon", kRibbonBorder, scale);
    // The title sits on the ribbon's band, clear of its folded ends.
    GameObject* t = Place(ribbon, "title", 120 * scale, 14 * (h / 150), w - 240 * scale, 100 * (h / 150));
    Text* text = AddText(t, title, {.size = textSize, .outline = 5});
    text->shadowOffset = {0, 5};
    return text;
}

GameObject* ScreenKit::Badge(GameObject* parent, const std::string& text, float right, float y) {
    // The width depends on the length in bytes: "5" gets 52 and "12" gets 76. As right is the
    // badge's right edge, a wider badge grows to the left.
    const float bw = text.size() > 1 ? 76.0f : 52.0f;
    GameObject* badge = Place(parent, "badge", right - bw, y, bw, 52);
    AddSliced(badge, "badge", kBadgeBorder, 1);
    GameObject* bt = Fill(badge, "count");
    AddText(bt, text, {.size = 26, .outline = 2});
    return badge;
}

ScreenKit::IconCountParts ScreenKit::IconCount(GameObject* parent, const char* frame, const char* icon,
                                               const std::string& count, float x, float y, const std::string& badge) {
    IconCountParts parts;
    GameObject* s = Place(parent, "slot", x, y, 132, 132);
    AddImage(s, frame);
    GameObject* ic = Place(s, "icon", 24, 20, 84, 84);
    AddImage(ic, icon)->preserveAspect = true;
    GameObject* cnt = Place(s, "count", 8, 92, 116, 36);
    parts.count = AddText(cnt, count, {.size = 30, .align = TextAnchor::Right, .outline = 3});
    // The badge overhangs the 132 wide slot by 14 units at the right and at the top. An empty text
    // adds no badge.
    if (!badge.empty()) Badge(s, badge, 132 + 14, -14);
    parts.slot = s;
    return parts;
}

// The icon covers the pill's left end, and the plus button reaches 10 units past its right end at
// x + 240, so both are created after it. The plus button has no click handler yet; the caller
// connects one through the returned parts.
ScreenKit::CurrencyChipParts ScreenKit::CurrencyChip(GameObject* parent, const char* icon, const std::string& value,
                                                     float x, float y) {
    CurrencyChipParts parts;
    GameObject* pill = Place(parent, "pill", x + 34, y + 10, 206, 70);
    AddSliced(pill, "panel_dark", kPanelBorder, 0.45f);
    GameObject* v = Place(pill, "value", 44, 0, 118, 70);
    parts.value = AddText(v, value, {.size = 36, .outline = 3});
    GameObject* ic = Place(parent, "icon", x, y, 90, 90);
    AddImage(ic, icon)->preserveAspect = true;
    parts.plus = MakeButton(parent, "green", "+", {x + 196, y + 18, 54, 54}, 40);
    return parts;
}

// Returns the inner card for the caller to fill. The list arranges the cell, which is the card's
// parent, so removing a row means removing that parent.
GameObject* ScreenKit::ListCell(GameObject* list, float w, float h, const char* sprite, float scale) {
    GameObject* cell = GameObject::Create("cell", list);
    cell->AddComponent<RectTransform>()->sizeDelta = {w, h};
    GameObject* card = Fill(cell, "card");
    AddSliced(card, sprite, kPanelBorder, scale);
    return card;
}

ScreenKit::ScrollColumnParts ScreenKit::ScrollColumn(GameObject* parent, const char* name, Box box, float spacing) {
    ScrollColumnParts parts;
    parts.view = Place(parent, name, box.x, box.y, box.w, box.h);
    // The clear image gives the mask its shape and lets a drag start in the gaps between cells.
    AddImage(parts.view, "", Color::Clear());
    parts.view->AddComponent<Mask>()->showMaskGraphic = false;
    parts.scroll = parts.view->AddComponent<ScrollRect>();
    parts.scroll->horizontal = false;
    parts.content = GameObject::Create("Content", parts.view);
    parts.contentRect = parts.content->AddComponent<RectTransform>();
    // The content is anchored along the view's top edge with its pivot there too, so it takes the
    // view's width and grows downwards as cells are added.
    parts.contentRect->anchorMin = {0, 1};
    parts.contentRect->anchorMax = {1, 1};
    parts.contentRect->pivot = {0.5f, 1};
    parts.contentRect->sizeDelta = {0, 0};
    auto* column = parts.content->AddComponent<VerticalLayoutGroup>();
    column->spacing = spacing;
    column->childAlignment = TextAnchor::Top;
    // The height follows the cells, which gives the scroll view its range; without this the
    // content would keep its zero height.
    parts.content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    parts.scroll->content = Ref<RectTransform>(parts.contentRect);
    return parts;
}

ScreenKit::PopupFrameParts ScreenKit::PopupFrame(GameObject* parent, const char* name, const std::string& title,
                                                 float w, float h, float top, bool closeButton) {
    return PopupFrameOn(Fill(parent, name), title, w, h, top, closeButton);
}

ScreenKit::PopupFrameParts ScreenKit::PopupFrameOn(GameObject* root, const std::string& title, float w, float h,
                                                   float top, bool closeButton) {
    PopupFrameParts parts;
    parts.root = root;
    // A root that already has a rectangle keeps its layout; only one without is stretched over its
    // parent.
    if (!root->GetComponent<RectTransform>()) root->AddComponent<RectTransform>()->Stretch();
    // Besides dimming the screen behind the popup, this image keeps touches from reaching it.
    AddImage(parts.root, "", kDim);
    // The panel is centred across the 1080 wide layout, and a negative top centres it vertically
    // too: 900 by 1200 lands at (90, 360).
    const float x = (1080 - w) / 2, y = top < 0 ? (1920 - h) / 2 : top;
    parts.panel = Place(parts.root, "panel", x, y, w, h);
    parts.panel->AddComponent<CanvasGroup>();
    // The animator sits on the panel, not the root, so the dim background stays out of the popup's
    // movement.
    parts.panel->AddComponent<Animator>();
    AddSliced(parts.panel, "panel_stone", kPanelBorder, 0.9f);
    // The ribbon rides over the panel's top edge.
    const float rw = w - 140;
    // Of the ribbon's 140 units of height, 60 stand above the panel and 80 overlap it. A panel 900
    // wide gives a ribbon of 760 and a title box of 540.
    GameObject* pr = Place(parts.panel, "ribbon", 70, -60, rw, 140);
    AddSliced(pr, "ribbon", kRibbonBorder, 0.93f);
    GameObject* prt = Place(pr, "title", 110, 10, rw - 220, 96);
    parts.title = AddText(prt, title, {.size = 58, .outline = 5});
    parts.title->shadowOffset = {0, 4};
    if (closeButton) parts.close = CloseButton(parts.panel, w - 100, -16);
    return parts;
}

// Adds the controller but does not open the popup. It keeps its defaults, the centre animation and
// destruction on close, so a caller wanting others sets them on the returned controller before
// ShowPopup.
PopupController* ScreenKit::AnimateFrame(const PopupFrameParts& f) {
    auto* pc = f.root->AddComponent<PopupController>();
    // Must be set here, because the controller's own search looks only on the root and the
    // animator is on the panel.
    pc->_anim = Ref<Animator>(f.panel->GetComponent<Animator>());
    // The click handler holds a ref and checks it, so a click that arrives after the controller is
    // gone does nothing.
    Ref<PopupController> ref(pc);
    if (f.close)
        f.close->onClick.Connect([ref] {
            if (PopupController* p = ref.get()) p->ClosePopup();
        });
    return pc;
}

}  // namespace quorvel::shell
