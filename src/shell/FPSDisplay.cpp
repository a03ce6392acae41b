/*
 * Smooths the frame time in Update() and, in Draw(), turns it into a text label placed by canvas
 * size. Unscaled time is used, so pausing or slowing the game doesn't distort the reading.
 */
#include "shell/FPSDisplay.h"

#include <cmath>
#include <cstdio>

#include "engine/Time.h"

namespace quorvel::shell {

// Moves a tenth of the way to the newest frame: from 0, steady frames of 0.020 give 0.002, then
// 0.0038.
void FPSDisplay::Update() { deltaTime += (engine::Time::unscaledDeltaTime() - deltaTime) * 0.1f; }

std::string FPSDisplay::FormatText(float dt) {
    const double ms = static_cast<double>(dt) * 1000.0;
    const double fps = 1.0 / static_cast<double>(dt);
    char buf[64];
    // A zero frame time, as before the first Update(), divides to infinity and gets its own text.
    if (std::isinf(fps)) {
        std::snprintf(buf, sizeof buf, "%.1f ms (%s%s fps)", ms, fps < 0 ? "-" : "", "\xE2\x88\x9E");
    } else {
        // "0." rounds half away from zero, as the overlay's format does.
        std::snprintf(buf, sizeof buf, "%.1f ms (%.0f fps)", std::round(ms * 10.0) / 10.0, std::round(fps));
    }
    return buf;
}

FPSDisplay::Label FPSDisplay::MakeLabel(int canvasWidth, int canvasHeight) const {
    Label label;
    label.text = FormatText(deltaTime);
    // Integer division rounds down: a height of 1080 gives 21.
    label.fontSize = canvasHeight * 2 / 100;
    label.box = {static_cast<float>(canvasWidth - 400), 150.0f, 400.0f, static_cast<float>(label.fontSize)};
    label.color = engine::Color{0, 255, 0, 255};
    label.anchor = engine::TextAnchor::TopLeft;
    return label;
}

void FPSDisplay::Draw(engine::RenderBackend& backend, const engine::View&) {
    // An overlay: canvas pixels whatever the camera shows.
    const Label label = MakeLabel(backend.canvasWidth(), backend.canvasHeight());
    engine::FontSpec font;
    font.size = label.fontSize;
    backend.DrawText(label.text, font, {label.box.x, label.box.y}, label.color, label.anchor);
}

}  // namespace quorvel::shell
