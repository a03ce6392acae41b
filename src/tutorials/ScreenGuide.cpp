/*
 * Opens, finds and skips the guides that lie over the hub's screens, and lines their pieces up
 * with the controls beneath. OpenOver keeps one object per template name under the popup hub, and
 * Find recognises it by that name on later openings. MakeScreenGuide passes the built frame to
 * Attach, after which OnEnter hides the skip button and OnTextShown brings it back. PointAt and
 * Cover do nothing when either side is missing, so a step may hand them null.
 */
#include "tutorials/ScreenGuide.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "home/hub/GameTabbar.h"
#include "home/hub/HomeController.h"
#include "home/popups/GamePopupController.h"
#include "shell/PopupController.h"
#include "tutorials/TutorialHelper.h"

namespace quorvel::tutorials {

using namespace engine;

GameObject* TutorialScreenGuide::Find(const char* templateName) {
    auto* hub = home::GamePopupController::GetInstance();
    if (!hub) return nullptr;
    // Only direct children of the hub are compared, hidden ones included, so a closed guide is
    // found and reused.
    for (const auto& child : hub->gameObject()->children())
        if (child && child->name == templateName) return child.get();
    return nullptr;
}

GameObject* TutorialScreenGuide::OpenOver(const char* templateName) {
    auto* hub = home::GamePopupController::GetInstance();
    if (!hub) return nullptr;
    GameObject* guide = Find(templateName);
    if (!guide) {
        if (!Templates::Exists(templateName)) {
            Log::Warning(std::string("Tutorial: no template ") + templateName);
            return nullptr;
        }
        guide = Templates::InstantiateInactive(templateName, {}, hub->gameObject());
        if (!guide) return nullptr;
        guide->name = templateName;
    }
    // A guide opened again starts over.
    if (guide->activeSelf()) guide->SetActive(false);
    guide->SetActive(true);
    // A reused guide keeps its old place among the siblings, so popups added since would otherwise
    // lie in front of it.
    guide->SetAsLastSibling();
    shell::PopupController::LogShown(guide->name);
    return guide;
}

bool TutorialScreenGuide::shown() const { return gameObject()->activeInHierarchy(); }

void TutorialScreenGuide::SkipAllTutorial() {
    TutorialHelper::SkipAll();
    if (auto* hub = home::HomeController::GetInstance())
        if (auto* bar = hub->_tabbar.get()) bar->canChangeTab = true;
    Hide();
}

void TutorialScreenGuide::BringToFront() { gameObject()->SetAsLastSibling(); }

void TutorialScreenGuide::PointAt(GameObject* hand, GameObject* control) {
    if (hand && control) PlaceAt(hand, CentreOf(control));
}

void TutorialScreenGuide::Cover(GameObject* press, GameObject* control) {
    auto* rt = press ? press->GetComponent<ui::RectTransform>() : nullptr;
    auto* target = control ? control->GetComponent<ui::RectTransform>() : nullptr;
    if (!rt || !target) return;
    // The rectangle is measured downward from the top, while the anchored position counts upward
    // from the top left anchor, hence the minus sign. With x 100, y 200, w 80 and h 40 the area's
    // centre lands at (140, -220).
    const RectF r = target->ScreenRect();
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = {r.w, r.h};
    rt->anchoredPosition = {r.x + r.w * 0.5f, -(r.y + r.h * 0.5f)};
}

void TutorialScreenGuide::Show(GameObject* piece, bool on) {
    if (piece) piece->SetActive(on);
}

void TutorialScreenGuide::Attach(const GuideFrame& frame) {
    chatBox = frame.chat.box;
    chatPos = frame.chat.anchor;
    lblChat = frame.chat.label;
    if (frame.skip) {
        btnSkip = frame.skip->gameObject();
        langSkip = btnSkip->GetComponentInChildren<ui::Text>(true);
        BindPress(frame.skip, this, &TutorialScreenGuide::SkipAllTutorial);
    }
}

void TutorialScreenGuide::OnEnter() { Show(btnSkip, false); }

void TutorialScreenGuide::OnTextShown() {
    TutorialGuide::OnTextShown();
    Show(btnSkip, true);
}

void RegisterGuideTemplate(const char* templateName, void (*build)(engine::GameObject& root)) {
    // The first registration of a name stays, so calling this again is harmless.
    if (engine::Templates::Exists(templateName)) return;
    engine::Templates::Register(templateName, [build](engine::GameObject& root, bool&) { build(root); });
}

}  // namespace quorvel::tutorials
