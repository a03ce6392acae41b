#pragma once
// The leaderboard popup (popup 17 of the popup host): while it shows, the
// personal bests are refreshed (highest stage, then the stars) and shown,
// with the rows of the leaderboard under them. No flow of this build sends
// leaderboard rows, so the list says so until some do.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "online/TopUserModel.h"
#include "screens/TopCellUI.h"

namespace quorvel::screens {

class PopupTopUserUI : public engine::Component {
public:
    static constexpr const char* kTemplate = "popupTopUser";

    bool reLoadStar = false;
    bool reLoadLevel = false;
    bool reLoadCP = false;
    engine::Ref<engine::ui::Text> lblBestStage, lblBestStars, lblBestCP, lblNote;
    engine::Ref<engine::GameObject> rowsParent;
    std::vector<engine::Ref<TopCellUI>> cells;

    // Shows leaderboard rows (none in this build's flows); an empty list shows the note.
    void ShowRows(const std::vector<online::TopUserModel>& rows);

    // Registers the popup's template under its host name (before the host is made).
    static void RegisterTemplate();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowBests();
};

}  // namespace quorvel::screens
