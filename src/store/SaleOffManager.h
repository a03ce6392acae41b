#pragma once
// The daily sale-off: once a day one discounted pack (300-313) is chosen
// for the player by what the player lacks (coins, gems, epic items, epic
// allies), the zone reached and the pack offered the time before, and kept
// in a row of its own. UserDetailManager sorts players into segments by
// spending, ads watched and progress (the lucky wheel's coin prizes read them).
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "data/DataService.h"
#include "data/PackSaleOffDBModel.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "shell/GameSession.h"

namespace quorvel::store {

class SaleOffManager {
public:
    // The needs an offer answers (the row's userType).
    enum UserType { kNoGem = 14, kNoCoins = 15, kLessAllies = 16, kLessItems = 17 };

    std::shared_ptr<data::DataService> ds;
    bool spendUserSaleOff = false;
    bool saleOff = false;
    std::vector<data::PackSaleOffDBModel> listSaleOffDBModel;
    std::shared_ptr<data::PackSaleOffDBModel> curSaleOffDBModel;
    bool isLoadDataRemoteConfig = false;
    std::array<int, 2> packCoins{300, 301};
    std::array<int, 2> packGem{302, 303};
    std::array<int, 4> packAllies{304, 305, 306, 307};
    std::array<int, 3> packEpicItem{308, 309, 310};
    std::array<int, 3> packLegendaryItem{311, 312, 313};

    static SaleOffManager* GetInstance();
    ~SaleOffManager();

    void LoadSaleOffPack();
    void CreateSaleOffPack();
    int GetPackSaleID() const;
    int GetEpicItemWithMainHero() const;
    int GetLegendDaryItemWithMainHero() const;
    void SaveSaleOffDBModel(const data::PackSaleOffDBModel& row);
    // The sale-off button shows: today's row is open and the player may see it.
    bool ButtonShown() const;

    // The sixteen choosers: each stores its need in `row` and picks the pack.
    void GetPackNoCoinsNewUser(data::PackSaleOffDBModel& row, const data::PackSaleOffDBModel* last);
    void GetPackNoGemNewUser(data::PackSaleOffDBModel& row, const data::PackSaleOffDBModel* last);
    void GetPackLessItemNewUser(data::PackSaleOffDBModel& row, const data::PackSaleOffDBModel* last);
    void GetPackLessAlliesNewUser(data::PackSaleOffDBModel& row, const data::PackSaleOffDBModel* last);
    void GetPackNoGemNormal(data::PackSaleOffDBModel& row, const data::PackSaleOffDBModel* last);
    void GetPackLessItemNormal(data::PackSaleOffDBModel& row, const data::PackSaleOffDBModel* last);
    void GetPackNoCoinsNormal(data::PackSaleOffDBModel& row, const data::PackSaleOffDBModel* last);
    void GetPackLessAlliesNormal(data::PackSaleOffDBModel& row, const data::PackSaleOffDBModel* last);
    void GetPackLessAlliesHigh(data::PackSaleOffDBModel& row, const data::PackSaleOffDBModel* last);
    void GetPackLessItemHigh(data::PackSaleOffDBModel& row, const data::PackSaleOffDBModel* last);
    void GetPackNoGemHigh(data::PackSaleOffDBModel& row, const data::PackSaleOffDBModel* last);
    void GetPackNoCoinsHigh(data::PackSaleOffDBModel& row, const data::PackSaleOffDBModel* last);
    void GetPackLessItemSuperHigh(data::PackSaleOffDBModel& row, const data::PackSaleOffDBModel* last);
    void GetPackLessAlliesSuperHigh(data::PackSaleOffDBModel& row, const data::PackSaleOffDBModel* last);
    void GetPackNoGemSuperHigh(data::PackSaleOffDBModel& row, const data::PackSaleOffDBModel* last);
    void GetPackNoCoinsSuperHigh(data::PackSaleOffDBModel& row, const data::PackSaleOffDBModel* last);

private:
    struct Rule;
    void Choose(const Rule& rule, data::PackSaleOffDBModel& row, const data::PackSaleOffDBModel* last);
    int AllyPack() const;
    int ItemPack() const;
    uint64_t grantToken_ = 0;
};

class UserDetailManager {
public:
    enum class UserCatalogDetail {
        VipUser = 0,
        IAPUser = 1,
        AdsUser = 2,
        HardCodeUSer = 3,
        PlayLessUser = 4,
        LowDevice = 5,
        HightDevice = 6,
        TableUser = 7,
        TrendIAP = 8,
        TrendADS = 9,
        NewUser = 10,
        OldUser = 11,
        Normal = 12,
        Other = 13,
        NoGem = 14,
        NoCoins = 15,
        LessAllies = 16,
        LessItems = 17
    };
    enum class UserGroupTypeDetail {
        NoPaySub1 = 0,
        NoPaySub2 = 1,
        NoPaySub3 = 2,
        PaySub1 = 3,
        PaySub2 = 4,
        PaySub3 = 5,
        MuchPaySub1 = 6,
        MuchPaySub2 = 7,
        MuchPaySub3 = 8
    };

    UserCatalogDetail _userCatalog1 = UserCatalogDetail::Other, _userCatalog2 = UserCatalogDetail::Other,
                      _userCatalog3 = UserCatalogDetail::Other, _userCatalog4 = UserCatalogDetail::Other,
                      _userCatalog5 = UserCatalogDetail::Other, _userCatalog6 = UserCatalogDetail::Other;
    UserGroupTypeDetail userGroupTypeDetail = UserGroupTypeDetail::NoPaySub1;
    int totalUserAds = 0;

    static UserDetailManager* GetInstance();
    void GetUserDetail();
    float GetLuckySpinValue();
};

// The sale-off button: today's discount, and the pack popup of today's pack.
class SaleOffUI : public engine::Component {
public:
    engine::Ref<engine::ui::Text> lblSaleOff;

    void ShowPopupSale();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    uint64_t grantToken_ = 0;
};

}  // namespace quorvel::store
