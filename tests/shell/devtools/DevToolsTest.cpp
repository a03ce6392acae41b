// The developer tools (built with QUORVEL_DEV_TOOLS only).
#include <gtest/gtest.h>

#include "data/CharacterModel.h"
#include "data/HeroDataModel.h"
#include "enemies/base/Enemy.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ServiceSlot.h"
#include "engine/ui/RectTransform.h"
#include "shell/HeroStatManager.h"
#include "shell/ShellServices.h"
#include "shell/devtools/ButtonCheat.h"
#include "shell/devtools/HeroDPSDebug.h"
#include "shell/devtools/MapLineDrawer.h"
#include "shell/devtools/SwipeDirection.h"

// A click opens the panel only for the Click action, while a long hold opens it for both.
TEST(DevTools, CheatButtonOpensOnClickOrOnAHold) {
    engine::Engine engine;
    for (auto action : {quorvel::shell::ButtonAction::Hold, quorvel::shell::ButtonAction::Click}) {
        engine::GameObject* g = engine::GameObject::Create("cheat");
        g->AddComponent<engine::ui::RectTransform>();
        auto* button = g->AddComponent<engine::ui::Button>();
        auto* cheat = g->AddComponent<quorvel::shell::ButtonCheat>();
        cheat->_action = action;
        // The new components get a frame before the button is pressed.
        engine.Frame();
        // The panel is a single shared instance, so it is hidden before each check; otherwise an
        // earlier opening would count as a result of this one.
        quorvel::shell::CheatPanel::GetInstance()->Hide();
        button->Press();
        const bool openedByClick = quorvel::shell::CheatPanel::GetInstance()->gameObject()->activeSelf();
        EXPECT_EQ(openedByClick, action == quorvel::shell::ButtonAction::Click);
        quorvel::shell::CheatPanel::GetInstance()->Hide();
        // No pointer-up follows, so the hold goes on through both runs below: closed after 60
        // frames, open after 60 + 40 = 100.
        cheat->OnPointerDown({});
        engine.RunFrames(60);
        EXPECT_FALSE(quorvel::shell::CheatPanel::GetInstance()->gameObject()->activeSelf()) << "1 s is not yet a hold";
        engine.RunFrames(40);
        EXPECT_TRUE(quorvel::shell::CheatPanel::GetInstance()->gameObject()->activeSelf()) << "held 1.5 s";
        engine::Destroy(g);
        engine.Frame();
    }
    int resets = 0;
    // The callback refers to a local counter, so it must not be called once this test has ended.
    quorvel::shell::ShellServices::Get().resetSkills = [&] { ++resets; };
    quorvel::shell::CheatPanel::GetInstance()->ResetSkills();
    EXPECT_EQ(resets, 1);
    engine::ServiceSlots::ClearAll();
}

// The 120 idle frames must leave the time at 0, because counting starts with the first hit and not
// with the meter's creation.
TEST(DevTools, DamageMeterCountsARealHitFromTheFirstHitOnce) {
    engine::Engine engine;
    auto* meterObj = engine::GameObject::Create("meter");
    auto* meter = meterObj->AddComponent<quorvel::shell::HeroDPSDebug>();
    auto* total = engine::GameObject::Create("total", meterObj)->AddComponent<engine::ui::Text>();
    meter->lbTotalDamage = engine::Ref<engine::ui::Text>(total);
    engine.RunFrames(120);
    EXPECT_EQ(meter->couterTime, 0);
    // A hero's projectile hits an enemy: the meter shows what the hit fed it.
    auto* enemy = engine::GameObject::Create("enemy")->AddComponent<quorvel::enemies::Enemy>();
    quorvel::data::EnemyModel model;
    // Far more than the 50 damage, so the enemy outlasts the hit.
    model.blood = 1000;
    enemy->SetEnemy(model);
    enemy->OnBecameVisible();
    quorvel::data::HeroDataModel shot;
    shot.damage = 50;
    enemy->AttachByHero(shot, engine::Vector2{0, 1}, false, true);
    // At 60 frames a second this is just over two seconds, enough for the counter to reach 2 with
    // a few frames to spare.
    engine.RunFrames(125);
    // A hit reported twice would show "100".
    EXPECT_EQ(total->text, "50");
    EXPECT_EQ(meter->couterTime, 2);
}

// The longer axis decides and positive y is up: (10, 2) is Right and (1, 5) is Up. A drag without
// movement has no longer axis and ends as Down.
TEST(DevTools, SwipeDirections) {
    using D = quorvel::shell::SwipeDirection;
    engine::LogCapture log;
    EXPECT_EQ(D::OnEndDrag({0, 0}, {10, 2}), D::DraggedDirection::Right);
    EXPECT_EQ(D::OnEndDrag({0, 0}, {-10, 2}), D::DraggedDirection::Left);
    EXPECT_EQ(D::OnEndDrag({0, 0}, {1, 5}), D::DraggedDirection::Up);
    EXPECT_EQ(D::OnEndDrag({0, 0}, {0, 0}), D::DraggedDirection::Down);
    EXPECT_TRUE(log.Contains("norm + "));
}

// AddPoint and ChangeSegments refuse to grow the curve past a size limit, and a refusal must leave
// the editor unchanged.
TEST(DevTools, CurveEditorLimits) {
    engine::Engine engine;
    auto* editor = engine::GameObject::Create("editor")->AddComponent<quorvel::shell::MapLineDrawer>();
    engine.Frame();
    EXPECT_EQ(editor->curve.size(), 61u);
    int added = 0;
    while (editor->AddPoint()) ++added;
    // Each added curve brings 61 curve points and 4 list points. The sum grows by 65 a step, so
    // the step that reaches 16,380 passes it by less than 70.
    EXPECT_LT(static_cast<int>(editor->curve.size() + editor->listPoints.size()) + editor->segments, 16380 + 70);
    EXPECT_GE(static_cast<int>(editor->curve.size() + editor->listPoints.size()) + editor->segments, 16380);
    EXPECT_GT(added, 200);
    const int curves = editor->numberOfCurves;
    // Integer division rounds down, so adding one makes the product exceed 16,384 for any number
    // of curves.
    EXPECT_FALSE(editor->ChangeSegments(16384 / curves + 1)) << "segments x curves past 16,383";
    EXPECT_EQ(editor->segments, 60);
    EXPECT_TRUE(editor->ChangeSegments(30));
    // Neighbouring curves both store their joint, so each has 30 + 1 points of its own.
    EXPECT_EQ(editor->curve.size(), static_cast<size_t>(curves * 31));
    // Joined smoothly: each new curve's first control mirrors the last control.
    const auto& p = editor->listPoints;
    // Point 2 is the joint and point 3 its control. With x values of 810 and 945, the mirrored
    // control lies at 1,620 - 945 = 675.
    EXPECT_FLOAT_EQ(p[5].x, 2 * p[2].x - p[3].x);
}
