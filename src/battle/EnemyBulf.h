#pragma once
// Enemy-wide modifiers of a battle, in percent: added to every enemy blow on
// the castle (damageBulf), to enemy speed and armour, and taken off enemy
// damage (damageDebuf).

namespace quorvel::battle {

class EnemyBulf {
public:
    static EnemyBulf* GetInstance();

    float speedBulf = 0;
    float damageBulf = 0;
    float armorBulf = 0;
    float damageDebuf = 0;

    void ResetBulf() { speedBulf = damageBulf = armorBulf = damageDebuf = 0; }
};

}  // namespace quorvel::battle
