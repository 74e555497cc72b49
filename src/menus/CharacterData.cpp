/*
 * Registers one fighter's shop entry with the reflection layer, giving its name, price and four
 * stats the string keys by which they are reached.
 */
#include "menus/CharacterData.h"

#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(CharacterData)

void CharacterData::Describe(TypeBuilder<CharacterData>& t) {
    t.Field("Name", &CharacterData::Name);
    t.Field("price", &CharacterData::price);
    t.Field("punch", &CharacterData::punch);
    t.Field("power", &CharacterData::power);
    t.Field("health", &CharacterData::health);
    t.Field("stamina", &CharacterData::stamina);
}

}  // namespace ff
