#include "level/Cube.h"

#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(Cube)

void Cube::Describe(TypeBuilder<Cube>& t) { t.Field("type", &Cube::type); }

}  // namespace ff
