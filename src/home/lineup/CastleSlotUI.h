#pragma once
// The castle line-up: the main hero and four ally slots on the castle, the
// locks by castle level, placing heroes by tap and by drag and drop, and the
// team combat power that counts up to a new total.
#include <array>
#include <cstdint>
#include <map>
#include <memory>

#include "battle/CastleManager.h"
#include "data/CastleDBModel.h"
#include "data/CharacterModel.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Signal.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "home/lineup/CombatPower.h"
#include "home/lineup/HeroInCastleUI.h"

namespace quorvel::home {

class ListMainHeroTabCastleUI;

class CastleSlotUI : public engine::Component {
public:
    static constexpr int kSlots = 5;
    // By slot number: 0 main hero, 1 left 1, 2 right 1, 3 left 2, 4 right 2.
    std::array<engine::Ref<HeroInCastleUI>, kSlots> slots;
    std::array<engine::Ref<engine::GameObject>, kSlots> heroSelectObjs;
    engine::Ref<ListMainHeroTabCastleUI> lisHeroUI;
    // The button that puts the chosen hero or ally on the castle.
    engine::Ref<engine::ui::Button> btnUse;
    // The page's way to the castle's upgrade, its allies tab and their list.
    engine::Ref<engine::ui::Button> btnUpgradeCastle;
    engine::Ref<engine::ui::Toggle> tabAllies;
    engine::Ref<ListMainHeroTabCastleUI> listAllies;
    std::shared_ptr<data::CharacterModel> _selectHero;
    std::shared_ptr<battle::CastleModel> curCastleModel;
    std::shared_ptr<data::CastleDBModel> curCastleDBModel;
    // Ally slot -> ally index, for the slots that hold one.
    std::map<int, int> listHeroID;
    engine::Ref<engine::ui::Text> txtTotalCP;
    int64_t totalCp = -1;
    int selectSlot = 0;
    engine::RoutineHandle ChangeCP;
    // After any change of who stands where (the hero lists refresh).
    engine::Signal<> onLineUpChanged;

    // The open ally slots of a castle level entry (slot k is locked when
    // the entry's `slot` < k).
    static bool IsLocked(const battle::CastleLevelupModel* entry, int slot);

    void LoadHeroSlotOnCastle();
    void ReloadCP();
    void SelectHeroInLineUp(int slot);
    void EquipMainHero(const std::shared_ptr<data::CharacterModel>& hero);
    // Places the ally in the chosen slot, or takes it off the castle when it
    // stands there already.
    void EquipAlliesHero(const std::shared_ptr<data::CharacterModel>& ally);
    void OnSelectHero(std::shared_ptr<data::CharacterModel> hero);
    // The drop of the dragged hero at a canvas point.
    void EndSelectHero(engine::Vector2 screenPoint);
    // Stores an ally slot in the castle row (0 / no entry when `next` is null).
    void UpdateAllies(const data::CharacterModel* cur, const data::CharacterModel* next, int slotID);
    void EquipAllies(const data::CharacterModel*) {}
    HeroInCastleUI* Slot(int slot) const {
        return slot >= 0 && slot < kSlots ? slots[static_cast<size_t>(slot)].get() : nullptr;
    }
    // The slot holding that ally, or -1.
    int SlotOf(const data::CharacterModel* hero) const;
    const TeamCpCounter& counter() const { return counter_; }

    // Writes the castle row and marks it for the cloud push.
    static void SaveCastleRow(const data::CastleDBModel& row);

protected:
    void OnEnable() override;

private:
    engine::Routine CountUp(int64_t from, int64_t to);
    void ShowTotal(int64_t value);
    const battle::CastleLevelupModel* LevelEntry() const;

    TeamCpCounter counter_;
};

}  // namespace quorvel::home
