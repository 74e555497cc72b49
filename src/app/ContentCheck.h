#pragma once
// `fistfall --check-content`: loads every scene, template and asset, reports each load error, and
// checks the built scenes and templates against the game's rules for content.
#include <ostream>

#include "app/ContentRules.h"

namespace ff {

class Engine;

// The number of problems found; each is printed on its own line, naming its file.
int CheckContent(Engine& engine, std::ostream& out, const ContentRuleTypes& types = {});

}  // namespace ff
