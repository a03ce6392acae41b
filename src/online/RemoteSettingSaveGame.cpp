/*
 * Keeps the game's tunable values in the fields of one object that lives across scenes. Start
 * first fills them from the preferences cache through LoadDefault, which also subscribes to the
 * settings service, and then starts a fetch. When the fetch completes, HandleRemoteSettings
 * replaces the values and writes them back to the cache for the next start. Flags are stored as
 * integers, and above 0 means on.
 */
#include "online/RemoteSettingSaveGame.h"

#include <charconv>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "online/RemoteSettingsService.h"

namespace quorvel::online {

// Returns the published instance, or creates a game object to carry one, so callers need not place
// it in a scene.
RemoteSettingSaveGame* RemoteSettingSaveGame::GetInstance() {
    if (auto* live = engine::SceneInstance<RemoteSettingSaveGame>::Get()) return live;
    engine::GameObject* go = engine::GameObject::Create("RemoteSettingSaveGame");
    engine::DontDestroyOnLoad(go);
    return go->AddComponent<RemoteSettingSaveGame>();
}

// The first instance publishes itself and survives scene loads. A later one destroys its own game
// object and leaves the published one alone.
void RemoteSettingSaveGame::Awake() {
    if (engine::SceneInstance<RemoteSettingSaveGame>::Get() &&
        engine::SceneInstance<RemoteSettingSaveGame>::Get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    engine::SceneInstance<RemoteSettingSaveGame>::Publish(this, *this);
    engine::DontDestroyOnLoad(gameObject());
}

void RemoteSettingSaveGame::Start() {
    // An instance turned away in Awake must not load or fetch a second time.
    if (engine::SceneInstance<RemoteSettingSaveGame>::Get() != this) return;
    // This must come before Fetch: it connects the completion handler and gives the fields usable
    // values while the request runs.
    LoadDefault();
    RemoteSettingsService::Shared().Fetch(this);
}

void RemoteSettingSaveGame::OnDestroy() {
    // An instance that never subscribed has no connection to undo.
    if (subscribed_) RemoteSettingsService::Shared().FetchCompleted.Disconnect(token_);
    subscribed_ = false;
}

// Splits at '#' and needs a whole int in each piece: "3#5#8" gives 3, 5, 8. `out` is assigned only
// after the last piece passes, so a failed parse leaves the old list.
bool RemoteSettingSaveGame::ParseSpinList(const std::string& text, std::vector<int>& out) {
    std::vector<int> values;
    size_t start = 0;
    // The `<=` lets an empty last piece be seen: in "5#" the second piece starts at 2, the text's
    // size, and is refused. An empty text fails the same way.
    while (start <= text.size()) {
        size_t end = text.find('#', start);
        if (end == std::string::npos) end = text.size();
        const char* first = text.data() + start;
        const char* last = text.data() + end;
        int v = 0;
        auto [ptr, ec] = std::from_chars(first, last, v);
        // from_chars stops at the first character it cannot use, so `ptr != last` refuses "5x". It
        // skips no leading space, and a number too large for int sets `ec`.
        if (first == last || ec != std::errc() || ptr != last) return false;
        values.push_back(v);
        start = end + 1;
    }
    out = std::move(values);
    return true;
}

void RemoteSettingSaveGame::LoadDefault() {
    auto& p = engine::Preferences::Shared();
    speedX2 = p.GetInt("SpeedX2", 1) > 0;
    speedUpLevel = p.GetInt("SpeedUpLevel", 20);
    LuckySpinPurchaseUser = p.GetFloat("LuckySpinPurchaseUser", 1);
    LuckySpinNormalUser = p.GetFloat("LuckySpinNormalUser", 1);
    LuckySpinADSUser = p.GetFloat("LuckySpinADSUser", 1);
    LuckySpinHardCoreUser = p.GetFloat("LuckySpinHardCoreUser", 1);
    LuckySpinPlayLessUser = p.GetFloat("LuckySpinPlayLessUser", 1);
    listNumbLuckySpinByZone.clear();
    if (!ParseSpinList(p.GetString("NumbLuckySpinByZone", kDefaultSpinList), listNumbLuckySpinByZone)) {
        engine::Log::Warning("Remote settings: the cached spin list is not a list of numbers; using the default");
        // The failed parse left the list empty after the clear above, so the default fills it.
        ParseSpinList(kDefaultSpinList, listNumbLuckySpinByZone);
    }
    adsHardCorePlayer = true;
    saleOff = p.GetInt("SaleOff", 0) > 0;
    spendUserSaleOff = p.GetInt("SpendUserSaleOff", 0) > 0;
    showOfflineCoins = p.GetInt("showOfflineCoins", 1) > 0;
    replayValue = p.GetFloat("replayValue", 1);
    bossHunterDaily = p.GetInt("bossHunterDaily", 3);
    gemResetBossHunter = p.GetInt("gemResetBossHunter", 100);
    numbAdsBossHunter = p.GetInt("numbAdsBossHunter", 2);
    day1CoinsGift = p.GetInt("day1CoinsGift", 20000);
    // Guards against a second connection if LoadDefault runs again, which would handle each fetch
    // twice and lose the first token.
    if (!subscribed_) {
        token_ = RemoteSettingsService::Shared().FetchCompleted.Connect(
            [self = engine::Ref<RemoteSettingSaveGame>(this)](bool a, bool b, int c) {
                if (auto* s = self.get()) s->HandleRemoteSettings(a, b, c);
            });
        subscribed_ = true;
    }
}

void RemoteSettingSaveGame::HandleRemoteSettings(bool, bool, int) {
    const auto& s = RemoteSettingsService::Shared();
    auto& p = engine::Preferences::Shared();
    // The raw number is held beside the flag because the cache stores the number: 5 turns the flag
    // on and is saved as 5, not as 1.
    const int speed = s.GetInt("SpeedX2", 1);
    speedX2 = speed > 0;
    speedUpLevel = s.GetInt("SpeedUpLevel", 20);
    LuckySpinPurchaseUser = s.GetFloat("LuckySpinPurchaseUser", 1);
    LuckySpinNormalUser = s.GetFloat("LuckySpinNormalUser", 1);
    LuckySpinADSUser = s.GetFloat("LuckySpinADSUser", 1);
    LuckySpinHardCoreUser = s.GetFloat("LuckySpinHardCoreUser", 1);
    LuckySpinPlayLessUser = s.GetFloat("LuckySpinPlayLessUser", 1);
    const std::string list = s.GetString("NumbLuckySpinByZone", kDefaultSpinList);
    bool listOk = false;
    // An empty list keeps the current one without a warning. Here and after a failed parse listOk
    // stays false, which also protects the cached text.
    if (!list.empty()) {
        listOk = ParseSpinList(list, listNumbLuckySpinByZone);
        if (!listOk)
            engine::Log::Warning("Remote settings: NumbLuckySpinByZone is not a list of numbers; kept as it was");
    }
    const int adsHardCore = s.GetInt("AdsHardCorePlayer", 1);
    adsHardCorePlayer = true;
    const int sale = s.GetInt("SaleOff", 0);
    saleOff = sale > 0;
    const int spendSale = s.GetInt("SpendUserSaleOff", 1);
    spendUserSaleOff = spendSale > 0;
    const int offline = s.GetInt("showOfflineCoins", 1);
    showOfflineCoins = offline > 0;
    replayValue = s.GetFloat("replayValue", 1);
    bossHunterDaily = s.GetInt("bossHunterDaily", 3);
    gemResetBossHunter = s.GetInt("gemResetBossHunter", 100);
    numbAdsBossHunter = s.GetInt("numbAdsBossHunter", 2);
    day1CoinsGift = s.GetInt("day1CoinsGift", 20000);
    // This value has no field in the object; it is only passed on to the preferences.
    const int banner = s.GetInt("AdsBanner", 1);

    p.SetInt("SpeedX2", speed);
    p.SetInt("SpeedUpLevel", speedUpLevel);
    p.SetFloat("LuckySpinPurchaseUser", LuckySpinPurchaseUser);
    p.SetFloat("LuckySpinNormalUser", LuckySpinNormalUser);
    p.SetFloat("LuckySpinADSUser", LuckySpinADSUser);
    p.SetFloat("LuckySpinHardCoreUser", LuckySpinHardCoreUser);
    p.SetFloat("LuckySpinPlayLessUser", LuckySpinPlayLessUser);
    // Only text that parsed is cached, so a bad list from the service cannot replace a good one
    // for the next start.
    if (listOk) p.SetString("NumbLuckySpinByZone", list);
    p.SetInt("AdsHardCorePlayer", adsHardCore);
    p.SetInt("SaleOff", sale);
    // The cache keeps the service's own value, 0 when it sent none.
    p.SetInt("SpendUserSaleOff", s.GetInt("SpendUserSaleOff", 0));
    p.SetInt("showOfflineCoins", offline);
    p.SetFloat("replayValue", replayValue);
    p.SetInt("bossHunterDaily", bossHunterDaily);
    p.SetInt("gemResetBossHunter", gemResetBossHunter);
    p.SetInt("numbAdsBossHunter", numbAdsBossHunter);
    p.SetInt("day1CoinsGift", day1CoinsGift);
    p.SetInt("AdsBanner", banner);
    p.Save();
    engine::Log::Info("Remote settings: values received");
}

}  // namespace quorvel::online
