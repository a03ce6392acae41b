#pragma once
// The developer gallery: every UI widget and effect of the engine on one
// screen, with a scripted pointer that presses, drags and types through it
// (it stops as soon as a real pointer presses), and a popup that opens and
// closes through the animator. Reached with `quorvel --scene Gallery`.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace quorvel::app {

inline constexpr const char* kGallerySceneName = "Gallery";

class GalleryController : public engine::Component {
public:
    // Widgets the demo drives.
    engine::Ref<engine::ui::Button> playButton;
    engine::Ref<engine::ui::Text> playCount;
    engine::Ref<engine::ui::Toggle> autoSkill;
    engine::Ref<engine::ui::Toggle> speedTwo;
    engine::Ref<engine::ui::Slider> music;
    engine::Ref<engine::ui::Text> musicValue;
    engine::Ref<engine::ui::InputField> heroName;
    engine::Ref<engine::ui::ScrollRect> zones;
    std::vector<engine::Ref<engine::GameObject>> zoneCards;
    engine::Ref<engine::ui::Image> cooldown;
    engine::Ref<engine::ui::Text> cooldownText;
    engine::Ref<engine::ui::Image> hpFill;
    engine::Ref<engine::ui::Text> hpText;
    engine::Ref<engine::GameObject> popupRoot;
    engine::Ref<engine::GameObject> popupPanel;
    engine::Ref<engine::ui::Button> popupClaim;
    engine::Ref<engine::ui::Text> coinsText;

    void ShowPopup();
    void HidePopup();

    // The scripted pointer: on until a real press is seen.
    bool autoplay = true;
    float loopSeconds = 9;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Autoplay();
    int hook_ = -1;
    double start_ = -1;
    int plays_ = 0;
    int coins_ = 12500;
    bool popupShown_ = false;
    int lastLoop_ = -1;
    std::string typed_;
};

void RegisterGalleryScene();

}  // namespace quorvel::app
