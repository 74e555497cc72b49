/*
 * Gives the label's wording and styling fields their names for reflection; the class itself only
 * holds these values.
 */
#include "platform/ui/Text.h"

#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(Text)

void Text::Describe(TypeBuilder<Text>& t) {
    t.Field("text", &Text::text);
    t.Field("fontSize", &Text::fontSize);
    t.Field("color", &Text::color);
    t.Field("alignment", &Text::alignment);
    t.Field("bold", &Text::bold);
}

}  // namespace ff
