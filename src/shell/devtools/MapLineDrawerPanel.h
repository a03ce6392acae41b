#pragma once
// The curve editor's panel: add a curve, the resolution slider, the dotted
// line switch and the list of the polygon's points.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace quorvel::shell {

class MapLineDrawer;

class MapLineDrawerPanel : public engine::Component {
public:
    engine::Ref<MapLineDrawer> drawer;
    engine::Ref<engine::ui::Button> addPoint;
    engine::Ref<engine::ui::Text> resolution;
    engine::Ref<engine::ui::Slider> slider;
    engine::Ref<engine::ui::Toggle> dotted;
    engine::Ref<engine::ui::Button> listButton;
    engine::Ref<engine::ui::Text> listButtonLabel;
    engine::Ref<engine::ui::Text> pointList;
    bool showPoints = false;

    // Builds the panel under `parent` (a full-screen element) for `drawer`.
    static MapLineDrawerPanel* Build(engine::GameObject* parent, MapLineDrawer* drawer);

    // The two lines per pair of polygon points: "Anchor N: (x, y)" and
    // "Control N: (x, y)", whole coordinates, N counting the pairs from 0.
    static std::string PointListText(const MapLineDrawer& drawer);

    void ToggleList();

protected:
    void LateUpdate() override;
};

}  // namespace quorvel::shell
