#pragma once
// quorvel-tools languages [--table FILE] [--out DIR]: the packed language
// files from the text table.
#include <string_view>
#include <vector>

int RunLanguages(const std::vector<std::string_view>& args);
