#pragma once
// The end popups of the boss scenes, as the battle's popup host opens them:
// the boss-hunter victory and defeat popups and the boss PvP result panel.
// The boss modes put these on the templates the host is given.

namespace quorvel::battle {

class IPopupWinBoss {
public:
    virtual ~IPopupWinBoss() = default;
    virtual void ShowPopupWin() = 0;
};

class IPopupLoseBoss {
public:
    virtual ~IPopupLoseBoss() = default;
    virtual void ShowPopupLose() = 0;
};

class IBossPvpResult {
public:
    virtual ~IBossPvpResult() = default;
    virtual void ShowBossEventEnd() = 0;
};

}  // namespace quorvel::battle
