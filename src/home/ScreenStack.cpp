/*
 * Makes screens as children of an area and destroys them on closing, with sibling order as the
 * stack: the last active child is the topmost. No list of open screens is kept; each call reads
 * the live object tree. Both ways of closing a screen end in SwitchOff, while a popup closes
 * itself.
 */
#include "home/ScreenStack.h"

#include <string>

#include "engine/Log.h"
#include "engine/Templates.h"
#include "shell/PopupController.h"
#include "shell/SoundManager.h"

namespace quorvel::home {

namespace {

// The last open popup under `g` in drawing order, passing over popups that
// are already closing.
shell::PopupController* TopPopup(engine::GameObject* g) {
    // Later siblings overwrite earlier ones, and a popup nested in another overwrites its holder,
    // so the innermost of the last branch wins.
    shell::PopupController* top = nullptr;
    for (const auto& child : g->children()) {
        if (!child->activeSelf()) continue;
        if (auto* pc = child->GetComponent<shell::PopupController>(); pc && !pc->isClosing()) top = pc;
        if (shell::PopupController* inner = TopPopup(child.get())) top = inner;
    }
    return top;
}

engine::GameObject* TopScreen(engine::GameObject* area) {
    if (!area) return nullptr;
    const auto& children = area->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if ((*it)->activeSelf()) return it->get();
    return nullptr;
}

// A closed screen goes; the next opening makes it afresh.
void SwitchOff(engine::GameObject* screen) {
    // Deactivating takes the screen out of TopScreen's search at once, whenever Destroy removes
    // it; the loop in CloseAll needs this to end.
    screen->SetActive(false);
    engine::Log::Info("Screen closed: " + screen->name);
    engine::Destroy(screen);
}

}  // namespace

engine::GameObject* ScreenStack::Open(const char* templateName, engine::GameObject* area) {
    if (!engine::Templates::Exists(templateName)) {
        engine::Log::Info(std::string("The screen '") + templateName + "' is not in this build");
        return nullptr;
    }
    engine::GameObject* screen = engine::Templates::Instantiate(templateName, area);
    if (!screen) return nullptr;
    screen->SetAsLastSibling();
    engine::Log::Info("Screen opened: " + screen->name);
    if (shell::SoundManager* s = shell::SoundManager::GetInstance())
        s->PlaySound(shell::SoundManager::Open_Screen_sfx, 1);
    return screen;
}

bool ScreenStack::CloseTop(engine::GameObject* area) {
    engine::GameObject* screen = TopScreen(area);
    if (!screen) return false;
    // One call takes away one layer. A popup that is already closing is passed over, so a second
    // press reaches what lies beneath it.
    if (shell::PopupController* popup = TopPopup(screen)) {
        popup->ClosePopup();
        return true;
    }
    Close(screen);
    return true;
}

void ScreenStack::CloseAll(engine::GameObject* area) {
    while (engine::GameObject* screen = TopScreen(area)) SwitchOff(screen);
}

void ScreenStack::Close(engine::GameObject* screen) {
    // An inactive screen counts as closed, so a repeated call makes no second sound.
    if (!screen || !screen->activeSelf()) return;
    SwitchOff(screen);
    if (shell::SoundManager* s = shell::SoundManager::GetInstance())
        s->PlaySound(shell::SoundManager::Close_screen_sfx, 1);
}

}  // namespace quorvel::home
