#pragma once
// `fistfall --check-content`: loads every scene, template and asset, reports each load error, and
// checks the built scenes and templates against the game's rules for content.
#include <ostream>
#include <string>
#include <vector>

#include "app/ContentRules.h"

namespace ff {

class Engine;

// The number of problems found; each is printed on its own line, naming its file. `unplaced`, when
// given, receives the registered component types that no scene or template places, by name (code
// may still add them at run time; the rest are candidates for removal).
int CheckContent(Engine& engine, std::ostream& out, const ContentRuleTypes& types = {},
                 std::vector<std::string>* unplaced = nullptr);

}  // namespace ff
