#pragma once
// The HUD's wave progress bar: a vertical bar that fills over the level's
// expected spawn time, one milestone where each wave's enemies end, and a
// pointer that turns into a boss icon as the wave before a boss wave spawns.
#include <array>
#include <vector>

#include "data/GameEnums.h"
#include "engine/Component.h"

namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

namespace quorvel::battle {

// The pointer beside the fill: icon 0 normal, 1 mini boss, 2 big boss.
class WaveProgressPointer : public engine::Component {
public:
    engine::ui::RectTransform* _trans = nullptr;
    std::array<engine::ui::Image*, 3> _imgIcons{};
    data::LevelType _currentlevelType = data::LevelType::Normal;

    void SetPosition(float yPos, data::LevelType levelType, bool forceUpdate);
    void ShowNormalIcon();
    void ShowMiniBossIcon() { ShowBossIcon(1); }
    void ShowBigBossIcon() { ShowBossIcon(2); }

private:
    void ShowBossIcon(int index);
    engine::Routine Pop(engine::ui::Image* icon);
};

class ProgressBarFill : public engine::Component {
public:
    engine::ui::Image* _imgFill = nullptr;
    WaveProgressPointer* _pointer = nullptr;
    float _pointerFactor = -51;

    void SetFillAmount(float amount, data::LevelType levelType, bool forceUpdate);
    void SetFillAmount(int amount, int total, data::LevelType levelType, bool forceUpdate);
    void ShowIcon(data::LevelType type);
};

class WaveProgressBar : public engine::Component {
public:
    engine::ui::RectTransform* _bgTrans = nullptr;
    ProgressBarFill* _progressFill = nullptr;
    std::vector<engine::ui::RectTransform*> _mileStoneTrans;
    float _castleProgressHeight = 70;
    float _yPosStoneStep = 0;
    int _totalEnemy = 0;
    float _currentTime = 0;
    float _totalTimeOfWave = 5;
    bool _startProcess = false;

    void SetUp();
    void UpdateProgress(int enemyAmount, bool isNewWave, int waveIndex);

private:
    engine::Routine Fill();
    engine::RoutineHandle upgradeProgress_;
};

}  // namespace quorvel::battle
