/*
 * Builds the tutorial battle on top of the ordinary battle scene and runs its story and lessons.
 * The scene starts with the fight and the castle disabled; the end of the story enables both and
 * activates TutorialController. That controller opens a lesson after a delay and sets the game
 * status to Idle, and the lesson's action calls FinishStep, which sets it back to Play and
 * schedules what follows. The controller's step is both the progress count and the index of the
 * next panel in stepsObj.
 */
#include "tutorials/FirstBattle.h"

#include "battle/CastleIngameController.h"
#include "battle/GamePlayController.h"
#include "battle/GamePlayScene.h"
#include "battle/IBattleHud.h"
#include "battle/SkillGroupUI.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/motion/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "heroes/allies/AutoGunShot.h"
#include "heroes/slot/MainHeroAuto.h"
#include "heroes/slot/MainHeroIngame.h"
#include "shell/Lang.h"
#include "shell/ScreenKit.h"
#include "tutorials/TutorialTemplates.h"

namespace quorvel::tutorials {

using battle::GameStatus;
using namespace engine;
using namespace engine::ui;
using K = shell::ScreenKit;

namespace {

std::string Text(const char* key) { return shell::Lang::GetInstance()->getString(key); }

void Show(GameObject* g, bool on) {
    if (g) g->SetActive(on);
}

// Falls back to the current controller when the caller holds none, and does nothing if there is
// none at all.
void SetStatus(battle::GamePlayController* play, GameStatus status) {
    if (!play) play = battle::GamePlayController::GetInstance();
    if (play) play->gameStatus = status;
}

}  // namespace

// Heroes keep their aiming component and only have its autoAttack flag changed, while the allies'
// guns are switched as whole components. Both shooting and skill lessons turn these off on entry
// and on again when finished.
void SetAutoShooters(bool on) {
    Engine* engine = Engine::Current();
    if (!engine) return;
    for (auto* aim : engine->FindObjectsOfType<heroes::MainHeroAuto>()) aim->autoAttack = on;
    for (auto* gun : engine->FindObjectsOfType<heroes::AutoGunShot>(true)) gun->SetEnabled(on);
}

// --- The lessons ------------------------------------------------------------

void TutorialController::Start() {
    if (!_gamePlayController) _gamePlayController = battle::GamePlayController::GetInstance();
    Show(btnSkip, false);
    // This object stays inactive until the story's FinishAction, so the 3 seconds count from the
    // end of the story and not from the loading of the scene.
    StartCoroutine(ShowStepGame(kFirstLessonDelay));
}

void TutorialController::Update() {
    auto* castle = battle::CastleIngameController::GetInstance();
    if (!castle || !castle->isFinishLoad) return;
    // A negative value means no reading yet, so the first one is taken as it is. Readings of 500,
    // 420 and 450 leave 420. Nothing is read before isFinishLoad, because a value from an
    // unfinished castle could remain the minimum for the whole battle.
    if (lowestCastle_ < 0 || castle->curBlood < lowestCastle_) lowestCastle_ = castle->curBlood;
    auto* play = _gamePlayController;
    // The status keeps its final value on later frames, so reported_ limits the clean-up and the
    // log line to one time.
    if (!reported_ && play && (play->gameStatus == GameStatus::Win || play->gameStatus == GameStatus::GameOver)) {
        reported_ = true;
        Show(btnSkip, false);
        Show(popupTutorial, false);
        Log::Info("Tutorial battle over: lessons " + std::to_string(step) + ", castle lowest " +
                  std::to_string(static_cast<int>(lowestCastle_)) + " of " +
                  std::to_string(static_cast<int>(castle->maxCastleBlood)));
    }
}

// The panel is chosen when the wait ends, from the value step has then. The Idle status lasts
// until FinishStep, and the skip button comes 15 seconds after the panel unless the coroutine is
// stopped first.
Routine TutorialController::ShowStepGame(float delayTime) {
    co_await WaitSeconds(delayTime);
    Show(popupTutorial, true);
    if (step >= 0 && step < static_cast<int>(stepsObj.size())) Show(stepsObj[static_cast<size_t>(step)], true);
    SetStatus(_gamePlayController, GameStatus::Idle);
    Log::Info("Tutorial lesson " + std::to_string(step + 1));
    co_await WaitSeconds(kSkipDelay);
    Show(btnSkip, true);
}

// Takes the index of the lesson just done. Finishing 0 makes step 1 and opens the skill lesson
// after 12 seconds; finishing 1 makes step 2, which opens no further lesson and instead turns on
// automatic play after 3 seconds.
void TutorialController::FinishStep(int finished) {
    step = finished + 1;
    SetStatus(_gamePlayController, GameStatus::Play);
    Log::Info("finish step : " + std::to_string(finished));
    if (step <= 1) StartCoroutine(ShowStepGame(kSecondLessonDelay));
    if (finished == 1) StartCoroutine(AutoUsedSkill());
}

Routine TutorialController::AutoUsedSkill() {
    co_await WaitSeconds(kAutoDelay);
    auto& prefs = Preferences::Shared();
    // The choice is saved in the preferences and also set below on the heroes and the controller
    // of this battle, so that it takes hold in the running fight.
    prefs.SetInt("AutoSkill", 1);
    prefs.SetInt("AutoAttack", 1);
    prefs.Save();
    if (Engine* engine = Engine::Current()) {
        for (auto* aim : engine->FindObjectsOfType<heroes::MainHeroAuto>()) aim->autoAttack = true;
        for (auto* hero : engine->FindObjectsOfType<heroes::MainHeroIngame>()) hero->_autoSkill = true;
    }
    if (_gamePlayController) {
        _gamePlayController->autoAttack = true;
        _gamePlayController->autoSkill = true;
    }
    Log::Info("Tutorial: automatic attack and skills on");
}

void TutorialController::SkipTutorial() {
    Show(btnSkip, false);
    Show(popupTutorial, false);
    SetStatus(_gamePlayController, GameStatus::GameOver);
    if (auto* play = _gamePlayController ? _gamePlayController : battle::GamePlayController::GetInstance())
        play->SkipTutotorialScene();
    // Cancels the waits still pending. A delayed ShowStepGame would otherwise open its panel and
    // set the status to Idle after the skip.
    StopAllCoroutines();
}

// --- The story ----------------------------------------------------------------

TutorialInGameStep1::TutorialInGameStep1() {
    textKey = "tutorial_1";
    chatDelay = 1.0f;
    chatVerticalOnly = true;
}

void TutorialInGameStep1::OnEnter() {
    Show(enemyLine, false);
    Show(btnNext, false);
    Show(touchArea, false);
    if (langEnemyWay) langEnemyWay->text = Text("enemy_way");
    if (langTouchScene) langTouchScene->text = Text("touch_scene");
}

// Runs after each of the three texts, since NextAction passes it on as the typing callback. At
// step 0 only the next button shows, at step 1 the enemies' path joins it, and at step 2 the
// button gives way to the hand and the touch area.
void TutorialInGameStep1::OnTextShown() {
    Show(btnNext, true);
    if (step == 1) Show(enemyLine, true);
    if (step == 2) {
        ShowHand(handObj, true, Pulse::Yoyo);
        Show(btnNext, false);
        Show(touchArea, true);
    }
}

// Moves step from 0 to 1 to 2 and no further. The button is hidden until the new text is complete,
// so one text cannot be skipped by pressing twice, and the old typing is stopped before the same
// label is written again.
void TutorialInGameStep1::NextAction() {
    if (step >= 2) return;
    ++step;
    StopTyping();
    Show(btnNext, false);
    TypeText(lblChat, Text(listChattext[static_cast<size_t>(step % 3)].c_str()), [this] { OnTextShown(); });
}

// Accepted only on the last text. It reverses the two SetEnabled(false) calls made in
// BuildTutorialScene, then activates the lesson controller, whose Start begins the wait for the
// first lesson.
void TutorialInGameStep1::FinishAction() {
    if (step != 2) return;
    if (_castle) _castle->SetEnabled(true);
    if (battleController) battleController->SetEnabled(true);
    Show(gameController, true);
    Show(_popup, false);
    Log::Info("Tutorial: the battle begins");
    Hide();
}

// --- Shooting -----------------------------------------------------------------

TutorialInGameStep2::TutorialInGameStep2() {
    chatDelay = 0;
    chatVerticalOnly = true;
}

void TutorialInGameStep2::OnEnter() {
    finish = false;
    Show(touchArea, false);
    // Automatic fire is turned off so that the shooting waits for the player's touch.
    SetAutoShooters(false);
    if (langTouchShoot) langTouchShoot->text = Text("touch_shoot");
}

void TutorialInGameStep2::OnTextShown() {
    ShowHand(handObj, true, Pulse::Yoyo);
    Show(touchArea, true);
    // Touches in the first second after the text are ignored, because FinishAction returns while
    // finish is false. A tap meant to hurry the text therefore does not end the lesson.
    Invoke([this] { finish = true; }, 1.0f);
}

void TutorialInGameStep2::FinishAction() {
    if (!finish) return;
    // Cleared before anything else, since a second touch would call FinishStep(0) again and start
    // another wait for the skill lesson.
    finish = false;
    Hide();
    Show(_popup, false);
    if (tutorialController) tutorialController->FinishStep(0);
    SetAutoShooters(true);
}

// --- The skill ----------------------------------------------------------------

TutorialInGameStep3::TutorialInGameStep3() {
    chatDelay = 0;
    chatVerticalOnly = true;
}

void TutorialInGameStep3::OnEnter() {
    isUsedSkill = false;
    Show(pressArea, false);
    SetAutoShooters(false);
}

void TutorialInGameStep3::OnPlace() {
    // The hand's first place is the first skill button, wherever the side setting put it.
    auto* group = battle::SkillGroupUI::GetInstance();
    // The cast leads from the button's interface to the Component that owns its game object. An
    // absent group or an empty slot gives null, and the places set in BuildTutorialScene remain.
    // skillPos2 is left alone, as it is the far end of the glide.
    if (auto* button = group ? dynamic_cast<Component*>(group->buttons[0]) : nullptr) {
        const Vector3 at = CentreOf(button->gameObject());
        for (GameObject* g : {skillPos1, pressArea, handObj}) PlaceAt(g, at);
    }
}

void TutorialInGameStep3::OnTextShown() {
    if (!handObj) return;
    handObj->SetActive(true);
    // Kept as the point to which every glide in GlideLoop returns.
    handHome_ = CentreOf(handObj);
    if (skillPos1) PlaceAt(handObj, CentreOf(skillPos1));
    if (skillGroupObj) skillGroupObj->transform().localScale = {1, 1, 1};
    Show(pressArea, true);
    StartCoroutine(GlideLoop());
}

// Repeats the hint until the skill is used or the hand or its goal is null. Each round starts a
// half-second glide to skillPos2, whose completion starts the way back, and the next round begins
// 1.2 seconds after the last. The callback holds a Ref to the hand, which may be destroyed while
// it is still moving.
Routine TutorialInGameStep3::GlideLoop() {
    co_await WaitSeconds(kGlideStart);
    while (!isUsedSkill && handObj && skillPos2) {
        if (auto glide = Glide(handObj, skillPos2, 0.5f))
            glide->OnComplete([hand = Ref<GameObject>(handObj), home = handHome_] {
                if (GameObject* h = hand.get()) GlideTo(h, home, 0.3f, 0.2f);
            });
        co_await WaitSeconds(kGlideEvery);
    }
}

// The press area covers the real skill button, so the press is passed on to that button here.
// Setting isUsedSkill first makes a second press do nothing and also ends GlideLoop at its next
// check.
void TutorialInGameStep3::UsedSkill() {
    if (isUsedSkill) return;
    isUsedSkill = true;
    if (auto* group = battle::SkillGroupUI::GetInstance())
        if (group->buttons[0]) group->buttons[0]->UsedSkill(false);
    if (tutorialController) tutorialController->FinishStep(1);
    SetAutoShooters(true);
    Hide();
    Show(_popup, false);
}

// --- The scene ----------------------------------------------------------------

namespace {

// The image is fully transparent: it gives the button a surface to press over the whole parent
// without hiding what lies beneath.
Button* FullPress(GameObject* parent, const char* name) {
    GameObject* g = K::Fill(parent, name);
    K::AddImage(g, "", Color{255, 255, 255, 0});
    return g->AddComponent<Button>();
}

// Connects through a Ref, so a press that comes after the guide is destroyed calls nothing.
template <class Guide>
void Wire(Button* button, Guide* guide, void (Guide::*action)()) {
    button->onClick.Connect([ref = Ref<Guide>(guide), action] {
        if (Guide* g = ref.get()) (g->*action)();
    });
}

// Returns the line and hands its label back through the reference, which lets OnEnter fill in the
// text later. The images are not raycast targets, so touches on the path or its tag still reach
// the touch area.
GameObject* Path(GameObject* parent, ui::Text*& label) {
    GameObject* line = K::Place(parent, "EnemyLine", 430, 330, 220, 1080);
    K::AddImage(line, "tutorial_path")->raycastTarget = false;
    GameObject* tag = K::Place(line, "Tag", -150, 420, 520, 120);
    K::AddSliced(tag, "panel_dark", K::kPanelBorder, 0.5f)->raycastTarget = false;
    label = K::Label(tag, "", {10, 10, 500, 100}, {.size = 40, .color = K::kGold, .outline = 3});
    return line;
}

void BuildTutorialScene(Scene& scene) {
    // The ordinary battle has to be built first, because the controllers, and later the skill
    // group, are looked up from it.
    battle::BuildGamePlayScene(scene);
    auto* play = battle::GamePlayController::GetInstance();
    auto* castle = battle::CastleIngameController::GetInstance();
    // The fight waits for the story: neither the controller nor the castle starts before.
    if (play) {
        play->isTutorial = true;
        play->SetEnabled(false);
    }
    if (castle) {
        castle->isTutorial = true;
        castle->SetEnabled(false);
    }

    GameObject* canvas = GameObject::Create("TutorialOverlay");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>()->sortingOrder = 5;
    // Built inactive: the guides start when the finished overlay shows.
    GameObject* overlay = K::Fill(canvas, "Guides");
    overlay->SetActive(false);

    // The story.
    GameObject* story = K::Fill(overlay, "Story");
    Dim(story, 90);
    Button* touchScene = FullPress(story, "TouchScene");
    auto* step1 = story->AddComponent<TutorialInGameStep1>();
    step1->_popup = story;
    step1->_castle = castle;
    step1->battleController = play;
    step1->touchArea = touchScene->gameObject();
    step1->enemyLine = Path(story, step1->langEnemyWay);
    ChatParts chat = ChatBox(story, 190, -400);
    step1->chatBox = chat.box;
    step1->chatPos = chat.anchor;
    step1->lblChat = chat.label;
    Button* next = K::MakeButton(story, "green", Text("tutorial_next"), {760, 500, 280, 110}, 44);
    step1->btnNext = next->gameObject();
    step1->handObj = Hand(story, 560, 1000);
    step1->langTouchScene = K::Label(step1->handObj, "", {-200, 170, 540, 80}, {.size = 44, .outline = 4});
    Wire(next, step1, &TutorialInGameStep1::NextAction);
    Wire(touchScene, step1, &TutorialInGameStep1::FinishAction);

    // The lessons, held by the controller that the story's end switches on.
    GameObject* lessonsObj = GameObject::Create("TutorialController");
    // Inactive so that Start, and with it the countdown to the first lesson, waits for the story's
    // FinishAction.
    lessonsObj->SetActive(false);
    auto* lessons = lessonsObj->AddComponent<TutorialController>();
    lessons->_gamePlayController = play;
    step1->gameController = lessonsObj;
    GameObject* lessonsPopup = K::Fill(overlay, "Lessons");
    lessons->popupTutorial = lessonsPopup;

    GameObject* shoot = K::Fill(lessonsPopup, "Shooting");
    Dim(shoot, 60);
    Button* touchShoot = FullPress(shoot, "TouchShoot");
    auto* step2 = shoot->AddComponent<TutorialInGameStep2>();
    step2->tutorialStep = 4;
    step2->_popup = lessonsPopup;
    step2->tutorialController = lessons;
    step2->touchArea = touchShoot->gameObject();
    chat = ChatBox(shoot, 190, -400);
    step2->chatBox = chat.box;
    step2->chatPos = chat.anchor;
    step2->lblChat = chat.label;
    step2->handObj = Hand(shoot, 560, 900);
    step2->langTouchShoot = K::Label(step2->handObj, "", {-200, 170, 540, 80}, {.size = 44, .outline = 4});
    Wire(touchShoot, step2, &TutorialInGameStep2::FinishAction);
    // Each lesson panel begins hidden, so that ShowStepGame can open just the one that step names.
    shoot->SetActive(false);

    GameObject* skill = K::Fill(lessonsPopup, "Skill");
    Dim(skill, 60);
    auto* step3 = skill->AddComponent<TutorialInGameStep3>();
    step3->tutorialStep = 5;
    step3->_popup = lessonsPopup;
    step3->tutorialController = lessons;
    chat = ChatBox(skill, 190, -400);
    step3->chatBox = chat.box;
    step3->chatPos = chat.anchor;
    step3->lblChat = chat.label;
    // The first skill place, the press area and the hand all start at 980, 960, so they agree even
    // when OnPlace finds no skill button to move them to.
    step3->skillPos1 = K::Place(skill, "SkillPos1", 980, 960, 10, 10);
    step3->skillPos2 = K::Place(skill, "SkillPos2", 560, 820, 10, 10);
    if (auto* group = battle::SkillGroupUI::GetInstance()) step3->skillGroupObj = group->gameObject();
    Button* press = PressArea(skill, "PressSkill", 980, 960, 170, 170);
    step3->pressArea = press->gameObject();
    step3->handObj = Hand(skill, 980, 960);
    Wire(press, step3, &TutorialInGameStep3::UsedSkill);
    skill->SetActive(false);

    // The order matters: these positions are the same numbers the lessons pass to FinishStep, 0
    // for shooting and 1 for the skill.
    lessons->stepsObj = {shoot, skill};
    lessonsPopup->SetActive(false);

    // The button hangs under the overlay and not under the lessons' popup, so closing the popup
    // leaves it on screen. That is why SkipTutorial and Update hide the two separately.
    Button* skipButton = K::MakeButton(overlay, "grey", Text("skip"), {30, 500, 240, 100}, 40);
    lessons->btnSkip = skipButton->gameObject();
    Wire(skipButton, lessons, &TutorialController::SkipTutorial);
    skipButton->gameObject()->SetActive(false);
    // Switched on last, when every guide has its fields and buttons connected.
    overlay->SetActive(true);
}

}  // namespace

void RegisterTutorialScene() {
    battle::RegisterGamePlayScene();
    if (!SceneManager::Exists(kTutorialSceneName)) SceneManager::Register(kTutorialSceneName, BuildTutorialScene);
}

}  // namespace quorvel::tutorials
