#include "screens/HostPopupTemplates.h"

#include <functional>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/motion/Animator.h"
#include "screens/CoverSceneController.h"
#include "screens/MainController.h"
#include "screens/PopupConfirmController.h"
#include "shell/AlertAdsController.h"
#include "shell/AlertController.h"
#include "shell/Lang.h"
#include "shell/PopupController.h"
#include "shell/ScreenKit.h"

namespace quorvel::screens {

using namespace engine;
using namespace engine::ui;
using K = shell::ScreenKit;

namespace {

// Called while a popup is being built, not at registration, so its text follows the language in
// use at that time.
std::string Tr(const char* key) { return shell::Lang::GetInstance()->getString(key); }

shell::PopupController* Animate(const K::PopupFrameParts& f) { return K::AnimateFrame(f); }

// An alert: title, message, an optional icon above it and a close button.
void BuildAlert(GameObject& root, const char* icon) {
    K::PopupFrameParts f = K::PopupFrameOn(&root, "", 820, icon ? 700 : 600);
    const float h = icon ? 700.0f : 600.0f;
    float top = 110;
    if (icon) {
        GameObject* glow = K::Place(f.panel, "glow", 290, 70, 240, 240);
        K::AddImage(glow, "glow")->raycastTarget = false;
        GameObject* ic = K::Place(f.panel, "icon", 340, 120, 140, 140);
        K::AddImage(ic, icon)->preserveAspect = true;
        top = 290;
    }
    // The height is what remains between top and the button: 700 - 290 - 170 = 240 with an icon,
    // 600 - 110 - 170 = 320 without. Either way, 20 units stay free above the button.
    Text* content = K::Label(f.panel, "", {70, top, 680, h - top - 170},
                             {.size = 40, .color = K::kParchment, .display = false, .outline = 3});
    content->bold = true;
    Button* ok = K::MakeButton(f.panel, "green", Tr("close"), {250, h - 150, 320, 110}, 50);
    auto* alert = root.AddComponent<shell::AlertController>();
    // Title and message are built empty; the alert controller receives their Refs so the text can
    // be set later.
    alert->lblTitle = Ref<Text>(f.title);
    alert->lblContent = Ref<Text>(content);
    alert->lblClose = Ref<Text>(ok->gameObject()->GetComponentInChildren<Text>(true));
    shell::PopupController* pc = Animate(f);
    Ref<shell::PopupController> ref(pc);
    ok->onClick.Connect([ref] {
        if (shell::PopupController* p = ref.get()) p->ClosePopup();
    });
}

// Two buttons under a question: the confirm popup and the quit popup.
struct Question {
    K::PopupFrameParts frame;
    Text* content = nullptr;
    Button* yes = nullptr;
    Button* no = nullptr;
};

// Lays out the frame, text and two buttons but connects no clicks, because the two callers answer
// differently. The buttons are 300 wide at x 90 and 430, which leaves a gap of 40 and equal
// margins of 90 in the 820 panel.
Question BuildQuestion(GameObject& root, const std::string& title, const std::string& text, const char* icon) {
    Question q;
    const float h = icon ? 760.0f : 620.0f, top = icon ? 270.0f : 120.0f;
    q.frame = K::PopupFrameOn(&root, title, 820, h);
    if (icon) {
        GameObject* ic = K::Place(q.frame.panel, "icon", 340, 110, 140, 140);
        K::AddImage(ic, icon)->preserveAspect = true;
    }
    q.content = K::Label(q.frame.panel, text, {70, top, 680, h - top - 180},
                         {.size = 40, .color = K::kParchment, .display = false, .outline = 3});
    q.content->bold = true;
    q.no = K::MakeButton(q.frame.panel, "red", Tr("no"), {90, h - 160, 300, 110}, 50);
    q.yes = K::MakeButton(q.frame.panel, "green", Tr("yes"), {430, h - 160, 300, 110}, 50);
    return q;
}

Text* LabelOf(Button* b) { return b->gameObject()->GetComponentInChildren<Text>(true); }

void BuildConfirm(GameObject& root) {
    Question q = BuildQuestion(root, "", "", nullptr);
    auto* ctl = root.AddComponent<PopupConfirmController>();
    ctl->lblTitle = Ref<Text>(q.frame.title);
    ctl->lblContent = Ref<Text>(q.content);
    ctl->lblYes = Ref<Text>(LabelOf(q.yes));
    ctl->lblNo = Ref<Text>(LabelOf(q.no));
    // The popup controller is added directly and given the panel's animator, where the other
    // builders go through Animate.
    root.AddComponent<shell::PopupController>()->_anim = Ref<Animator>(q.frame.panel->GetComponent<Animator>());
    Ref<PopupConfirmController> ref(ctl);
    q.yes->onClick.Connect([ref] {
        if (auto* c = ref.get()) c->OnYes();
    });
    // One handler serves both the No button and the frame's close button, so closing the popup
    // counts as answering no.
    auto no = [ref] {
        if (auto* c = ref.get()) c->OnNo();
    };
    q.no->onClick.Connect(no);
    q.frame.close->onClick.Connect(no);
}

// The texts are final at build time, so the alert controller gets no label Refs and is used only
// for its quit action. No just closes the popup.
void BuildQuit(GameObject& root) {
    Question q = BuildQuestion(root, Tr("quit_title"), Tr("quit_message"), "icon_door");
    auto* alert = root.AddComponent<shell::AlertController>();
    shell::PopupController* pc = Animate(q.frame);
    Ref<shell::AlertController> a(alert);
    Ref<shell::PopupController> p(pc);
    q.yes->onClick.Connect([a] {
        if (shell::AlertController* c = a.get()) c->QuitGameAction();
    });
    q.no->onClick.Connect([p] {
        if (shell::PopupController* c = p.get()) c->ClosePopup();
    });
}

// Adds no button of its own. The message label is left empty and handed to AlertAdsController.
void BuildAdsNotice(GameObject& root) {
    K::PopupFrameParts f = K::PopupFrameOn(&root, Tr("video_ads"), 760, 420, -1, false);
    GameObject* ic = K::Place(f.panel, "icon", 60, 150, 120, 120);
    K::AddImage(ic, "icon_video")->preserveAspect = true;
    Text* content =
        K::Label(f.panel, "", {200, 120, 500, 180},
                 {.size = 40, .align = TextAnchor::Left, .color = K::kParchment, .display = false, .outline = 3});
    content->bold = true;
    auto* ads = root.AddComponent<shell::AlertAdsController>();
    ads->lblContent = Ref<Text>(content);
    Animate(f);
}

// The title key of each stand-in, by template name.
const char* StandInTitle(const std::string& name) {
    static const std::pair<const char*, const char*> kTitles[] = {
        {"popupMoney", "popup_shop"},
        {"popupItemDetail", "popup_item"},
        {"popupExchangeGem", "popup_exchange_gem"},
        {"popupAddMoney", "popup_add_money"},
        {"popupSellItem", "popup_sell"},
        {"popupBonusPack", "bonus_pack"},
        {"popupBonusStartPack", "popup_starter_pack"},
        {"popupBonusSpecialPack", "special_pack"},
        {"popupLuckySpin", "popup_lucky_spin"},
        {"popupLuckySpinGold", "popup_lucky_spin"},
        {"popupRating", "popup_rating"},
        {"popup7dayGift", "popup_7day_gift"},
        {"popupBonusIAPPack", "bonus_pack"},
        {"popupNotificationMoney", "popup_coins"},
        {"popupIAPSubscribe", "popup_vip"},
        {"popupDetailSubscribe", "popup_vip"},
        {"popupPackAllies", "allies_pack"},
        {"popupRaidLevel", "popup_raid"},
        {"loadingPopup", "Loading"},
        {"popupAlliesDetail", "popup_ally"},
        {"popupTopUser", "popup_leaderboard"},
        {"popupProfile", "popup_profile"},
        {"popupEvent", "popup_event"},
    };
    for (const auto& [template_, key] : kTitles)
        if (name == template_) return key;
    return "coming_soon";
}

// The first registration of a name wins, so a template registered elsewhere beforehand is kept and
// running Register again replaces nothing. The builder is captured by copy because it runs later,
// when the reference parameter is no longer valid.
void RegisterIfMissing(const std::string& name, const std::function<void(GameObject&)>& build) {
    if (Templates::Exists(name)) return;
    Templates::Register(name, [build](GameObject& root, bool&) { build(root); });
}

}  // namespace

shell::PopupController* HostPopupTemplates::AnimateFrame(const K::PopupFrameParts& frame) { return Animate(frame); }

// Gives a name without a popup of its own a frame that can be opened and closed, with a title and
// a coming-soon note.
void HostPopupTemplates::BuildStandIn(GameObject& root, const std::string& title) {
    K::PopupFrameParts f = K::PopupFrameOn(&root, title, 820, 560);
    Text* note = K::Label(f.panel, Tr("coming_soon"), {70, 140, 680, 220},
                          {.size = 40, .color = K::kParchment, .display = false, .outline = 3});
    note->bold = true;
    shell::PopupController* pc = Animate(f);
    Button* ok = K::MakeButton(f.panel, "green", Tr("close"), {250, 410, 320, 110}, 50);
    Ref<shell::PopupController> ref(pc);
    ok->onClick.Connect([ref] {
        if (shell::PopupController* p = ref.get()) p->ClosePopup();
    });
}

void HostPopupTemplates::Register() {
    RegisterIfMissing("popupAlert", [](GameObject& r) { BuildAlert(r, nullptr); });
    RegisterIfMissing("popupNoMoney", [](GameObject& r) { BuildAlert(r, "icon_coin"); });
    RegisterIfMissing("popupNoGem", [](GameObject& r) { BuildAlert(r, "icon_gem"); });
    RegisterIfMissing("popupAlertVideoAds", BuildAdsNotice);
    RegisterIfMissing("popupConfirm", BuildConfirm);
    RegisterIfMissing("popupQuitGame", BuildQuit);
    // The lambda copies only the pointer, so the name's characters must live as long as the
    // template. The title is looked up when the popup is built.
    for (const char* name : MainController::kFixedPopupTemplates)
        RegisterIfMissing(name, [name](GameObject& r) { BuildStandIn(r, Tr(StandInTitle(name))); });
    // Ids run from 1 to kRegistrySize inclusive and index the table directly, so slot 0 is skipped
    // and the table needs kRegistrySize + 1 entries.
    for (int id = 1; id <= MainController::kRegistrySize; ++id) {
        const char* name = MainController::kRegistryTemplates[static_cast<size_t>(id)];
        RegisterIfMissing(name, [name](GameObject& r) { BuildStandIn(r, Tr(StandInTitle(name))); });
    }
    RegisterIfMissing(MainController::kCoverTemplate, CoverSceneController::Build);
}

}  // namespace quorvel::screens
