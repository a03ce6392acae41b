#pragma once
// The profile card: name or account address, avatar, level, stars, VIP mark.
#include <string>
#include <vector>

#include "data/PlayerDataModel.h"
#include "data/PlayerSaveLoginDBModel.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/SceneInstance.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace quorvel::home {

class UserDetailUI : public engine::Component {
public:
    engine::Ref<engine::ui::Text> lblUserName2, lblWarning, lblLevel, lblTotalStar, lblRank, langUnlink;
    engine::Ref<engine::ui::Image> imgAvatar;
    std::vector<std::string> avatarDefault;
    engine::Ref<engine::GameObject> btnUnlink, iconVip, popupConfirmp, btnLinkFb, btnLinkApple, btnLinkGoogle;
    bool profileOnTopUser = false;

    void ReloadUserData();
    void ShowPopupConfirm();
    void ShowPopupProfile();
    void GetNewDataAction() {}
    static std::string ShortenAddress(const std::string& address, int head, int tail);
    // The level the profile shows: the stage the player plays next (1 for a
    // new player, who has cleared none), at most 100.
    static int PlayerLevel(const data::PlayerDataModel& player);
    // The name the profile shows: the account's user name once logged in,
    // else the local guest name; the account address only when neither is known.
    static std::string DisplayName(const data::PlayerDataModel& player, const data::PlayerSaveLoginDBModel* login);

protected:
    void OnEnable() override;
    void OnDestroy() override;
};

}  // namespace quorvel::home
