#pragma once
// The screen kit: the game's skin as building blocks, so a screen reads as a
// short description of its layout. Positions are reference pixels from the
// top-left corner of the parent (y down), like a mock-up.
//
//   GameObject* panel = ScreenKit::Panel(root, "panel_stone", {30, 268, 1020, 502}, "Buttons");
//   ScreenKit::MakeButton(panel, "green", "PLAY", {44, 92, 216, 100});
//   ScreenKit::Label(panel, "Music", {40, 220, 300, 60}, {.size = 34, .align = engine::TextAnchor::Left});
//   ScreenKit::PopupFrameParts frame = ScreenKit::PopupFrame(root, "REWARDS", 820, 720);
//
// A sprite is a bare name of the skin's art under "ui/" ("panel_stone", the
// art in assets/ui/) or an asset path with its folder ("map/icon_lock"). Every
// builder returns the widget it made so the screen can keep a handle to it.
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {
class RectTransform;
class ScrollRect;
}  // namespace engine::ui

namespace quorvel::shell {

class PopupController;

class ScreenKit {
public:
    // The skin's colours.
    static constexpr engine::Color kOutline{42, 26, 18, 255};
    static constexpr engine::Color kGold{255, 216, 88, 255};
    static constexpr engine::Color kParchment{246, 231, 198, 255};
    static constexpr engine::Color kDim{8, 4, 14, 170};
    // Nine-slice edges of the panel and button art.
    static constexpr engine::ui::Border kPanelBorder{64, 64, 64, 64};
    static constexpr engine::ui::Border kButtonBorder{48, 40, 48, 44};
    static constexpr engine::ui::Border kRibbonBorder{130, 0, 130, 0};
    static constexpr engine::ui::Border kBadgeBorder{26, 26, 26, 26};

    // A box from the parent's top-left corner, w x h reference pixels.
    struct Box {
        float x = 0, y = 0, w = 0, h = 0;
        constexpr Box() = default;
        // From any numbers: layouts work positions out from counts and indices.
        template <class X, class Y, class W, class H>
        constexpr Box(X left, Y top, W width, H height)
            : x(static_cast<float>(left)),
              y(static_cast<float>(top)),
              w(static_cast<float>(width)),
              h(static_cast<float>(height)) {}
    };
    // How a label's text looks; name only what differs from the defaults.
    struct TextDef {
        float size = 44;
        engine::TextAnchor align = engine::TextAnchor::Center;
        engine::Color color = engine::Color::White();
        bool display = true;  // the display face (bold), else the body face
        float outline = 0;    // outline width, in the skin's outline colour
    };

    // World-space pieces (the start screen draws without a canvas): a centred
    // text and a coloured box at `pos` (y down, reference pixels).
    static engine::GameObject* WorldText(const std::string& name, engine::GameObject* parent, engine::Vector2 pos,
                                         const std::string& text, int size, engine::Color color, bool bold);
    static engine::GameObject* WorldBox(const std::string& name, engine::GameObject* parent, engine::Vector2 pos,
                                        engine::Vector2 size, engine::Color color,
                                        engine::Vector2 pivot = {0.5f, 0.5f});

    // A screen's own scene basics: the main camera over a full-screen
    // backdrop of `color`, and a canvas root named `canvasName`.
    static engine::GameObject* SceneCanvas(const char* canvasName, engine::Color color);

    // A bare element placed from the parent's top-left corner.
    static engine::GameObject* Place(engine::GameObject* parent, const char* name, float x, float y, float w, float h);
    // A bare element filling its parent, less `inset` on every side.
    static engine::GameObject* Fill(engine::GameObject* parent, const char* name, float inset = 0);

    // The asset path of a sprite: a bare name is the skin's ("badge" is
    // "ui/badge"), a name with a folder stands as it is, empty stays empty.
    static std::string SpritePath(const std::string& sprite);
    // An image of `sprite` (a plain colour when `sprite` is empty).
    static engine::ui::Image* AddImage(engine::GameObject* g, const std::string& sprite,
                                       engine::Color color = engine::Color::White());
    // The same image letting the pointer through: art over or inside a control.
    static engine::ui::Image* Picture(engine::GameObject* g, const std::string& sprite,
                                      engine::Color color = engine::Color::White());
    // A nine-slice image whose edges draw `scale` reference pixels per sprite pixel.
    static engine::ui::Image* AddSliced(engine::GameObject* g, const std::string& sprite, engine::ui::Border border,
                                        float scale);
    // A label: the display face (bold) or the body face, with an optional
    // outline. Its text shrinks to fit the label's box (to half its size at
    // most) when it would run over it.
    static engine::ui::Text* AddText(engine::GameObject* g, const std::string& text, const TextDef& def);
    // A placed label.
    static engine::ui::Text* Label(engine::GameObject* parent, const std::string& text, Box box, const TextDef& def);

    // A stone, wood or dark panel with an optional gold title in its top band.
    static engine::GameObject* Panel(engine::GameObject* parent, const char* sprite, Box box, const char* title);
    // A round-cornered button in "green", "blue", "red", "orange" or "grey",
    // squashing, tinting and swapping to its pressed art while held.
    static engine::ui::Button* MakeButton(engine::GameObject* parent, const char* colour, const std::string& label,
                                          Box box, float textSize = 44);
    // The round close button of popups.
    static engine::ui::Button* CloseButton(engine::GameObject* parent, float x, float y, float size = 96);
    // A check box with its label.
    static engine::ui::Toggle* CheckBox(engine::GameObject* parent, const std::string& label, float x, float y,
                                        bool on);
    // A slider on the skin's track, filling from the left; with `knob` a
    // knob rides at the value (a bar of progress has none).
    static engine::ui::Slider* MakeSlider(engine::GameObject* parent, const char* name, Box box, bool knob);
    // A tab of a toggle group: grey, orange while on.
    static engine::ui::Toggle* Tab(engine::GameObject* parent, const std::string& label, Box box, bool on,
                                   float textSize = 38);
    // The red ribbon with a title across it.
    static engine::ui::Text* Ribbon(engine::GameObject* parent, const std::string& title, Box box, float textSize,
                                    float scale = 1);

    // An item slot: a rarity frame with an icon, a count in its corner and an
    // optional badge ("3", "NEW", "99+").
    struct IconCountParts {
        engine::GameObject* slot = nullptr;
        engine::ui::Text* count = nullptr;
    };
    static IconCountParts IconCount(engine::GameObject* parent, const char* frame, const char* icon,
                                    const std::string& count, float x, float y, const std::string& badge = "");
    // A count badge, its right edge at `right`.
    static engine::GameObject* Badge(engine::GameObject* parent, const std::string& text, float right, float y);

    // A currency chip of the top bar: the icon over a dark pill with the
    // value and a green "+" button.
    struct CurrencyChipParts {
        engine::ui::Text* value = nullptr;
        engine::ui::Button* plus = nullptr;
    };
    static CurrencyChipParts CurrencyChip(engine::GameObject* parent, const char* icon, const std::string& value,
                                          float x, float y);

    // A cell of a list or a scroll view: a sized element holding a stone card.
    static engine::GameObject* ListCell(engine::GameObject* list, float w, float h, const char* sprite = "panel_stone",
                                        float scale = 0.5f);
    // A list that scrolls up and down inside `box`: a masked view whose content
    // lines its rows up from the top, `spacing` apart, and grows with them.
    struct ScrollColumnParts {
        engine::GameObject* view = nullptr;
        engine::GameObject* content = nullptr;  // the rows go here
        engine::ui::RectTransform* contentRect = nullptr;
        engine::ui::ScrollRect* scroll = nullptr;
    };
    static ScrollColumnParts ScrollColumn(engine::GameObject* parent, const char* name, Box box, float spacing = 0);

    // A popup frame: a full-screen dim that catches the pointer, a centred
    // stone panel of w x h (top at `top`, centred when negative) that carries
    // the animator, the ribbon with the title and the close button.
    struct PopupFrameParts {
        engine::GameObject* root = nullptr;   // the dim, full screen
        engine::GameObject* panel = nullptr;  // animated
        engine::ui::Text* title = nullptr;
        engine::ui::Button* close = nullptr;  // null without a close button
    };
    static PopupFrameParts PopupFrame(engine::GameObject* parent, const char* name, const std::string& title, float w,
                                      float h, float top = -1, bool closeButton = true);
    // The same frame on an existing object (a template's root).
    static PopupFrameParts PopupFrameOn(engine::GameObject* root, const std::string& title, float w, float h,
                                        float top = -1, bool closeButton = true);
    // The frame's popup animator on its root, animating the panel (the dim
    // stays while the panel moves); the close button closes it.
    static PopupController* AnimateFrame(const PopupFrameParts& frame);
};

}  // namespace quorvel::shell
