/*
 * Shows a modal purchase sheet and passes the player's choice to a callback at most once. Open
 * closes any earlier sheet, builds the new one and publishes it as the current instance; its
 * buttons call Choose, which gives up the callback before running it. CloseCurrent drops the
 * callback unanswered, so a caller that closes the sheet from outside must settle the purchase
 * itself.
 */
#include "store/StoreSheet.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "shell/Lang.h"
#include "shell/ScreenKit.h"

namespace quorvel::store {

using namespace engine;
using namespace engine::ui;
using K = shell::ScreenKit;

namespace {
std::string Tr(const char* key) { return shell::Lang::GetInstance()->getString(key); }
}  // namespace

StoreSheet* StoreSheet::Open(const std::string& product, const std::string& price, std::function<void(Answer)> answer) {
    CloseCurrent();
    GameObject* root = GameObject::Create("StoreSheet");
    // A scene change would otherwise take the sheet away while a purchase still waits for its
    // answer.
    DontDestroyOnLoad(root);
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->sortingOrder = 900;  // over the popups and the loading overlay
    GameObject* dim = K::Fill(root, "Dim");
    K::AddImage(dim, "", Color{6, 4, 12, 200});

    // The sheet rises from the bottom edge, as a phone store's does.
    GameObject* panel = K::Place(root, "Sheet", 40, 1080, 1000, 800);
    K::AddSliced(panel, "panel_wood", K::kPanelBorder, 0.8f);
    K::Label(panel, Tr("store_sheet_title"), {60, 40, 880, 80}, {.size = 52, .color = K::kGold, .outline = 4});
    K::Label(panel, product, {60, 150, 880, 90}, {.size = 48, .outline = 4});
    K::Label(panel, price, {60, 250, 880, 90}, {.size = 60, .color = K::kGold, .outline = 4});
    K::Label(panel, Tr("store_sheet_note"), {60, 350, 880, 100},
             {.size = 34, .color = K::kParchment, .display = false, .outline = 3});

    auto* sheet = root->AddComponent<StoreSheet>();
    sheet->answer_ = std::move(answer);
    engine::SceneInstance<StoreSheet>::Publish(sheet, *sheet);
    Ref<StoreSheet> ref(sheet);
    struct Choice {
        const char* colour;
        const char* key;
        Answer answer;
        float x;
    };
    const Choice choices[] = {{"grey", "store_sheet_cancel", Answer::Cancel, 50},
                              {"red", "store_sheet_fail", Answer::Fail, 360},
                              {"green", "store_sheet_approve", Answer::Approve, 670}};
    for (const Choice& c : choices) {
        Button* b = K::MakeButton(panel, c.colour, Tr(c.key), {c.x, 520, 280, 130}, 44);
        const Answer a = c.answer;
        // The handler outlives this loop, so it copies the answer and holds the sheet weakly.
        b->onClick.Connect([ref, a] {
            if (StoreSheet* s = ref.get()) s->Choose(a);
        });
    }
    return sheet;
}

void StoreSheet::CloseCurrent() {
    if (StoreSheet* s = engine::SceneInstance<StoreSheet>::Get()) {
        s->answer_ = nullptr;
        Destroy(s->gameObject());
    }
    // Empties the slot here, so GetInstance returns null without depending on when OnDestroy runs.
    engine::SceneInstance<StoreSheet>::Clear();
}

void StoreSheet::Choose(Answer a) {
    // The callback is moved out first because it may call CloseCurrent, which resets answer_ while
    // the function would still be running.
    auto fn = std::move(answer_);
    // A moved-from std::function has no guaranteed state; the explicit null makes a second press
    // find no callback.
    answer_ = nullptr;
    // The answer closes the sheet (through the service); a sheet nobody
    // answers for closes itself.
    if (fn)
        fn(a);
    else
        CloseCurrent();
}

void StoreSheet::OnDestroy() { engine::SceneInstance<StoreSheet>::Withdraw(this); }

}  // namespace quorvel::store
