#pragma once
// The start scene "Splash": the game's name over the castle at dusk, the
// loading bar with its status line, and the start button, under the
// launch sequence of SplashController.
namespace quorvel::screens {

void RegisterSplashScene();

}  // namespace quorvel::screens
