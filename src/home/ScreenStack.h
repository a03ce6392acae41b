#pragma once
// The screens that the tabs open (the world map, the castle screen, the older
// level list) lie in one area of the hub above the tab bar, later ones over
// earlier ones. A screen goes by its close button, by the back key (the
// topmost first, and a popup open inside it before the screen itself) and
// when the player picks another tab.
//
// Opening and closing are logged as "Screen opened: <name>" and
// "Screen closed: <name>".
#include "engine/GameObject.h"

namespace quorvel::home {

class ScreenStack {
public:
    // Makes the screen of `templateName` on top of `area`; null (with a log
    // line) when the template is not in this build.
    static engine::GameObject* Open(const char* templateName, engine::GameObject* area);
    // Closes what lies on top of `area`: the last open popup inside the
    // topmost screen, else that screen. False when no screen is open.
    static bool CloseTop(engine::GameObject* area);
    // Closes every open screen of `area`, without sound.
    static void CloseAll(engine::GameObject* area);
    // Closes one screen with the close sound.
    static void Close(engine::GameObject* screen);
};

}  // namespace quorvel::home
