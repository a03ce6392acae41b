/*
 * Builds the editor's control panel in code and ties it to one drawer. The button, slider and
 * toggle handlers change the drawer at once, while LateUpdate reads the drawer back each frame to
 * refresh the resolution label and, if open, the point list. Handlers and labels go through
 * references that are tested before use, so losing the panel or the drawer turns them into no-ops.
 */
#include "shell/devtools/MapLineDrawerPanel.h"

#include "engine/GameObject.h"
#include "shell/ScreenKit.h"
#include "shell/devtools/MapLineDrawer.h"

namespace quorvel::shell {
using namespace engine;
using namespace engine::ui;
using K = quorvel::shell::ScreenKit;

namespace {
// The panel is laid out for a small screen and drawn this much larger on the
// 1080-wide canvas, so its buttons stay big enough to tap.
constexpr float kScale = 2.4f;
// Converts layout units to canvas units: S(100) is 240.
float S(float v) { return v * kScale; }
}  // namespace

// `drawer` must not be null here, since its segment count and dotted state give the slider and the
// check box their starting values.
MapLineDrawerPanel* MapLineDrawerPanel::Build(GameObject* parent, MapLineDrawer* drawer) {
    GameObject* root = K::Place(parent, "Curve Panel", 0, 0, 1080, 1920);
    auto* panel = root->AddComponent<MapLineDrawerPanel>();
    panel->drawer = Ref<MapLineDrawer>(drawer);
    Ref<MapLineDrawerPanel> self(panel);

    GameObject* back = K::Place(root, "backing", S(8), S(8), S(184), S(182));
    K::AddSliced(back, "panel_dark", K::kPanelBorder, 0.5f);

    Button* add = K::MakeButton(root, "green", "Add Point", {S(20), S(20), S(100), S(30)}, 34);
    add->onClick.Connect([self] {
        if (MapLineDrawerPanel* p = self.get())
            if (MapLineDrawer* d = p->drawer.get()) d->AddPoint();
    });
    panel->addPoint = Ref<Button>(add);

    panel->resolution = Ref<Text>(
        K::Label(root, "", {S(20), S(52), S(160), S(24)},
                 {.size = 34, .align = TextAnchor::Left, .color = K::kParchment, .display = false, .outline = 3}));
    Slider* slider = K::MakeSlider(root, "resolution", {S(20), S(80), S(150), S(14)}, true);
    slider->minValue = 3;
    slider->maxValue = 60;
    slider->wholeNumbers = true;
    slider->SetValueWithoutNotify(static_cast<float>(drawer->segments));
    slider->onValueChanged.Connect([self](float v) {
        MapLineDrawerPanel* p = self.get();
        MapLineDrawer* d = p ? p->drawer.get() : nullptr;
        // An unchanged value is dropped, as ChangeSegments would resample every curve for nothing.
        if (!d || static_cast<int>(v) == d->segments) return;
        // A refused resolution puts the slider back where the curve stands.
        if (!d->ChangeSegments(static_cast<int>(v)))
            if (Slider* s = p->slider.get()) s->SetValueWithoutNotify(static_cast<float>(d->segments));
    });
    panel->slider = Ref<Slider>(slider);

    Toggle* dotted = K::CheckBox(root, " Dotted line", S(20), S(105), drawer->useDottedLine);
    dotted->onValueChanged.Connect([self](bool on) {
        if (MapLineDrawerPanel* p = self.get())
            if (MapLineDrawer* d = p->drawer.get()) d->SetLine(on);
    });
    panel->dotted = Ref<Toggle>(dotted);

    Button* list = K::MakeButton(root, "blue", "List points", {S(20), S(150), S(100), S(30)}, 34);
    list->onClick.Connect([self] {
        if (MapLineDrawerPanel* p = self.get()) p->ToggleList();
    });
    panel->listButton = Ref<Button>(list);
    panel->listButtonLabel = Ref<Text>(list->gameObject()->GetComponentInChildren<Text>());

    Text* points = K::Label(root, "", {S(20), S(186), 1000, 1920 - S(186)},
                            {.size = 32, .align = TextAnchor::TopLeft, .display = false, .outline = 3});
    // The list covers much of the screen, so it must let presses through to whatever lies under
    // it.
    points->raycastTarget = false;
    // Hidden to match showPoints, which starts false.
    points->gameObject()->SetActive(false);
    panel->pointList = Ref<Text>(points);
    return panel;
}

std::string MapLineDrawerPanel::PointListText(const MapLineDrawer& drawer) {
    std::string out;
    const auto& pts = drawer.listPoints;
    // Steps by pair, leaving out a last point without a partner. An anchor shared by two curves is
    // listed twice: after one added curve, Anchor 1 and Anchor 2 show the same place.
    for (size_t i = 0; i + 1 < pts.size(); i += 2) {
        const std::string n = std::to_string(i / 2);
        auto line = [&out, &n](const char* kind, Vector2 p) {
            out += kind;
            // The cast cuts the fraction: 472.5 prints as 472.
            out += n + ": (" + std::to_string(static_cast<int>(p.x)) + ", " + std::to_string(static_cast<int>(p.y)) +
                   ")\n";
        };
        line("Anchor ", pts[i]);
        line("Control ", pts[i + 1]);
    }
    return out;
}

void MapLineDrawerPanel::ToggleList() {
    showPoints = !showPoints;
    if (Text* l = listButtonLabel.get()) l->text = showPoints ? "Hide points" : "List points";
    if (Text* t = pointList.get()) t->gameObject()->SetActive(showPoints);
}

// Polls the drawer instead of being told of edits, so a handle drag shows up in the list without a
// call from the drawer. Text is assigned only when it differs, which leaves unchanged labels
// untouched.
void MapLineDrawerPanel::LateUpdate() {
    const MapLineDrawer* d = drawer.get();
    if (!d) return;
    if (Text* r = resolution.get()) {
        std::string label = "Curve resolution: " + std::to_string(d->segments);
        if (r->text != label) r->text = std::move(label);
    }
    if (Text* t = pointList.get(); t && showPoints) {
        std::string text = PointListText(*d);
        if (t->text != text) t->text = std::move(text);
    }
}

}  // namespace quorvel::shell
