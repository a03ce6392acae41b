#pragma once
// Text styles for development overlays.
#include "engine/render/RenderBackend.h"

namespace quorvel::shell {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

struct OverlayTextStyle {
    engine::Color textColor = engine::Color::White();
    FontStyle fontStyle = FontStyle::Normal;
};

class EditorHelper {
public:
    static OverlayTextStyle TextStyle(engine::Color textColor, FontStyle fontStyle) { return {textColor, fontStyle}; }
};

// An empty class with no members of its own.
class GameTypeManager {};

}  // namespace quorvel::shell
