/*
 * Shared helpers for the boss-mode screens: translated text, star rows, currency cells, caption
 * and value lines, and the loading of static text data. The widget helpers build under a given
 * parent and return the part that callers update later. A row made by StarRow is meant to be
 * passed to SetStars, which finds the stars by child order.
 */
#include "bossmodes/ui/BossKit.h"

#include "battle/ItemEndGameRewardUI.h"
#include "data/GameDataManager.h"
#include "data/GameTextAssets.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/Lang.h"

namespace quorvel::bossmodes::kit {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;

std::string Tr(const std::string& key) { return shell::Lang::GetInstance()->getString(key); }

// The width counts one gap fewer than stars, so count should be at least 1. Four stars of 50 with
// gaps of 10 make 230.
GameObject* StarRow(GameObject* parent, int count, float x, float y, float size, float gap) {
    GameObject* row = K::Place(parent, "Stars", x, y, count * size + (count - 1) * gap, size);
    for (int i = 0; i < count; ++i) {
        GameObject* s = K::Place(row, "Star", i * (size + gap), 0, size, size);
        K::AddImage(s, "icon_star");
    }
    return row;
}

// Lights the first on children: with 3 of 9, indexes 0 to 2. Zero or less darkens the row, and a
// number above the count lights it fully. A null row is ignored.
void SetStars(GameObject* row, int on) {
    if (!row) return;
    for (int i = 0; i < row->childCount(); ++i) {
        auto* img = row->GetChild(i)->GetComponent<engine::ui::Image>();
        if (!img) continue;
        const bool lit = i < on;
        img->sprite = lit ? "ui/icon_star" : "ui/icon_star_off";
        img->color = lit ? Color::White() : Color{128, 128, 128, 255};
    }
}

// The icon is a square of h - 16 and the number starts at x = h, so w must exceed h + 12 to leave
// it room.
battle::ItemEndGameRewardUI* CurrencyCell(GameObject* parent, const char* icon, float x, float y, float w, float h) {
    GameObject* g = K::Place(parent, "Currency", x, y, w, h);
    auto* cell = g->AddComponent<battle::ItemEndGameRewardUI>();
    GameObject* back = K::Place(g, "Back", 0, 0, w, h);
    K::AddSliced(back, "panel_dark", K::kPanelBorder, 0.5f);
    GameObject* pic = K::Place(g, "Icon", 10, 8, h - 16, h - 16);
    cell->imgItem = K::AddImage(pic, icon);
    cell->lblNumb = K::Label(g, "0", {h, 0, w - h - 12, h},
                             {.size = 46, .align = TextAnchor::Left, .color = K::kGold, .outline = 4});
    return cell;
}

// Splits the width 55 to 45: with w = 400 the value starts 220 from x. Just the value label is
// returned, as the caption is fixed.
engine::ui::Text* StatLine(GameObject* parent, const std::string& caption, float x, float y, float w, float h) {
    K::Label(parent, caption, {x, y, w * 0.55f, h},
             {.size = 34, .align = TextAnchor::Left, .color = K::kParchment, .display = false, .outline = 2});
    return K::Label(parent, "", {x + w * 0.55f, y, w * 0.45f, h},
                    {.size = 40, .align = TextAnchor::Right, .color = K::kGold, .outline = 3});
}

void EnsureStaticData() {
    // Either source is enough, so nothing is loaded when the session has its data manager or a
    // text asset instance already exists.
    if (shell::GameSession::Current().Find<data::GameDataManager>() || data::GameTextAssets::GetInstance()) return;
    engine::GameObject* holder = engine::GameObject::Create("GameTextAssets");
    holder->AddComponent<data::GameTextAssets>()->LoadFromResources();
}

}  // namespace quorvel::bossmodes::kit
