/*
 * Follows skeleton animation from JSON text to drawn pixels. A fixture is parsed into shared data;
 * an AnimationState advances a clip over it with Update(), firing events and completions, and
 * Apply() writes the pose into a Skeleton, whose world transforms are then worked out from parent
 * to child. The later tests put SkeletonRenderer and BoneFollower on objects in a running Engine,
 * load the shipped characters and read back rendered pixels. Most expected numbers are derived
 * from the times, offsets and sizes in the fixture, so a change there moves results in many tests.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/View.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/BoneFollower.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonRenderer.h"

using namespace engine;

namespace {

// In the setup pose the offsets add up along the chain: body at (0, 100), arm at (20, 130), hand
// at (70, 130). Some entries are there for one rule: "walk" gives no duration, "shoot" has a
// default value of 7 that "multi" overrides once with 3, "hat" starts without an attachment, and
// "gold" holds only a body so that other parts must come from the default skin.
const char* kFixture = R"({
  "skeleton": {"name": "fixture"},
  "bones": [
    {"name": "root"},
    {"name": "body", "parent": "root", "y": 100},
    {"name": "arm", "parent": "body", "x": 20, "y": 30},
    {"name": "hand", "parent": "arm", "x": 50}
  ],
  "slots": [
    {"name": "body", "bone": "body", "attachment": "body"},
    {"name": "weapon", "bone": "hand", "attachment": "bow"},
    {"name": "hat", "bone": "body"}
  ],
  "skins": {
    "default": {
      "body": {"body": {"y": 20, "width": 40, "height": 80}},
      "weapon": {"bow": {"x": 5, "y": 2, "rotation": 90, "scaleX": 1.5, "scaleY": 0.5, "width": 10, "height": 60}},
      "hat": {"cap": {"width": 30, "height": 10}}
    },
    "gold": {
      "body": {"body": {"image": "body_gold", "y": 20, "width": 44, "height": 84}}
    }
  },
  "events": {"shoot": {"int": 7}, "step": {}, "start": {}, "end": {}},
  "animations": {
    "attack": {"duration": 0.4, "events": [{"time": 0.2, "name": "shoot"}]},
    "multi": {"duration": 1.0, "events": [
      {"time": 0.1, "name": "step"}, {"time": 0.1, "name": "shoot", "int": 3}, {"time": 0.15, "name": "step"},
      {"time": 0.9, "name": "shoot"}]},
    "edge": {"duration": 1.0, "events": [{"time": 0, "name": "start"}, {"time": 1.0, "name": "end"}]},
    "walk": {
      "bones": {
        "arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 90}, {"time": 1, "angle": 0}]},
        "body": {"translate": [{"time": 0, "x": 0, "y": 0, "curve": "stepped"}, {"time": 0.5, "x": 10, "y": 0}],
                 "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 1, "x": 2, "y": 3}]}
      }
    },
    "fade": {
      "duration": 1,
      "slots": {
        "body": {"color": [{"time": 0, "color": "#FFFFFFFF"}, {"time": 1, "color": "#FF000000"}]},
        "weapon": {"attachment": [{"time": 0, "name": "bow"}, {"time": 0.5, "name": null}]}
      }
    }
  }
})";

// Parses anew on each call, so two results share no definitions. The null argument is the picture
// lookup, which means the attachments have sizes but no sprite files. EXPECT is used because
// ASSERT cannot be used in a function that returns a value.
std::shared_ptr<SkeletonData> Fixture() {
    std::string error;
    auto d = SkeletonData::Parse(kFixture, nullptr, error);
    EXPECT_TRUE(d) << error;
    return d;
}

::testing::AssertionResult Close(Vector2 got, Vector2 want, float tol = 1e-3f) {
    // Each axis is checked by itself, so the tolerance is a square around the wanted point and not
    // a distance.
    if (std::fabs(got.x - want.x) > tol || std::fabs(got.y - want.y) > tol)
        return ::testing::AssertionFailure()
               << "got (" << got.x << ", " << got.y << "), want (" << want.x << ", " << want.y << ")";
    return ::testing::AssertionSuccess();
}

// Records what the state fires, in order.
struct Recorder {
    std::vector<std::string> log;
    // Events are logged by bare name and completions with a "complete:" prefix, both into one
    // list, so their order relative to each other can be checked. The handlers hold this
    // recorder's address, so it has to stay in place while the state fires.
    void Attach(AnimationState& s) {
        s.onEvent.Connect([this](const TrackEntry&, const Event& e) { log.push_back(e.data->name); });
        s.onComplete.Connect([this](const TrackEntry& t) { log.push_back("complete:" + t.animation->name); });
    }
    // Compares whole entries, so counting "shoot" does not pick up completions.
    int Count(const std::string& what) const {
        int n = 0;
        for (auto& l : log) n += l == what;
        return n;
    }
};

}  // namespace

// Every event whose time the step crosses fires once per loop, at any speed.
TEST(SkeletonEvents, FireOncePerCrossingAtAnySpeed) {
    struct Case {
        const char* what;
        const char* clip;
        bool loop;
        float speed;
        float dt;
        int frames;
        int shoots;
        int completes;
    };
    // "attack" is 0.4 s long and shoots at 0.2. Seven steps of 0.125 reach 0.875, past shots at
    // 0.2 and 0.6 and loop ends at 0.4 and 0.8. Nine frames at 30x cover 4.5 s: the last shot is
    // at 4.2 and the last loop end at 4.4, eleven of each. Without looping, the same time gives
    // one of each.
    const Case cases[] = {
        {"normal speed, looping", "attack", true, 1, 0.125f, 7, 2, 2},
        {"30x speed wraps many loops", "attack", true, 30, 1 / 60.0f, 9, 11, 11},
        {"30x speed, one shot clip", "attack", false, 30, 1 / 60.0f, 9, 1, 1},
        {"one frame much longer than the clip", "attack", true, 1, 4.5f, 1, 11, 11},
        {"speed 0 freezes", "attack", true, 0, 0.125f, 10, 0, 0},
        {"several in one frame", "multi", false, 1, 0.25f, 1, 1, 0},
        {"to the end of a clip", "multi", false, 1, 0.25f, 8, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnimationState state(Fixture());
        Recorder rec;
        // The recorder is attached before the clip starts, so that nothing fired from then on can
        // be missed.
        rec.Attach(state);
        state.timeScale = c.speed;
        ASSERT_TRUE(state.SetAnimation(c.clip, c.loop));
        for (int i = 0; i < c.frames; ++i) state.Update(c.dt);
        EXPECT_EQ(rec.Count("shoot"), c.shoots);
        EXPECT_EQ(rec.Count(std::string("complete:") + c.clip), c.completes);
    }
}

TEST(SkeletonEvents, SeveralInOneFrameFireInTimeOrderWithTheirValues) {
    AnimationState state(Fixture());
    std::vector<std::pair<std::string, int>> got;
    state.onEvent.Connect([&](const TrackEntry&, const Event& e) { got.emplace_back(e.data->name, e.intValue); });
    state.SetAnimation("multi", true);
    state.Update(0.25f);
    // The step of 0.25 crosses 0.1, 0.1 and 0.15. The two events at 0.1 keep their order in the
    // file; the shoot carries its own 3 instead of the default 7, and a step without a value gives
    // 0.
    const std::vector<std::pair<std::string, int>> want = {{"step", 0}, {"shoot", 3}, {"step", 0}};
    EXPECT_EQ(got, want);
}

// Across the loop seam: the end event, then complete, then the start event of the next loop.
TEST(SkeletonEvents, LoopSeamFiresEndCompleteThenStart) {
    AnimationState state(Fixture());
    Recorder rec;
    rec.Attach(state);
    state.SetAnimation("edge", true);
    // Eight steps of 0.25 land exactly on 2.0, the second loop end. Reaching that time is enough
    // to fire the end event, the completion and the start event of the third loop, which is why
    // the list finishes with "start".
    for (int i = 0; i < 8; ++i) state.Update(0.25f);
    const std::vector<std::string> want = {"start", "end", "complete:edge", "start", "end", "complete:edge", "start"};
    EXPECT_EQ(rec.log, want);
}

TEST(SkeletonEvents, ListenersCompareTheDefinitionByIdentity) {
    auto data = Fixture();
    AnimationState state(data);
    // The pointer has to come from the same data the state plays; a second Fixture() would hold an
    // equal event at another address.
    const EventData* shoot = data->FindEvent("shoot");
    int hits = 0;
    state.onEvent.Connect([&](const TrackEntry&, const Event& e) { hits += e.data == shoot; });
    state.SetAnimation("attack", true);
    state.Update(0.3f);
    EXPECT_EQ(hits, 1);
}

// The window up to 0.25 holds step, shoot and step of "multi". The handler switches clips on the
// first step, in the middle of Update(), so the other two must not fire any more.
TEST(SkeletonEvents, StartingAnotherClipInAHandlerDropsTheRestOfTheWindow) {
    AnimationState state(Fixture());
    std::vector<std::string> got;
    state.onEvent.Connect([&](const TrackEntry& t, const Event& e) {
        got.push_back(t.animation->name + ":" + e.data->name);
        // "walk" has no events, so anything more in the log could only come from the clip that was
        // dropped.
        if (e.data->name == "step") state.SetAnimation("walk", true);
    });
    state.SetAnimation("multi", false);
    state.Update(0.25f);
    EXPECT_EQ(got, std::vector<std::string>{"multi:step"});
    ASSERT_TRUE(state.current());
    EXPECT_EQ(state.current()->animation->name, "walk");
    // The new clip starts at zero: what was left of the 0.25 s step is not given to it.
    EXPECT_EQ(state.current()->trackTime, 0.0f);
}

TEST(SkeletonState, SetAnimationRestartsAndDurationsComeByName) {
    AnimationState state(Fixture());
    state.SetAnimation("multi", true);
    state.Update(0.6f);
    EXPECT_FLOAT_EQ(state.current()->trackTime, 0.6f);
    state.SetAnimation("multi", true);  // same name: still a restart
    EXPECT_EQ(state.current()->trackTime, 0.0f);

    EXPECT_FLOAT_EQ(state.Duration("attack"), 0.4f);
    EXPECT_FLOAT_EQ(state.Duration("walk"), 1.0f);  // the last key's time
    // An unknown clip has a duration of 0, without an error to handle.
    EXPECT_EQ(state.Duration("nope"), 0.0f);

    LogCapture cap;
    // Asking for an unknown clip returns null and logs the reason, and it also stops the clip that
    // was playing, so the state ends with no current entry.
    EXPECT_EQ(state.SetAnimation("nope", true), nullptr);
    EXPECT_TRUE(cap.Has("Skeleton \"fixture\" has no animation \"nope\""));
    EXPECT_EQ(state.current(), nullptr);
}

TEST(SkeletonState, QueuedClipStartsWhenTheCurrentOneCompletes) {
    AnimationState state(Fixture());
    Recorder rec;
    rec.Attach(state);
    state.SetAnimation("attack", false);
    state.AddAnimation("multi", true);
    state.Update(0.525f);  // attack ends at 0.4; multi runs 0.125 (past its events at 0.1)
    ASSERT_TRUE(state.current());
    EXPECT_EQ(state.current()->animation->name, "multi");
    // Time left over at the end of a clip is carried into the queued one: 0.525 - 0.4 = 0.125.
    // That stops short of the step at 0.15, so the log holds only one step.
    EXPECT_NEAR(state.current()->trackTime, 0.125f, 1e-5f);
    const std::vector<std::string> want = {"shoot", "complete:attack", "step", "shoot"};
    EXPECT_EQ(rec.log, want);
}

// After a looping clip, a queued clip's delay counts once from the next loop
// end; the loop plays on meanwhile, firing its events up to the switch.
TEST(SkeletonState, QueuedClipAfterALoopStartsOnceItsDelayHasPassed) {
    struct Case {
        const char* what;
        float delay;
        float dt;
        int updates;
        float trackTime;  // of the queued clip at the end
        std::vector<std::string> log;
    };
    // The loop ends at 0.4, so the delays of 0, 0.1 and 0.5 put the switch at 0.4, 0.5 and 0.9.
    // With the last one, "attack" loops on and shoots at 0.2 and 0.6 but not at 1.0. One update of
    // 1.3 s leaves 0.4 s for "multi", enough for its first three events; small frames and long
    // ones must agree.
    const Case cases[] = {
        {"no delay, small frames", 0, 0.05f, 9, 0.05f, {"shoot", "complete:attack"}},
        {"delay inside one loop, one update", 0.1f, 0.55f, 1, 0.05f, {"shoot", "complete:attack"}},
        {"delay longer than a loop, small frames",
         0.5f,
         0.05f,
         19,
         0.05f,
         {"shoot", "complete:attack", "shoot", "complete:attack"}},
        {"delay longer than a loop, one long update",
         0.5f,
         1.3f,
         1,
         0.4f,
         {"shoot", "complete:attack", "shoot", "complete:attack", "step", "shoot", "step"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnimationState state(Fixture());
        Recorder rec;
        rec.Attach(state);
        state.SetAnimation("attack", true);  // 0.4 s, shoot at 0.2
        state.AddAnimation("multi", false, c.delay);
        for (int i = 0; i < c.updates; ++i) state.Update(c.dt);
        ASSERT_TRUE(state.current());
        EXPECT_EQ(state.current()->animation->name, "multi");
        // Adding 0.05 many times is not exact in floating point, hence a tolerance instead of
        // equality.
        EXPECT_NEAR(state.current()->trackTime, c.trackTime, 1e-4f);
        EXPECT_EQ(rec.log, c.log);
    }
}

TEST(SkeletonPose, TimelinesInterpolateOrHoldAndApplyOverTheSetupPose) {
    auto data = Fixture();
    Skeleton sk(data);
    AnimationState state(data);
    state.SetAnimation("walk", true);
    state.Update(0.25f);
    state.Apply(sk);
    Bone* arm = sk.FindBone("arm");
    Bone* body = sk.FindBone("body");
    EXPECT_NEAR(arm->rotation, 45, 1e-4);  // linear between 0 and 90
    EXPECT_NEAR(body->x, 0, 1e-4);         // stepped: holds the first key
    EXPECT_NEAR(body->y, 100, 1e-4);       // added to the setup position
    // The scale runs from 1 to 2 over one second, so a quarter of the way it is 1.25.
    EXPECT_NEAR(body->scaleX, 1.25f, 1e-4);
    state.Update(0.5f);
    state.Apply(sk);
    // At 0.75 the time is past the last translate key, whose value stays in force.
    EXPECT_NEAR(body->x, 10, 1e-4);
    EXPECT_NEAR(arm->rotation, 45, 1e-4);  // on the way back

    sk.UpdateWorldTransform();
    state.SetAnimation("fade", false);
    state.Update(0.6f);
    state.Apply(sk);
    EXPECT_EQ(sk.FindSlot("weapon")->attachment, nullptr);  // attachment key "null" at 0.5
    const Color c = sk.FindSlot("body")->color;
    EXPECT_EQ(c.r, 255);
    // At 0.6 of the way from white to transparent red, green and alpha have dropped to 255 * 0.4 =
    // 102, while red is 255 at both ends. The tolerance of 1 allows for rounding.
    EXPECT_NEAR(c.g, 102, 1);
    EXPECT_NEAR(c.a, 102, 1);
}

TEST(SkeletonPose, WorldTransformsChainThroughTheBones) {
    Skeleton sk(Fixture());
    // Changes the local rotation directly, without an animation; the world values follow only
    // through UpdateWorldTransform().
    sk.FindBone("body")->rotation = 90;
    sk.UpdateWorldTransform();
    // hand = body(0,100) + R90 * (arm(20,30) + hand(50,0)) = (0,100) + (-30, 70)
    EXPECT_TRUE(Close(sk.FindBone("hand")->worldPosition(), {-30, 170}));
    EXPECT_NEAR(sk.FindBone("hand")->worldRotation(), 90, 1e-3);
    // The point lies 10 above the hand. The hand is turned by 90 degrees, so up in the world is
    // the bone's own x direction, and the result is (10, 0).
    EXPECT_TRUE(Close(sk.FindBone("hand")->WorldToLocal({-30, 180}), {10, 0}));
}

TEST(SkeletonSkins, CurrentSkinFirstThenTheDefault) {
    auto data = Fixture();
    Skeleton sk(data);
    const int body = sk.FindSlotIndex("body"), weapon = sk.FindSlotIndex("weapon"), hat = sk.FindSlotIndex("hat");
    EXPECT_EQ(sk.FindSlot("body")->attachment->path, "body");  // setup attachment from the default skin
    EXPECT_EQ(sk.FindSlot("hat")->attachment, nullptr);        // no setup attachment

    // Switching the skin also changes what the slots already show: the body keeps its attachment
    // name but now finds the gold one.
    ASSERT_TRUE(sk.SetSkin("gold"));
    EXPECT_EQ(sk.FindSlot("body")->attachment->path, "body_gold");  // the slot looked its name up again
    // "gold" has nothing for the weapon slot, so the lookup must hand back the very object of the
    // default skin.
    EXPECT_EQ(sk.GetAttachment(weapon, "bow"), data->defaultSkin()->GetAttachment(weapon, "bow"));  // fallback
    EXPECT_EQ(sk.GetAttachment(body, "missing"), nullptr);
    EXPECT_TRUE(sk.SetAttachment("hat", "cap"));
    // An unknown attachment name is reported as false and still takes off the cap put on a line
    // earlier.
    EXPECT_FALSE(sk.SetAttachment(hat, "crown"));
    EXPECT_EQ(sk.FindSlot("hat")->attachment, nullptr);
    EXPECT_FALSE(sk.SetSkin("no such skin"));
}

TEST(SkeletonSkins, CreatedSkinsAppendAndClear) {
    auto data = Fixture();
    const int body = data->FindSlotIndex("body");
    auto mix = std::make_shared<Skin>("mix");
    mix->AddSkin(*data->FindSkin("default"));
    mix->AddSkin(*data->FindSkin("gold"));  // later skins replace equal keys
    // The only entry of "gold" has the same slot and name as one in the default skin, so it
    // replaces that entry and the size does not grow.
    EXPECT_EQ(mix->size(), data->defaultSkin()->size());
    EXPECT_EQ(mix->GetAttachment(body, "body")->path, "body_gold");
    auto copy = mix->Copy("copy");
    // Clearing the source after copying shows that the copy has a table of its own.
    mix->Clear();
    EXPECT_EQ(mix->size(), 0u);
    EXPECT_EQ(copy->GetAttachment(body, "body")->path, "body_gold");
}

// The weapon in the hand: the template's placement, a new picture.
TEST(SkeletonSkins, CloningARegionOntoAnotherSpriteKeepsItsPlacement) {
    auto data = Fixture();
    Skeleton sk(data);
    const int weapon = sk.FindSlotIndex("weapon");
    // The setup attachment serves as the template; its offset, turn, scale and size come from the
    // fixture, and the checks below compare the clone with those numbers.
    auto tmpl = sk.GetAttachment(weapon, "bow");
    ASSERT_TRUE(tmpl);
    Sprite sword = Sprite::FromFile("/art/sword.svg");
    auto clone = tmpl->CloneWithSprite(sword);
    EXPECT_EQ(clone->sprite.file, "/art/sword.svg");
    EXPECT_EQ(clone->name, "bow");
    EXPECT_EQ(clone->x, 5);
    EXPECT_EQ(clone->y, 2);
    EXPECT_EQ(clone->rotation, 90);
    EXPECT_EQ(clone->scaleX, 1.5f);
    EXPECT_EQ(clone->scaleY, 0.5f);
    EXPECT_EQ(clone->width, 10);
    EXPECT_EQ(clone->height, 60);
    EXPECT_TRUE(tmpl->sprite.file.empty());  // the template is untouched

    auto equip = std::make_shared<Skin>("equip");
    equip->AddSkin(*data->defaultSkin());
    // The clone goes in under the old name "bow". The setup pose looks the weapon up by that name,
    // so the slot picks up the clone without any change to the skeleton data.
    equip->SetAttachment(weapon, "bow", clone);
    sk.SetSkin(equip);
    sk.SetSlotsToSetupPose();
    EXPECT_EQ(sk.FindSlot("weapon")->attachment, clone);
    Vector2 a[4], b[4];
    // A second skeleton with the ordinary skin gives the corners to compare with: a new picture
    // must not move or resize the weapon.
    Skeleton plain(data);
    ASSERT_TRUE(sk.AttachmentCorners(weapon, a));
    ASSERT_TRUE(plain.AttachmentCorners(weapon, b));
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Close(a[i], b[i]));
}

TEST(SkeletonBounds, CoverTheVisibleAttachments) {
    Skeleton sk(Fixture());
    // An empty name takes the attachment off. The hat slot starts empty as well, so only the body
    // is left to measure.
    sk.SetAttachment("weapon", "");
    Bounds box = sk.GetBounds();
    ASSERT_FALSE(box.empty);
    // body: 40 x 80 centred 20 above the body bone at (0, 100)
    EXPECT_TRUE(Close(box.min, {-20, 80}));
    EXPECT_TRUE(Close(box.max, {20, 160}));
    sk.FindSlot("body")->color.a = 0;  // invisible parts do not count
    EXPECT_TRUE(sk.GetBounds().empty);
}

TEST(SkeletonData, RefusesBrokenFilesWithAReason) {
    struct Case {
        const char* json;
        const char* reason;
    };
    // Each file breaks one thing and is otherwise acceptable, and the whole message is compared,
    // including the names that lead to the broken entry.
    const Case cases[] = {
        {"[1]", "not a JSON object"},
        {R"({"bones": []})", "no bones"},
        {R"({"bones": [{"name": "a"}, {"name": "b", "parent": "x"}]})", "bone \"b\" has an unknown parent \"x\""},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "q"}]})",
         "slot \"s\" has an unknown bone \"q\""},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "red"}]})", "bad colour \"red\""},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"events": [{"time": 0, "name": "boom"}]}}})",
         "animation \"x\" fires an unknown event \"boom\""},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}], "skins": {"default": {"s": {"p": {}}}}})",
         "attachment \"p\" has no size"},
    };
    for (const Case& c : cases) {
        // A new string for each case, so a reason left by the case before cannot pass for this
        // one.
        std::string error;
        EXPECT_EQ(SkeletonData::Parse(c.json, nullptr, error), nullptr) << c.json;
        EXPECT_EQ(error, c.reason) << c.json;
    }
}

class SkeletonSceneTest : public ::testing::Test {
protected:
    // The test framework builds the fixture anew for each test, so each scene starts with its own
    // Engine, in place before the test creates its first object.
    Engine engine;
};

// A follower sits on its bone after every frame, with and without a camera.
TEST_F(SkeletonSceneTest, FollowersTrackABone) {
    GameObject* hero = GameObject::Create("hero");
    // Without a camera y grows downwards, so the hand's height of 130 is taken away: (500 + 70,
    // 800 - 130) = (570, 670).
    hero->transform().localPosition = {500, 800, 0};
    auto* sr = hero->AddComponent<SkeletonRenderer>();
    sr->SetData(Fixture());
    GameObject* marker = GameObject::Create("marker");
    auto* f = marker->AddComponent<BoneFollower>();
    f->skeleton = sr;
    f->boneName = "hand";
    engine.Frame();
    // Canvas pixels, y down: hand at (70, 130) in skeleton space.
    EXPECT_TRUE(Close(marker->transform().position().xy(), {570, 670}));

    GameObject* cam = GameObject::Create("cam");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
    hero->transform().localPosition = {1, 2, 0};
    // With a camera, y points up and the hand at (70, 130) becomes (0.7, 1.3) in world units. The
    // scale of 2 makes that (1.4, 2.6), which is then added to the hero's position.
    hero->transform().localScale = {2, 2, 1};
    engine.Frame();
    EXPECT_TRUE(Close(marker->transform().position().xy(), {1 + 1.4f, 2 + 2.6f}));  // 100 units per world unit
}

TEST_F(SkeletonSceneTest, AnAimBoneFollowsAnOutsidePoint) {
    GameObject* cam = GameObject::Create("cam");
    cam->AddComponent<Camera>();
    GameObject* hero = GameObject::Create("hero");
    auto* sr = hero->AddComponent<SkeletonRenderer>();
    sr->SetData(Fixture());
    GameObject* target = GameObject::Create("target");
    sr->SetAim("arm", target);
    // Kept from before the aiming starts, so the loop can check that aiming turns the arm about
    // its joint without moving it.
    const Vector3 arm = sr->BoneWorldPosition("arm");  // (0.2, 1.3)
    struct Case {
        Vector2 at;
        float degrees;
    };
    // From the arm at (0.2, 1.3) the targets lie 5 to the right, 3 straight up, and 3 left and 3
    // down, which gives 0, 90 and -135 degrees.
    for (const Case& c : {Case{{5.2f, 1.3f}, 0}, Case{{0.2f, 4.3f}, 90}, Case{{-2.8f, -1.7f}, -135}}) {
        target->transform().localPosition = {c.at.x, c.at.y, 0};
        engine.Frame();
        EXPECT_NEAR(sr->BoneWorldRotation("arm"), c.degrees, 1e-3);
        EXPECT_TRUE(Close(sr->BoneWorldPosition("arm").xy(), arm.xy()));
    }
    sr->aimMinDegrees = -30;  // limits hold the turn inside a range
    sr->aimMaxDegrees = 45;
    // Straight above the arm again, which would need 90 degrees; the upper limit holds it at 45.
    target->transform().localPosition = {0.2f, 4.3f, 0};
    engine.Frame();
    EXPECT_NEAR(sr->BoneWorldRotation("arm"), 45, 1e-3);
    // In this mode the bone is moved onto the point instead of being turned towards it, and the
    // goal is a fixed point and not an object.
    sr->SetAimPoint("hand", {3, 3, 0}, SkeletonRenderer::AimMode::Translate);
    engine.Frame();
    EXPECT_TRUE(Close(sr->BoneWorldPosition("hand").xy(), {3, 3}));
}

TEST_F(SkeletonSceneTest, RendererPlaysOnScaledTimeWithItsOwnSpeed) {
    GameObject* hero = GameObject::Create("hero");
    auto* sr = hero->AddComponent<SkeletonRenderer>();
    sr->SetData(Fixture());
    int shots = 0;
    // Counts events of any name, which is enough because "attack" has only the shoot.
    sr->state().onEvent.Connect([&](const TrackEntry&, const Event&) { ++shots; });
    sr->SetAnimation("attack", true);
    // At speed 0 the engine's frames go on but the clip does not move, so neither time nor events
    // may appear.
    sr->SetTimeScale(0);
    engine.RunFrames(30);
    EXPECT_EQ(shots, 0);
    EXPECT_EQ(sr->state().current()->trackTime, 0.0f);
    sr->SetTimeScale(30);
    engine.RunFrames(9);  // 4.5 s of clip time
    // Shots fall at 0.2 and every 0.4 s after that; the eleventh is at 4.2 and the next would be
    // at 4.6.
    EXPECT_EQ(shots, 11);
    EXPECT_FLOAT_EQ(sr->Duration("attack"), 0.4f);
}

// The pose is worked out when it is first looked at, but it is always the
// pose of the last step: a clip switched on the state afterwards (without a
// refresh) does not show until the next step, as if posed at once.
TEST_F(SkeletonSceneTest, PoseShownIsTheLastStepsWhenLookedAtLater) {
    GameObject* hero = GameObject::Create("hero");
    auto* sr = hero->AddComponent<SkeletonRenderer>();
    sr->SetData(Fixture());
    sr->SetAnimation("walk", true);
    // Nothing reads a bone between this step and the switch below, so the pose of "walk" has not
    // been asked for yet when the clip changes.
    sr->Step(0.5f);  // the arm at 90 degrees
    sr->state().SetAnimation("attack", true);
    EXPECT_NEAR(sr->BoneWorldRotation("arm"), 90, 1e-3f);
    sr->Step(0.1f);  // now the attack (no arm keys: the setup pose)
    EXPECT_NEAR(sr->BoneWorldRotation("arm"), 0, 1e-3f);
}

// The shipped characters load with every clip the game plays and their images.
TEST(SkeletonAssets, ShippedCharactersHaveTheirClipsEventsAndImages) {
    for (const char* path : {"skeletons/archer/archer", "skeletons/goblin/goblin", "skeletons/ogre/ogre"}) {
        SCOPED_TRACE(path);
        // Set up before loading, so that messages about files that were not found are caught, and
        // separately for each character.
        LogCapture cap;
        auto data = SkeletonData::Load(path);
        ASSERT_TRUE(data);
        for (const char* clip : {"idle", "walk", "attack", "hit", "die"}) {
            ASSERT_TRUE(data->FindAnimation(clip)) << clip;
            EXPECT_GT(data->Duration(clip), 0) << clip;
        }
        const Animation* attack = data->FindAnimation("attack");
        EXPECT_FALSE(attack->events.empty());
        // Goes through all the skins, not just the default one, so a picture missing from an
        // alternative outfit is found too.
        for (const auto& skin : data->skins)
            for (const auto& [key, att] : skin->attachments()) EXPECT_TRUE(att->sprite.valid()) << att->path;
        EXPECT_FALSE(cap.Contains("not found"));
    }
}

// The dark tint ("tint black"): what is dark in the pictures takes the colour;
// what is light keeps its own.
TEST(SkeletonDarkTint, DarkPartsTakeTheColourAndLightPartsKeepTheirOwn) {
    // Lets SDL run on a machine without a display; it has to be set before the renderer below
    // starts SDL.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string error;
    auto backend = SdlRenderer::CreateOffscreen(40, 20, error);
    ASSERT_TRUE(backend) << error;
    // The process number in the name keeps test runs going on at the same time out of each other's
    // files.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("quorvel-darktint-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string picture = (dir / "half.svg").string();
    // The stream is a temporary that closes at the end of this statement, so the picture is
    // complete on disk before anything loads it.
    std::ofstream(picture)
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">)"
           R"(<rect width="20" height="20" fill="#000000"/><rect x="20" width="20" height="20" fill="#ffffff"/></svg>)";
    // The attachment is as large as the 40 x 20 target, so with the figure in the middle at (20,
    // 10) the black half covers x from 0 to 20 and the white half the rest.
    const char* json = R"({"skeleton":{"name":"t"},"bones":[{"name":"root"}],
        "slots":[{"name":"s","bone":"root","attachment":"a"}],
        "skins":{"default":{"s":{"a":{"image":"half","width":40,"height":20}}}},"animations":{"idle":{}}})";
    auto data = SkeletonData::Parse(
        json,
        [&](const std::string&) -> std::optional<Sprite> {
            // Ignores the name asked for and returns the picture just written, so the test needs
            // no asset folder.
            return Sprite::FromFile(picture, {40, 20});
        },
        error);
    ASSERT_TRUE(data) << error;
    Engine engine;
    auto* g = GameObject::Create("figure");
    g->transform().localPosition = {20, 10, 0};
    auto* sk = g->AddComponent<SkeletonRenderer>();
    sk->SetData(data);
    auto draw = [&] {
        // The grey background of 40 fits neither check on the untinted picture, dark below 10 and
        // light above 245, so a picture that was not drawn at all fails the test.
        backend->BeginFrame({40, 40, 40, 255});
        sk->Draw(*backend, View::Canvas({40, 20}));
        std::vector<uint8_t> px;
        int w = 0, h = 0;
        EXPECT_TRUE(backend->ReadPixels(nullptr, px, w, h));
        auto at = [&](int x, int y) {
            // Four bytes to a pixel, row after row: (8, 10) in a 40-wide image starts at (10 * 40
            // + 8) * 4 = 1632.
            const size_t i = (static_cast<size_t>(y) * w + x) * 4;
            return Color{px[i], px[i + 1], px[i + 2], px[i + 3]};
        };
        // Both points lie well inside their halves, away from the seam at x = 20 where smoothing
        // could mix the colours.
        return std::pair{at(8, 10), at(32, 10)};
    };
    auto [dark, light] = draw();
    EXPECT_LT(dark.r, 10);
    EXPECT_GT(light.g, 245);
    // Black pixels should turn into this colour, and white ones should stay white. With its blue
    // at 0, a tint laid over the whole picture would show as lost blue in the light half.
    sk->black = {255, 200, 0, 255};
    std::tie(dark, light) = draw();
    EXPECT_GT(dark.r, 245) << "the dark half glows";
    EXPECT_NEAR(dark.g, 200, 8);
    EXPECT_LT(dark.b, 10);
    EXPECT_GT(light.r, 245);
    EXPECT_GT(light.b, 245) << "the light half keeps its own colour";
    std::filesystem::remove_all(dir);
}
