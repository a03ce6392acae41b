#pragma once
// A home guide that lies over a real screen of the hub: it dims the screen,
// points its hands at the screen's own controls and lays invisible press
// areas over them, so that only the control of the step can be pressed; a
// press does what the control does and moves the guide on.
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "tutorials/TutorialGuide.h"
#include "tutorials/TutorialTemplates.h"

namespace quorvel::tutorials {

class TutorialScreenGuide : public TutorialGuide {
public:
    // The skip button (absent on the guides that offer none).
    engine::GameObject* btnSkip = nullptr;

    // Opens the guide of `templateName` over the hub's screens: made under the
    // hub's popups once, reused after. Null outside the hub.
    static engine::GameObject* OpenOver(const char* templateName);
    // The guide of `templateName` under the hub (shown or not), or null.
    static engine::GameObject* Find(const char* templateName);
    // Whether the guide is on show.
    bool shown() const;

    // Skip all: every guide ends; the tab bar may change tabs again.
    void SkipAllTutorial();
    // Puts the guide in front of the hub's popups.
    void BringToFront();

    // Puts `hand`'s fingertip on the middle of `control`.
    static void PointAt(engine::GameObject* hand, engine::GameObject* control);
    // Lays the press area `press` over `control`'s rectangle.
    static void Cover(engine::GameObject* press, engine::GameObject* control);
    static void Show(engine::GameObject* piece, bool on);
    // Takes the chat box, its label and the skip button of a guide's frame.
    void Attach(const GuideFrame& frame);

protected:
    void OnEnter() override;
    void OnTextShown() override;
};

// How every guide's template begins: the guide's frame on `root` (the chat box
// from `chatTop`, the skip button at `skipTop`) and the guide holding it.
template <class Guide>
Guide* MakeScreenGuide(engine::GameObject& root, const char* templateName, float chatTop, float skipTop) {
    GuideFrame frame = ScreenGuideFrame(root, templateName, chatTop, skipTop);
    auto* guide = root.AddComponent<Guide>();
    guide->Attach(frame);
    return guide;
}

// Registers `build` as the template `templateName`, unless there is one.
void RegisterGuideTemplate(const char* templateName, void (*build)(engine::GameObject& root));

// The first live component of type T in the running game (a screen the guide
// lies over), or null.
template <class T>
T* ShownOfType() {
    engine::Engine* engine = engine::Engine::Current();
    return engine ? engine->FindObjectOfType<T>() : nullptr;
}

}  // namespace quorvel::tutorials
