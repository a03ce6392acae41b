// The weapon in a hero's hand: the default weapon of the hero given, and the
// mirrored picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "HeroFixture.h"
#include "data/GamePrefabsManager.h"
#include "engine/Templates.h"
#include "engine/render/SdlRenderer.h"
#include "engine/skeleton/Skin.h"
#include "heroes/templates/HeroTemplates.h"
#include "heroes/weapons/HeroWeaponManager.h"

using namespace heroes_test;
using quorvel::heroes::HeroWeaponManager;

namespace {

class WeaponsTest : public BattleFixture {};

// Gives the file of the picture now in the weapon slot. A missing slot or an empty one gives an
// empty string, so the path searches below fail with a message and do not crash.
std::string HandPicture(HeroWeaponManager* weapon) {
    auto* sk = weapon->GetComponent<engine::SkeletonRenderer>();
    const auto* slot = sk->skeleton().FindSlot("weapon");
    return slot && slot->attachment ? slot->attachment->sprite.file : "";
}

TEST_F(WeaponsTest, TheDefaultWeaponIsTheGivenHerosOwn) {
    // Instantiate finds MainHero_Archer by name, so the templates have to be registered first.
    quorvel::heroes::RegisterBattleTemplates();
    auto* prefabs = engine::GameObject::Create("Prefabs")->AddComponent<quorvel::data::GamePrefabsManager>();
    prefabs->FillPictures();
    auto* archer = engine::Templates::Instantiate("MainHero_Archer");
    auto* weapon = archer->GetComponent<HeroWeaponManager>();
    ASSERT_NE(weapon, nullptr);
    // One manager, on the archer's object, is given three different heroes. The picture must
    // follow the hero passed in, not the object the manager sits on.
    struct Case {
        int charID;
        const char* folder;
    } cases[] = {{2, "knight"}, {4, "crimson"}, {1, "archer"}};
    for (const auto& c : cases) {
        // The raw pointer comes from a temporary shared_ptr that ends with this statement, so the
        // pointer is only sure to be valid during the call.
        weapon->EquipDefault(MakeHero(c.charID, 10, 1).get());
        const std::string drawn = HandPicture(weapon);
        // Only the middle of the path is compared, which leaves the asset root and the file ending
        // free to differ.
        EXPECT_NE(drawn.find(std::string("heroes/") + c.folder + "/parts/weapon"), std::string::npos)
            << c.charID << ": " << drawn;
    }
    // No hero: the manager's own default picture stays in use.
    weapon->EquipDefault(nullptr);
    EXPECT_NE(HandPicture(weapon).find("archer/parts/weapon"), std::string::npos);
}

TEST(WeaponPictureTest, MirroringSendsEachPixelToTheOtherSide) {
    // Three by two pixels, each its own value.
    std::vector<uint8_t> rgba;
    // Pixel p holds the bytes p * 10 to p * 10 + 3, so pixel 4 is 40 to 43. No byte value occurs
    // twice, and any pixel, row or channel that strays shows up.
    for (int p = 0; p < 6; ++p)
        for (int c = 0; c < 4; ++c) rgba.push_back(static_cast<uint8_t>(p * 10 + c));
    const auto flipped = HeroWeaponManager::FlipPixels(rgba, 3, 2);
    // Column i moves to 2 - i within its own row, and the channels keep their order. Bytes 0 to 3
    // of the first pixel end up at 8 to 11, while the middle column stays where it is.
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 3; ++i)
            for (int c = 0; c < 4; ++c)
                EXPECT_EQ(flipped[(j * 3 + (2 - i)) * 4 + c], rgba[(j * 3 + i) * 4 + c]) << i << "," << j;
    // One by one pixel covers 4 of the 24 bytes, and the result still has the full 24.
    EXPECT_EQ(HeroWeaponManager::FlipPixels(rgba, 1, 1).size(), rgba.size()) << "a short buffer is not read past";

    // SDL reads this when video starts, so it has to be set before the renderer is made. The dummy
    // driver needs no display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string error;
    auto backend = engine::SdlRenderer::CreateOffscreen(8, 8, error);
    ASSERT_TRUE(backend) << error;
    // A picture whose left half is red and right half blue.
    auto original = backend->CreateRenderTexture(8, 4);
    ASSERT_TRUE(original);
    ASSERT_TRUE(backend->SetRenderTarget(original.get()));
    // The whole texture is cleared to blue, then columns 0 to 3 are painted red.
    backend->ClearTarget({0, 0, 255, 255});
    backend->FillRect({0, 0, 4, 4}, {255, 0, 0, 255});
    // The original stops being the render target before it is used as the source of the flip.
    backend->SetRenderTarget(nullptr);
    auto mirror = HeroWeaponManager::FlipTexture(*backend, *original);
    ASSERT_TRUE(mirror);
    EXPECT_EQ(mirror->width(), 8);
    EXPECT_EQ(mirror->height(), 4);
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(backend->ReadPixels(mirror.get(), px, w, h));
    // Four bytes a pixel, red first: offset 2 of pixel 0 is its blue, and offset 0 of pixel 7 its
    // red, both in the top row.
    EXPECT_EQ(px[0 * 4 + 2], 255) << "blue on the left now";
    EXPECT_EQ(px[7 * 4 + 0], 255) << "red on the right";
}

}  // namespace
