#pragma once
// The popup gallery: every popup of the popup host, the ad notice and the
// scene-change cover, one after another (a button each, too). Reached with
// `quorvel --scene PopupGallery`. The script, in seconds from the start:
//
//   0.5 alert   3 no coins   5.5 no gems   8 ad notice   9.5 ad failed
//   11 confirm  13.5 quit    16 a stand-in popup          18.5 the cover
//
// A real press stops the script; the buttons then open each one.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace quorvel::app {

inline constexpr const char* kPopupGallerySceneName = "PopupGallery";

class PopupGalleryController : public engine::Component {
public:
    struct Step {
        float at;
        std::string name;
        std::function<void()> show;
    };
    bool autoplay = true;
    // The steps in order (the buttons run the same actions).
    static std::vector<Step> Steps();

protected:
    void Update() override;

private:
    double start_ = -1;
    size_t next_ = 0;
};

void RegisterPopupGalleryScene();

}  // namespace quorvel::app
