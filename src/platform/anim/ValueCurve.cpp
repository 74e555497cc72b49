/*
 * Evaluates a keyed curve as cubic Hermite segments and converts it to and from JSON. Read accepts
 * the short forms but checks key count and time order, which Evaluate's binary search relies on.
 * Write puts out the full object form, whichever form was read.
 */
#include "platform/anim/ValueCurve.h"

#include <algorithm>
#include <optional>

#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(CurveKey)

void CurveKey::Describe(TypeBuilder<CurveKey>& t) {
    t.Field("time", &CurveKey::time);
    t.Field("value", &CurveKey::value);
    t.Field("inTangent", &CurveKey::inTangent);
    t.Field("outTangent", &CurveKey::outTangent);
}

float ValueCurve::Evaluate(float time) const {
    if (_keys.empty())
        return 0;
    if (time <= _keys.front().time)
        return _keys.front().value;
    if (time >= _keys.back().time)
        return _keys.back().value;
    // The end tests above leave `time` strictly between the first and last key, so `next` is
    // neither begin() nor end(). Keys may share a time and make a jump: with keys at 0, 1, 1 and
    // 2, time 1 gives the second key at 1 as `a`.
    const auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                       [](float t, const CurveKey& k) { return t < k.time; });
    const CurveKey& a = *(next - 1);
    const CurveKey& b = *next;
    const float span = b.time - a.time;
    if (span <= 0)
        return b.value;
    const float s = (time - a.time) / span;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per second, so `span` scales them to the segment. From (0, 0) to (2, 10)
    // with flat tangents, time 1 gives s = 0.5 and 5; an outTangent of 4 adds 0.125 * 4 * 2 = 1.
    return h00 * a.value + h10 * a.outTangent * span + h01 * b.value + h11 * b.inTangent * span;
}

void ValueCurve::SetKeyValue(int index, float value) {
    if (index < 0 || index >= length())
        return;
    _keys[static_cast<size_t>(index)].value = value;
}

Json Codec<ValueCurve>::Write(const ValueCurve& v) {
    Json keys = Json::array();
    for (const auto& k : v.keys()) keys.push_back(Codec<CurveKey>::Write(k));
    return Json{{"keys", keys}};
}

void Codec<ValueCurve>::Read(ValueCurve& v, const Json& j, ReadContext& c) {
    const Json* keys = &j;
    // Held outside the `if` so that later errors still carry "keys" in their location; a bare
    // array adds nothing.
    std::optional<PathScope> at;
    if (j.is_object()) {
        for (const auto& [key, _] : j.items())
            if (key != "keys") {
                PathScope bad(c, key);
                c.Fail("unknown field \"" + key + "\" of a value curve");
            }
        if (!j.contains("keys"))
            c.Fail("a value curve needs \"keys\"");
        keys = &j["keys"];
        at.emplace(c, "keys");
    }
    if (!keys->is_array())
        c.Fail(codec::Expected("an array of keys", *keys));
    if (keys->size() < 2)
        c.Fail("a value curve needs at least two keys, it has " + std::to_string(keys->size()));
    // Keys are collected here first, so a failure leaves `v` as it was.
    std::vector<CurveKey> read(keys->size());
    for (size_t i = 0; i < keys->size(); ++i) {
        PathScope key(c, i);
        const Json& k = (*keys)[i];
        if (k.is_array()) {
            if (k.size() != 2 && k.size() != 4)
                c.Fail("a key is [time, value] or [time, value, inTangent, outTangent]");
            read[i].time = codec::ReadFloat(k[0], c);
            read[i].value = codec::ReadFloat(k[1], c);
            if (k.size() == 4) {
                read[i].inTangent = codec::ReadFloat(k[2], c);
                read[i].outTangent = codec::ReadFloat(k[3], c);
            }
        } else {
            codec::ReadFields(&read[i], CurveKey::StaticType(), k, c);
        }
        // Equal times pass; only a step back in time is refused.
        if (i > 0 && read[i].time < read[i - 1].time)
            c.Fail("keys must be in time order");
    }
    v = ValueCurve(std::move(read));
}

}  // namespace ff
