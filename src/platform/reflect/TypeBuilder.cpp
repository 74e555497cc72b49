/*
 * Converts an argument to a number for CallWith: true gives 1, text or a reference gives 0.
 */
#include "platform/reflect/TypeBuilder.h"

namespace ff::detail {

double NumberOf(const ArgValue& arg) {
    if (auto* i = std::get_if<int>(&arg))
        return *i;
    if (auto* f = std::get_if<float>(&arg))
        return *f;
    if (auto* b = std::get_if<bool>(&arg))
        return *b ? 1 : 0;
    return 0;
}

}  // namespace ff::detail
