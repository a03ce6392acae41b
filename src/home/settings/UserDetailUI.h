#pragma once
// The profile card: name or account address, avatar, level, stars, VIP mark.
#include <string>
#include <vector>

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

protected:
    void OnEnable() override;
    void OnDestroy() override;
};

}  // namespace quorvel::home
