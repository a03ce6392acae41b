// The screen-capture tester: a shot of the camera at the end of the frame.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/RenderPass.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "shell/devtools/TestCapture.h"

namespace {

using namespace engine;
using quorvel::shell::TestCapture;

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

Rgb At(const TestCapture::ScreenShot& s, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(s.width) + static_cast<size_t>(x)) * 3;
    return {s.rgb[i], s.rgb[i + 1], s.rgb[i + 2]};
}

}  // namespace

TEST(TestCapture, TakesTheCameraAtTheEndOfTheFrameAndClosesAgain) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string error;
    auto backend = SdlRenderer::CreateOffscreen(108, 192, error);
    ASSERT_TRUE(backend) << error;
    Engine engine;
    LogCapture log;
    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->gameObject()->tag = "MainCamera";
    cam->SetCanvasSize(backend->canvasSize());
    // The right half of the world is green, the left half stays clear.
    GameObject* box = GameObject::Create("box");
    box->transform().localPosition = {2.7f, 0, 0};
    auto* rect = box->AddComponent<RectRenderer>();
    rect->size = {5.4f, 19.2f};
    rect->color = Color{0, 200, 0, 255};

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<ui::RectTransform>();
    canvas->AddComponent<ui::Canvas>();
    GameObject* imageObj = GameObject::Create("Shot", canvas);
    imageObj->AddComponent<ui::RectTransform>();
    auto* image = imageObj->AddComponent<ui::Image>();
    imageObj->SetActive(false);
    GameObject* textObj = GameObject::Create("Time", canvas);
    textObj->AddComponent<ui::RectTransform>();
    auto* text = textObj->AddComponent<ui::Text>();
    auto* tester = canvas->AddComponent<TestCapture>();
    tester->_image = Ref<ui::Image>(image);
    tester->_textTime = Ref<ui::Text>(text);
    engine.Frame();
    EXPECT_EQ(tester->resWidth, 108);
    EXPECT_EQ(tester->resHeight, 192);

    // V asks for a shot; it is taken when the frame is drawn, not before.
    Input::Current().InjectKey(SDLK_v, true);
    engine.Frame();
    Input::Current().InjectKey(SDLK_v, false);
    EXPECT_TRUE(tester->pending());
    EXPECT_FALSE(tester->_captured);
    EXPECT_FALSE(log.Contains("Took screenshot"));
    RenderPass::DrawFrame(engine, *backend, Color::Black());
    EXPECT_TRUE(log.Contains("Took screenshot"));
    ASSERT_TRUE(tester->_captured);
    EXPECT_FALSE(tester->pending());
    const auto& shot = tester->_screenShot;
    ASSERT_EQ(shot.width, 108);
    ASSERT_EQ(shot.height, 192);
    ASSERT_EQ(shot.rgb.size(), 108u * 192u * 3u);
    EXPECT_EQ(At(shot, 80, 96), (Rgb{0, 200, 0}));
    EXPECT_EQ(At(shot, 20, 96), (Rgb{0, 0, 0}));
    EXPECT_TRUE(imageObj->activeSelf());
    EXPECT_EQ(image->texture, shot.texture);
    EXPECT_EQ(image->rectTransform()->rect().width, 108);
    EXPECT_EQ(image->rectTransform()->rect().height, 192);
    EXPECT_EQ(text->text.rfind("Before: ", 0), 0u) << text->text;
    EXPECT_NE(text->text.find(" --- After: "), std::string::npos) << text->text;

    // A second frame drawn takes no second shot.
    RenderPass::DrawFrame(engine, *backend, Color::Black());
    EXPECT_EQ(log.Count("Took screenshot"), 1u);

    // The button closes a shown shot, and takes a new one when none is shown.
    tester->CaptureOrClose();
    EXPECT_FALSE(tester->_captured);
    EXPECT_FALSE(imageObj->activeSelf());
    EXPECT_FALSE(tester->pending());
    tester->CaptureOrClose();
    EXPECT_TRUE(tester->pending());
    RenderPass::DrawFrame(engine, *backend, Color::Black());
    EXPECT_TRUE(tester->_captured);
    EXPECT_TRUE(imageObj->activeSelf());

    // A tester destroyed with a shot still to take leaves no overlay behind.
    tester->CaptureOrClose();
    tester->CaptureOrClose();
    EXPECT_TRUE(tester->pending());
    Destroy(tester);
    engine.Frame();
    RenderPass::DrawFrame(engine, *backend, Color::Black());
    EXPECT_EQ(log.Count("Took screenshot"), 2u);
}
