#pragma once
// The three gates that lock or hide a feature until the player has come far
// enough in the campaign. The player's progress is the (zoneID, stageID) of
// the profile.
#include <functional>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace quorvel::screens {

// Locked while the player's zone is below `zoneID`, or the zones are equal
// and the player's stage is below `stageID`.
bool StageGateLocked(int playerZone, int playerStage, int zoneID, int stageID);

// A home tab button that stays locked until its stage.
class FeatureLock : public engine::Component {
public:
    int zoneID = 1;
    int stageID = 1;
    bool isLock = false;
    engine::Ref<engine::GameObject> imgLock;
    // The home tab bar's click (set by the home screen).
    std::function<void(int)> _gameTabBar;

    void OnTabButtonClicked(int index);
    void Refresh();

protected:
    void Start() override { Refresh(); }
};

// An object that hides itself while its zone and stage are not reached.
class ShowHideFunctionControl : public engine::Component {
public:
    int zoneID = 1;
    int stageID = 1;
    bool isLock = false;

protected:
    void OnEnable() override;
};

// An object shown from an overall stage number on.
class ShowFeatureController : public engine::Component {
public:
    int stage = 0;

protected:
    void Start() override;
};

}  // namespace quorvel::screens
