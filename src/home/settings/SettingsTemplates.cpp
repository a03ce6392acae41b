/*
 * Builds the object trees of the settings and profile popups and hands their widgets to the
 * controllers. Each builder makes the frame, attaches its components, and then fills their Ref
 * fields while placing labels and connecting buttons. Handlers that need a component capture a Ref
 * and test it at each tap, so they do nothing once it is gone. RegisterSettingsTemplates makes
 * both builders available under their template names.
 */
#include "home/settings/SettingsTemplates.h"

#include <memory>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/motion/Animator.h"
#include "engine/ui/ToggleGroup.h"
#include "home/HomeServices.h"
#include "home/popups/GamePopupController.h"
#include "home/settings/ISettingsHost.h"
#include "home/settings/PopupConfirmAccountUI.h"
#include "home/settings/SettingController.h"
#include "home/settings/UserDetailUI.h"
#include "home/settings/UserStatisticUI.h"
#include "shell/Lang.h"
#include "shell/PopupController.h"
#include "shell/ScreenKit.h"

namespace quorvel::home {

using namespace engine;
using namespace engine::ui;
using K = shell::ScreenKit;

namespace {

std::string Tr(const char* key) { return shell::Lang::GetInstance()->getString(key); }

// The PopupController goes on the root, but its animator is taken from the panel, so the frame has
// to be built first.
shell::PopupController* Animate(const K::PopupFrameParts& f) {
    auto* pc = f.root->AddComponent<shell::PopupController>();
    pc->_anim = Ref<Animator>(f.panel->GetComponent<Animator>());
    return pc;
}

Text* RowLabel(GameObject* panel, float y) {
    return K::Label(panel, "", {70, y, 380, 80},
                    {.size = 38, .align = TextAnchor::Left, .color = K::kParchment, .outline = 3});
}

// A switch of the settings: a check box whose tap runs `onTap`.
Toggle* Switch(GameObject* panel, float y, const std::function<void()>& onTap) {
    Toggle* t = K::CheckBox(panel, "", 620, y + 4, false);
    // The new state is ignored because OnChangeSound and OnChangeMusic flip the stored flag
    // themselves. The box starts as off, and SettingController::Start then shows the real state
    // without triggering that flip.
    t->onValueChanged.Connect([onTap](bool) { onTap(); });
    return t;
}

void BuildSetting(GameObject& root) {
    K::PopupFrameParts f = K::PopupFrameOn(&root, "", 900, 1460, 200);
    // The returned controller is not needed here: the close button goes through CloseAction, which
    // asks the popup host to close.
    Animate(f);
    auto* s = root.AddComponent<SettingController>();
    Ref<SettingController> ref(s);
    s->langTitle = Ref<Text>(f.title);
    if (f.close)
        f.close->onClick.Connect([ref] {
            if (auto* c = ref.get()) c->CloseAction();
        });
    GameObject* p = f.panel;
    // y runs down the panel: rows at 150, 250, 350 and 450, the language panel at 570, contact and
    // token at 1120, reset at 1236. Reset ends at 1332 and the version label is fixed at 1380, so
    // only 48 units are free for another row.
    float y = 150;
    s->langSound = Ref<Text>(RowLabel(p, y));
    s->_tgSound = Ref<Toggle>(Switch(p, y, [ref] {
        if (auto* c = ref.get()) c->OnChangeSound();
    }));
    y += 100;
    s->langMusic = Ref<Text>(RowLabel(p, y));
    s->_tgMusic = Ref<Toggle>(Switch(p, y, [ref] {
        if (auto* c = ref.get()) c->OnChangeMusic();
    }));
    y += 100;
    s->langHightFrameRate = Ref<Text>(RowLabel(p, y));
    // No listener is connected here, because SettingController::Start clears this toggle's
    // listeners and connects its own; it also replaces the initial state.
    s->_toggleFrameRate = Ref<Toggle>(K::CheckBox(p, "", 620, y + 4, true));
    y += 100;
    s->langSkillArea = Ref<Text>(RowLabel(p, y));
    Button* side = K::MakeButton(p, "blue", "", {600, y, 230, 84}, 36);
    // The button is made without a caption and its Text is kept, so that UpdateSkillAreaButton can
    // write the side into it.
    s->_txtSkillArea = Ref<Text>(side->gameObject()->GetComponentInChildren<Text>(true));
    side->onClick.Connect([ref] {
        if (auto* c = ref.get()) c->OnButtonSkillAreaClicked();
    });
    y += 120;

    // The language list and its change button.
    GameObject* langPanel = K::Panel(p, "panel_dark", {50, y, 800, 520}, nullptr);
    s->lblLanguage =
        Ref<Text>(K::Label(langPanel, "", {30, 18, 740, 60}, {.size = 40, .color = K::kGold, .outline = 3}));
    // The tabs share one group, so picking a language releases the one picked before.
    auto* group = langPanel->AddComponent<ToggleGroup>();
    for (size_t i = 0; i < SettingController::kLanguages.size(); ++i) {
        // Three columns 250 apart and rows 86 apart. Entry 7, "Brazilian", falls in column 1 and
        // row 2, which gives 280 and 262. The last row ends at 338, above the change button at
        // 420.
        const float lx = 30 + static_cast<float>(i % 3) * 250, ly = 90 + static_cast<float>(i / 3) * 86;
        const std::string name = SettingController::kLanguages[i].name;
        Toggle* t = K::Tab(langPanel, SettingController::kLanguages[i].display, {lx, ly, 240, 76}, false, 30);
        t->SetGroup(group);
        // The tab keeps the index of its kLanguages row, which ShowPopupLanguage relies on to mark
        // the current language. The array has nine fixed slots and must grow along with the table.
        s->languageToggles[i] = Ref<Toggle>(t);
        // The tab being released can report a change as well, so only the one switched on passes
        // its name. This merely records the choice; the change button applies it.
        t->onValueChanged.Connect([ref, name](bool on) {
            if (auto* c = ref.get(); c && on) c->OnChangeLanguage(name);
        });
    }
    Button* change = K::MakeButton(langPanel, "green", "", {530, 420, 250, 86}, 36);
    s->langChange = Ref<Text>(change->gameObject()->GetComponentInChildren<Text>(true));
    change->onClick.Connect([ref] {
        if (auto* c = ref.get()) c->ApplyLanguage();
    });
    y += 550;

    Button* contact = K::MakeButton(p, "blue", "", {60, y, 380, 96}, 34);
    s->langContactUs = Ref<Text>(contact->gameObject()->GetComponentInChildren<Text>(true));
    contact->onClick.Connect([ref] {
        if (auto* c = ref.get()) c->FbAction();
    });
    Button* token = K::MakeButton(p, "grey", Tr("home_game_token"), {460, y, 380, 96}, 34);
    token->onClick.Connect([ref] {
        if (auto* c = ref.get()) c->InfoAction();
    });
    y += 116;
    Button* reset = K::MakeButton(p, "red", Tr("home_reset_progress"), {200, y, 500, 96}, 36);
    reset->onClick.Connect([] {
        // The host is looked up when the callback runs, not when the popup is built, so a host
        // that has since gone is never used. Capturing nothing also keeps the callback independent
        // of the settings popup.
        auto erase = [] {
            if (ISettingsHost* host = ISettingsHost::GetInstance()) host->ResetProgress();
        };
        HomeServices::Get().showPopupConfirm(Tr("home_reset_progress"), Tr("home_reset_confirm"), "", erase, nullptr);
    });
    s->_txtVersion = Ref<Text>(
        K::Label(p, "", {60, 1380, 780, 50}, {.size = 28, .color = K::kParchment, .display = false, .outline = 2}));

    // The settings' own alert: the support token.
    GameObject* alert = K::Place(&root, "TokenAlert", 140, 760, 800, 420);
    K::AddSliced(alert, "panel_stone", K::kPanelBorder, 0.75f);
    s->popupAlertTitle =
        Ref<Text>(K::Label(alert, "", {40, 30, 720, 70}, {.size = 44, .color = K::kGold, .outline = 4}));
    s->popupAlertText = Ref<Text>(
        K::Label(alert, "", {40, 110, 720, 150}, {.size = 30, .color = K::kParchment, .display = false, .outline = 2}));
    Button* copy = K::MakeButton(alert, "green", "Copy", {90, 290, 280, 96}, 36);
    copy->onClick.Connect([ref] {
        if (auto* c = ref.get()) c->CopyToken();
    });
    Button* ok = K::MakeButton(alert, "grey", Tr("close"), {430, 290, 280, 96}, 36);
    // The OK button only hides the alert, so the same object can be filled and shown again by
    // InfoAction.
    Ref<GameObject> alertRef(alert);
    ok->onClick.Connect([alertRef] {
        if (GameObject* a = alertRef.get()) a->SetActive(false);
    });
    alert->SetActive(false);
    s->popupAlert = alertRef;
}

// The two Refs are passed by reference and bound here, so a caller hands in the fields of its
// component and needs no further assignment.
void StatRow(GameObject* panel, float y, Ref<Text>& label, Ref<Text>& value) {
    GameObject* row = K::Place(panel, "Row", 40, y, 740, 76);
    // The row is for display only, so its background takes no taps.
    K::AddSliced(row, "panel_dark", K::kPanelBorder, 0.35f)->raycastTarget = false;
    label = Ref<Text>(
        K::Label(row, "", {24, 0, 460, 76},
                 {.size = 32, .align = TextAnchor::Left, .color = K::kParchment, .display = false, .outline = 2}));
    value = Ref<Text>(K::Label(row, "", {480, 0, 236, 76},
                               {.size = 36, .align = TextAnchor::Right, .color = K::kGold, .outline = 3}));
}

// The account confirm popup, over the whole profile popup.
GameObject* BuildConfirmAccount(GameObject* root) {
    GameObject* cover = K::Fill(root, "PopupConfirmAccount");
    // The dimming image takes the taps around the panel, so they do not reach the profile beneath
    // while this popup is open.
    K::AddImage(cover, "", Color{8, 6, 12, 180})->raycastTarget = true;
    auto* ui = cover->AddComponent<PopupConfirmAccountUI>();
    GameObject* panel = K::Panel(cover, "panel_stone", {120, 640, 840, 640}, nullptr);
    ui->lblAlert = Ref<Text>(
        K::Label(panel, "", {60, 70, 720, 220}, {.size = 38, .color = K::kParchment, .display = false, .outline = 2}));
    Ref<PopupConfirmAccountUI> ref(ui);
    Button* keep = K::MakeButton(panel, "blue", Tr("overwrite_data"), {90, 320, 660, 100}, 36);
    ui->lblOverwrite = Ref<Text>(keep->gameObject()->GetComponentInChildren<Text>());
    keep->onClick.Connect([ref] {
        if (auto* u = ref.get()) u->OverwriteDataAction();
    });
    Button* get = K::MakeButton(panel, "green", Tr("get_data"), {90, 450, 660, 100}, 36);
    ui->lblGetData = Ref<Text>(get->gameObject()->GetComponentInChildren<Text>());
    get->onClick.Connect([ref] {
        if (auto* u = ref.get()) u->GetDataAction();
    });
    Button* close = K::CloseButton(panel, 760, -20, 96);
    close->onClick.Connect([ref] {
        if (auto* u = ref.get()) u->Close();
    });
    // Hidden until it is asked for; each later activation runs OnEnable, which writes the texts
    // anew, and Close only hides it again.
    cover->SetActive(false);
    return cover;
}

void BuildProfile(GameObject& root) {
    K::PopupFrameParts f = K::PopupFrameOn(&root, "", 880, 1320, 260);
    // Unlike the settings, the profile closes through its own PopupController, so the controller
    // is kept for the close and leaderboard buttons.
    shell::PopupController* pc = Animate(f);
    Ref<shell::PopupController> pcRef(pc);
    if (f.close)
        f.close->onClick.Connect([pcRef] {
            if (auto* c = pcRef.get()) c->ClosePopup();
        });
    GameObject* p = f.panel;
    // The card.
    GameObject* card = K::Panel(p, "panel_dark", {40, 130, 800, 300}, nullptr);
    auto* detail = card->AddComponent<UserDetailUI>();
    GameObject* avatar = K::Place(card, "Avatar", 30, 40, 220, 220);
    detail->imgAvatar = Ref<Image>(K::AddImage(avatar, "home_avatar"));
    detail->avatarDefault = {"ui/home_avatar"};
    detail->lblUserName2 =
        Ref<Text>(K::Label(card, "", {280, 40, 490, 70}, {.size = 44, .align = TextAnchor::Left, .outline = 4}));
    // This caption is kept in no Ref, so its text is fixed when the popup is built. It spans 280
    // to 480, and the level value starts right at 480.
    K::Label(card, Tr("level"), {280, 120, 200, 56},
             {.size = 32, .align = TextAnchor::Left, .color = K::kParchment, .display = false, .outline = 2});
    detail->lblLevel = Ref<Text>(K::Label(card, "", {480, 120, 150, 56},
                                          {.size = 40, .align = TextAnchor::Left, .color = K::kGold, .outline = 3}));
    GameObject* star = K::Place(card, "Star", 280, 190, 60, 60);
    K::AddImage(star, "icon_star");
    detail->lblTotalStar = Ref<Text>(K::Label(
        card, "", {350, 190, 200, 60}, {.size = 40, .align = TextAnchor::Left, .color = K::kGold, .outline = 3}));
    detail->lblRank = Ref<Text>(
        K::Label(card, "", {540, 190, 230, 60},
                 {.size = 30, .align = TextAnchor::Right, .color = K::kParchment, .display = false, .outline = 2}));
    Button* board = K::MakeButton(card, "blue", Tr("popup_leaderboard"), {500, 226, 270, 64}, 28);
    // The leaderboard opens beneath the host's other popups: the profile makes way for it.
    board->onClick.Connect([pcRef] {
        if (auto* c = pcRef.get()) c->ClosePopup();
        HomeServices::Get().showHostPopup(HostPopup::TopUser);
    });
    GameObject* vip = K::Place(card, "Vip", 690, 36, 80, 80);
    K::AddImage(vip, "icon_gem");
    detail->iconVip = Ref<GameObject>(vip);
    detail->lblWarning = Ref<Text>(K::Label(p, Tr("account_warning"), {40, 440, 800, 50},
                                            {.size = 28, .color = K::kParchment, .display = false, .outline = 2}));
    // A logged-in account: its button (where the warning stands otherwise)
    // opens the account confirm popup over the profile.
    Button* unlink = K::MakeButton(p, "orange", Tr("account_unlink"), {260, 432, 360, 64}, 30);
    detail->btnUnlink = Ref<GameObject>(unlink->gameObject());
    detail->langUnlink = Ref<Text>(unlink->gameObject()->GetComponentInChildren<Text>());
    // Hidden at first because it covers the same strip as the warning: 432 to 496 against 440 to
    // 490.
    unlink->gameObject()->SetActive(false);
    Ref<UserDetailUI> detailRef(detail);
    unlink->onClick.Connect([detailRef] {
        if (auto* d = detailRef.get()) d->ShowPopupConfirm();
    });

    // The statistics page.
    GameObject* page = K::Place(p, "Statistics", 0, 500, 880, 800);
    auto* stats = page->AddComponent<UserStatisticUI>();
    f.title->text = "";
    // The frame's title serves as the heading label of the statistics component, and the warning
    // label is shared with the card's component. A text written through either Ref lands on the
    // same label.
    stats->langProfile = Ref<Text>(f.title);
    stats->langWarning = detail->lblWarning;
    stats->langStatics = Ref<Text>(K::Label(page, "", {40, 0, 800, 70}, {.size = 44, .color = K::kGold, .outline = 4}));
    // Each later call moves y before passing it, so the rows stand at 84, 176, 268, 360, 452 and
    // 544. At 76 high they leave 16 between them, and the last ends at 620 within the page's 800.
    float y = 84;
    StatRow(page, y, stats->langLevelPass, stats->lblLevelPass);
    StatRow(page, y += 92, stats->langStarCollect, stats->lblStar);
    StatRow(page, y += 92, stats->langEnemyKill, stats->lblEnemyKill);
    StatRow(page, y += 92, stats->langBossKill, stats->lblBossKill);
    StatRow(page, y += 92, stats->langCombatPower, stats->lblCP);
    StatRow(page, y += 92, stats->langHeroesCollect, stats->lblHeroCollect);
    // Built on the root after the frame, so it comes later among the root's children and can cover
    // the frame as well as the panel's contents.
    detail->popupConfirmp = Ref<GameObject>(BuildConfirmAccount(&root));
}

}  // namespace

// Only records the builders, so it has to run before either popup is requested by its template
// name. Neither builder uses the bool it is given.
void RegisterSettingsTemplates() {
    Templates::Register(GamePopupController::kPopupSetting, [](GameObject& root, bool&) { BuildSetting(root); });
    Templates::Register(kProfileTemplate, [](GameObject& root, bool&) { BuildProfile(root); });
}

}  // namespace quorvel::home
