/*
 * Gathers the registration of the tutorial scene and the guide templates into one call, which must
 * come before a guide is opened, since guides such as the treasure one are opened by their
 * template's name.
 */
#include "tutorials/Tutorials.h"

#include "tutorials/FirstBattle.h"
#include "tutorials/TutorialCraft.h"
#include "tutorials/TutorialEquipHero.h"
#include "tutorials/TutorialEquipItems.h"
#include "tutorials/TutorialTemplates.h"
#include "tutorials/TutorialTreasure.h"
#include "tutorials/TutorialUnlockQuest.h"
#include "tutorials/TutorialUpgradeCastle.h"

namespace quorvel::tutorials {

void RegisterTutorialsScenes() {
    RegisterTutorialScene();
    RegisterTutorialTemplates();
    RegisterEquipHeroTemplates();
    RegisterCraftGuideTemplate();
    RegisterUnlockQuestTemplate();
    RegisterEquipItemsTemplate();
    RegisterTreasureTemplate();
    RegisterUpgradeCastleTemplate();
}

}  // namespace quorvel::tutorials
