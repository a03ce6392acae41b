#include "shell/AllLanguage.h"

#include <nlohmann/json.hpp>

namespace quorvel {

const std::string* LanguageModel::Column(std::string_view language) const {
    if (language == "English") return &English;
    if (language == "VietNamese") return &VietNamese;
    if (language == "Brazilian") return &Brazilian;
    if (language == "Chinese") return &Chinese;
    if (language == "Indonesian") return &Indonesian;
    if (language == "Russian") return &Russian;
    if (language == "Thai") return &Thai;
    if (language == "German") return &German;
    if (language == "Japanese") return &Japanese;
    return nullptr;
}

namespace {

bool ReadField(const nlohmann::json& row, const char* name, std::string& out, size_t index, std::string& error) {
    auto it = row.find(name);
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
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    if (!doc.is_object()) {
        error = "the table is not a JSON object";
        return false;
    }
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
                auto* column = const_cast<std::string*>(m.Column(lang));
                if (!ReadField(row, std::string(lang).c_str(), *column, i, error)) return false;
            }
            table.listLanguageModels.push_back(std::move(m));
        }
    }
    out = std::move(table);
    return true;
}

}  // namespace quorvel
