#include "level/Cube.h"

#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(Cube)

// In content "type" names the component itself, so the colour is authored as "cubeType".
void Cube::Describe(TypeBuilder<Cube>& t) {
    t.Field("cubeType", &Cube::type);
}

}  // namespace ff
