/*
 * Builds the shared pieces with ScreenKit and hands back raw pointers to objects placed under the
 * caller's parent. Nothing is kept here between calls: a caller makes a bar or a slot once, keeps
 * the pointers, and later sets the fill or calls FillRewardSlot again to show another reward. The
 * claim burst needs no such care, as its sparks remove themselves.
 */
#include "quests/QuestsUi.h"

#include <cmath>

#include "engine/Random.h"
#include "engine/motion/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "shell/Lang.h"
#include "shell/VqHelper.h"
#include "store/ItemBonusPackUI.h"

namespace quorvel::quests {

using engine::GameObject;
using namespace engine::ui;
using K = shell::ScreenKit;

std::string Tr(const char* key) { return shell::Lang::GetInstance()->getString(key); }

Image* ProgressBar(GameObject* parent, float x, float y, float w, float h, const char* fill) {
    GameObject* bar = K::Place(parent, "Bar", x, y, w, h);
    // The last argument follows the bar's height: 1 at h = 56, 0.5 at h = 28.
    K::AddSliced(bar, "bar_frame", Border{28, 0, 28, 0}, h / 56.0f)->raycastTarget = false;
    Image* img = K::AddImage(K::Fill(bar, "Fill", h * 0.11f), fill);
    img->type = Image::Type::Filled;
    img->fillMethod = Image::FillMethod::Horizontal;
    img->fillAmount = 0;
    img->raycastTarget = false;
    return img;
}

std::string RarityFrame(int rarity) {
    static const char* const kFrames[] = {"ui/slot_common", "ui/slot_rare", "ui/slot_epic", "ui/slot_legendary"};
    // A rarity outside 0 to 3 falls back to the common frame, which keeps the index inside the
    // table: 2 gives ui/slot_epic, 7 gives ui/slot_common.
    return kFrames[rarity >= 0 && rarity <= 3 ? rarity : 0];
}

RewardSlot MakeRewardSlot(GameObject* parent, float x, float y, float size) {
    RewardSlot s;
    s.slot = K::Place(parent, "Reward", x, y, size, size);
    s.frame = K::AddImage(s.slot, "slot_common");
    s.frame->raycastTarget = false;
    GameObject* ic = K::Place(s.slot, "Icon", size * 0.16f, size * 0.13f, size * 0.68f, size * 0.68f);
    s.icon = K::AddImage(ic, "icon_coin");
    s.icon->preserveAspect = true;
    s.icon->raycastTarget = false;
    GameObject* cnt = K::Place(s.slot, "Count", 4, size * 0.68f, size - 10, size * 0.3f);
    s.count = K::AddText(cnt, "", {.size = size * 0.23f, .align = engine::TextAnchor::Right, .outline = 3});
    return s;
}

void FillRewardSlot(const RewardSlot& s, const data::BonusItems& item) {
    using Type = data::BonusItems::BonusItemType;
    if (s.icon) s.icon->sprite = store::ItemBonusPackUI::IconFor(item);
    if (s.frame) {
        // Coins and gems take frame 1 (ui/slot_rare) whatever their gameItemRate holds; the count
        // below also shows them without the "x".
        const bool money = item.bonusItemTypes == Type::Coins || item.bonusItemTypes == Type::Gem;
        s.frame->sprite = RarityFrame(money ? 1 : static_cast<int>(item.gameItemRate));
    }
    if (s.count) {
        const bool money = item.bonusItemTypes == Type::Coins || item.bonusItemTypes == Type::Gem;
        s.count->text = (money ? "" : "x") + shell::VqHelper::FormatGameMoney(item.numbItems);
    }
}

void ClaimEffect(GameObject* anchor) {
    if (!anchor) return;
    // Stops the anchor's earlier tweens first; otherwise a second claim within 0.35 s would run
    // two punches on one scale.
    engine::Tweens::Kill(anchor, true);
    engine::Tweens::PunchScale(anchor, {0.08f, 0.08f, 0}, 0.35f, 6);
    auto* rt = anchor->GetComponent<RectTransform>();
    if (!rt) return;
    const engine::Vector2 size = rt->size();
    engine::Random& rng = engine::Random::Shared();
    for (int i = 0; i < 8; ++i) {
        GameObject* spark = GameObject::Create("Spark", anchor);
        auto* srt = spark->AddComponent<RectTransform>();
        srt->sizeDelta = {56, 56};
        srt->anchoredPosition = {0, 0};
        Image* img = K::AddImage(spark, "fx_spark", K::kGold);
        img->raycastTarget = false;
        auto* group = spark->AddComponent<CanvasGroup>();
        const float angle = static_cast<float>(i) / 8.0f * 6.2831853f + rng.Range(-0.3f, 0.3f);
        // The width counts up to 400 only: an anchor 200 wide throws sparks 70 to 130 far, one of
        // 400 or more 140 to 200.
        const float reach = 0.35f * std::min(size.x, 400.0f) + rng.Range(0.0f, 60.0f);
        engine::Tweens::AnchorPos(srt, {std::cos(angle) * reach, std::sin(angle) * reach * 0.6f}, 0.6f);
        engine::Tweens::Fade(group, 0.0f, 0.6f)->OnComplete([spark] { engine::Destroy(spark); });
    }
}

}  // namespace quorvel::quests
