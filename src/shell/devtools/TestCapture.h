#pragma once
// The screen-capture tester: V (or the capture button) takes a picture of
// what the camera sees and shows it in an image; the button closes it again.
// The shot is drawn at the end of the frame, through the renderer that draws
// the game, into an off-screen target of the screen's size.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace quorvel::shell {

class TestCapture : public engine::Component {
public:
    // A taken shot: the picture the image shows and its pixels, RGB, 8 bits a
    // channel, rows top to bottom.
    struct ScreenShot {
        std::shared_ptr<engine::Texture> texture;
        int width = 0, height = 0;
        std::vector<uint8_t> rgb;
    };

    engine::Ref<engine::ui::Image> _image;
    engine::Ref<engine::ui::Text> _textTime;
    engine::Ref<engine::Camera> _camera;
    ScreenShot _screenShot;
    int resWidth = 0, resHeight = 0;
    bool _captured = false;

    // Takes a shot while none is shown, else hides the shown one.
    void CaptureOrClose();
    // Whether a shot waits for the end of the frame.
    bool pending() const { return overlay_ != 0; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void TakeScreenShot();
    void Capture(engine::RenderBackend& backend);

    int overlay_ = 0;
    std::string note_;
};

}  // namespace quorvel::shell
