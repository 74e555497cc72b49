#pragma once
// One fighter's entry in the character shop: the name, the price in coins and the four stats the
// shop's bars show (0 to 100; display only, no fight rule reads them).
#include <string>

#include "platform/reflect/TypeInfo.h"

namespace ff {

struct CharacterData {
    FF_RECORD(CharacterData)
public:
    static void Describe(TypeBuilder<CharacterData>& t);

    std::string Name;
    int price = 0;
    float punch = 0;
    float power = 0;
    float health = 0;
    float stamina = 0;
};

}  // namespace ff
