#pragma once
// The game data's names (definitions, stat blocks and their enumerations),
// used unqualified throughout the heroes.
namespace quorvel::data {}

namespace quorvel::heroes {
using namespace quorvel::data;
}  // namespace quorvel::heroes
