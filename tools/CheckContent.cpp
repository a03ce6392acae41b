// quorvel-tools check-content [ASSET_ROOT [GENERATED_ROOT]]
//
// Loads every shipped definition through the game's own loaders (the text
// assets of GameTextAssets, GameDataManager.GetGameData, the craft catalogue,
// the loot boxes, every level file through MapManager) and then checks that
// the definitions fit together: ids in their ranges, every enemy a level uses has
// a definition and an EnemyGoal, drops and rewards name things that exist,
// the material drops agree with MapManager's table, later zones are harder;
// and every language file unpacks to an object of texts, and every language
// the settings offer has every English text with the same placeholders; and
// every picture, sound and skeleton of the folders decodes whole.
//
// Prints one count line per list (the seven count lines of GetGameData among
// them) and "check-content: ok", or the first error on standard error as
// "check-content: error: <file>: <key>: <problem>" and exits 1.
//
// Without folders it checks the packaged asset folder and the build tree's
// folder of packed content. Given folders, it checks only those (ASSET_ROOT
// alone is both): a file missing there is an error, never taken from the
// build tree. A folder that does not exist is an error.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "ContentTools.h"
#include "data/FileUtils.h"
#include "data/GameDataManager.h"
#include "data/GameTextAssets.h"
#include "data/MapManager.h"
#include "data/TreaSureModel.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Packing.h"
#include "engine/Resources.h"
#include "engine/audio/WavFile.h"
#include "engine/skeleton/SkeletonData.h"
#include "home/CraftManager.h"
#include "home/settings/SettingController.h"
#include "shell/CreateLanguage.h"
#include "shell/Lang.h"
#include "shell/LocalizationManager.h"

using namespace quorvel::data;
using namespace quorvel::home;

namespace quorvel::tools {
namespace {

using quorvel::data::GameDataManager;
using quorvel::data::MapManager;
using quorvel::home::CraftManager;
using BonusItemType = quorvel::data::BonusItems::BonusItemType;

// A content fault: "<file>: <key>: <problem>".
struct ContentError : std::runtime_error {
    // Joins the three parts into the text of what(), which RunCheckContent prints behind its own
    // prefix. An enemy without hit points reads "data/gameEnemies: listEnemy[3].blood: must be
    // above 0".
    ContentError(const std::string& file, const std::string& key, const std::string& problem)
        : std::runtime_error(file + ": " + key + ": " + problem) {}
};

// The label brings its own colon and space, so a caller passes "waves: " and not "waves".
void Count(const char* label, size_t n) { std::printf("%s%zu\n", label, n); }

// Makes one step of a key path, and callers join the steps with dots. The index counts from 0, so
// in a list whose ids run from 1, "listEnemy[3]" is the enemy with id 4.
std::string Idx(const char* list, size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }

// A list entry that the JSON gave as null is a fault of its own.
template <class T>
const T& Deref(const std::shared_ptr<T>& p, const std::string& file, const std::string& key) {
    // Overload resolution prefers this form for a shared_ptr and the one below for a plain value,
    // so a check can call Deref on a list entry without knowing how the model stores it. The
    // reference is valid as long as the list keeps the entry.
    if (!p) throw ContentError(file, key, "null entry");
    return *p;
}
// Lists of plain values have no null entries: the loader refuses them.
template <class T>
const T& Deref(const T& value, const std::string&, const std::string&) {
    // Hands back the argument itself, without a copy. The two unnamed strings are there so that
    // both forms are called alike.
    return value;
}

// Holds the loaded definitions and runs the checks over them. LoadDefinitions fills data_, craft_
// and boxes_, and the checks after it look ids up there. A check reports a fault by throwing, so a
// run stops at the first one and the checks behind it do not run.
class Checker {
public:
    // Returns 0 when all checks pass. A fault leaves as an exception, which RunCheckContent turns
    // into the error line and exit code 1.
    int Run() {
        // A check is a run of its own: nothing of an earlier one is reused.
        quorvel::shell::GameSession::Current().ResetAll();
        // Made before the first GameObject and kept until Run returns, so it is there for the
        // holder and for all the checks.
        engine::Engine engine;
        engine::GameObject* holder = engine::GameObject::Create("GameTextAssets");
        GameTextAssets* assets = holder->AddComponent<GameTextAssets>();
        const int found = assets->LoadFromResources(GameTextAssets::kDefaultFolder);
        // Printed ahead of the loop below, so the output shows how many assets were found even
        // when the loop then stops at the first missing name.
        std::printf("text assets: %d/%zu\n", found, GameTextAssets::kManifest.size());
        for (std::string_view name : GameTextAssets::kManifest) {
            if (!assets->Get(name)) {
                throw ContentError(std::string(GameTextAssets::kDefaultFolder) + "/" + std::string(name), "(file)",
                                   "text asset is missing");
            }
        }
        // Code that reaches the assets through GetInstance has to get the holder filled here, or
        // the checks would judge other texts than the ones just loaded.
        if (GameTextAssets::GetInstance() != assets) throw ContentError("GameTextAssets", "(holder)", "not published");

        // Has to come before the checks of the definitions: craft_ is null until then, and the
        // lists in data_ and boxes_ have not been loaded.
        LoadDefinitions(*assets);
        CheckHeroes();
        CheckItems();
        CheckEnemies();
        CheckRecipes();
        CheckLootBoxes();
        CheckLevels();
        CheckQuests();
        CheckPackedExtras();
        CheckPlainExtras(*assets);
        CheckLanguages();
        CheckMedia();
        std::printf("check-content: ok\n");
        return 0;
    }

private:
    // The placeholders of a text: "{0}", "{1}", ... with their counts.
    static std::map<std::string, int> Placeholders(const std::string& text) {
        // Counts by name, so "{0} of {1}, {0}" gives {0} twice and {1} once. Comparing two such
        // maps ignores the order, which leaves a translation free to move its placeholders around.
        std::map<std::string, int> found;
        // The search goes on one character after the brace and not after its closing partner. In
        // "{{0}" the first brace yields "{0", which is refused, and the second still yields "0".
        for (size_t i = text.find('{'); i != std::string::npos; i = text.find('{', i + 1)) {
            const size_t end = text.find('}', i);
            // With no closing brace after this one there is none after a later one either, so the
            // scan can end.
            if (end == std::string::npos) break;
            const std::string inner = text.substr(i + 1, end - i - 1);
            // Braces around anything but digits, such as "{name}" or "{}", are plain text here and
            // are not compared.
            if (!inner.empty() && std::all_of(inner.begin(), inner.end(), [](char c) { return c >= '0' && c <= '9'; }))
                ++found["{" + inner + "}"];
        }
        return found;
    }

    // Every language the settings offer holds every English text, with the
    // same placeholders.
    static void CheckOfferedLanguages(const std::map<std::string, shell::LocalizationManager::Dictionary>& files) {
        const auto english = files.find(shell::LocalizationManager::kFallbackLanguage);
        // The fallback language is the yardstick for all the others; without it there is nothing
        // to compare against.
        if (english == files.end()) return;
        for (const auto& offered : home::SettingController::kLanguages) {
            const std::string name = offered.name;
            // Stays null both when Lang does not count the name as shipped and when no loaded file
            // matches it. The two cases give the same error below.
            const shell::LocalizationManager::Dictionary* texts = nullptr;
            std::string file;
            for (const auto& [language, dictionary] : files)
                if (shell::Lang::IsShipped(name) && Same(language, name)) {
                    // Points into the caller's map, which does not change during this function, so
                    // no dictionary is copied.
                    texts = &dictionary;
                    file = std::string(shell::LocalizationManager::kResourceFolder) + language + ".json";
                }
            if (!texts)
                throw ContentError(std::string(shell::LocalizationManager::kResourceFolder) + name + ".json", "(file)",
                                   "offered in the settings but no language file ships");
            for (const auto& [key, text] : english->second) {
                // An empty English text asks nothing of the other languages.
                if (text.empty()) continue;
                const auto it = texts->find(key);
                // A missing key and an empty text count as the same fault. This test must stay
                // ahead of the placeholder comparison, which reads through the iterator.
                if (it == texts->end() || it->second.empty()) throw ContentError(file, key, "has no text");
                // The counts matter as well as the names: a translation that uses {0} once where
                // the English text uses it twice is refused.
                if (Placeholders(it->second) != Placeholders(text))
                    throw ContentError(file, key, "has other placeholders than the English text");
            }
        }
    }

    static bool Same(std::string_view a, std::string_view b) {
        // The sizes are compared first because std::equal reads as many characters from b as a
        // has. The casts are needed because tolower is undefined for negative char values, which
        // bytes above 127 can be.
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
               });
    }

    // The nine language files, through the game's own dictionary reader.
    static void CheckLanguages() {
        // All languages are collected before any comparison, since each one is measured against
        // the English texts wherever those stand in the order.
        std::map<std::string, shell::LocalizationManager::Dictionary> files;
        for (std::string_view language : shell::CreateLanguage::kWriteOrder) {
            const std::string file = std::string(shell::LocalizationManager::kResourceFolder) + std::string(language);
            const std::optional<std::string> packed = engine::Resources::LoadText(file);
            // The resource is asked for without its extension, so the error text adds ".json" to
            // name the file as it is on disk.
            if (!packed) throw ContentError(file + ".json", "(file)", "language file is missing");
            shell::LocalizationManager::Dictionary texts;
            std::string error;
            // The ContentError thrown inside this block is not a PackingError, so it passes the
            // handler below unchanged.
            try {
                if (!shell::LocalizationManager::ParseDictionary(engine::packing::UnpackText(*packed), texts, error))
                    throw ContentError(file + ".json", "(file)", error);
            } catch (const engine::PackingError& e) {
                // Wrapped again so that the report names the language file, which the unpacking
                // call was not given.
                throw ContentError(file + ".json", "(file)", e.what());
            }
            // An empty JSON object can be read without an error, so a file with no entries needs a
            // test of its own.
            if (texts.empty()) throw ContentError(file + ".json", "(file)", "has no texts");
            files[std::string(language)] = std::move(texts);
        }
        CheckOfferedLanguages(files);
        Count("languages: ", shell::CreateLanguage::kWriteOrder.size());
    }

    // Whether an SVG text is whole: its elements closed in order, the root
    // element ended. A file cut short (a broken copy) fails here.
    static bool SvgWhole(std::string_view t, std::string& why) {
        // The stack of elements that are open at the moment, innermost last. The names are views
        // into t, so they stay valid for the whole scan.
        std::vector<std::string_view> open;
        bool root = false;
        // Stores the reason and returns false, which lets each failing branch report and leave in
        // one statement.
        auto fail = [&](std::string text) {
            why = std::move(text);
            return false;
        };
        size_t i = 0;
        // Looks for the end mark from i on and moves i just behind it. If the mark is missing, i
        // stays where it was and the caller reports the open construct.
        auto skipTo = [&](std::string_view end) {
            const size_t at = t.find(end, i);
            if (at == std::string_view::npos) return false;
            i = at + end.size();
            return true;
        };
        while ((i = t.find('<', i)) != std::string_view::npos) {
            const std::string_view rest = t.substr(i);
            // Comments and CDATA sections must be recognised before the general "<!" branch, which
            // stops at the first ">". The comment "<!-- a > b -->" would otherwise end in its
            // middle, and any markup quoted after that point would be read as elements.
            if (rest.substr(0, 4) == "<!--") {
                if (!skipTo("-->")) return fail("a comment is not closed");
            } else if (rest.substr(0, 9) == "<![CDATA[") {
                if (!skipTo("]]>")) return fail("a CDATA section is not closed");
            } else if (rest.substr(0, 2) == "<?" || rest.substr(0, 2) == "<!") {
                if (!skipTo(">")) return fail("a declaration is not closed");
            } else {
                const bool closing = rest.substr(0, 2) == "</";
                size_t j = i + (closing ? 2 : 1);
                const size_t nameStart = j;
                // The name ends at white space, ">" or "/", so "<path/>" and "<path d=..." both
                // give "path".
                while (j < t.size() && !std::isspace(static_cast<unsigned char>(t[j])) && t[j] != '>' && t[j] != '/')
                    ++j;
                const std::string_view name = t.substr(nameStart, j - nameStart);
                if (name.empty()) return fail("an element without a name");
                char quote = 0;
                // Finds the ">" that ends the element and passes over those inside quoted values,
                // as in title="a>b". The variable holds the quote character that was opened, so an
                // apostrophe between double quotes closes nothing.
                while (j < t.size() && (quote || t[j] != '>')) {
                    if (quote && t[j] == quote)
                        quote = 0;
                    else if (!quote && (t[j] == '"' || t[j] == '\''))
                        quote = t[j];
                    ++j;
                }
                // The text ran out before the ">". A quote that is never closed ends here too,
                // because it hides each later ">".
                if (j >= t.size()) return fail("the element <" + std::string(name) + "> is cut short");
                // Looks at the character just before the ">". The name has at least one character,
                // so j - 1 still lies inside the element.
                const bool selfClosing = !closing && t[j - 1] == '/';
                if (closing) {
                    // An end tag has to match the innermost open element. In "<g><path></g>" the
                    // stack ends with "path", so "</g>" is refused although a "g" is open further
                    // out.
                    if (open.empty() || open.back() != name)
                        return fail("</" + std::string(name) + "> closes no open element");
                    open.pop_back();
                } else if (!selfClosing) {
                    // An empty stack after an element has been seen means that the root has
                    // already ended.
                    if (root && open.empty()) return fail("more than one root element");
                    open.push_back(name);
                }
                // Set for a self-closing element as well, so a text of just "<svg/>" counts as
                // whole.
                root = true;
                i = j + 1;
            }
        }
        if (!root) return fail("no element");
        // This is how a file cut between two elements shows: "<svg><g></g>" has no broken tag, but
        // leaves "svg" on the stack.
        if (!open.empty()) return fail("<" + std::string(open.back()) + "> is never closed (the file is cut short)");
        return true;
    }

    // Every picture, sound and skeleton in the folders decodes whole.
    static void CheckMedia() {
        namespace fs = std::filesystem;
        size_t pictures = 0, sounds = 0, skeletons = 0;
        // Both roots are the same folder when the tool is given one argument. The canonical paths
        // make two spellings of a folder equal, and the set then keeps one, so its files are not
        // counted twice.
        std::set<fs::path> roots;
        for (const fs::path& r : {engine::Resources::Root(), engine::Resources::GeneratedRoot()}) {
            std::error_code ec;
            // The calls that take an error code report a bad path through their result instead of
            // throwing, so a root that is not set or does not exist is passed over.
            if (!r.empty() && fs::is_directory(r, ec)) roots.insert(fs::weakly_canonical(r, ec));
        }
        for (const fs::path& root : roots) {
            std::vector<fs::path> files;
            for (const auto& entry : fs::recursive_directory_iterator(root))
                if (entry.is_regular_file()) files.push_back(entry.path());
            // The order of a directory iterator is not specified. Sorting makes the first fault
            // reported the same one on each run over the same files.
            std::sort(files.begin(), files.end());
            for (const fs::path& path : files) {
                // The generic form has forward slashes on all platforms, which the "skeletons/"
                // prefix test below relies on.
                const std::string file = fs::relative(path, root).generic_string();
                std::string ext = path.extension().string();
                // Lowered so that "A.PNG" is checked like "a.png". The path itself keeps its
                // spelling for reading and for the report.
                std::transform(ext.begin(), ext.end(), ext.begin(),
                               [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
                const bool skeleton = ext == ".json" && file.rfind("skeletons/", 0) == 0;
                if (ext != ".svg" && ext != ".png" && ext != ".wav" && !skeleton) continue;
                const std::optional<std::string> bytes = engine::Resources::ReadFile(path);
                if (!bytes) throw ContentError(file, "(file)", "cannot be read");
                std::string why;
                if (ext == ".svg") {
                    if (!SvgWhole(*bytes, why)) throw ContentError(file, "(file)", why);
                    ++pictures;
                } else if (ext == ".png") {
                    // A PNG ends with its IEND chunk.
                    static constexpr std::string_view kEnd("\0\0\0\0IEND\xae\x42\x60\x82", 12);
                    // The size test comes first and asks for 8 + 12 = 20 bytes, which keeps the
                    // subtraction below from wrapping around on a short file. The end mark is
                    // built with an explicit length because it starts with zero bytes, where a
                    // plain C string would stop.
                    if (bytes->size() < 8 + kEnd.size() || bytes->compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
                        std::string_view(*bytes).substr(bytes->size() - kEnd.size()) != kEnd)
                        throw ContentError(file, "(file)", "not a whole PNG picture (cut short?)");
                    ++pictures;
                } else if (ext == ".wav") {
                    engine::PcmSound sound;
                    if (!engine::WavFile::Decode(*bytes, sound, why)) throw ContentError(file, "(file)", why);
                    // Decoding can succeed on a file without a single sample, so that case is
                    // refused separately.
                    if (sound.samples.empty()) throw ContentError(file, "(file)", "holds no sound");
                    ++sounds;
                } else if (path.stem() == path.parent_path().filename()) {
                    // "skeletons/<name>/<name>.json" is a skeleton.
                    if (!engine::SkeletonData::Parse(*bytes, nullptr, why))
                        throw ContentError(file, "(file)", "not a skeleton: " + why);
                    // Counts the files named after their folder. "skeletons/a/a.json" must parse
                    // as a skeleton, while "skeletons/a/b.json" just has to be valid JSON and is
                    // not counted.
                    ++skeletons;
                } else if (nlohmann::json::parse(*bytes, nullptr, false).is_discarded()) {
                    // With exceptions switched off, parse returns a discarded value for bad input,
                    // so the fault can be reported with its file name.
                    throw ContentError(file, "(file)", "not valid JSON (cut short?)");
                }
            }
        }
        Count("pictures: ", pictures);
        Count("sounds: ", sounds);
        Count("skeletons: ", skeletons);
    }

    // Loads first and checks almost nothing, so the count lines are already printed when a later
    // check stops the run and show how much was read.
    void LoadDefinitions(GameTextAssets& assets) {
        data_.gameConfig =
            FileUtils::LoadJsonFileWithtextAsset<GameConfiguration>(assets.GetGameConfig(), "game_configuration");
        data_.GetGameData();
        // GetGameData hands these seven lines to the debug log, which prints
        // nothing in this build; the tool prints them itself.
        Count("main heros: ", data_.listMainCharacter.listCharacters.size());
        Count("allies heros: ", data_.listSupportCharacter.listCharacters.size());
        Count("items weapon: ", data_.lisItemWeaponModel.listItemModel.size());
        Count("items armor: ", data_.lisItemArmorModel.listItemModel.size());
        Count("items artifact: ", data_.lisItemArtifactModel.listItemModel.size());
        Count("items material: ", data_.lisItemMaterialModel.listItemModel.size());
        Count("enemy count: ", data_.listEnemy.listEnemy.size());
        Count("levels in list: ", data_._listLevelSave.listLevelSaveModel.size());
#ifdef QUORVEL_HAS_QUEST_LISTS
        Count("story quests: ", data_._listCompleteQuestModel.listQuestModel.size());
        Count("daily quests: ", data_._listDailyQuestModel.listQuestModel.size());
#endif
        // Exactly 100 passes and 99 is refused.
        if (data_.gameConfig.initialEnergy < 100) {
            throw ContentError("data/game_configuration", "initialEnergy", "a new player needs at least 100 stamina");
        }

        // Borrowed from the manager's shared instance: the checker keeps the pointer and does not
        // delete it.
        craft_ = CraftManager::GetInstance();
        Count("recipes weapon: ", craft_->listCraftWeaponModel.listCraftModel.size());
        Count("recipes armor: ", craft_->listCraftArmorModel.listCraftModel.size());
        Count("recipes artifact: ", craft_->listCraftArtifactModel.listCraftModel.size());
        Count("recipes material: ", craft_->listCraftMaterialModel.listCraftModel.size());

        boxes_ = FileUtils::LoadJsonFileWithtextAsset<ListTreaSureModelSave>(assets.GetTreasureBox(), "TreasureBox");
        Count("loot boxes: ", boxes_.listTreaSureModel.size());
    }

    void CheckHeroes() {
        const auto& heroes = data_.listMainCharacter.listCharacters;
        // The class expected at each position, so ids 1 to 4 must be Archer, Knight, Magic and
        // Knight. The size test below keeps the index into this array in range.
        const CharacterType classes[] = {CharacterType::Archer, CharacterType::Knight, CharacterType::Magic,
                                         CharacterType::Knight};
        if (heroes.size() != 4) throw ContentError("data/gameCharacters", "listCharacters", "expected 4 main heroes");
        for (size_t i = 0; i < heroes.size(); ++i) {
            const auto& h = Deref(heroes[i], "data/gameCharacters", Idx("listCharacters", i));
            const std::string key = Idx("listCharacters", i);
            // Tying the id to the position rules out gaps, duplicates and a wrong order in one
            // comparison.
            if (h.charID != static_cast<int>(i) + 1)
                throw ContentError("data/gameCharacters", key + ".charID", "ids run 1 to 4");
            if (h.characterTypes != classes[i])
                throw ContentError("data/gameCharacters", key + ".characterTypes", "wrong class");
            if (h.skillList.size() != 3)
                throw ContentError("data/gameCharacters", key + ".skillList", "expected 3 skills");
            CheckHeroRows("data/gameCharacters", key, h);
            // A hero without a passive passes, and so does one whose passive starts in another
            // way; for those the value is not looked at.
            if (h.Passive && h.Passive->ActiveType == PassiveActiveType::AfterXShootTurn &&
                h.Passive->ValueToActive < 1) {
                throw ContentError("data/gameCharacters", key + ".Passive.ValueToActive", "must be at least 1");
            }
        }
        const auto& allies = data_.listSupportCharacter.listCharacters;
        if (allies.size() != 9) throw ContentError("data/gameAllies", "listCharacters", "expected 9 allies");
        for (size_t i = 0; i < allies.size(); ++i) {
            const auto& a = Deref(allies[i], "data/gameAllies", Idx("listCharacters", i));
            const std::string key = Idx("listCharacters", i);
            if (a.charID != static_cast<int>(i) + 1)
                throw ContentError("data/gameAllies", key + ".charID", "ids run 1 to 9");
            // One skill is enough for an ally, whereas a main hero must have exactly three.
            if (a.skillList.empty())
                throw ContentError("data/gameAllies", key + ".skillList", "an ally needs its skill");
            CheckHeroRows("data/gameAllies", key, a);
        }
    }

    // Shared by main heroes and allies. The caller passes the file and the key of the hero, so a
    // fault reads like "listCharacters[0].evolutionList[2].atkRate".
    static void CheckHeroRows(const std::string& file, const std::string& key, const CharacterModel& h) {
        if (h.evolutionList.empty()) throw ContentError(file, key + ".evolutionList", "needs at least one row");
        for (size_t e = 0; e < h.evolutionList.size(); ++e) {
            const auto& row = Deref(h.evolutionList[e], file, key + "." + Idx("evolutionList", e));
            if (row.atkRate <= 0)
                throw ContentError(file, key + "." + Idx("evolutionList", e) + ".atkRate", "must be above 0");
        }
    }

    void CheckItems() {
        // Each file has its own id range with both ends included, and the ranges do not overlap.
        // An id therefore tells the kind of its item: 200 is a weapon, and in the armor file it is
        // refused.
        struct Kind {
            const char* file;
            const ListItemModel* list;
            int lo, hi;
            ItemType type;
        } kinds[] = {{"data/GameItemsWeapon", &data_.lisItemWeaponModel, 1, 200, ItemType::Weapon},
                     {"data/GameItemsArmor", &data_.lisItemArmorModel, 201, 400, ItemType::Armor},
                     {"data/GameItemsArtifact", &data_.lisItemArtifactModel, 401, 600, ItemType::Artifact},
                     {"data/GameItemsMaterial", &data_.lisItemMaterialModel, 601, 640, ItemType::Material}};
        std::set<int> ids;
        for (const Kind& k : kinds) {
            std::set<std::pair<int, int>> classRarity;
            for (size_t i = 0; i < k.list->listItemModel.size(); ++i) {
                const auto& it = Deref(k.list->listItemModel[i], k.file, Idx("listItemModel", i));
                const std::string key = Idx("listItemModel", i);
                if (it.itemID < k.lo || it.itemID > k.hi) {
                    throw ContentError(k.file, key + ".itemID",
                                       "outside " + std::to_string(k.lo) + " to " + std::to_string(k.hi));
                }
                // insert reports false when the id is already in the set. The range test above has
                // passed by then, so the twin is in the same file.
                if (!ids.insert(it.itemID).second) throw ContentError(k.file, key + ".itemID", "used twice");
                if (it.itemType != k.type) throw ContentError(k.file, key + ".itemType", "wrong kind for this file");
                if (it.maxLevelUpgrade < 1) throw ContentError(k.file, key + ".maxLevelUpgrade", "must be at least 1");
                // Collects which pairs of class and rarity exist in this file, for the search for
                // gaps after the loop.
                classRarity.insert({static_cast<int>(it.characterType), static_cast<int>(it.gameItemType)});
            }
            if (k.type == ItemType::Material) {
                // Together with the range and duplicate tests this means exactly 40 materials. It
                // asks GetItemWithId instead of the list, so the lookup the other checks depend on
                // is tested too.
                for (int m = 601; m <= 640; ++m) {
                    if (!data_.GetItemWithId(m))
                        throw ContentError(k.file, "listItemModel", "material " + std::to_string(m) + " is missing");
                }
                // Materials take no part in the search for class and rarity gaps.
                continue;
            }
            // Every hero class finds an item of every rarity (its own or one anyone may wear).
            for (int cls : {0, 1, 2}) {
                for (int r = 0; r < 4; ++r) {
                    // Class value 3 stands for items anyone may wear. Class 1 at rarity 2 is
                    // covered by the pair {1, 2} or by {3, 2}, and it is a gap only when both are
                    // absent.
                    if (!classRarity.count({cls, r}) && !classRarity.count({3, r})) {
                        throw ContentError(
                            k.file, "listItemModel",
                            "no item of rarity " + std::to_string(r) + " for class " + std::to_string(cls));
                    }
                }
            }
        }
    }

    void CheckEnemies() {
        const auto& list = data_.listEnemy.listEnemy;
        for (size_t i = 0; i < list.size(); ++i) {
            const auto& e = Deref(list[i], "data/gameEnemies", Idx("listEnemy", i));
            const std::string key = Idx("listEnemy", i);
            // The id must be the position plus one, so the first enemy has id 1 and no id can
            // occur twice.
            if (e.charID != static_cast<int>(i) + 1)
                throw ContentError("data/gameEnemies", key + ".charID", "ids run from 1 without gaps");
            if (e.blood <= 0) throw ContentError("data/gameEnemies", key + ".blood", "must be above 0");
            // Equal bounds pass, so a fixed refund is allowed.
            if (e.maxcoinRefund < e.minCoinRefund)
                throw ContentError("data/gameEnemies", key + ".maxcoinRefund", "below minCoinRefund");
        }
        // The boss-hunter bosses and the quest boss names use these ids.
        for (int id : {21, 22, 23, 24, 25}) {
            // The lookup can return null, so that is tested before the type. A missing enemy and
            // one that is no boss give the same message.
            auto e = data_.GetEnemyWithID(id);
            if (!e || e->enemyType != EnemyType::Boss) {
                throw ContentError("data/gameEnemies", "listEnemy", "enemy " + std::to_string(id) + " must be a boss");
            }
        }
    }

    void CheckRecipes() {
        struct Kind {
            const char* file;
            const ListCraftRecipeModel* list;
        } kinds[] = {{"data/game_craft_weapon_recipe", &craft_->listCraftWeaponModel},
                     {"data/game_craft_armor_recipe", &craft_->listCraftArmorModel},
                     {"data/game_craft_artifact_recipe", &craft_->listCraftArtifactModel},
                     {"data/game_craft_material_recipe", &craft_->listCraftMaterialModel}};
        for (const Kind& k : kinds) {
            for (size_t i = 0; i < k.list->listCraftModel.size(); ++i) {
                const auto& r = Deref(k.list->listCraftModel[i], k.file, Idx("listCraftModel", i));
                const std::string key = Idx("listCraftModel", i);
                // Compares addresses and not contents: the lookup must lead back to this very
                // entry. When two recipes share an id, the lookup can return just one of them, so
                // the other fails here.
                if (craft_->GetCraftModelByID(r.craftId).get() != k.list->listCraftModel[i].get()) {
                    throw ContentError(k.file, key + ".craftId", "not found by its id (range or duplicate)");
                }
                if (!data_.GetItemWithId(r.itemID)) throw ContentError(k.file, key + ".itemID", "no such item");
                // Six ingredients pass and seven do not.
                if (r.listCraftItems.empty() || r.listCraftItems.size() > 6) {
                    throw ContentError(k.file, key + ".listCraftItems", "needs 1 to 6 ingredients");
                }
                for (size_t j = 0; j < r.listCraftItems.size(); ++j) {
                    const auto& c = Deref(r.listCraftItems[j], k.file, key + "." + Idx("listCraftItems", j));
                    if (!data_.GetItemWithId(c.itemId) || c.numbItem < 1) {
                        throw ContentError(k.file, key + "." + Idx("listCraftItems", j), "no such item or no amount");
                    }
                }
            }
        }
        for (int id : {401, 402, 408}) {  // the story recipes of the win popup
            if (!craft_->GetCraftModelByID(id)) {
                throw ContentError("data/game_craft_artifact_recipe", "listCraftModel",
                                   "recipe " + std::to_string(id) + " is missing");
            }
        }
    }

    // Looks the id up in the place its reward type calls for. The caller supplies file and key
    // because loot boxes and quests share this check.
    void CheckReward(const std::string& file, const std::string& key, const quorvel::data::BonusItems& b) {
        bool ok = true;
        switch (b.bonusItemTypes) {
            case BonusItemType::ItemWeapon:
            case BonusItemType::ItemArmor:
            case BonusItemType::ItemArtifact:
            // For these four types -1 is accepted without a lookup. The allies, heroes, recipes
            // and loot boxes below have no such exception.
            case BonusItemType::Material: ok = b.itemID == -1 || data_.GetItemWithId(b.itemID) != nullptr; break;
            case BonusItemType::AllyHero: ok = data_.GetAlliesHeroWithID(b.itemID) != nullptr; break;
            case BonusItemType::MainHero: ok = data_.GetMainHeroWithId(b.itemID) != nullptr; break;
            case BonusItemType::Recipe: ok = craft_->GetCraftModelByID(b.itemID) != nullptr; break;
            case BonusItemType::LootBox: ok = FindBox(b.itemID); break;
            // Types without a case of their own pass, and their itemID is not read.
            default: break;
        }
        if (!ok) throw ContentError(file, key, "rewards id " + std::to_string(b.itemID) + ", which does not exist");
    }

    bool FindBox(int id) const {
        for (const auto& b : boxes_.listTreaSureModel) {
            // Null entries are skipped here because CheckLootBoxes searches for its required boxes
            // before its own loop reports a null entry by index.
            if (b && b->id == id) return true;
        }
        return false;
    }

    void CheckLootBoxes() {
        for (int id : {2, 3, 4}) {  // the silver, gold and diamond star chests
            if (!FindBox(id))
                throw ContentError("data/TreasureBox", "listTreaSureModel",
                                   "box " + std::to_string(id) + " is missing");
        }
        for (size_t i = 0; i < boxes_.listTreaSureModel.size(); ++i) {
            const auto& box = Deref(boxes_.listTreaSureModel[i], "data/TreasureBox", Idx("listTreaSureModel", i));
            // Runs in step with the names below: t picks the list and its name together, so a new
            // tier must go into both arrays at the same place and into the loop bound.
            const std::vector<TreasureItemModel>* tiers[] = {&box.listItemsNormal, &box.listItemsMedium,
                                                             &box.listItemsHard, &box.listItemsSuperHard};
            const char* names[] = {"listItemsNormal", "listItemsMedium", "listItemsHard", "listItemsSuperHard"};
            for (int t = 0; t < 4; ++t) {
                for (size_t j = 0; j < tiers[t]->size(); ++j) {
                    const std::string key = Idx("listTreaSureModel", i) + "." + Idx(names[t], j);
                    const auto& entry = Deref((*tiers[t])[j], "data/TreasureBox", key);
                    // The reward goes through Deref as well, so a null one is reported under its
                    // key, for example "listTreaSureModel[0].listItemsHard[2].items".
                    CheckReward("data/TreasureBox", key + ".items",
                                Deref(entry.items, "data/TreasureBox", key + ".items"));
                }
            }
        }
    }

    // Loads a level that has no entry in the campaign list, by way of a temporary entry that
    // carries just the path. The file thus takes the same route through MapManager as the listed
    // ones.
    std::shared_ptr<LevelModel> Level(const std::string& path) {
        auto entry = std::make_shared<LevelSaveModel>();
        entry->levelJsonPath = path;
        return MapManager::GetInstance()->GetLevel(entry);
    }

    void CheckLevels() {
        MapManager* maps = MapManager::GetInstance();
        const auto& list = data_._listLevelSave.listLevelSaveModel;
        std::set<std::pair<int, int>> seen;
        std::map<int, std::set<int>> dropLevels;  // material -> level numbers
        std::map<int, double> zoneBlood;
        size_t waves = 0, enemies = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            const auto& entry = list[i];
            const std::string key = Idx("listLevelSaveModel", i);
            if (!entry) throw ContentError("data/ListAllLevel", key, "null entry");
            // Keeps zone and stage in range, which the final count of distinct pairs depends on.
            if (entry->zoneID < 1 || entry->zoneID > 10 || entry->id < 1 || entry->id > 10) {
                throw ContentError("data/ListAllLevel", key, "zone and stage must lie in 1 to 10");
            }
            if (!seen.insert({entry->zoneID, entry->id}).second)
                throw ContentError("data/ListAllLevel", key, "stage listed twice");
            const std::string file = "Level/" + entry->levelJsonPath;
            auto level = maps->GetLevel(entry);
            if (!level) throw ContentError(file, "(file)", "did not load");
            // The list and the file each name zone and stage. Once they agree, the sums below can
            // use the numbers of the file.
            if (level->zoneId != entry->zoneID || level->id != entry->id) {
                throw ContentError(file, "zoneId/id", "do not match the level list");
            }
            // Must run before the boss test below: it refuses a level without waves, and back() on
            // an empty list is undefined.
            CheckLevel(file, *level, true);
            // Numbers the stages through the whole campaign: zone 3, stage 4 is 4 + 2 * 10 = 24,
            // and the last one is 100.
            const int number = level->id + (level->zoneId - 1) * 10;
            for (const auto& m : level->listBonusMaterial) dropLevels[m.materialId].insert(number);
            zoneBlood[level->zoneId] += static_cast<double>(level->GetTotalBlood());
            waves += level->listWaveLevel.size();
            for (const auto& w : level->listWaveLevel) enemies += w.listEnemy.size();
            const bool bossAtEnd =
                std::any_of(level->listWaveLevel.back().listEnemy.begin(), level->listWaveLevel.back().listEnemy.end(),
                            [](const auto& e) { return e.isBoss; });
            // A boss at the end of an earlier stage is allowed; stage 10 must have one in its last
            // wave.
            if (level->id == 10 && !bossAtEnd)
                throw ContentError(file, "listWaveLevel", "the last stage of a zone ends with a boss");
        }
        // The pairs are distinct and both numbers lie in 1 to 10, so a count of 100 means that no
        // stage is missing.
        if (seen.size() != 100)
            throw ContentError("data/ListAllLevel", "listLevelSaveModel", "expected 10 zones of 10 stages");
        for (int m = MapManager::kFirstMaterial; m <= MapManager::kLastMaterial; ++m) {
            const std::vector<int>& table = maps->GetMaterialLevels(m);
            const std::set<int> want(table.begin(), table.end());
            // The sets must be equal, so a drop the table does not name is as wrong as one that is
            // missing. The index operator creates an empty set for a material that drops nowhere,
            // which matches an empty table row.
            if (dropLevels[m] != want) {
                throw ContentError("Level/*", "listBonusMaterial",
                                   "material " + std::to_string(m) + " does not drop where MapManager's table says");
            }
        }
        // Starts at zone 2 because each zone is compared with the one before. Equal totals are
        // refused too, so the sum of hit points has to rise strictly.
        for (int z = 2; z <= 10; ++z) {
            if (zoneBlood[z] <= zoneBlood[z - 1]) {
                throw ContentError("Level/Level_" + std::to_string(z) + "_*", "totalBlood",
                                   "zone is not harder than the one before");
            }
        }
        // The tutorial and the trial battle build their own list entries:
        // (zone 0, stage 1) and (zone 0, stage 2).
        const struct {
            const char* path;
            int id;
        } specials[] = {{"Level_0_0.json", 1}, {"Level_1_0.json", 2}};
        for (const auto& s : specials) {
            auto level = Level(s.path);
            const std::string file = std::string("Level/") + s.path;
            if (level->zoneId != 0 || level->id != s.id)
                throw ContentError(file, "zoneId/id", "do not match the battle's entry");
            // These two are not campaign stages, so they need neither growing waves nor coins for
            // a win.
            CheckLevel(file, *level, false);
        }
        Count("level files: ", maps->dictAllLevel.size());
        Count("waves: ", waves);
        Count("wave enemies: ", enemies);
    }

    // The checks for one level. The campaign flag adds two of them: waves that do not get weaker,
    // and coins for a first star.
    void CheckLevel(const std::string& file, const LevelModel& level, bool campaign) {
        if (level.dailyPlay <= 0) throw ContentError(file, "dailyPlay", "must be above 0");
        if (level.stamina <= 0) throw ContentError(file, "stamina", "must be above 0");
        if (level.listWaveLevel.empty())
            throw ContentError(file, "listWaveLevel", "a level without waves is never won");
        for (size_t w = 0; w < level.listWaveLevel.size(); ++w) {
            const auto& wave = Deref(level.listWaveLevel[w], file, Idx("listWaveLevel", w));
            if (wave.listEnemy.empty()) throw ContentError(file, Idx("listWaveLevel", w) + ".listEnemy", "empty wave");
            for (size_t e = 0; e < wave.listEnemy.size(); ++e) {
                const auto& en = Deref(wave.listEnemy[e], file, Idx("listWaveLevel", w) + "." + Idx("listEnemy", e));
                const std::string key = Idx("listWaveLevel", w) + "." + Idx("listEnemy", e);
                if (!data_.GetEnemyWithID(en.enemyID)) throw ContentError(file, key + ".enemyID", "no such enemy");
                // The goals belong to the level and the definitions to the whole game, so an enemy
                // that exists can still fail here.
                if (!level.GetEnemyGoal(en.enemyID)) throw ContentError(file, key + ".enemyID", "has no EnemyGoal");
                // Columns 0 to 20 are allowed with both ends included, while the row has just a
                // lower bound.
                if (en.posX < 0 || en.posX > 20 || en.posY < 0)
                    throw ContentError(file, key + ".posX", "outside the spawn grid");
            }
        }
        for (size_t i = 0; i < level.listBonusMaterial.size(); ++i) {
            const auto& m = Deref(level.listBonusMaterial[i], file, Idx("listBonusMaterial", i));
            auto item = data_.GetItemWithId(m.materialId);
            // The type is tested as well as the id, because an existing weapon id would otherwise
            // pass as a material.
            if (!item || item->itemType != ItemType::Material) {
                throw ContentError(file, Idx("listBonusMaterial", i) + ".materialId", "no such material");
            }
            // The maximum must lie above the minimum. A range of 1 to 2 passes, 1 to 1 does not,
            // and neither does 0 to 5, whose minimum is too low.
            if (m.maxNumbMaterial <= m.minNumbMaterial || m.minNumbMaterial < 1) {
                throw ContentError(file, Idx("listBonusMaterial", i) + ".maxNumbMaterial",
                                   "the drawn amount would be 0");
            }
        }
        for (size_t i = 0; i < level.listBonusRecipe.size(); ++i) {
            const auto& r = Deref(level.listBonusRecipe[i], file, Idx("listBonusRecipe", i));
            if (!craft_->GetCraftModelByID(r.recipeID))
                throw ContentError(file, Idx("listBonusRecipe", i) + ".recipeID", "no such recipe");
            if (r.minNumbRecipe < 1 || r.maxNumbRecipe <= r.minNumbRecipe) {
                throw ContentError(file, Idx("listBonusRecipe", i) + ".maxNumbRecipe", "the drawn amount would be 0");
            }
        }
        if (campaign) {
            // Waves grow in number and in strength (each entry's hit points are
            // rounded on their own, so equal waves may differ by a point each).
            for (size_t w = 0; w + 1 < level.listWaveLevel.size(); ++w) {
                // Adjacent waves are compared in pairs. The loop condition adds 1 to w instead of
                // taking 1 from the size, so a single wave gives no pair.
                const auto& a = level.listWaveLevel[w];
                const auto& b = level.listWaveLevel[w + 1];
                // The later wave may fall short by one point for each of its enemies. With 3
                // enemies and 300 points it may follow a wave of 303, but not one of 304.
                if (a.listEnemy.size() > b.listEnemy.size() ||
                    a.GetTotalBlood() > b.GetTotalBlood() + static_cast<int64_t>(b.listEnemy.size())) {
                    throw ContentError(file, Idx("listWaveLevel", w + 1), "weaker than the wave before");
                }
            }
        }
        // An id of 0 or below means that the level unlocks no ally, so nothing is looked up.
        if (level.unlockAlliesID > 0 && !data_.GetAlliesHeroWithID(level.unlockAlliesID)) {
            throw ContentError(file, "unlockAlliesID", "no such ally");
        }
        if (campaign && level.bonusCoin1Star <= 0) throw ContentError(file, "bonusCoin1Star", "a win pays coins");
    }

    // Without the quest lists in the build the body is empty, and Run can still call it.
    void CheckQuests() {
#ifdef QUORVEL_HAS_QUEST_LISTS
        struct Kind {
            const char* file;
            const quorvel::data::ListQuestModel* list;
        } kinds[] = {{"data/ListCompleteQuest", &data_._listCompleteQuestModel},
                     {"data/ListDailyQuest", &data_._listDailyQuestModel}};
        for (const Kind& k : kinds) {
            // Made anew for each file, so a story quest and a daily quest may share an id.
            std::set<int> ids;
            for (size_t i = 0; i < k.list->listQuestModel.size(); ++i) {
                const auto& q = Deref(k.list->listQuestModel[i], k.file, Idx("listQuestModel", i));
                const std::string key = Idx("listQuestModel", i);
                if (!ids.insert(q.id).second) throw ContentError(k.file, key + ".id", "used twice");
                if (q.listQuestType.empty())
                    throw ContentError(k.file, key + ".listQuestType", "a shown quest needs a step");
                for (size_t s = 0; s < q.listQuestType.size(); ++s) {
                    const auto& step = Deref(q.listQuestType[s], k.file, key + "." + Idx("listQuestType", s));
                    const std::string skey = key + "." + Idx("listQuestType", s);
                    // The target is looked up as an enemy just for Kill steps with an id above 0;
                    // other steps keep theirs unchecked.
                    if (step.questType == quorvel::data::QuestType::Kill && step.TargetID > 0 &&
                        !data_.GetEnemyWithID(step.TargetID)) {
                        throw ContentError(k.file, skey + ".TargetID", "no such enemy");
                    }
                    for (size_t r = 0; r < step.RewardItems.size(); ++r) {
                        CheckReward(k.file, skey + "." + Idx("RewardItems", r) + ".items", step.RewardItems[r]->items);
                    }
                }
            }
        }
#endif
    }

    // The packed boss-hunter assets have no loader of their own yet: they are
    // unpacked by the game's loader and read as JSON.
    void CheckPackedExtras() {
        // A parse error or a missing key here throws the JSON library's own exception. It still
        // ends in the error line and exit code 1, but with the library's text in place of file and
        // key.
        const nlohmann::json bosses =
            nlohmann::json::parse(FileUtils::Unpack(FileUtils::ReadResource("Level/ListAllBoss"), "Level/ListAllBoss"));
        for (const auto& b : bosses.at("listBossModel")) {
            const int id = b.at("bossID").get<int>();
            auto e = data_.GetEnemyWithID(id);
            if (!e || e->enemyType != EnemyType::Boss) {
                throw ContentError("Level/ListAllBoss", "listBossModel.bossID",
                                   std::to_string(id) + " is not a boss enemy");
            }
            // The same name is used at two depths: the outer list holds the bosses, and the list
            // inside each boss holds its levels.
            if (b.at("listBossModel").size() != 9)
                throw ContentError("Level/ListAllBoss", "listBossModel", "needs 9 star levels");
        }
        Count("hunter bosses: ", bosses.at("listBossModel").size());
        const nlohmann::json skills =
            nlohmann::json::parse(FileUtils::Unpack(FileUtils::ReadResource("Level/ListSkill"), "Level/ListSkill"));
        Count("hunter skills: ", skills.size());
        auto mini = Level("MiniWave_1_0.json");
        Count("hunter waves: ", mini->listWaveLevel.size());
    }

    // Plain text assets whose loaders belong to later features.
    void CheckPlainExtras(GameTextAssets& assets) {
        const struct {
            const char* name;
            const char* list;
        } extras[] = {
            {"gameCastle", "listCastle"}, {"dailyEvent", "listDailyEventModel"}, {"eventPrize", "listPrizeModel"}};
        for (const auto& x : extras) {
            nlohmann::json doc;
            try {
                doc = nlohmann::json::parse(*assets.Get(x.name));
            } catch (const nlohmann::json::exception& e) {
                // Turned into a ContentError so that the message names the asset that could not be
                // parsed.
                throw ContentError(std::string("data/") + x.name, "(file)", e.what());
            }
            // contains has to come first: it is false for a document that is no object, and the
            // index operator would add a missing key to one that is.
            if (!doc.contains(x.list) || !doc[x.list].is_array() || doc[x.list].empty()) {
                throw ContentError(std::string("data/") + x.name, x.list, "missing or empty");
            }
            std::printf("%s: %zu\n", x.name, doc[x.list].size());
        }
    }

    // Owned by the checker and new for each one, so the ids are looked up in what this run has
    // loaded.
    GameDataManager data_;
    CraftManager* craft_ = nullptr;
    ListTreaSureModelSave boxes_;
};

}  // namespace

// Returns 0 for a clean run, 1 for a content fault or a folder that is not there, and 2 for too
// many arguments.
int RunCheckContent(const std::vector<std::string_view>& args) {
    if (args.size() > 2) {
        std::fprintf(stderr, "usage: quorvel-tools check-content [ASSET_ROOT [GENERATED_ROOT]]\n");
        return 2;
    }
    for (std::string_view folder : args) {
        std::error_code ec;
        // Tested before any root is set. The result is also false for a path that names a plain
        // file, which gets the same message.
        if (!std::filesystem::is_directory(std::filesystem::path(folder), ec)) {
            std::fprintf(stderr, "check-content: error: %s: no such folder\n", std::string(folder).c_str());
            return 1;
        }
    }
    if (args.empty()) {
#ifdef QUORVEL_GENERATED_ASSET_ROOT
        engine::Resources::SetGeneratedRoot(QUORVEL_GENERATED_ASSET_ROOT);
#endif
    } else {
        // Only the folders given: nothing may come from the build tree.
        engine::Resources::SetRoot(std::string(args[0]));
        // With one argument, back() is that same argument, so the folder serves as both roots.
        // With two it is the second.
        engine::Resources::SetGeneratedRoot(std::string(args.back()));
    }
    try {
        return Checker().Run();
    } catch (const std::exception& e) {
        // Standard output may be buffered, so it is flushed first. The count lines then stand
        // before the error when both streams go to the same place.
        std::fflush(stdout);
        std::fprintf(stderr, "check-content: error: %s\n", e.what());
        return 1;
    }
}

}  // namespace quorvel::tools
