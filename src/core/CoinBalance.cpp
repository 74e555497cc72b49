/*
 * Reads the balance afresh from the preferences on each call, caching nothing.
 */
#include "core/CoinBalance.h"

#include "core/Helper.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PreferenceStore.h"

namespace ff {

std::string CoinBalanceText() {
    return std::to_string(Engine::Current().prefs().GetInt(Helper::PrefKeys::Cash));
}

}  // namespace ff
