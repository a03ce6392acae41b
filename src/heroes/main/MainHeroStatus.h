#pragma once
// A hero's state in battle; the allies use it too. Tie-up and stun both set
// TiedUp; Idle, Bulf and Stun are never set.

namespace quorvel::heroes {

enum class MainHeroStatus : int { Idle = 1, Normal = 2, Bulf = 3, TiedUp = 4, Stun = 5 };

}  // namespace quorvel::heroes
