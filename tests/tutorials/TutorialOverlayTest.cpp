// The guides' shared motion: the typewriter's ticks and timing, the hands'
// pulse and glide.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tutorials/TutorialGuide.h"

using namespace engine;
using quorvel::tutorials::FirstLetters;
using quorvel::tutorials::LetterCount;
using quorvel::tutorials::ShowTextChat;
using quorvel::tutorials::TutorialGuide;

namespace {

struct Host : Component {};

class TutorialOverlayTest : public ::testing::Test {
protected:
    TutorialOverlayTest() : clock(new FixedStepClock(0.01)), engine(std::unique_ptr<Clock>(clock)) {
        obj = GameObject::Create("guide");
        host = obj->AddComponent<Host>();
        label = GameObject::Create("label")->AddComponent<ui::Text>();
    }

    // Types `text`, recording what the label shows at each tick; returns the
    // seconds until the callback (or -1 when it never came within 3 s).
    double Type(const std::string& text, std::vector<std::string>& shown) {
        const double start = Time::time();
        double calledAt = -1;
        host->StartCoroutine(ShowTextChat(
            label, text, [&] { calledAt = Time::time(); }, [&] { shown.push_back(label->text); }));
        for (int i = 0; i < 300 && calledAt < 0; ++i) engine.Frame();
        return calledAt < 0 ? -1 : calledAt - start;
    }

    FixedStepClock* clock;
    Engine engine;
    GameObject* obj;
    Host* host;
    ui::Text* label;
};

TEST_F(TutorialOverlayTest, TheTypewriterShowsFiveLettersATickThenTheWholeText) {
    struct Case {
        std::string text;
        std::vector<std::string> ticks;
        double seconds;  // until the callback
    } cases[] = {
        {"Defend them!", {"", "Defen", "Defend the"}, 0.06 * 3 + 0.2},
        {"", {}, 0.2},
        {"Hello", {""}, 0.06 + 0.2},
        {"Hello!", {"", "Hello"}, 0.06 * 2 + 0.2},
        // Letters, not bytes: no tick shows half a character.
        {"Защитите их!", {"", "Защит", "Защитите и"}, 0.06 * 3 + 0.2},
        {"城を守り抜け。敵が来る", {"", "城を守り抜", "城を守り抜け。敵が来"}, 0.06 * 3 + 0.2},
    };
    for (const Case& c : cases) {
        std::vector<std::string> shown;
        const double seconds = Type(c.text, shown);
        EXPECT_EQ(shown, c.ticks) << c.text;
        EXPECT_EQ(label->text, c.text);
        EXPECT_NEAR(seconds, c.seconds, 0.015) << c.text;
    }
}

TEST_F(TutorialOverlayTest, StoppingTheGuideStopsItsTypewriter) {
    bool called = false;
    int ticks = 0;
    host->StartCoroutine(ShowTextChat(
        label, "A text long enough to need many ticks", [&] { called = true; }, [&] { ++ticks; }));
    engine.RunFrames(7);
    obj->SetActive(false);
    const int before = ticks;
    engine.RunFrames(200);
    EXPECT_EQ(ticks, before);
    EXPECT_FALSE(called);
    EXPECT_NE(label->text, "A text long enough to need many ticks");
}

TEST_F(TutorialOverlayTest, LettersCountWholeCharacters) {
    EXPECT_EQ(LetterCount("héllo"), 5u);
    EXPECT_EQ(FirstLetters("héllo", 2), "hé");
    EXPECT_EQ(FirstLetters("héllo", 9), "héllo");
    EXPECT_EQ(FirstLetters("", 3), "");
}

TEST_F(TutorialOverlayTest, HandsPulseByRestartingOrByGrowingAndShrinking) {
    GameObject* restart = GameObject::Create("restart");
    GameObject* yoyo = GameObject::Create("yoyo");
    TutorialGuide::ShowHand(restart, true, TutorialGuide::Pulse::Restart);
    TutorialGuide::ShowHand(yoyo, true, TutorialGuide::Pulse::Yoyo);
    EXPECT_TRUE(restart->activeSelf());
    // Just after the first 0.3 s: the restarting hand is back near its size,
    // the other one still near 1.15 on its way back.
    engine.RunFrames(31);
    EXPECT_LT(restart->transform().localScale.x, 1.03f);
    EXPECT_GT(yoyo->transform().localScale.x, 1.12f);
    // It never stops by itself, and never goes past 1.15 or below 1.
    float low = 2, high = 0;
    for (int i = 0; i < 240; ++i) {
        engine.Frame();
        low = std::min(low, yoyo->transform().localScale.x);
        high = std::max(high, yoyo->transform().localScale.x);
    }
    EXPECT_GE(low, 1.0f);
    EXPECT_LE(high, 1.15f + 1e-4f);
    EXPECT_GT(high, 1.14f);
    EXPECT_LT(low, 1.01f);
    // Hiding stops the pulse and gives the hand its size back.
    TutorialGuide::ShowHand(yoyo, false);
    engine.RunFrames(20);
    EXPECT_FALSE(yoyo->activeSelf());
    EXPECT_FLOAT_EQ(yoyo->transform().localScale.x, 1.0f);
}

TEST_F(TutorialOverlayTest, AHandGlidesToItsPointInTheGivenTime) {
    GameObject* hand = GameObject::Create("hand");
    auto* rt = hand->AddComponent<ui::RectTransform>();
    TutorialGuide::PlaceAt(hand, Vector2{100, 200});
    EXPECT_EQ(rt->anchoredPosition, (Vector2{100, -200}));
    TutorialGuide::GlideTo(hand, Vector2{500, 900}, 0.5f, 0.2f);
    engine.RunFrames(20);  // the delay
    EXPECT_NEAR(rt->anchoredPosition.x, 100, 1);
    engine.RunFrames(25);  // half way
    EXPECT_GT(rt->anchoredPosition.x, 150);
    EXPECT_LT(rt->anchoredPosition.x, 500);
    engine.RunFrames(30);
    EXPECT_NEAR(rt->anchoredPosition.x, 500, 0.01);
    EXPECT_NEAR(rt->anchoredPosition.y, -900, 0.01);
}

}  // namespace
