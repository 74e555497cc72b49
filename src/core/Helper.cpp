#include "core/Helper.h"

namespace ff {

std::string Helper::PrefKeys::Indexed(std::string_view prefix, int index) {
    // Indices are never negative; a negative one would make a key no reader looks for.
    if (index < 0)
        index = 0;
    std::string key(prefix);
    key += std::to_string(index);
    return key;
}

}  // namespace ff
