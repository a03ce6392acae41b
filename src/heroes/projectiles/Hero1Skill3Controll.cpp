/*
 * Runs the timed strike areas of a skill: each showing first clears the sound and the areas, then
 * a coroutine switches them on and off and finally hides the whole object.
 */
#include "heroes/projectiles/Hero1Skill3Controll.h"

#include "engine/GameObject.h"
#include "shell/SoundManager.h"

namespace quorvel::heroes {

void Hero1Skill3Controll::ShowListCollider2dSkill() {
    if (sound) sound->SetActive(false);
    for (auto* c : listCollider2dSkill)
        if (c) c->SetActive(false);
    if (gameObject()->activeInHierarchy()) StartCoroutine(ShowCollider(0.5f));
}

// With a delay of 0.5 s the areas are on from 0.5 to 2.5 s, and the object goes off at 7.5 s.
engine::Routine Hero1Skill3Controll::ShowCollider(float delayTime) {
    if (sound) sound->SetActive(shell::SoundManager::GetInstance()->isPlaySound);
    co_await engine::WaitSeconds(delayTime);
    for (auto* c : listCollider2dSkill)
        if (c) c->SetActive(true);
    co_await engine::WaitSeconds(2);
    for (auto* c : listCollider2dSkill)
        if (c) c->SetActive(false);
    co_await engine::WaitSeconds(5);
    if (sound) sound->SetActive(false);
    gameObject()->SetActive(false);
}

}  // namespace quorvel::heroes
