#pragma once
// An animation event of a clip: at a time, an operation called by name with an argument on the
// components of the animator's object.
#include <string>

#include "platform/reflect/Codecs.h"

namespace ff {

// An event's argument: absent, a whole number, a number, a text, or {"asset": "assets/x.json"}.
struct EventArgument {
    ArgValue value;
};

template <>
struct Codec<EventArgument> {
    static constexpr FieldKind kind = FieldKind::Record;
    static Json Write(const EventArgument& v);
    static void Read(EventArgument& v, const Json& j, ReadContext& c);
};

struct ClipEvent {
    FF_RECORD(ClipEvent)
public:
    static void Describe(TypeBuilder<ClipEvent>& t);

    float time = 0;  // seconds from the clip's start
    std::string function;
    EventArgument arg;
};

}  // namespace ff
