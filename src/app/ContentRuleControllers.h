#pragma once
// The parameters and states the fighters' code addresses on their controllers by name, and the
// rule that a fighter's controller defines each of them with the kind the code uses.
#include <span>
#include <string_view>

#include "app/ContentRules.h"
#include "platform/anim/AnimatorController.h"

namespace ff {

struct NamedParameter {
    std::string_view name;
    AnimatorParameterType type;
};

std::span<const NamedParameter> ParametersAddressedOn(FighterRole role);
std::span<const std::string_view> StatesAddressedOn(FighterRole role);

void CheckControllerNames(const SceneObject& fighter, const AnimatorController& controller, FighterRole role,
                          ContentRuleReport& report);

// Where a problem in the controller is to be fixed: its file, or the fighter's when it is inline.
void ReportInController(const SceneObject& fighter, const AnimatorController& controller,
                        const std::string& message, ContentRuleReport& report);

}  // namespace ff
