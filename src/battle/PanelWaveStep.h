#pragma once
// The HUD's banners: the stage banner at battle start and the wave banner at
// each wave ("Final Wave" for the last).
#include <string>

#include "engine/Component.h"

namespace engine::ui {
class CanvasGroup;
class Text;
}  // namespace engine::ui

namespace quorvel::battle {

class PanelWaveStep : public engine::Component {
public:
    engine::ui::CanvasGroup* _imgStageFrame = nullptr;
    engine::ui::Text* _txtStage = nullptr;
    engine::ui::Text* _txtStageContent = nullptr;
    float _stageShowDuration = 0.8f;
    engine::ui::CanvasGroup* _imgWaveFrame = nullptr;
    engine::ui::Text* _txtWave = nullptr;

    void ShowStage(int stage, const std::string& content);
    void ShowWave(int wave, int total);
    static std::string WaveBannerText(int wave, int total);

private:
    engine::Routine StageBanner();
    engine::Routine WaveBanner();
    engine::RoutineHandle waveRoutine_;
};

}  // namespace quorvel::battle
