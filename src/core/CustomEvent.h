#pragma once
// One authored event of AnimatorEvents: a note for the author and the hook the event runs.
#include <string>

#include "platform/reflect/Codecs.h"

namespace ff {

struct CustomEvent {
    FF_RECORD(CustomEvent)
public:
    static void Describe(TypeBuilder<CustomEvent>& t);

    std::string description;  // never read
    Hook customEvent;
};

}  // namespace ff
