/*
 * Builds a showcase of UI widgets above a small battlefield and keeps both moving. The scene
 * builder creates the widgets and hands the controller references to those it animates or
 * operates. Each frame Update turns elapsed time into bar, cooldown and card values, while an
 * input-phase hook replays a looping script of pointer moves, presses and typing until a real
 * press takes over. Both measure time from the moment of the first Update, so the script waits for
 * that. On the battlefield, an event in the archer's animation spawns a pooled arrow, which goes
 * back to the pool on a hit or at the right edge.
 */
#include "app/GalleryScene.h"

#include <cmath>
#include <cstdio>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/NumberFormat.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/motion/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ITriggerHandler.h"
#include "engine/platform/Input.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "shell/ScreenKit.h"

namespace quorvel::app {
namespace {

using namespace engine;
using namespace engine::ui;

using K = quorvel::shell::ScreenKit;

const char* kZoneNames[] = {"Forest", "Swamp", "Volcano", "Desert", "Misty Peaks", "Ice Fields"};
const Color kZoneColours[] = {{72, 140, 62},  {46, 128, 120},  {176, 70, 40},
                              {214, 160, 78}, {120, 138, 170}, {150, 205, 230}};

std::string Art(const char* name) { return Resources::ResolveWith(std::string("ui/") + name, {".svg"}).string(); }

// The target of the gallery's arrows: flinches on each hit.
class GalleryTarget : public Component {
public:
    // Set when the battlefield is built. While it is empty, or its skeleton isn't valid, a hit has
    // no visible effect.
    Ref<SkeletonRenderer> figure;
    void Hit() {
        if (SkeletonRenderer* f = figure.get(); f && f->valid()) {
            // The flinch plays once and the looping idle is queued behind it, so the figure
            // doesn't stay in the flinch's last pose.
            f->SetAnimation("hit", false);
            f->state().AddAnimation("idle", true);
        }
    }
};

// A pooled arrow: flies right until its trigger meets a target, then bursts.
class GalleryArrow : public Component, public ITriggerHandler {
public:
    float speed = 9;  // world units per second
    void OnTriggerEnter2D(Collider2D* other) override {
        // An arrow already returned to the pool is inactive; ignoring it here keeps one arrow from
        // scoring or being despawned twice.
        if (!other || !gameObject()->activeInHierarchy()) return;
        auto* target = other->gameObject()->GetComponent<GalleryTarget>();
        if (!target) return;
        target->Hit();
        // The burst takes its position from the arrow, so it is spawned before the arrow is given
        // back. It returns to its own pool after one second.
        GameObject* burst = PoolManager::Get().Spawn("VFXPool", "GalleryBurst", transform().position());
        if (burst) PoolManager::Get().Despawn(burst, 1.0f);
        PoolManager::Get().Despawn(gameObject());
    }

protected:
    void Update() override {
        Vector3 p = transform().position();
        p.x += speed * Time::deltaTime();
        transform().SetPosition(p);
        // Arrows that hit nothing are given back here. From the archer's bow at x = -3.4, reaching
        // 7 at 9 units per second takes about 1.2 s.
        if (p.x > 7) PoolManager::Get().Despawn(gameObject());
    }
};

void RegisterBattlefieldTemplates() {
    // The pool calls further down ask for these templates by name, so the names here and there
    // must match.
    Templates::Register("GalleryArrow", [](GameObject& root, bool&) {
        auto* sr = root.AddComponent<SpriteRenderer>();
        sr->file = Art("fx_arrow");
        sr->sortingOrder = 20;
        root.AddComponent<CircleCollider2D>()->radius = 0.12f;
        // The hit logic sits in OnTriggerEnter2D, which needs a trigger collider; a solid one
        // would not report through it.
        root.GetComponent<CircleCollider2D>()->isTrigger = true;
        root.AddComponent<GalleryArrow>();
    });
    Templates::Register("GalleryBurst", [](GameObject& root, bool&) {
        auto* burst = root.AddComponent<ParticleBurst>();
        burst->file = Art("fx_spark");
        burst->count = 28;
        burst->speed = {1.5f, 4.5f};
        burst->startSize = {0.18f, 0.34f};
        burst->gravity = {0, -5};
        // Sparks go from opaque yellow through orange at half their life to a red with zero alpha,
        // so they fade out instead of vanishing.
        burst->colorOverLife = {
            {0, Color{255, 240, 160, 255}}, {0.5f, Color{255, 140, 40, 220}}, {1, Color{200, 60, 20, 0}}};
        burst->sortingOrder = 30;
    });
}

// The strip under the UI: the archer shooting at a goblin, an ogre, and a tower's laser.
void BuildBattlefield() {
    GameObject* sky = GameObject::Create("Sky");
    auto* skyArt = sky->AddComponent<SpriteRenderer>();
    skyArt->file = Art("title_background");
    // Sorting orders stack the battlefield: sky -100, tower 5, figures 10, laser 15, arrow 20 and
    // burst 30 in front.
    skyArt->sortingOrder = -100;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
    const float ground = -9.35f;
    // Creates a figure standing on the shared ground line and loads its skeleton at once, so the
    // caller can already test valid() and connect to its animation state.
    auto figure = [&](const char* name, const char* path, float x, const char* clip, bool flip) {
        GameObject* g = GameObject::Create(name);
        g->transform().localPosition = {x, ground, 0};
        auto* sk = g->AddComponent<SkeletonRenderer>();
        sk->flipX = flip;
        sk->startAnimation = clip;
        sk->skeletonPath = path;
        sk->Load(path);
        if (sk->valid()) sk->SetAnimation(clip, true);
        sk->sortingOrder = 10;
        return sk;
    };
    SkeletonRenderer* archer = figure("Archer", "skeletons/archer/archer", -4.1f, "attack", false);
    SkeletonRenderer* goblin = figure("Goblin", "skeletons/goblin/goblin", 1.0f, "idle", true);
    SkeletonRenderer* ogre = figure("Ogre", "skeletons/ogre/ogre", 3.9f, "walk", true);
    (void)ogre;
    auto* target = goblin->gameObject()->AddComponent<GalleryTarget>();
    target->figure = Ref<SkeletonRenderer>(goblin);
    auto* sensor = goblin->gameObject()->AddComponent<BoxCollider2D>();
    sensor->isTrigger = true;
    sensor->size = {0.9f, 1.6f};
    // Half the height as offset puts the box from the feet up to 1.6. Arrows fly 1.05 above the
    // same ground line and so pass through it, meeting its left edge near x = 0.55.
    sensor->offset = {0, 0.8f};
    // The handler holds a checked reference instead of the plain pointer, so an event that arrives
    // after the archer is gone is dropped.
    Ref<SkeletonRenderer> archerRef(archer);
    if (archer->valid())
        archer->state().onEvent.Connect([archerRef](const TrackEntry&, const Event& e) {
            // The animation sets the rhythm: an arrow leaves on each "shoot" event in the clip,
            // and other events are ignored.
            if (!e.data || e.data->name != "shoot") return;
            SkeletonRenderer* a = archerRef.get();
            if (!a) return;
            const Vector3 at = a->transform().position() + Vector3{0.7f, 1.05f, 0};
            PoolManager::Get().Spawn("Bullet", "GalleryArrow", at);
        });

    // The crystal tower's beam on the ogre.
    GameObject* tower = GameObject::Create("Tower");
    tower->transform().localPosition = {-1.6f, ground + 1.1f, 0};
    auto* ts = tower->AddComponent<SpriteRenderer>();
    ts->file = Art("crystal_tower");
    ts->sortingOrder = 5;
    GameObject* beamStart = GameObject::Create("beam start", tower);
    // Both beam ends are child objects placed relative to their parents, so the laser stays
    // attached to the tower and to the ogre without any update code.
    beamStart->transform().localPosition = {0, 0.52f, 0};
    GameObject* beamEnd = GameObject::Create("beam end", ogre->gameObject());
    beamEnd->transform().localPosition = {0, 1.2f, 0};
    GameObject* beam = GameObject::Create("Laser");
    auto* line = beam->AddComponent<LineRenderer>();
    line->startAnchor = Ref<GameObject>(beamStart);
    line->endAnchor = Ref<GameObject>(beamEnd);
    line->file = Art("fx_laser");
    line->width = 0.34f;
    line->tileLength = 1.0f;
    line->scrollSpeed = -8;
    line->sortingOrder = 15;
}

}  // namespace

void GalleryController::Awake() {
    // Running in the input phase puts the scripted events in with the frame's other input. Without
    // a current engine no hook is added and the demo doesn't play itself.
    if (Engine* e = Engine::Current()) hook_ = e->AddHook(Phase::Input, [this] { Autoplay(); });
}

void GalleryController::OnDestroy() {
    // The hook captures this controller, so it has to be removed before the controller is gone.
    // Resetting the handle makes a second call harmless.
    if (hook_ >= 0)
        if (Engine* e = Engine::Current()) e->RemoveHook(hook_);
    hook_ = -1;
}

void GalleryController::ShowPopup() {
    GameObject* root = popupRoot.get();
    GameObject* panel = popupPanel.get();
    // The shown flag makes repeated calls do nothing. Update relies on that, since it calls this
    // on every frame of a 0.1 s window.
    if (!root || !panel || popupShown_) return;
    popupShown_ = true;
    // The popup is inactive while closed, so it is switched on before its opening animation is
    // started.
    root->SetActive(true);
    if (auto* anim = panel->GetComponent<Animator>()) anim->Play("ShowPopup");
}

void GalleryController::HidePopup() {
    GameObject* panel = popupPanel.get();
    if (!panel || !popupShown_) return;
    // The flag is cleared at once, but the popup stays active until the closing animation has
    // finished and its callback switches it off. Without an animator it is switched off straight
    // away.
    popupShown_ = false;
    // A copy of the reference goes into the callback, so the callback doesn't need the controller
    // to be there still.
    Ref<GameObject> root = popupRoot;
    if (auto* anim = panel->GetComponent<Animator>())
        anim->Play("HidePopup", [root] {
            if (GameObject* r = root.get()) r->SetActive(false);
        });
    else if (GameObject* r = root.get())
        r->SetActive(false);
}

void GalleryController::Update() {
    const double now = Time::unscaledTime();
    // A negative start means that no frame has run yet. Unscaled time keeps the gallery moving
    // whatever the game's time scale is.
    if (start_ < 0) start_ = now;
    const float t = static_cast<float>(now - start_);

    // Update runs every frame, so the handler is connected only while the button has none;
    // otherwise each press would count many times. The references are filled after the controller
    // is added, which is why the wiring happens here.
    if (Button* b = playButton.get(); b && b->onClick.Count() == 0) {
        b->onClick.Connect([this] {
            ++plays_;
            if (Text* c = playCount.get())
                c->text = "Pressed <color=yellow><b>" + std::to_string(plays_) + "</b></color> time" +
                          (plays_ == 1 ? "" : "s");
        });
    }
    if (Button* claim = popupClaim.get(); claim && claim->onClick.Count() == 0) {
        claim->onClick.Connect([this] {
            // The amount matches the "x 2,500" shown on the reward, and the new total goes to the
            // coin chip in the top bar.
            coins_ += 2500;
            if (Text* c = coinsText.get()) c->text = numfmt::Grouped(coins_);
            HidePopup();
        });
    }
    if (Slider* s = music.get())
        if (Text* v = musicValue.get()) v->text = std::to_string(static_cast<int>(std::lround(s->value() * 100))) + "%";

    // The cooldown runs down over 4 s, again and again.
    const float cd = 4.0f, left = cd - std::fmod(t + 1.4f, cd);
    // The time left falls from 4 towards 0 and jumps back. The 1.4 s offset starts it midway: at t
    // = 0 there are 2.6 s left, so the fill is 0.65 and the label reads 2.6.
    if (Image* img = cooldown.get()) img->fillAmount = left / cd;
    if (Text* ct = cooldownText.get()) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(left));
        ct->text = buf;
    }
    // The castle bar loses and regains health.
    const float hp = 0.55f + 0.4f * std::cos(t * 0.9f);
    // The cosine keeps health between 0.15 and 0.95, so the label swings from 750 to 4750 of 5000,
    // with about 7 s for a full cycle.
    if (Image* f = hpFill.get()) f->fillAmount = hp;
    if (Text* h = hpText.get()) h->text = std::to_string(static_cast<int>(std::lround(hp * 5000))) + " / 5000";

    // Zone cards grow towards the snap point.
    if (ScrollRect* sr = zones.get())
        for (size_t i = 0; i < zoneCards.size(); ++i)
            if (GameObject* card = zoneCards[i].get()) {
                const float s = sr->ChildScale(static_cast<int>(i), 0.7f, 1.0f);
                // Values outside the requested 0.7 to 1.0, with some slack below, are ignored and
                // the card keeps its last scale.
                if (s > 0.6f && s <= 1.0f) card->transform().localScale = {s, s, 1};
            }

    // The popup opens and closes once per loop.
    const int loop = static_cast<int>(t / loopSeconds);
    const float lt = t - static_cast<float>(loop) * loopSeconds;
    // A new loop empties both the field and the record of what was typed. If the record stayed at
    // the full name, the script would find nothing left to type.
    if (loop != lastLoop_) {
        lastLoop_ = loop;
        typed_.clear();
        if (InputField* f = heroName.get()) f->SetText("");
    }
    // Opens the popup in good time for the scripted press on CLAIM at 6.8 s, which closes it
    // again. Once a real press has ended the script, it no longer opens by itself.
    if (autoplay && lt >= 5.6f && lt < 5.7f) ShowPopup();
}

void GalleryController::Autoplay() {
    Input& in = Input::Current();
    if (!autoplay) return;
    if (in.GetMouseButtonDown(0)) {  // a real press: hand over
        autoplay = false;
        return;
    }
    if (start_ < 0) return;
    // Wrapped to the same loop time that Update uses, so the script and the popup stay in step.
    const float t = std::fmod(static_cast<float>(Time::unscaledTime() - start_), loopSeconds);
    // Gives the middle of a widget on screen. A missing object, or one without a RectTransform,
    // gives the fixed point 540, 960, so the script carries on without it.
    auto centre = [](const Object* o) -> Vector2 {
        auto* g = dynamic_cast<const GameObject*>(o);
        if (!g) return {540, 960};
        auto* rt = g->GetComponent<RectTransform>();
        return rt ? rt->ScreenRect().center() : Vector2{540, 960};
    };
    // One step of the script: a time within the loop in seconds, where the pointer is then, and
    // whether the button is held from that time until the next step.
    struct Key {
        float t;
        Vector2 at;
        bool down;
    };
    GameObject* knob = nullptr;
    if (Slider* s = music.get(); s && s->handleRect) knob = s->handleRect->gameObject();
    Vector2 sliderStart{0, 0}, sliderEnd{0, 0};
    if (Slider* s = music.get()) {
        const RectF r = s->GetComponent<RectTransform>()->ScreenRect();
        // The drag runs from 35% to 80% of the slider's width, starting where the slider stands at
        // first. On a width of 260 that is 91 to 208 from the left edge.
        sliderStart = {r.x + r.w * 0.35f, r.center().y};
        sliderEnd = {r.x + r.w * 0.8f, r.center().y};
    }
    (void)knob;
    // Positions are worked out anew each frame, so the script follows widgets that move, such as
    // the panel of an opening popup.
    const Vector2 play = centre(playButton.get() ? playButton->gameObject() : nullptr);
    const Vector2 skill = centre(autoSkill.get() ? autoSkill->gameObject() : nullptr);
    const Vector2 speed = centre(speedTwo.get() ? speedTwo->gameObject() : nullptr);
    const Vector2 zone = centre(zones.get() ? zones->gameObject() : nullptr);
    const Vector2 field = centre(heroName.get() ? heroName->gameObject() : nullptr);
    const Vector2 claim = centre(popupClaim.get() ? popupClaim->gameObject() : nullptr);
    // Times must rise from row to row, because the search below looks for the pair around the
    // current time. Holding the button over two rows with different positions makes a drag: the
    // zones are pulled 360 to the left in 0.35 s. The tap on the name field comes before typing
    // starts at 4.8 s, so that the field can take the text.
    const Key keys[] = {
        {0.0f, {540, 1000}, false},
        {0.8f, play, false},
        {1.0f, play, true},
        {1.5f, play, false},
        {1.8f, skill, false},
        {1.9f, skill, true},
        {2.0f, skill, false},
        {2.2f, speed, false},
        {2.3f, speed, true},
        {2.4f, speed, false},
        {2.6f, sliderStart, false},
        {2.7f, sliderStart, true},
        {3.3f, sliderEnd, true},
        {3.4f, sliderEnd, false},
        {3.6f, zone + Vector2{200, 0}, false},
        {3.7f, zone + Vector2{200, 0}, true},
        {4.05f, zone + Vector2{-160, 0}, true},
        {4.1f, zone + Vector2{-160, 0}, false},
        {4.5f, field, false},
        {4.6f, field, true},
        {4.7f, field, false},
        {6.6f, claim, false},
        {6.8f, claim, true},
        {7.0f, claim, false},
        {8.0f, {540, 1000}, false},
    };
    const int n = static_cast<int>(sizeof keys / sizeof keys[0]);
    // Used when no pair matches, that is from the last row's time until the loop ends: the pointer
    // rests there with the button up.
    Vector2 at = keys[n - 1].at;
    bool down = false;
    for (int i = 0; i + 1 < n; ++i) {
        if (t >= keys[i].t && t < keys[i + 1].t) {
            // Moves evenly between two rows. At t = 3.0, between 2.7 and 3.3, f is 0.5, so the
            // pointer is at 57.5% of the slider with the button held.
            const float f = (t - keys[i].t) / (keys[i + 1].t - keys[i].t);
            at = keys[i].at + (keys[i + 1].at - keys[i].at) * f;
            down = keys[i].down;
            break;
        }
    }
    in.InjectMouseMove(at);
    // The button is sent only when its state changes, so a hold isn't a series of presses. The
    // move goes first, so the pointer is already in place when the press arrives.
    if (down != in.GetMouseButton(0)) in.InjectMouse(0, down, at);
    // Typing the hero's name, a letter every tenth of a second.
    static const std::string kName = "Archer";
    if (t >= 4.8f && t < 4.8f + 0.1f * static_cast<float>(kName.size())) {
        // Counts how many letters should be there by now. At t = 5.05 it is 3; if only "A" has
        // been typed, "rc" is sent in one go, so a slow frame loses no letters.
        const size_t want = static_cast<size_t>((t - 4.8f) / 0.1f) + 1;
        if (want > typed_.size() && want <= kName.size()) {
            in.InjectText(kName.substr(typed_.size(), want - typed_.size()));
            typed_ = kName.substr(0, want);
        }
    }
}

void RegisterGalleryScene() {
    // Templates are registered once, here, while the function below builds everything afresh on
    // each load of the scene.
    RegisterBattlefieldTemplates();
    SceneManager::Register(kGallerySceneName, [](Scene&) {
        BuildBattlefield();
        GameObject* root = GameObject::Create("Gallery Canvas");
        root->AddComponent<Canvas>();
        // Added before any widget exists, so its references are still empty when it is created.
        // That is why its methods test each one before use.
        auto* ctl = root->AddComponent<GalleryController>();

        // The evening sky behind everything, dimmed for reading.
        // (The sky is drawn in the world, under the battlefield; the UI part is dimmed.)
        GameObject* dim = K::Place(root, "dim", 0, 0, 1080, 1630);
        // The cover ends at 1630, which leaves the battlefield strip below it undimmed. It takes
        // no pointer hits.
        K::AddImage(dim, "", Color{20, 12, 30, 120})->raycastTarget = false;

        // Top bar: the player's currencies.
        struct Pill {
            const char* icon;
            const char* value;
        } pills[] = {
            {"icon_coin", "12,500"}, {"icon_gem", "350"}, {"icon_stamina", "45/100"}, {"icon_raid_ticket", "3"}};
        for (int i = 0; i < 4; ++i) {
            auto chip = K::CurrencyChip(root, pills[i].icon, pills[i].value, 34 + static_cast<float>(i) * 260, 26);
            // Only the coin chip is kept, because claiming the reward changes that value alone.
            if (i == 0) ctl->coinsText = Ref<Text>(chip.value);
        }

        // The ribbon title.
        K::Ribbon(root, "WIDGET GALLERY", {150, 128, 780, 150}, 60);

        // Panel A: buttons, toggles, slider, input.
        GameObject* a = K::Panel(root, "panel_stone", {30, 268, 1020, 502}, "Buttons & Toggles");
        struct B {
            const char* colour;
            const char* label;
        } buttons[] = {{"green", "PLAY"}, {"blue", "SHOP"}, {"red", "SELL"}, {"orange", "UPGRADE"}};
        for (int i = 0; i < 4; ++i) {
            Button* b =
                K::MakeButton(a, buttons[i].colour, buttons[i].label, {44 + static_cast<float>(i) * 236, 92, 216, 100});
            // Only PLAY is handed to the controller, which counts its presses; the other buttons
            // have no handler here.
            if (i == 0) ctl->playButton = Ref<Button>(b);
        }
        GameObject* count = K::Place(a, "count", 44, 200, 460, 44);
        // Same wording and markup as the controller writes after a press, so the line doesn't
        // change its look at the first one.
        ctl->playCount = Ref<Text>(K::AddText(
            count, "Pressed <color=yellow><b>0</b></color> times",
            {.size = 30, .align = TextAnchor::Left, .color = K::kParchment, .display = false, .outline = 2}));
        Button* locked = K::MakeButton(a, "grey", "LOCKED", {740, 196, 216, 64}, 34);
        locked->interactable = false;
        locked->colors.disabled = Color{190, 190, 190, 255};

        K::CheckBox(a, "Auto attack", 44, 262, true);
        // Starts unticked. The script taps it once per loop, so it is on after the first loop and
        // off after the second.
        ctl->autoSkill = Ref<Toggle>(K::CheckBox(a, "Auto skill", 44, 346, false));

        // Speed tabs: a toggle group.
        GameObject* tabs = K::Place(a, "speed", 480, 270, 480, 84);
        auto* group = tabs->AddComponent<ToggleGroup>();
        const char* speeds[] = {"x1", "x2", "x3"};
        for (int i = 0; i < 3; ++i) {
            Toggle* tg = K::Tab(tabs, speeds[i], {static_cast<float>(i) * 160, 0, 150, 84}, i == 0);
            // Sharing a group makes the tabs exclusive: when the script picks x2, the x1 that
            // starts selected goes off.
            tg->SetGroup(group);
            if (i == 1) ctl->speedTwo = Ref<Toggle>(tg);
        }

        // Music volume: a slider with its value.
        GameObject* ml = K::Place(a, "music label", 480, 372, 130, 60);
        K::AddText(ml, "Music",
                   {.size = 34, .align = TextAnchor::Left, .color = K::kParchment, .display = false, .outline = 2})
            ->bold = true;
        Slider* slider = K::MakeSlider(a, "slider", {600, 384, 260, 40}, true);
        // Sets the start value without raising a change event. The label's "35%" matches it until
        // Update takes over.
        slider->SetValueWithoutNotify(0.35f);
        ctl->music = Ref<Slider>(slider);
        GameObject* mv = K::Place(a, "music value", 872, 372, 110, 60);
        ctl->musicValue = Ref<Text>(K::AddText(mv, "35%", {.size = 34, .outline = 3}));

        // The hero's name: an input field.
        GameObject* fieldObj = K::Place(a, "name field", 44, 420 - 4, 420, 72);
        K::AddSliced(fieldObj, "input_field", Border{30, 30, 30, 30}, 0.75f);
        auto* field = fieldObj->AddComponent<InputField>();
        field->colorTint = false;
        GameObject* ph = K::Fill(fieldObj, "placeholder", 22);
        Text* phText =
            K::AddText(ph, "Hero name...",
                       {.size = 32, .align = TextAnchor::Left, .color = Color{150, 120, 90, 255}, .display = false});
        field->placeholder = Ref<Graphic>(phText);
        GameObject* ft = K::Fill(fieldObj, "text", 22);
        field->textComponent = Ref<Text>(K::AddText(
            ft, "", {.size = 34, .align = TextAnchor::Left, .color = Color{60, 36, 20, 255}, .display = false}));
        // The scripted name has six letters and fits within the limit.
        field->characterLimit = 12;
        ctl->heroName = Ref<InputField>(field);

        // Panel B: rich text in colours, sizes and scripts.
        GameObject* b = K::Panel(root, "panel_wood", {30, 782, 1020, 300}, "Rich Text");
        GameObject* lines = K::Place(b, "lines", 44, 76, 932, 212);
        // The layout group stacks the lines, so they are given a size but no position.
        auto* vl = lines->AddComponent<VerticalLayoutGroup>();
        vl->spacing = 2;
        vl->controlChildWidth = true;
        const char* rich[] = {
            "<color=yellow><b>Victory!</b></color> You earned <color=#FFD858>1,250</color> <sprite=0> and "
            "<size=48><b>3</b></size> <sprite=1>",
            "<color=red>-250 HP</color>   <color=green>+5% ATK</color>   <color=#B3B3B3>Common</color> "
            "<color=#3E6FFFFF>Rare</color> <color=#C558FF>Epic</color> <color=orange>Legendary</color>",
            "<size=26>small</size> <size=36>medium</size> <size=50><b>LARGE</b></size>  x<sup>2</sup>  "
            "<color=#00FFD480>#RRGGBBAA</color>",
            "勝利！ 你获得了金币 · 승리 · <color=#9CF05C>ชัยชนะ</color> · Победа",
        };
        for (const char* line : rich) {
            GameObject* l = GameObject::Create("line", lines);
            l->AddComponent<RectTransform>()->sizeDelta = {932, 52};
            Text* tx = K::AddText(
                l, line,
                {.size = 34, .align = TextAnchor::Left, .color = K::kParchment, .display = false, .outline = 3});
            // The sprite tags in the text are indexes into this list: 0 is the coin and 1 the
            // star.
            tx->sprites = {"ui/icon_coin", "ui/icon_star"};
        }

        // Panel C: rarity slots with badges.
        GameObject* c = K::Panel(root, "panel_dark", {30, 1094, 640, 306}, "Rarity");
        struct Slot {
            const char* frame;
            const char* icon;
            const char* count;
            const char* name;
            const char* badge;
            Color colour;
        } slots[] = {{"slot_common", "icon_coin", "x500", "Common", "", {0xB3, 0xB3, 0xB3, 255}},
                     {"slot_rare", "icon_gem", "x20", "Rare", "3", {0x3E, 0x6F, 0xFF, 255}},
                     {"slot_epic", "icon_stamina", "x10", "Epic", "NEW", {0xC5, 0x58, 0xFF, 255}},
                     {"slot_legendary", "icon_raid_ticket", "x5", "Legendary", "99+", {0xFF, 0xD8, 0x58, 255}}};
        // The slots sit in a grid: one cell per slot with its name under it.
        GameObject* gridObj = K::Place(c, "grid", 40, 84, 570, 196);
        auto* grid = gridObj->AddComponent<GridLayoutGroup>();
        grid->cellSize = {132, 196};
        // Four cells of 132 with three gaps of 14 make 570, exactly the width of the grid object.
        // The single fixed row keeps them side by side.
        grid->spacing = {14, 0};
        grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
        grid->constraintCount = 1;
        for (int i = 0; i < 4; ++i) {
            GameObject* cell = GameObject::Create("cell", gridObj);
            cell->AddComponent<RectTransform>();
            K::IconCount(cell, slots[i].frame, slots[i].icon, slots[i].count, 0, 0, slots[i].badge);
            // Starts 10 left of the cell and is 20 wider than it, so the name stays centred with
            // more room than the slot has.
            GameObject* nm = K::Place(cell, "name", -10, 142, 152, 44);
            K::AddText(nm, slots[i].name, {.size = 28, .color = slots[i].colour, .outline = 3});
        }

        // Panel D: a skill on cooldown and the castle's health.
        GameObject* d = K::Panel(root, "panel_dark", {686, 1094, 364, 306}, "Cooldown");
        GameObject* skill = K::Place(d, "skill", 40, 80, 140, 140);
        K::AddImage(skill, "skill_fire_arrow");
        GameObject* over = K::Fill(skill, "cooldown", 8);
        Image* cdImg = K::AddImage(over, "", Color{10, 6, 16, 170});
        // The controller drives this cover through fillAmount, which takes effect only on a filled
        // image. The dark wedge shrinks around the icon as the time runs out.
        cdImg->type = Image::Type::Filled;
        cdImg->fillMethod = Image::FillMethod::Radial360;
        cdImg->fillOrigin = Image::Origin360Top;
        cdImg->fillClockwise = false;
        cdImg->raycastTarget = false;
        ctl->cooldown = Ref<Image>(cdImg);
        GameObject* cdt = K::Fill(skill, "seconds");
        ctl->cooldownText = Ref<Text>(K::AddText(cdt, "4.0", {.size = 46, .outline = 4}));
        GameObject* hint = K::Place(d, "hint", 196, 86, 150, 130);
        Text* ht =
            K::AddText(hint, "Fire Arrow\n<color=#FFA800>Lv.3</color>",
                       {.size = 30, .align = TextAnchor::Left, .color = K::kParchment, .display = false, .outline = 2});
        ht->bold = true;
        GameObject* bar = K::Place(d, "hp bar", 30, 236, 304, 50);
        K::AddSliced(bar, "bar_frame", Border{28, 0, 28, 0}, 1);
        GameObject* hpf = K::Fill(bar, "fill", 0);
        Image* hpImg = K::AddImage(hpf, "bar_fill_red");
        hpImg->type = Image::Type::Filled;
        hpImg->fillMethod = Image::FillMethod::Horizontal;
        hpImg->raycastTarget = false;
        ctl->hpFill = Ref<Image>(hpImg);
        GameObject* hpt = K::Fill(bar, "value");
        // Empty until the first Update writes the current health.
        ctl->hpText = Ref<Text>(K::AddText(hpt, "", {.size = 26, .outline = 3}));

        // The zone selector: a snapping scroll view, cards scaled by distance.
        GameObject* view = K::Place(root, "zones", 30, 1412, 1020, 206);
        K::AddSliced(view, "panel_dark", K::kPanelBorder, 0.5f);
        // Six cards of 330 with gaps of 24 need 2100, about twice the view's width, so whatever
        // lies outside has to be clipped.
        view->AddComponent<Mask>();
        auto* scroll = view->AddComponent<ScrollRect>();
        scroll->vertical = false;
        scroll->snapToChildren = true;
        GameObject* content = GameObject::Create("content", view);
        auto* crt = content->AddComponent<RectTransform>();
        // Anchored and pivoted at the left middle, so the row grows to the right as its width is
        // worked out.
        crt->anchorMin = crt->anchorMax = {0, 0.5f};
        crt->pivot = {0, 0.5f};
        crt->sizeDelta = {0, 180};
        auto* row = content->AddComponent<HorizontalLayoutGroup>();
        row->spacing = 24;
        row->childAlignment = TextAnchor::Left;
        // The content starts with zero width and takes the row's preferred width from here.
        // Without that the scroll view would have no extent to scroll through.
        content->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
        scroll->content = Ref<RectTransform>(crt);
        for (int i = 0; i < 6; ++i) {
            GameObject* card = K::ListCell(content, 330, 180);
            GameObject* map = K::Fill(card, "map", 18);
            map->GetComponent<RectTransform>()->SetOffsetMax({-18, -64});
            K::AddImage(map, "", kZoneColours[i])->raycastTarget = false;
            GameObject* name = K::Place(card, "name", 20, 24, 300, 60);
            K::AddText(name, "Zone " + std::to_string(i + 1) + "\n<size=26>" + kZoneNames[i] + "</size>",
                       {.size = 36, .align = TextAnchor::TopLeft, .outline = 3})
                ->lineSpacing = 0.9f;
            GameObject* stars = K::Place(card, "stars", 20, 126, 300, 44);
            // Stars fall by five per zone, from 30/30 in zone 1 to 5/30 in zone 6.
            Text* st = K::AddText(stars, "<sprite=0> " + std::to_string(30 - i * 5) + "/30",
                                  {.size = 32, .align = TextAnchor::Left, .color = K::kGold, .outline = 3});
            st->sprites = {"ui/icon_star"};
            // The order must match the children of the content, because the controller uses the
            // position in this list as the child index when it asks for a scale.
            ctl->zoneCards.emplace_back(card);
        }
        // Called after the cards have been added, since it refers to one by index; 1 is the second
        // zone.
        scroll->JumpToIndex(1, 0);
        ctl->zones = Ref<ScrollRect>(scroll);

        // The popup: a cover and a panel that opens through the animator.
        K::PopupFrameParts frame = K::PopupFrame(root, "popup", "REWARDS", 820, 720, 560);
        // The popup is the last child added to the canvas, so it is drawn over the panels.
        GameObject* popup = frame.root;
        GameObject* panel = frame.panel;
        for (int i = 0; i < 2; ++i) {
            const float x = 130 + static_cast<float>(i) * 300;
            GameObject* glow = K::Place(panel, "glow", x - 20, 130, 280, 280);
            K::AddImage(glow, "glow")->raycastTarget = false;
            GameObject* slot = K::Place(panel, "slot", x + 40, 190, 160, 160);
            K::AddImage(slot, i == 0 ? "slot_legendary" : "slot_epic");
            GameObject* ic = K::Place(slot, "icon", 28, 26, 104, 104);
            K::AddImage(ic, i == 0 ? "icon_coin" : "icon_gem")->preserveAspect = true;
            GameObject* amount = K::Place(panel, "amount", x, 380, 240, 64);
            K::AddText(amount, i == 0 ? "x 2,500" : "x 50", {.size = 50, .outline = 4});
        }
        GameObject* msg = K::Place(panel, "message", 80, 460, 660, 90);
        K::AddText(msg, "Stage <color=yellow>1-3</color> cleared with <color=#FFD858>3 stars</color>!",
                   {.size = 36, .color = K::kParchment, .display = false, .outline = 3})
            ->bold = true;
        Button* claim = K::MakeButton(panel, "green", "CLAIM", {250, 570, 320, 110}, 54);
        ctl->popupClaim = Ref<Button>(claim);
        ctl->popupRoot = Ref<GameObject>(popup);
        ctl->popupPanel = Ref<GameObject>(panel);
        // The close button and CLAIM both end in HidePopup, which does nothing if the popup is
        // already closing.
        frame.close->onClick.Connect([ctl] { ctl->HidePopup(); });
        // Hidden once its parts are built and wired; ShowPopup switches it on later.
        popup->SetActive(false);
    });
}

}  // namespace quorvel::app
