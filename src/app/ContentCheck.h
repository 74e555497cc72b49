#pragma once
// `fistfall --check-content`: loads every scene, template and asset and reports each problem.
#include <ostream>

namespace ff {

class Engine;

// The number of problems found; each is printed on its own line.
int CheckContent(Engine& engine, std::ostream& out);

}  // namespace ff
