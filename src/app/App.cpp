#include "app/App.h"

#include <cstdio>

namespace ff {
int RunApp(int, char**) {
    std::puts("Fistfall");
    return 0;
}
}  // namespace ff
