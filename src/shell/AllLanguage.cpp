/*
 * Reads the JSON text table into rows and finds a row's text by language name. Names map to an
 * index in kLanguages, and kColumns turns that index into a member, so the two arrays must keep
 * the same order.
 */
#include "shell/AllLanguage.h"

#include <nlohmann/json.hpp>

namespace quorvel::shell {

namespace {
// The columns in the order of AllLanguage::kLanguages.
constexpr std::array<std::string LanguageModel::*, 9> kColumns = {
    &LanguageModel::English, &LanguageModel::VietNamese, &LanguageModel::Brazilian,
    &LanguageModel::Chinese, &LanguageModel::Indonesian, &LanguageModel::Russian,
    &LanguageModel::Thai,    &LanguageModel::German,     &LanguageModel::Japanese};
}  // namespace

int AllLanguage::LanguageIndex(std::string_view language) {
    // The match is exact, including case: "Thai" gives 6, "thai" gives −1.
    for (size_t i = 0; i < kLanguages.size(); ++i)
        if (kLanguages[i] == language) return static_cast<int>(i);
    return -1;
}

std::string* LanguageModel::Column(std::string_view language) {
    const int i = AllLanguage::LanguageIndex(language);
    return i < 0 ? nullptr : &(this->*kColumns[static_cast<size_t>(i)]);
}

const std::string* LanguageModel::Column(std::string_view language) const {
    // The cast only reuses the lookup above, which writes nothing, and the result is const again
    // for the caller.
    return const_cast<LanguageModel*>(this)->Column(language);
}

namespace {

bool ReadField(const nlohmann::json& row, const char* name, std::string& out, size_t index, std::string& error) {
    auto it = row.find(name);
    // An absent or null field succeeds and leaves `out` untouched, which for a new row means
    // empty.
    if (it == row.end() || it->is_null()) return true;
    if (!it->is_string()) {
        error = "row " + std::to_string(index) + ": field '" + name + "' is not text";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

}  // namespace

bool AllLanguage::Parse(std::string_view json, AllLanguage& out, std::string& error) {
    // The false turns exceptions off, so malformed text comes back as a discarded value.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    if (!doc.is_object()) {
        error = "the table is not a JSON object";
        return false;
    }
    // Rows are collected in a local table, so a failure halfway leaves the caller's `out`
    // unchanged. A missing or null list succeeds with no rows.
    AllLanguage table;
    auto rows = doc.find("listLanguageModels");
    if (rows != doc.end() && !rows->is_null()) {
        if (!rows->is_array()) {
            error = "'listLanguageModels' is not a list";
            return false;
        }
        for (size_t i = 0; i < rows->size(); ++i) {
            const nlohmann::json& row = (*rows)[i];
            if (!row.is_object()) {
                error = "row " + std::to_string(i) + " is not an object";
                return false;
            }
            LanguageModel m;
            if (!ReadField(row, "stt", m.stt, i, error) || !ReadField(row, "Key", m.Key, i, error)) return false;
            for (std::string_view lang : kLanguages) {
                // Column cannot return null here, because each name comes from kLanguages itself.
                if (!ReadField(row, std::string(lang).c_str(), *m.Column(lang), i, error)) return false;
            }
            table.listLanguageModels.push_back(std::move(m));
        }
    }
    out = std::move(table);
    return true;
}

}  // namespace quorvel::shell
