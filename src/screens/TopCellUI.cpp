/*
 * Copies one leaderboard row into the labels of its cell. Each label is optional and skipped when
 * absent, so cells with different layouts can share the code.
 */
#include "screens/TopCellUI.h"

#include <string>

#include "shell/VqHelper.h"

namespace quorvel::screens {

void TopCellUI::SetTopUserData(const online::TopUserModel& row) {
    if (auto* t = lblRank.get()) t->text = std::to_string(row.rank);
    if (auto* t = lblUserName.get()) t->text = row.userName;
    if (auto* t = lblName.get()) t->text = row.userName;
    if (auto* t = lblRankValue.get()) t->text = shell::VqHelper::FormatGameMoney(static_cast<double>(row.point));
    if (auto* t = lblCountry.get()) t->text = row.location;
}

}  // namespace quorvel::screens
