// The weapon tester equips its asset in the frame it lives, then its object goes.
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "heroes/devtools/HeroWeaponTesting.h"
#include "heroes/weapons/HeroWeaponManager.h"

namespace {

using quorvel::heroes::EquipAsset;
using quorvel::heroes::EquipType;
using quorvel::heroes::HeroWeaponManager;
using quorvel::heroes::HeroWeaponTesting;

// A skeleton with a single slot. The slot and attachment names must match the ones Hero gives the
// manager, or there is nothing for it to replace.
const char* kHand = R"({"skeleton":{"name":"hand"},"bones":[{"name":"root"},{"name":"hand","parent":"root","x":4}],
  "slots":[{"name":"weapon","bone":"hand","attachment":"weapon"}],
  "skins":{"default":{"weapon":{"weapon":{"image":"bow","width":10,"height":40}}}},"animations":{"idle":{}}})";

// Notes, late in each frame, which picture the hand slot draws.
class SlotWatch : public engine::Component {
public:
    // Points at the caller's string and is written without a null check, so it must be set before
    // the first frame and the string must outlive the object.
    std::string* seen = nullptr;

protected:
    void LateUpdate() override {
        // The object does not survive its frame, so the picture has to be noted from inside it.
        // LateUpdate comes after the updates, when the tester has had its turn.
        auto* sk = GetComponent<engine::SkeletonRenderer>();
        const auto* slot = sk->skeleton().FindSlot("weapon");
        *seen = slot && slot->attachment ? slot->attachment->sprite.file : std::string("<none>");
    }
};

// A hero object with a skeleton, its weapon manager and, when asked, a tester.
engine::GameObject* Hero(std::string& seen, std::shared_ptr<EquipAsset> asset, bool withManager) {
    std::string error;
    auto data = engine::SkeletonData::Parse(kHand, nullptr, error);
    EXPECT_TRUE(data) << error;
    auto* g = engine::GameObject::Create("Hero");
    auto* sk = g->AddComponent<engine::SkeletonRenderer>();
    // The skeleton gets its data before the manager and the tester are added, so both find the
    // slot in place.
    sk->SetData(data);
    if (withManager) {
        auto* manager = g->AddComponent<HeroWeaponManager>();
        manager->_slot = "weapon";
        manager->_templateAttachment = "weapon";
    }
    g->AddComponent<SlotWatch>()->seen = &seen;
    // The tester comes last because it looks for a manager on its own object. Its asset is set
    // only after AddComponent has returned, so it cannot be used before then.
    g->AddComponent<HeroWeaponTesting>()->_asset = std::move(asset);
    return g;
}

}  // namespace

TEST(HeroWeaponTesting, EquipsItsAssetForTheOneFrameItsObjectLives) {
    engine::Engine engine;
    const auto sword = std::make_shared<EquipAsset>(EquipType::Sword, engine::Sprite::FromFile("/art/sword.svg"));
    // Only the first case has both parts and changes the hand. Leaving out either one must leave
    // the hand's picture alone, and the tester's object still goes.
    struct Case {
        const char* what;
        std::shared_ptr<EquipAsset> asset;
        bool manager;
        std::string drawn;
    } cases[] = {
        {"asset and manager: the sword is in the hand", sword, true, "/art/sword.svg"},
        {"no asset: the hand keeps its own picture", nullptr, true, ""},
        {"no manager: nothing is equipped", sword, false, ""},
    };
    for (const auto& c : cases) {
        // A value no case expects, so a watch that never ran would fail the comparison.
        std::string seen = "<unset>";
        // The Ref turns false once the object is destroyed. A plain pointer would dangle after the
        // frame and could not be tested.
        engine::Ref<engine::GameObject> hero(Hero(seen, c.asset, c.manager));
        // Checked before any frame: the tester has already looked for its manager by the time Hero
        // returns.
        EXPECT_EQ(hero->GetComponent<HeroWeaponTesting>()->_weaponManager != nullptr, c.manager) << c.what;
        engine.Frame();
        EXPECT_EQ(seen, c.drawn) << c.what;
        EXPECT_FALSE(hero) << c.what << ": the tester's object is gone after its frame";
    }
}
