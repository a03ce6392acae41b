#pragma once
// The curve editor's scene: a chain of Bézier curves with draggable handles
// and the editor's panel. Reached with `quorvel --scene CurveEditor`.

namespace quorvel::screens {

inline constexpr const char* kCurveEditorSceneName = "CurveEditor";

void RegisterCurveEditorScene();

}  // namespace quorvel::screens
