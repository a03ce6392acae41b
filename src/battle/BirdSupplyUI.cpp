/*
 * Flies a bird from flightStart to flightEnd and pays its prize at most once. OnEnable arms the
 * flight, then Update moves the bird and tests taps until the flight ends in FinishFly or a hit
 * calls CollectPrize. That starts the Claim coroutine, which draws the prize, pays it and destroys
 * the object after its texts have shown. The NumbBirdSupply count in the preferences carries over
 * between battles and decides whether a prize may come without gems.
 */
#include "battle/BirdSupplyUI.h"

#include <cmath>

#include "battle/BattleServices.h"
#include "data/CurrencyDestination.h"
#include "data/EventCollectDBAsset.h"
#include "data/GameDataManager.h"
#include "data/PlayerData.h"
#include "data/PlayerManager.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "shell/AnalyticsService.h"

namespace quorvel::battle {

void BirdSupplyUI::DrawPrize(int claimedBefore, int& coins, int& gems) {
    auto& rng = engine::Random::Shared();
    coins = rng.RangeInclusive(200, 999);
    gems = rng.RangeInclusive(2, 9);
    // With 5 or fewer earlier claims the second roll is skipped and gems stay at 2 or more. From 6
    // on, a roll of 3, 6 or 9 out of nine values clears them.
    if (claimedBefore > 5 && rng.RangeInclusive(1, 9) % 3 == 0) gems = 0;
}

void BirdSupplyUI::OnEnable() {
    if (isClaim) return;
    flying_ = true;
    flown_ = 0;
    transform().SetPosition(flightStart);
    if (birdObj) birdObj->SetActive(true);
    if (exploreEffect) exploreEffect->SetActive(false);
    for (auto* t : {_txtCoins, _txtCash, _txtEvent})
        if (t) t->gameObject()->SetActive(false);
}

void BirdSupplyUI::Update() {
    if (flying_) {
        flown_ += engine::Time::deltaTime();
        const float k = flown_ / flightSeconds;
        if (k >= 1) {
            FinishFly();
            return;
        }
        // A straight line plus a sine bob of 0.4 units: with the defaults, 4.5 of 9 seconds gives
        // k = 0.5, x = 0 and y = 5 + 0.4 * sin(13.5), about 5.32.
        engine::Vector3 p{flightStart.x + (flightEnd.x - flightStart.x) * k,
                          flightStart.y + (flightEnd.y - flightStart.y) * k + 0.4f * std::sin(flown_ * 3.0f), 0};
        transform().SetPosition(p);
    }
    if (isClaim) return;
    const auto& input = engine::Input::Current();
    if (!input.GetMouseButtonDown(0)) return;
    auto* cam = engine::Camera::main();
    if (!cam) return;
    const engine::Vector3 at = cam->ScreenToWorldPoint(input.mousePosition());
    const engine::Vector3 me = transform().position();
    if (std::fabs(at.x - me.x) <= tapHalfSize.x && std::fabs(at.y - me.y) <= tapHalfSize.y) CollectPrize();
}

void BirdSupplyUI::CollectPrize() {
    if (isClaim) return;
    // Set before the coroutine starts, so a second tap or call during its waits cannot pay again.
    isClaim = true;
    StartCoroutine(Claim());
}

void BirdSupplyUI::FinishFly() { engine::Destroy(gameObject()); }

void BirdSupplyUI::ClaimEvent(int numbCandy) {
    data::EventCollectDBAsset::SetEventTodayValue(data::EventCollectDBAsset::GetEventTodayValue(eventID) + numbCandy,
                                                  eventID);
    BattleServices::Get().addEventPoints(eventID, numbCandy);
    data::EventCollectDBAsset::SetEventValue(data::EventCollectDBAsset::GetEventValue(eventID) + numbCandy, eventID);
}

engine::Routine BirdSupplyUI::Claim() {
    // Without this, Update could reach FinishFly during the waits below and destroy the object in
    // mid-claim.
    flying_ = false;
    if (exploreEffect) exploreEffect->SetActive(true);
    if (birdObj) birdObj->SetActive(false);
    auto& prefs = engine::Preferences::Shared();
    const int claimed = prefs.GetInt("NumbBirdSupply", 0);
    int coins = 0, gems = 0;
    DrawPrize(claimed, coins, gems);
    auto show = [](engine::TextRenderer* t, const std::string& text) {
        if (!t) return;
        t->text = text;
        t->gameObject()->SetActive(true);
    };
    if (isEvent) {
        const int points = isBigEvent ? 2 : 1;
        // Doubled before both the text and the payment, so a draw of 7 shows and pays 14.
        if (isBigEvent) gems *= 2;
        ClaimEvent(points);
        show(_txtEvent, "+" + std::to_string(points));
        co_await engine::WaitSeconds(0.4f);
        show(_txtCash, "+" + std::to_string(gems));
    }
    prefs.SetInt("NumbBirdSupply", claimed + 1);
    prefs.Save();
    if (coins > 0) show(_txtCoins, "+" + std::to_string(coins));
    auto* dm = data::GameDataManager::GetInstance();
    auto player = dm && dm->playerData ? dm->playerData->_playerdata : nullptr;
    if (player) player->IncreaseMoney(coins, data::CurrencyDestination::Ingame);
    if (gems >= 1) {
        co_await engine::WaitSeconds(0.4f);
        show(_txtCash, "+" + std::to_string(gems));
    } else if (_txtCash) {
        // Event mode has already shown this text, as +0 when no gems were drawn, so it is hidden
        // again.
        _txtCash->gameObject()->SetActive(false);
    }
    if (player) player->IncreaseDiamond(gems, data::CurrencyDestination::Ingame);
    shell::AnalyticsService::Shared().LogEvent("BirdClaim");
    data::PlayerManager::GetInstance()->SavePlayerData();
    co_await engine::WaitSeconds(4.0f);
    engine::Destroy(gameObject());
}

}  // namespace quorvel::battle
