/*
 * Draws a skill on an icon, in a detail popup and on an ally's card, and buys its next level.
 * SetListSkillData hands the hero's skills to the icons; a tap passes the icon's skill, hero and
 * sprite to SkillDetailUI::SetSkillDetail, which fills the popup. Icon, popup and hero hold the
 * same shared skill object for listed skills, so a level bought in the popup shows on the icon
 * once it is reloaded. HeroUpgrades decides and carries out purchases; the code here only reads
 * the result and redraws. The popup and the card need their SetSkillDetail call first, since
 * UpgradeSkill does nothing without a skill and hero.
 */
#include "home/heroes/SkillUIController.h"

#include <cstdio>

#include "data/PlayerManager.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/render/SpriteSheet.h"
#include "engine/ui/RectTransform.h"
#include "home/HomeServices.h"
#include "home/heroes/HeroPrices.h"
#include "home/heroes/HeroUpgrades.h"
#include "home/items/ItemLook.h"
#include "home/popups/GamePopupController.h"
#include "shell/AnalyticsService.h"
#include "shell/ApplicationHelper.h"
#include "shell/IPlayerPanel.h"
#include "shell/Lang.h"
#include "shell/PopupController.h"
#include "shell/SoundManager.h"
#include "shell/TextFormatter.h"
#include "shell/VqHelper.h"

namespace quorvel::home {

namespace {

std::string Tr(const std::string& key) { return shell::Lang::GetInstance()->getString(key); }

// A label that is not set is skipped, so callers pass their fields without checking them.
void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
    if (auto* t = label.get()) t->text = text;
}

// The price boxes carry their amount in a text below the box object, so it is looked up at each
// write; a missing box or text is skipped.
void BoxText(const engine::Ref<engine::GameObject>& box, const std::string& text) {
    if (auto* g = box.get())
        if (auto* t = g->GetComponentInChildren<engine::ui::Text>(true)) t->text = text;
}

// Shared by the icon and the popup, so a locked skill is tinted the same in both.
const engine::Color kGrey{128, 128, 128, 255};

// A value in the default text form (up to seven significant digits).
std::string Plain(float v) {
    char buf[32];
    // %g drops trailing zeros: 12.0 gives "12" and 0.25 gives "0.25". From eight digits before the
    // point it turns to exponent form.
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
    return buf;
}

// Always keeps two decimals but drops a lone leading zero: 0.5 becomes "0.50" and then ".50",
// while 1.5 stays "1.50". A negative value keeps its zero, because the text then starts with a
// minus.
std::string TwoPlaces(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    std::string s = buf;
    // "#.00": no leading zero before the point.
    if (s.rfind("0.", 0) == 0) s.erase(0, 1);
    return s;
}

bool Unlocked(const data::CharacterModel& hero, const data::SkillModel& skill) {
    return HeroUpgrades::SkillUnlocked(hero, skill);
}

}  // namespace

// Returns an empty string when nothing can be loaded and the skill is not passive. Callers then
// skip SetSprite, which leaves the image they already show in place.
std::string SkillUIController::Picture(const data::SkillModel& skill) {
    std::string path;
    // The '+' tells the two path forms apart. A plain path counts only if it resolves as .svg or
    // .png; a sheet path counts only if its sprite loads, and then yields that sprite's file.
    if (skill.spritePath.find('+') == std::string::npos) {
        if (!skill.spritePath.empty() && !engine::Resources::ResolveWith(skill.spritePath, {".svg", ".png"}).empty())
            path = skill.spritePath;
    } else if (auto sprite = shell::VqHelper::LoadSkillImage(skill.spritePath)) {
        path = sprite->file;
    }
    // A passive without a picture of its own shows the passive mark.
    if (path.empty() && skill.skillTypes == data::SkillType::Passive) path = "ui/icon_passive";
    return path;
}

// Stores both pointers before any check, so a null skill clears the icon's data but leaves its
// look unchanged, and SelectSkill then ignores the tap.
void SkillUIController::SetSkillData(std::shared_ptr<data::SkillModel> skill,
                                     std::shared_ptr<data::CharacterModel> hero) {
    curSkill = std::move(skill);
    curHero = std::move(hero);
    if (!curSkill) return;
    const std::string picture = Picture(*curSkill);
    if (!picture.empty()) ItemLook::SetSprite(imgSkill.get(), picture);
    // The level is shown on main heroes' icons only; an ally's icon, or one without a hero, hides
    // the label.
    const bool main = curHero && !curHero->isSupport;
    if (auto* l = lblLevel.get()) {
        l->gameObject()->SetActive(main);
        l->text = "lv " + std::to_string(curSkill->level);
    }
    // A passive skips the unlock test and is open whenever there is a hero. Without a hero each
    // skill counts as locked: grey, with the lock shown and no level text.
    const bool open = curHero && (curSkill->skillTypes == data::SkillType::Passive || Unlocked(*curHero, *curSkill));
    if (auto* img = imgSkill.get()) img->color = open ? engine::Color::White() : kGrey;
    if (auto* lock = lockObj.get()) lock->SetActive(!open);
    // Has to follow the level text written above, which would otherwise put the level back on a
    // locked icon.
    if (!open)
        if (auto* l = lblLevel.get()) l->text.clear();
}

// Refills the popup on each tap, even when it is already open, so tapping another icon switches
// the skill without running ShowPopup again.
void SkillUIController::SelectSkill() {
    engine::GameObject* popup = popupSkillDetail.get();
    if (!curSkill || !popup) return;
    if (auto* popups = GamePopupController::GetInstance()) popups->SetCurPopup(popup);
    if (!popup->activeSelf()) {
        popup->SetActive(true);
        if (auto* pc = popup->GetComponent<shell::PopupController>()) pc->ShowPopup();
    }
    // Hands over the sprite the icon shows, so the popup looks the picture up itself only when
    // that name is empty. Passing this lets the popup reload the icon after an upgrade.
    if (auto* detail = popup->GetComponent<SkillDetailUI>())
        detail->SetSkillDetail(curSkill, curHero, this, skillID, imgSkill ? imgSkill->sprite : "");
}

// Matches icons to skills by index. With four icons and two skills, icons 0 and 1 are filled and
// shown and icons 2 and 3 are hidden; skills beyond the last icon are not drawn.
void ListSkillUIController::SetListSkillData(const std::shared_ptr<data::CharacterModel>& hero) {
    if (!hero) return;
    const size_t n = hero->skillList.size();
    for (size_t i = 0; i < listSkill.size(); ++i) {
        SkillUIController* icon = listSkill[i].get();
        if (!icon) continue;
        if (i < n) {
            icon->SetSkillData(hero->skillList[i], hero);
            icon->gameObject()->SetActive(true);
        } else {
            icon->gameObject()->SetActive(false);
        }
    }
    if (SkillUIController* passive = passiveSkill.get()) {
        passive->gameObject()->SetActive(hero->isSupport);
        if (hero->isSupport) {
            // An ally's passive is not an entry of skillList, so a stand-alone skill is built for
            // its icon on each call. The icon's shared pointer keeps it alive. Its type matters
            // most: it opens the icon without an unlock test and, with no picture found, selects
            // the passive mark.
            auto skill = std::make_shared<data::SkillModel>();
            skill->skillTypes = data::SkillType::Passive;
            skill->spritePath = hero->Passive ? hero->Passive->spritePath : "";
            skill->description = hero->description;
            passive->SetSkillData(skill, hero);
        }
    }
}

// Pairs each row key with its value, its unit and whether it is shown. The keys must match those
// in RowByName, because SetSkillDetail skips a key it can't find there.
std::vector<SkillDetailUI::Effect> SkillDetailUI::Effects(data::SkillModel& s) {
    // A row is shown when its own value is above zero, except slow_duration, which depends on the
    // skill's slow instead.
    return {
        {"damage", s.GetSkillDamage(), "%", s.GetSkillDamage() > 0},
        {"slow", s.GetSkillSlow(), "%", s.GetSkillSlow() > 0},
        {"slow_duration", s.duaration, "", s.slow > 0},
        {"stun", s.GetSkillStun(), "s", s.GetSkillStun() > 0},
        {"repel", s.GetSkillRepel(), "", s.GetSkillRepel() > 0},
        {"range", s.GetSkillRange(), "", s.GetSkillRange() > 0},
        {"cooldown", s.GetSkillCoolDown(), "s", s.GetSkillCoolDown() > 0},
        {"damage_bulf", s.GetSkillDamageBulf(), "%", s.GetSkillDamageBulf() > 0},
        {"rate_bulf", s.GetSkillRateBulf(), "%", s.GetSkillRateBulf() > 0},
        {"armor_bulf", s.GetSkillArmorBulf(), "", s.GetSkillArmorBulf() > 0},
        {"blood_bulf", s.GetSkillBloodBulf(), "", s.GetSkillBloodBulf() > 0},
        {"regain_bulf", s.GetSkillRegainBulf(), "/s", s.GetSkillRegainBulf() > 0},
        {"regain_percent", s.GetSkillRegainBulfPecent(), "%", s.GetSkillRegainBulfPecent() > 0},
        {"crit_bulf", s.GetSkillCritBulf(), "%", s.GetSkillCritBulf() > 0},
        {"duration_bulf", s.GetSkillDuration(), "s", s.GetSkillDuration() > 0},
        {"bonus_kill", s.GetBonusDamageKill(), "", s.GetBonusDamageKill() > 0},
        {"castle_regain", s.GetCastleRegainBuff(), "%", s.GetCastleRegainBuff() > 0},
    };
}

// The table holds member pointers rather than rows, so one static copy serves every popup and
// this->*field picks the row of the current one. A new effect needs an entry here and one in
// Effects.
SkillDetailUI::Row* SkillDetailUI::RowByName(const std::string& name) {
    static const std::pair<const char*, Row SkillDetailUI::*> rows[] = {
        {"damage", &SkillDetailUI::damageObj},
        {"slow", &SkillDetailUI::slowObj},
        {"slow_duration", &SkillDetailUI::slowDurationObj},
        {"stun", &SkillDetailUI::stunObj},
        {"repel", &SkillDetailUI::repelObj},
        {"range", &SkillDetailUI::rangeObj},
        {"cooldown", &SkillDetailUI::coolDownObj},
        {"damage_bulf", &SkillDetailUI::damageBulfObj},
        {"rate_bulf", &SkillDetailUI::rateBulfObj},
        {"armor_bulf", &SkillDetailUI::armorBulfObj},
        {"blood_bulf", &SkillDetailUI::bloodBulfObj},
        {"regain_bulf", &SkillDetailUI::regainBulfObj},
        {"regain_percent", &SkillDetailUI::regainBulfPercentObj},
        {"crit_bulf", &SkillDetailUI::critBulfObj},
        {"duration_bulf", &SkillDetailUI::duarationBulfObj},
        {"bonus_kill", &SkillDetailUI::bonusKillObj},
        {"castle_regain", &SkillDetailUI::castleRegainPercent},
    };
    for (const auto& [n, field] : rows)
        if (name == n) return &(this->*field);
    // Reached for an unknown key; the caller has to test for null.
    return nullptr;
}

// Builds the language key from the hero's id: charID 3 at place 2 reads "hero_3_skill_2_name",
// while an ally with charID 3 reads "allies_3_skill". The place plays no part for an ally.
std::string SkillDetailUI::NameOf(const data::SkillModel& skill, const data::CharacterModel& hero, int place) {
    const std::string id = std::to_string(hero.charID);
    if (!hero.isSupport) return Tr("hero_" + id + "_skill_" + std::to_string(place) + "_name");
    if (skill.skillTypes == data::SkillType::Passive) return "Passive";
    return Tr("allies_" + id + "_skill");
}

std::string SkillDetailUI::DescriptionOf(const data::SkillModel& skill, const data::CharacterModel& hero, int place) {
    const std::string id = std::to_string(hero.charID);
    if (!hero.isSupport) return Tr("hero_" + id + "_skill_" + std::to_string(place) + "_des");
    // An ally's passive is described by the ally's own text, for charID 3 "allies_3_des", and its
    // active skill by "allies_3_skill_des".
    if (skill.skillTypes == data::SkillType::Passive) return Tr("allies_" + id + "_des");
    return Tr("allies_" + id + "_skill_des");
}

// Finds the skill by pointer, not by content, so a copy of a listed skill is not recognised. A
// skill outside the list, such as the passive built for an ally, gets place 1.
int SkillDetailUI::Place() const {
    if (!curHero || !curSkill) return 1;
    for (size_t i = 0; i < curHero->skillList.size(); ++i)
        if (curHero->skillList[i] == curSkill) return static_cast<int>(i) + 1;
    return 1;
}

// Serves both the first opening from an icon and the redraw after an upgrade. The picture and
// arrow are set before the check for a missing skill or hero; effects, texts and upgrade controls
// need both.
void SkillDetailUI::SetSkillDetail(std::shared_ptr<data::SkillModel> skill, std::shared_ptr<data::CharacterModel> hero,
                                   SkillUIController* icon, int skillID, const std::string& skillSprite) {
    curSkill = std::move(skill);
    curHero = std::move(hero);
    // A null icon keeps the one stored earlier, which UpgradeSkill relies on to reload that icon
    // after its redraw.
    if (icon) skillUI = engine::Ref<SkillUIController>(icon);
    if (curSkill) {
        const std::string picture = skillSprite.empty() ? SkillUIController::Picture(*curSkill) : skillSprite;
        if (!picture.empty()) ItemLook::SetSprite(imgSkill.get(), picture);
    }
    // Places count from 1, so place 2 uses arroPos[1]. The test for above zero must stay: 0 would
    // pass the size test and then wrap to a huge index. The -1 sent after an upgrade leaves the
    // arrow where it is. What moves is the arrow's grandparent, not the arrow.
    if (skillID > 0 && static_cast<size_t>(skillID) <= arroPos.size())
        if (auto* arrow = iconArrow.get())
            if (engine::GameObject* p = arrow->parent())
                if (engine::GameObject* gp = p->parent())
                    if (auto* rt = gp->GetComponent<engine::ui::RectTransform>())
                        rt->anchoredPosition = arroPos[static_cast<size_t>(skillID - 1)];
    if (!curSkill || !curHero) return;
    for (const Effect& e : Effects(*curSkill)) {
        Row* row = RowByName(e.row);
        if (!row) continue;
        if (auto* g = row->obj.get()) g->SetActive(e.shown);
        // These two rows take the two-decimal form, so a castle_regain of 0.5 reads ".50%"; a
        // damage of 12 reads "12%" through Plain.
        const bool fixed = std::string(e.row) == "bonus_kill" || std::string(e.row) == "castle_regain";
        SetText(row->value, (fixed ? TwoPlaces(e.value) : Plain(e.value)) + e.suffix);
    }
    const int place = Place();
    SetText(lblName, NameOf(*curSkill, *curHero, place));
    SetText(lblDes, DescriptionOf(*curSkill, *curHero, place));
    SetText(lblLevel, "lv " + std::to_string(curSkill->level));
    const bool passive = curSkill->skillTypes == data::SkillType::Passive;
    // The same test as the icon's, so the popup and the icon agree on what is locked.
    if (passive || Unlocked(*curHero, *curSkill)) {
        if (auto* img = imgSkill.get()) img->color = engine::Color::White();
        if (auto* u = upgradeObj.get()) u->SetActive(!passive);
        SetText(lblRequest, "");
        // At the level cap the button stays but can't be pressed, and its text changes to the
        // maximum label.
        const bool below = curSkill->level < curSkill->maxLevel;
        if (auto* b = btnUpgrade.get()) {
            b->interactable = below;
            if (auto* t = b->gameObject()->GetComponentInChildren<engine::ui::Text>(true))
                t->text = below ? Tr("upgrade") : Tr("upgrade_max");
        }
        SetText(lblUpgradeDetail, below ? "" : Tr("skills") + " " + Tr("upgrade_max"));
        const Price price = HeroPrices::Skill(*curSkill);
        // First pass on the price boxes, by whether the skill has that kind of cost at all. The
        // ownership step below may still hide them, so it has to run later.
        if (auto* g = goldUpgrade.get()) g->SetActive(curSkill->goldUpgrade > 0);
        if (auto* g = gemUpgrade.get()) g->SetActive(curSkill->gemUpgrade > 0);
        BoxText(goldUpgrade, shell::VqHelper::FormatGameMoney(static_cast<double>(price.coins)));
        BoxText(gemUpgrade, shell::VqHelper::FormatGameMoney(static_cast<double>(price.gems)));
        // Only an owned hero's skill can be raised here.
        const bool owned = HeroUpgrades::IsOwned(*curHero);
        // A hero that is not owned still shows the skill's effects and texts, but without the
        // button or either price; the same goes for a passive.
        if (auto* b = btnUpgrade.get()) b->gameObject()->SetActive(owned && !passive);
        if (auto* g = goldUpgrade.get(); g && (!owned || passive)) g->SetActive(false);
        if (auto* g = gemUpgrade.get(); g && (!owned || passive)) g->SetActive(false);
    } else {
        if (auto* img = imgSkill.get()) img->color = kGrey;
        if (auto* u = upgradeObj.get()) u->SetActive(false);
        // The text's arguments are the skill's required evolution, then its level. The open branch
        // empties this label again.
        SetText(lblRequest,
                shell::TextFormatter::Format(Tr("skill_request_alert"), {std::to_string(curSkill->characterEvolution),
                                                                         std::to_string(curSkill->level)}));
    }
}

void SkillDetailUI::UpgradeSkill() {
    if (!curSkill || !curHero) return;
    auto& services = HomeServices::Get();
    const std::string heroID = curHero ? std::to_string(curHero->charID) : "-1";
    const std::string id = std::to_string(curSkill->skillID);
    const Purchase result = HeroUpgrades::UpgradeSkill(*curHero, *curSkill);
    // Events are posted for main heroes only, "0" for too few coins and "1" for a purchase; other
    // results post nothing. This comes before the switch below, which leaves the method on every
    // result but Done.
    if (!curHero->isSupport) {
        if (result == Purchase::NoCoins)
            shell::ApplicationHelper::PostAnalyticsEvent(
                "upgrade_hero_skill",
                shell::AnalyticsService::Parameters{{"id", id}, {"hero_id", heroID}, {"success", "0"}});
        else if (result == Purchase::Done)
            shell::ApplicationHelper::PostAnalyticsEvent(
                "upgrade_hero_skill",
                shell::AnalyticsService::Parameters{{"id", id}, {"hero_id", heroID}, {"success", "1"}});
    }
    switch (result) {
        case Purchase::Done: break;
        case Purchase::NoCoins: services.showAlertNoCoins(); return;
        case Purchase::NoGems: services.showAlertNoGem(); return;
        default: return;
    }
    // The purchase is made by now, so the popup is filled again from the same skill. The null icon
    // and -1 keep the stored icon and the arrow's position.
    SetSkillDetail(curSkill, curHero, nullptr, -1, "");
    if (auto* icon = skillUI.get()) icon->ReloadSkill();
    if (auto* bar = shell::IPlayerPanel::GetInstance()) bar->UpdatePlayerData();
    shell::SoundManager::GetInstance()->PlaySound(shell::SoundManager::LevelUpItem);
}

void SkillDetailUI::OnEnable() {
    // Reads the texts from the language table each time the component is enabled rather than once.
    for (auto& [key, label] : staticLabels) SetText(label, Tr(key));
}

// Shows the first skill of the ally's list. With no hero, an empty list or a null first skill, the
// card is left as it was drawn.
void SkillAlliesUI::SetSkillDetail(std::shared_ptr<data::CharacterModel> hero) {
    curHero = std::move(hero);
    if (!curHero || curHero->skillList.empty() || !curHero->skillList.front()) return;
    curSkill = curHero->skillList.front();
    // Reaching the required evolution is enough: a skill needing 2 is locked at 1 and open at 2.
    const bool locked = curHero->evolutionLevel < curSkill->characterEvolution;
    if (auto* lock = lockObj.get()) {
        lock->SetActive(locked);
        SetText(lblRequest, locked ? shell::TextFormatter::Format(Tr("allies_skill_alert"),
                                                                  {std::to_string(curSkill->characterEvolution)})
                                   : "");
    }
    const std::string id = std::to_string(curHero->charID);
    SetText(lblName, Tr("allies_" + id + "_skill"));
    SetText(lblDes, Tr("allies_" + id + "_skill_des"));
    SetText(lblLevel, "lv " + std::to_string(curSkill->level));
    const std::string picture = SkillUIController::Picture(*curSkill);
    if (!picture.empty()) ItemLook::SetSprite(imgSkill.get(), picture);
    // The card's upgrade: an owned instance below its cap, with its price.
    const bool canRaise =
        !readOnly && !locked && HeroUpgrades::IsOwned(*curHero) && curSkill->level < curSkill->maxLevel;
    const Price price = HeroPrices::Skill(*curSkill);
    // The button and prices share one condition, so a locked, read-only, unowned or fully raised
    // skill shows none of them. A price of zero hides its own box as well.
    if (auto* b = btnUpgrade.get()) b->gameObject()->SetActive(canRaise);
    if (auto* g = goldUpgrade.get()) g->SetActive(canRaise && price.coins > 0);
    if (auto* g = gemUpgrade.get()) g->SetActive(canRaise && price.gems > 0);
    BoxText(goldUpgrade, shell::VqHelper::FormatGameMoney(static_cast<double>(price.coins)));
    BoxText(gemUpgrade, shell::VqHelper::FormatGameMoney(static_cast<double>(price.gems)));
}

void SkillAlliesUI::UpgradeSkill() {
    if (readOnly || !curSkill || !curHero) return;
    auto& services = HomeServices::Get();
    // Only the hero is passed, not the skill. A refused purchase leaves the card alone and at most
    // shows an alert.
    switch (HeroUpgrades::UpgradeAllySkill(*curHero)) {
        case Purchase::Done:
            // The argument is a copy of the pointer, so the method can move it into curHero
            // without losing the hero.
            SetSkillDetail(curHero);
            if (auto* bar = shell::IPlayerPanel::GetInstance()) bar->UpdatePlayerData();
            shell::SoundManager::GetInstance()->PlaySound(shell::SoundManager::LevelUpItem);
            break;
        case Purchase::NoCoins: services.showAlertNoCoins(); break;
        case Purchase::NoGems: services.showAlertNoGem(); break;
        default: break;
    }
}

}  // namespace quorvel::home
