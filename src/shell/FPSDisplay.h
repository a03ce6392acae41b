#pragma once
// A frame-time overlay for development: "16.7 ms (60 fps)" in green at the
// top right of the canvas.
#include <string>

#include "engine/render/Drawable.h"

namespace quorvel::shell {

class FPSDisplay : public engine::Drawable {
public:
    // The smoothed frame time in seconds.
    float deltaTime = 0.0f;

    // "{0:0.0} ms ({1:0.} fps)" for a frame time in seconds.
    static std::string FormatText(float deltaTime);

    // The overlay's label on a canvas of that size.
    struct Label {
        std::string text;
        engine::RectF box;  // x = width - 400, y = 150, 400 wide, height = font size
        int fontSize = 0;   // height x 2 / 100
        engine::Color color;
        engine::TextAnchor anchor = engine::TextAnchor::TopLeft;
    };
    Label MakeLabel(int canvasWidth, int canvasHeight) const;

    void Draw(engine::RenderBackend& backend, const engine::View& view) override;

protected:
    void Update() override;
};

}  // namespace quorvel::shell
