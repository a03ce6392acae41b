#pragma once
// The ally evolution screen: pick an owned ally, up to two other free
// instances of its kind as material, see the success rate (a rewarded ad
// adds 10 points for one attempt), pay the next evolution's price and try.
// A success raises the ally one evolution, a failure lowers it one (never
// below 1); either way the materials are gone.
#include <functional>
#include <memory>
#include <vector>

#include "data/CharacterModel.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SceneInstance.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace quorvel::home {

class HeroCellTabCastleUI;

class AlliesEvolutionControl : public engine::Component {
public:
    static constexpr const char* kTemplate = "AlliesEvolution";
    static AlliesEvolutionControl* GetInstance() { return engine::SceneInstance<AlliesEvolutionControl>::Get(); }

    engine::Ref<engine::GameObject> _listAllies, _listAlliesMat;
    std::function<HeroCellTabCastleUI*(engine::GameObject* container)> alliesCell;
    std::vector<engine::Ref<HeroCellTabCastleUI>> listAlliesCell, listAlliesCellMat;
    std::vector<std::shared_ptr<data::CharacterModel>> listAlliesHero, listAlliesHeroMat;
    engine::Ref<HeroCellTabCastleUI> heroUpgradate, heroMat1, heroMat2;
    engine::Ref<engine::GameObject> btnRemoveMat1, btnRemoveMat2, heroEvoNothing, matNothing1, matNothing2;
    engine::Ref<HeroCellTabCastleUI> currentCell, heroMatCell1, heroMatCell2;
    std::shared_ptr<data::CharacterModel> nextHeroUpgrade = std::make_shared<data::CharacterModel>();
    std::shared_ptr<data::CharacterModel> mat1HeroModel, mat2HeroModel;
    float totalPecent = 0;
    float pecentAdd = 0;
    engine::Ref<engine::ui::Text> lblHeroName, lblSuccessRate, lblAlert, lblCoinsEvo, lblGemEvo, lblAlertEvolution;
    engine::Ref<engine::ui::Image> imgProgress;
    engine::Ref<engine::GameObject> coinsEvoObj, gemEvoObj, evoSuccessParticle, evoLoseParticle, alertPercent;
    engine::Ref<engine::ui::Button> btnAds;
    engine::Ref<engine::ui::Text> langSuccesRate, langEvolution, langSellectAllies, langSelectMaterial,
        langBuyMoreAllies, langNotes, langBack, langYes, langNo;
    // Where the attempt's number comes from (a uniform draw in [0, 1]).
    std::function<float()> draw;

    void SelectHero(HeroCellTabCastleUI* cell);
    void SelectHeroMat(HeroCellTabCastleUI* cell);
    void ResetHeroMat1();
    void ResetHeroMat2();
    void ResetMainHero();
    void UpgradeRateEvo();
    void GetListHeroMat();
    void EvolutionHeroAction();
    void EvolitionHero();
    void ShowVideoAds();
    void EndVideoAds();
    void BuyMoreAllies();
    void HideParticle();
    void ReloadListAlliesFromBuyNew();
    // Closes the screen (its back button and the back key).
    void BackAction();
    bool HasTarget() const { return nextHeroUpgrade && nextHeroUpgrade->charID != 0; }

protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine ReloadListAllies();
    void ShowTarget(bool on);
    void FillSlot(int slot, HeroCellTabCastleUI* cell);
    void ResetAll();
    std::shared_ptr<data::CharacterModel> ChosenAlly() const;
    engine::RoutineHandle listRoutine_;
};

}  // namespace quorvel::home
