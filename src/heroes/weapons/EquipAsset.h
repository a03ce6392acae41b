#pragma once
// A weapon picture to put into a hero's hand, with its kind (carried, not read).
#include "engine/render/SpriteSheet.h"
#include "heroes/DataNames.h"

namespace quorvel::heroes {

enum class EquipType { Sword = 0, Bow = 1 };

class EquipAsset {
public:
    EquipAsset(EquipType type, engine::Sprite image) : equipType(type), sprite(std::move(image)) {}
    EquipType equipType;
    engine::Sprite sprite;
};

}  // namespace quorvel::heroes
