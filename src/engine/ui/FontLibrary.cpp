/*
 * Maps family names to font files and builds the ordered list of faces to try for a label. The
 * constructor registers the families whose regular file is found on disk and sets the fallback
 * order; Register can add or replace families later. Chain then resolves the wanted family and
 * each fallback through File, so unknown names drop out there.
 */
#include "engine/ui/FontLibrary.h"

#include <filesystem>
#include <system_error>

namespace engine::ui {
namespace {

std::string FirstExisting(std::initializer_list<const char*> paths) {
    // With an error code, exists() returns false on a failed lookup instead of throwing, so the
    // search moves on to the next path.
    std::error_code ec;
    for (const char* p : paths)
        if (std::filesystem::exists(p, ec)) return p;
    return {};
}

}  // namespace

FontLibrary& FontLibrary::Shared() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() {
    auto add = [this](const char* family, std::initializer_list<const char*> regular,
                      std::initializer_list<const char*> bold) {
        std::string r = FirstExisting(regular);
        // The regular file decides: without one the family is not registered, even if a bold file
        // is present.
        if (!r.empty()) Register(family, r, FirstExisting(bold));
    };
    // The bold files lead the regular list too, so normal and bold labels share one face. If only
    // the Regular file is found, bold is synthesised.
    add(kDisplayFont,
        {"/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf",
         "/usr/share/fonts/truetype/league-spartan/LeagueSpartan-Bold.ttf",
         "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Regular.otf"},
        {"/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf",
         "/usr/share/fonts/truetype/league-spartan/LeagueSpartan-Bold.ttf"});
    add(kBodyFont, {"/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf"},
        {"/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf"});
    add("Noto Sans CJK",
        {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
         "/usr/share/fonts/opentype/noto/NotoSansCJKsc-Regular.otf"},
        {"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
         "/usr/share/fonts/opentype/noto/NotoSansCJKsc-Bold.otf"});
    add("Noto Sans Thai", {"/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf"},
        {"/usr/share/fonts/truetype/noto/NotoSansThai-Bold.ttf"});
    add("DejaVu Sans", {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"});
    fallbacks = {kBodyFont, "Noto Sans CJK", "Noto Sans Thai", "DejaVu Sans"};
}

void FontLibrary::Register(const std::string& family, const std::string& regularFile, const std::string& boldFile) {
    families_[family] = {regularFile, boldFile};
    ++generation_;
}

bool FontLibrary::Has(const std::string& family) const { return families_.count(family) != 0; }

std::string FontLibrary::File(const std::string& family, bool bold) const {
    auto it = families_.find(family);
    if (it == families_.end()) return {};
    // Falls back to the regular file when there is no bold one; Chain then marks the face as
    // synthBold.
    return bold && !it->second.bold.empty() ? it->second.bold : it->second.regular;
}

bool FontLibrary::HasBoldFace(const std::string& family) const {
    auto it = families_.find(family);
    return it != families_.end() && !it->second.bold.empty();
}

std::vector<FontFace> FontLibrary::Chain(const std::string& family, bool bold) const {
    std::vector<FontFace> out;
    auto push = [&](const std::string& name) {
        std::string f = File(name, bold);
        if (f.empty()) return;
        FontFace face{f, bold && !HasBoldFace(name)};
        // Asking for the body font would list it twice, as itself and as the first fallback, so
        // equal faces are added once.
        for (const auto& have : out)
            if (have == face) return;
        out.push_back(face);
    };
    push(family);
    for (const auto& fb : fallbacks) push(fb);
    if (out.empty()) out.push_back(FontFace{std::string(), bold});
    return out;
}

}  // namespace engine::ui
