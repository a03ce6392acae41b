/*
 * Registers a scene that shows the shell's widgets on one board and then opens popups over it by
 * timetable. The scene builder creates the canvas and the controller, and BuildBoard lays out the
 * widgets and gives the controller Refs to the parts it drives. Start then sets the countdown
 * going and launches the timeline coroutine, which in turn starts the loop of damage numbers.
 * Reward cells, reward list and pause popup are instantiated by template name, so
 * SharedPopupTemplates::Register must have run before the scene opens.
 */
#include "screens/ShellGallery.h"

#include <cmath>
#include <vector>

#include "data/BonusItems.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ToggleGroup.h"
#include "screens/MainController.h"
#include "screens/PopupAddMoneyUI.h"
#include "screens/PopupListReward.h"
#include "screens/PopupRateGame.h"
#include "screens/SharedPopupTemplates.h"
#include "screens/StageGate.h"
#include "screens/TimeCounterControl.h"
#include "shell/CurvedLineRenderer.h"
#include "shell/DemoCurve.h"
#include "shell/Lang.h"
#include "shell/ListItemTab.h"
#include "shell/LoadingText.h"
#include "shell/PopupController.h"
#include "shell/ScreenKit.h"
#include "shell/TabarToggle.h"
#include "shell/TextDamage.h"
#include "store/AdPanel.h"
#include "store/AdsManager.h"
#include "store/ItemBonusPackUI.h"

namespace quorvel::screens {
namespace {
using namespace engine;
using namespace engine::ui;
using K = shell::ScreenKit;
using Bonus = quorvel::data::BonusItems;

std::string Tr(const char* key) { return shell::Lang::GetInstance()->getString(key); }

// Fills one entry of the sample lists below, which pass id 0 for coins and gems and -1 for raid
// tickets.
Bonus Reward(Bonus::BonusItemType type, int id, int count) {
    Bonus b;
    b.bonusItemTypes = type;
    b.itemID = id;
    b.numbItems = count;
    return b;
}

// Runs the popups one after another, and keeps the board's effects moving.
class ShellGalleryController : public Component {
public:
    // Filled by BuildBoard; the index decides a number's place and kind in Damage().
    std::vector<Ref<quorvel::shell::TextDamage>> damage;
    Ref<GameObject> curvePoint;
    Ref<TimeCounterControl> counter;

protected:
    void Start() override {
        if (auto* c = counter.get()) c->CounterTime("gallery.countdown", 3600);
        StartCoroutine(Timeline());
    }
    void Update() override {
        // One curve point swings, so the curved line redraws.
        if (GameObject* p = curvePoint.get()) {
            // Unscaled time keeps the point moving when the time scale is zero. It circles its
            // resting place (0.2, -5.6) from BuildBoard, reaching 0.6 sideways and 0.5 up and
            // down, with one turn in 2π / 1.5, about 4.2 seconds.
            const float t = static_cast<float>(Time::unscaledTime());
            p->transform().localPosition = {0.2f + 0.6f * std::sin(t * 1.5f), -5.6f + 0.5f * std::cos(t * 1.5f), 0};
        }
    }

private:
    Routine Timeline() {
        MainController* host = MainController::GetInstance();
        const float* at = kShellGalleryTimeline;
        float now = 0;
        // Turns a point on the timetable into a wait from the previous point: entries 4 and 7 give
        // 3 seconds. now holds the planned time, not a clock reading, so time spent in the steps
        // themselves adds to the total. An entry that isn't later than the one before it waits
        // 0.01.
        auto until = [&now](float t) {
            const float wait = t - now;
            now = t;
            return WaitRealtime(wait > 0 ? wait : 0.01f);
        };
        // Damage numbers pop over the battlefield every second.
        StartCoroutine(Damage());

        co_await until(at[0]);
        if (GameObject* notice = host->ShowPopupAddMoney())
            if (auto* ui = notice->GetComponent<PopupAddMoneyUI>()) ui->SetAddMoney(2500, 40, 10, 3, "VIP x1.5");

        co_await until(at[1]);
        host->ShowPopupRate();
        // The rating popup is fetched by its registry number, as nothing is taken from
        // ShowPopupRate. Index 3 picks the fourth star in place of the fifth, which BuildRating
        // starts with.
        if (GameObject* rate = host->RegistryPopup(7))
            if (auto* r = rate->GetComponent<PopupRateGame>()) r->SelectStar(3);

        co_await until(at[2]);
        if (GameObject* rate = host->RegistryPopup(7)) rate->SetActive(false);
        // The list is instantiated here and not through one of the host's Show calls, so this
        // coroutine also destroys it; the pause popup further down is handled the same way.
        GameObject* list = Templates::Instantiate(SharedPopupTemplates::kRewardList, host->gameObject());
        PopupListReward* rewards = list ? list->GetComponent<PopupListReward>() : nullptr;
        if (rewards) {
            list->GetComponent<shell::PopupController>()->ShowPopup();
            // Eleven rewards against the template's eight slots, so page 1 is full and three are
            // left for page 2.
            std::vector<Bonus> items = {
                Reward(Bonus::BonusItemType::Coins, 0, 5000),    Reward(Bonus::BonusItemType::Gem, 0, 100),
                Reward(Bonus::BonusItemType::RaidTicket, -1, 5), Reward(Bonus::BonusItemType::ItemWeapon, 1, 1),
                Reward(Bonus::BonusItemType::Material, 601, 12), Reward(Bonus::BonusItemType::ItemArmor, 201, 1),
                Reward(Bonus::BonusItemType::Coins, 0, 1200),    Reward(Bonus::BonusItemType::Gem, 0, 20),
                Reward(Bonus::BonusItemType::Material, 602, 30), Reward(Bonus::BonusItemType::ItemArtifact, 401, 1),
                Reward(Bonus::BonusItemType::Recipe, 1, 2),
            };
            rewards->ShowListReward(items);
        }
        co_await until(at[3]);
        if (rewards) rewards->NextPage();

        co_await until(at[4]);
        if (list) Destroy(list);
        host->ShowPopupLoading(true);

        co_await until(at[5]);
        host->ShowPopupLoading(false);
        host->ShowPopupMoney();

        co_await until(at[6]);
        host->CloseCurrentPopup();
        GameObject* pause = Templates::Instantiate(SharedPopupTemplates::kPause, host->gameObject());
        if (pause) pause->GetComponent<shell::PopupController>()->ShowPopup();

        co_await until(at[7]);
        if (pause) Destroy(pause);
        // The callback captures nothing, so it doesn't depend on the coroutine or the controller
        // still existing when the ad ends.
        store::AdPanel::Open(true, 5, 0, [](bool watched) {
            Log::Info(std::string("Gallery: the ad ended, ") + (watched ? "watched" : "closed early"));
        });
    }

    // Loops with no end of its own, beside the timeline. i counts the rounds and shifts the
    // amounts, so successive numbers differ.
    Routine Damage() {
        int i = 0;
        for (;;) {
            for (size_t k = 0; k < damage.size(); ++k) {
                auto* d = damage[k].get();
                if (!d) continue;
                d->gameObject()->SetActive(true);
                // Set again in each round, whatever the last one left behind: x is -3.2, -1.0 and
                // 1.2.
                d->transform().localPosition = {-3.2f + 2.2f * static_cast<float>(k), -3.2f, 0};
                // The middle one shows a word. The outer two show 120 + 37 * (i + k), so round 0
                // gives 120 and 194 and round 1 gives 157 and 231. The second argument is true for
                // the right-hand one.
                if (k == 1)
                    d->Show("MISS");
                else
                    d->Show(120 + 37 * (i + static_cast<int>(k)), k == 2);
            }
            ++i;
            co_await WaitRealtime(1.2f);
        }
    }
};

// ctl must exist already, as its counter, damage and curvePoint are set along the way. The widgets
// go under root, while the damage numbers and the curves are created as objects of their own,
// placed in world units.
void BuildBoard(GameObject* root, ShellGalleryController* ctl) {
    // Top bar: the countdown, the loading label and the stage gates.
    GameObject* top = K::Panel(root, "panel_stone", {30, 40, 1020, 420}, "Widgets");
    K::Label(top, "Countdown", {40, 100, 300, 50},
             {.size = 34, .align = TextAnchor::Left, .color = K::kParchment, .display = false, .outline = 3});
    GameObject* counterObj = K::Place(top, "counter", 40, 150, 300, 90);
    K::AddSliced(counterObj, "panel_dark", K::kPanelBorder, 0.4f);
    Text* counterText = K::Label(counterObj, "", {0, 0, 300, 90}, {.size = 56, .color = K::kGold, .outline = 4});
    auto* counter = counterObj->AddComponent<TimeCounterControl>();
    counter->lblCounter = Ref<Text>(counterText);
    ctl->counter = Ref<TimeCounterControl>(counter);

    K::Label(top, "Loading text", {380, 100, 300, 50},
             {.size = 34, .align = TextAnchor::Left, .color = K::kParchment, .display = false, .outline = 3});
    Text* loading = K::Label(top, "", {380, 150, 300, 90}, {.size = 44, .align = TextAnchor::Left, .outline = 3});
    auto* cycle = loading->gameObject()->AddComponent<quorvel::shell::LoadingText>();
    cycle->_text = Ref<Text>(loading);
    cycle->_arrayString = {Tr("Loading"), Tr("connecting") + " .", Tr("connecting") + " . .",
                           Tr("connecting") + " . . ."};

    K::Label(top, "Stage gate (2-5)", {700, 100, 300, 50},
             {.size = 34, .align = TextAnchor::Left, .color = K::kParchment, .display = false, .outline = 3});
    Button* gated = K::MakeButton(top, "blue", Tr("craft"), {700, 150, 260, 100}, 44);
    GameObject* pad = K::Place(gated->gameObject(), "padlock", 190, -20, 90, 90);
    K::AddImage(pad, "badge");
    K::Label(pad, "2-5", {0, 0, 90, 90}, {.size = 28, .outline = 3});
    auto* lock = gated->gameObject()->AddComponent<FeatureLock>();
    // These repeat the 2-5 written on the padlock and in the caption. Both of those are fixed
    // strings, so change them together with the numbers.
    lock->zoneID = 2;
    lock->stageID = 5;
    lock->imgLock = Ref<GameObject>(pad);
    gated->onClick.Connect([l = Ref<FeatureLock>(lock)] {
        if (auto* f = l.get()) f->OnTabButtonClicked(1);
    });

    // The tab bar toggles and the tab switcher.
    K::Label(top, "Tab toggles and tab list", {40, 270, 600, 50},
             {.size = 34, .align = TextAnchor::Left, .color = K::kParchment, .display = false, .outline = 3});
    auto* group = top->AddComponent<ToggleGroup>();
    auto* tabs = top->AddComponent<quorvel::shell::ListItemTab>();
    const char* names[] = {"shop", "craft", "battle", "heroes"};
    for (int i = 0; i < 4; ++i) {
        // Tabs are 220 wide at a step of 240, so the last ends at 980 of the panel's 1020. Tab 2
        // starts on, which must agree with curTabSelect below.
        Toggle* t = K::Tab(top, Tr(names[i]), {40 + i * 240, 320, 220, 80}, i == 2, 34);
        t->SetGroup(group);
        t->gameObject()->AddComponent<quorvel::shell::TabarToggle>();
        tabs->listITemTabSelect.emplace_back(t->gameObject());
        // A toggle can report going off as well as going on; testing on lets the newly chosen one
        // alone select a tab. i matches the order of listITemTabSelect.
        t->onValueChanged.Connect([tb = Ref<quorvel::shell::ListItemTab>(tabs), i](bool on) {
            if (on)
                if (auto* l = tb.get()) l->OnSelectTab(i);
        });
    }

    // Reward cells.
    GameObject* cells = K::Panel(root, "panel_wood", {30, 480, 1020, 330}, "Reward cells");
    const Bonus shown[] = {Reward(Bonus::BonusItemType::Coins, 0, 5000), Reward(Bonus::BonusItemType::Gem, 0, 100),
                           Reward(Bonus::BonusItemType::RaidTicket, -1, 5),
                           Reward(Bonus::BonusItemType::Material, 601, 12),
                           Reward(Bonus::BonusItemType::ItemWeapon, 1, 1)};
    for (int i = 0; i < 5; ++i) {
        GameObject* cell = Templates::Instantiate(SharedPopupTemplates::kRewardCell, cells);
        if (!cell) continue;
        // The cell template is anchored at the top left corner, so x runs 115, 311, 507, 703, 899
        // and -200 is downwards.
        cell->GetComponent<RectTransform>()->anchoredPosition = {115.0f + i * 196.0f, -200};
        cell->GetComponent<store::ItemBonusPackUI>()->SetItemBonus(shown[i], 0);
    }
    tabs->listITemTabContent.emplace_back(cells);  // the board's content follows tab 0 only when chosen
    // Set by hand, since the handlers above were connected after the toggles got their starting
    // state.
    tabs->curTabSelect = 2;

    // The world part: damage numbers and curves below the board.
    K::Label(root, "Damage text and curved lines", {40, 830, 1000, 60},
             {.size = 38, .align = TextAnchor::Left, .color = K::kGold, .outline = 4});
    for (int k = 0; k < 3; ++k) {
        GameObject* g = GameObject::Create("TextDamage");
        auto* t = g->AddComponent<TextRenderer>();
        t->font.size = 64;
        t->font.bold = true;
        auto* d = g->AddComponent<quorvel::shell::TextDamage>();
        d->_txtNumber = Ref<TextRenderer>(t);
        ctl->damage.emplace_back(d);
    }
    // A curved line through five points, one of them moving.
    GameObject* curve = GameObject::Create("CurvedLine");
    auto* line = curve->AddComponent<LineRenderer>();
    line->width = 0.12f;
    line->color = Color{120, 200, 96, 255};
    auto* curved = curve->AddComponent<shell::CurvedLineRenderer>();
    curved->myLine = Ref<LineRenderer>(line);
    // The third entry is also the centre of the swing in the controller's Update, so the two have
    // to be moved together.
    const Vector3 pts[] = {{-4.5f, -5.0f, 0}, {-2.5f, -6.6f, 0}, {0.2f, -5.6f, 0}, {2.5f, -7.2f, 0}, {4.5f, -5.4f, 0}};
    for (int i = 0; i < 5; ++i) {
        GameObject* p = GameObject::Create("point", curve);
        p->transform().localPosition = pts[i];
        p->AddComponent<shell::CurvedLinePoint>();
        auto* dot = p->AddComponent<RectRenderer>();
        dot->size = {0.22f, 0.22f};
        dot->color = K::kGold;
        if (i == 2) ctl->curvePoint = Ref<GameObject>(p);
    }
    // The smoothing runs each frame; it redraws only when a point moved.
    struct Refresh : Component {
        // Points at the smoothing component, not at the LineRenderer that the enclosing function
        // also calls line.
        Ref<shell::CurvedLineRenderer> line;
        void Update() override {
            if (auto* l = line.get()) l->UpdateLine();
        }
    };
    curve->AddComponent<Refresh>()->line = Ref<shell::CurvedLineRenderer>(curved);
    // The demo Bézier curve.
    GameObject* demo = GameObject::Create("DemoCurve");
    auto* dc = demo->AddComponent<quorvel::shell::DemoCurve>();
    const Vector3 bez[] = {{-4.5f, -8.8f, 0}, {-2.0f, -6.8f, 0}, {4.5f, -8.8f, 0}, {2.0f, -10.4f, 0}};
    for (const Vector3& b : bez) {
        GameObject* p = GameObject::Create("bezier", demo);
        p->transform().localPosition = b;
        auto* dot = p->AddComponent<RectRenderer>();
        dot->size = {0.18f, 0.18f};
        dot->color = Color{255, 128, 110, 255};
        dc->_rectPoints.emplace_back(p);
    }
    dc->color = Color{150, 205, 230, 255};
}

}  // namespace

// Records the builder; the objects are created when the scene is built. The controller is added
// before BuildBoard, which writes to it.
void RegisterShellGallery() {
    SceneManager::Register(kShellGallerySceneName, [](Scene&) {
        GameObject* root = K::SceneCanvas("ShellGalleryCanvas", Color{34, 26, 46, 255});
        auto* ctl = root->AddComponent<ShellGalleryController>();
        BuildBoard(root, ctl);
    });
}

}  // namespace quorvel::screens
