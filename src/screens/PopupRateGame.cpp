/*
 * Runs the rating popup on a star index from 0 to 4. SelectStar redraws the stars, shows the text
 * from MessageFor and keeps the choice in curStar, which RateAction later reads. Both buttons'
 * actions save a flag in Preferences.
 */
#include "screens/PopupRateGame.h"

#include <algorithm>

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "screens/MainController.h"
#include "shell/Lang.h"
#include "shell/PopupController.h"
#include "shell/TextFormatter.h"

namespace quorvel::screens {

void PopupRateGame::OnEnable() {
    if (auto* t = langRate.get()) t->text = shell::Lang::GetInstance()->getString("rates");
    if (auto* t = langLater.get()) t->text = shell::Lang::GetInstance()->getString("later");
}

std::string PopupRateGame::MessageFor(int star) const {
    // The clamp keeps the msg index in range. Indexes 0 to 2 give red, 3 orange and 4 green.
    star = std::clamp(star, 0, 4);
    const char* colour = star <= 2 ? "<color=\"red\">" : star == 3 ? "<color=\"orange\">" : "<color=\"green\">";
    return shell::TextFormatter::Format(shell::Lang::GetInstance()->getString(msg[static_cast<size_t>(star)]),
                                        {colour, "</color>"});
}

void PopupRateGame::SelectStar(int star) {
    star = std::clamp(star, 0, 4);
    for (int i = 0; i < 5; ++i)
        if (auto* img = imgStar[static_cast<size_t>(i)].get()) img->sprite = sprStar[star < i ? 1 : 0];
    if (auto* t = lblAllert.get()) t->text = MessageFor(star);
    curStar = star;
}

void PopupRateGame::RateAction() {
    // Only the fifth star, index 4, opens the store page; curStar starts at 4, so this also holds
    // when no star was touched.
    if (curStar == 4) engine::Device::OpenURL(kStorePage);
    if (auto* pc = GetComponent<shell::PopupController>()) pc->ClosePopup();
    MainController::GetInstance()->ShowAlert(
        "Thanks you", "Thank you for your feedback. We will use your feedback for future improvement");
    auto& p = engine::Preferences::Shared();
    p.SetInt("isShowRating", 1);
    p.Save();
}

void PopupRateGame::LaterAction() {
    auto& p = engine::Preferences::Shared();
    p.SetInt("Show_later", 1);
    p.Save();
}

}  // namespace quorvel::screens
