/*
 * Fills a cell with one skill's texts and picture: the text keys come from the numeric skill id,
 * and the form of the sprite path decides how the image file is found.
 */
#include "bossmodes/ui/BossSkillCellUI.h"

#include "engine/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/Lang.h"
#include "shell/VqHelper.h"

namespace quorvel::bossmodes {

void BossSkillCellUI::SetSkillData(const data::SkillModel& skill) {
    shell::Lang* lang = shell::Lang::GetInstance();
    const std::string id = std::to_string(skill.skillID);
    if (lblName) lblName->text = lang->getString("boss_skill_" + id);
    if (lblDes) lblDes->text = lang->getString("boss_skill_des_" + id);
    // With an empty path the picture and its enabled state stay as they were.
    if (!imgSkill || skill.spritePath.empty()) return;
    // A sheet region ("sheet+name") or, as the skill list writes them, a whole picture.
    std::string file;
    if (skill.spritePath.find('+') != std::string::npos) {
        if (auto sprite = shell::VqHelper::LoadSkillImage(skill.spritePath); sprite && sprite->whole())
            file = sprite->file;
    } else if (!engine::Resources::ResolveWith(skill.spritePath, {".svg", ".png"}).empty()) {
        file = skill.spritePath;
    }
    imgSkill->sprite = file;
    // A path that yields no file hides the image; a later skill with a file enables it again.
    imgSkill->SetEnabled(!file.empty());
}

}  // namespace quorvel::bossmodes
