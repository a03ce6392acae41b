#pragma once
// One row of the leaderboard: rank, name, points and country, with the
// player's avatar.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "online/TopUserModel.h"

namespace quorvel::screens {

class TopCellUI : public engine::Component {
public:
    engine::Ref<engine::ui::Text> lblRank, lblUserName, lblRankValue, lblCountry, lblName;
    engine::Ref<engine::ui::Image> imgAvatar;

    // The rank as decimal text, the name into both name labels, the points
    // in the money format, the country. This build has no social network to
    // fetch a picture from: the avatar stays the default one.
    void SetTopUserData(const online::TopUserModel& row);
};

}  // namespace quorvel::screens
