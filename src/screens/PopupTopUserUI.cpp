/*
 * Builds and fills the leaderboard popup. The registered template calls Build, which lays out the
 * frame, adds the component and wires its labels and a fixed set of hidden cells. On enable,
 * TopUserManager updates the personal bests and ShowBests copies them to the labels. ShowRows
 * works apart from that: it fills the cells from a list, or shows the note when the list is empty.
 */
#include "screens/PopupTopUserUI.h"

#include <string>

#include "data/GameDataManager.h"
#include "data/PlayerData.h"
#include "engine/Templates.h"
#include "engine/ui/RectTransform.h"
#include "online/TopUserManager.h"
#include "screens/HostPopupTemplates.h"
#include "shell/GameSession.h"
#include "shell/Lang.h"
#include "shell/PopupController.h"
#include "shell/ScreenKit.h"
#include "shell/VqHelper.h"

namespace quorvel::screens {

using namespace engine;
using namespace engine::ui;
using K = shell::ScreenKit;

namespace {

std::string Tr(const char* key) { return shell::Lang::GetInstance()->getString(key); }

// The number of cells built, and so the most rows ShowRows can display. The height of the "Rows"
// box in Build repeats this 5 and has to change with it.
constexpr int kRows = 5;

// One best: a caption on the left, the value on the right.
Ref<Text> BestRow(GameObject* parent, float y, const std::string& caption) {
    GameObject* row = K::Place(parent, "Best", 40, y, 740, 84);
    K::AddSliced(row, "panel_dark", K::kPanelBorder, 0.35f)->raycastTarget = false;
    K::Label(row, caption, {24, 0, 460, 84},
             {.size = 34, .align = TextAnchor::Left, .color = K::kParchment, .display = false, .outline = 2});
    // The value's box ends at 480 + 236 = 716, which leaves 24 of the row's 740 free on the right,
    // the same inset as the caption has on the left.
    return Ref<Text>(K::Label(row, "0", {480, 0, 236, 84},
                              {.size = 42, .align = TextAnchor::Right, .color = K::kGold, .outline = 3}));
}

// Makes one leaderboard row with its labels wired but empty. It stays inactive until ShowRows has
// data for it.
TopCellUI* Cell(GameObject* parent, float y) {
    GameObject* row = K::Place(parent, "TopCell", 40, y, 740, 96);
    K::AddSliced(row, "panel_dark", K::kPanelBorder, 0.35f)->raycastTarget = false;
    auto* cell = row->AddComponent<TopCellUI>();
    cell->lblRank = Ref<Text>(K::Label(row, "", {16, 0, 80, 96}, {.size = 40, .color = K::kGold, .outline = 3}));
    GameObject* avatar = K::Place(row, "Avatar", 104, 8, 80, 80);
    cell->imgAvatar = Ref<Image>(K::AddImage(avatar, "home_avatar"));
    cell->imgAvatar->preserveAspect = true;
    cell->lblUserName =
        Ref<Text>(K::Label(row, "", {200, 4, 330, 52}, {.size = 34, .align = TextAnchor::Left, .outline = 3}));
    cell->lblCountry = Ref<Text>(
        K::Label(row, "", {200, 52, 330, 40},
                 {.size = 26, .align = TextAnchor::Left, .color = K::kParchment, .display = false, .outline = 2}));
    cell->lblRankValue = Ref<Text>(K::Label(row, "", {540, 0, 180, 96},
                                            {.size = 38, .align = TextAnchor::Right, .color = K::kGold, .outline = 3}));
    row->SetActive(false);
    return cell;
}

void Build(GameObject& root) {
    K::PopupFrameParts f = K::PopupFrameOn(&root, Tr("popup_leaderboard"), 880, 1140, 360);
    auto* ui = root.AddComponent<PopupTopUserUI>();
    HostPopupTemplates::AnimateFrame(f);
    GameObject* p = f.panel;
    K::Label(p, Tr("leaderboard_yours"), {40, 120, 800, 60}, {.size = 40, .color = K::kGold, .outline = 4});
    // The three rows are 94 apart and 84 high, which leaves a gap of 10 between them.
    ui->lblBestStage = BestRow(p, 190, Tr("leaderboard_best_stage"));
    ui->lblBestStars = BestRow(p, 284, Tr("leaderboard_best_stars"));
    ui->lblBestCP = BestRow(p, 378, Tr("leaderboard_best_cp"));
    GameObject* rows = K::Place(p, "Rows", 0, 500, 880, 5 * 106);
    ui->rowsParent = Ref<GameObject>(rows);
    // Cells are 96 high and 106 apart; the last starts at 4 * 106 = 424 and ends at 520, inside
    // the box's 530.
    for (int i = 0; i < kRows; ++i) ui->cells.push_back(Ref<TopCellUI>(Cell(rows, i * 106.0f)));
    // Lies over the area of the rows, which begins at y 500. The two do not clash because ShowRows
    // activates the note only when there are no rows.
    ui->lblNote = Ref<Text>(
        K::Label(p, "", {60, 560, 760, 200}, {.size = 36, .color = K::kParchment, .display = false, .outline = 2}));
    // Puts the new popup in its empty state, with the cells hidden and the note showing.
    ui->ShowRows({});
}

}  // namespace

void PopupTopUserUI::RegisterTemplate() {
    Templates::Register(kTemplate, [](GameObject& root, bool&) { Build(root); });
}

void PopupTopUserUI::OnEnable() {
    reLoadStar = reLoadLevel = reLoadCP = true;
    online::TopUserManager* bests = online::TopUserManager::GetInstance();
    auto* dm = shell::GameSession::Current().Find<data::GameDataManager>();
    const data::PlayerDataModel* player =
        dm && dm->playerData && dm->playerData->_playerdata ? dm->playerData->_playerdata.get() : nullptr;
    // The stage check needs the whole chain of manager, player data and model. If a link is
    // missing it is skipped, while the star check and the display still go ahead.
    if (player) bests->CheckTopLevel(player->stageID, player->zoneID);
    bests->CheckTopStar();
    // Comes after the checks, so the labels carry any best they have just changed.
    ShowBests();
}

void PopupTopUserUI::OnDisable() { reLoadStar = reLoadLevel = reLoadCP = false; }

void PopupTopUserUI::ShowBests() {
    const online::TopUserManager* bests = online::TopUserManager::GetInstance();
    if (auto* t = lblBestStage.get()) t->text = std::to_string(bests->topLevel);
    if (auto* t = lblBestStars.get()) t->text = std::to_string(bests->topStar);
    if (auto* t = lblBestCP.get())
        t->text = shell::VqHelper::FormatGameMoney(static_cast<double>(bests->topCombatPower));
    // Replaces only the text; whether the note is visible stays as ShowRows left it. A later
    // ShowRows call writes the empty-list text over this one.
    if (auto* t = lblNote.get(); t && !online::TopUserManager::IsLoggedIn()) t->text = Tr("leaderboard_logged_out");
}

void PopupTopUserUI::ShowRows(const std::vector<online::TopUserModel>& rows) {
    // Goes by cells, not rows: 2 rows fill cells 0 and 1 and hide the others, and rows beyond the
    // last cell are not shown.
    for (size_t i = 0; i < cells.size(); ++i) {
        TopCellUI* cell = cells[i].get();
        if (!cell) continue;
        const bool shown = i < rows.size();
        cell->gameObject()->SetActive(shown);
        if (shown) cell->SetTopUserData(rows[i]);
    }
    if (auto* t = lblNote.get()) {
        t->gameObject()->SetActive(rows.empty());
        t->text = Tr("leaderboard_empty");
    }
}

}  // namespace quorvel::screens
