#pragma once
// The stored coin balance as the coin labels show it: plain decimal digits.
#include <string>

namespace ff {

std::string CoinBalanceText();

}  // namespace ff
