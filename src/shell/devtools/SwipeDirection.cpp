/*
 * Reduces a drag to a unit vector and picks one of four directions from its larger component,
 * logging each step.
 */
#include "shell/devtools/SwipeDirection.h"

#include <cmath>
#include <string>

#include "engine/Log.h"

namespace quorvel::shell {
namespace {
std::string Text(engine::Vector2 v) { return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")"; }
}  // namespace

SwipeDirection::DraggedDirection SwipeDirection::OnEndDrag(engine::Vector2 press, engine::Vector2 end) {
    engine::Log::Info("Press position + " + Text(press));
    engine::Log::Info("End position + " + Text(end));
    engine::Vector2 d{end.x - press.x, end.y - press.y};
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    // A drag shorter than 0.00001 becomes the zero vector, which avoids dividing by zero.
    d = len < 0.00001f ? engine::Vector2{0, 0} : engine::Vector2{d.x / len, d.y / len};
    engine::Log::Info("norm + " + Text(d));
    DraggedDirection dir;
    // From (100, 100) to (160, 180) the vector is (0.6, 0.8), so Up wins. Equal components count
    // as vertical, and no movement gives Down.
    if (std::fabs(d.x) > std::fabs(d.y))
        dir = d.x > 0 ? DraggedDirection::Right : DraggedDirection::Left;
    else
        dir = d.y > 0 ? DraggedDirection::Up : DraggedDirection::Down;
    // Indexed by the enum's values, so both must keep the same order.
    static const char* kNames[] = {"Up", "Down", "Right", "Left"};
    engine::Log::Info(kNames[static_cast<int>(dir)]);
    return dir;
}

}  // namespace quorvel::shell
