#pragma once
// An authored key-framed curve of one value over time (count-up shapes, fades): keys with time,
// value and in/out tangents, evaluated as cubic Hermite segments between neighbouring keys.
#include <vector>

#include "platform/reflect/Codecs.h"

namespace ff {

struct CurveKey {
    FF_RECORD(CurveKey)
public:
    static void Describe(TypeBuilder<CurveKey>& t);

    float time = 0;
    float value = 0;
    // Slopes (value per second) arriving at and leaving the key.
    float inTangent = 0;
    float outTangent = 0;
};

class ValueCurve {
public:
    ValueCurve() = default;
    explicit ValueCurve(std::vector<CurveKey> keys) : _keys(std::move(keys)) {}

    // Outside the keys the first or last value holds; an empty curve reads 0.
    float Evaluate(float time) const;
    const std::vector<CurveKey>& keys() const { return _keys; }
    int length() const { return static_cast<int>(_keys.size()); }
    // Replaces one key's value and keeps its time and tangents; an index out of range does nothing.
    void SetKeyValue(int index, float value);

private:
    std::vector<CurveKey> _keys;
};

// Authored as {"keys": [{"time", "value", "inTangent", "outTangent"}, ...]} or as a bare array of
// keys; a key may also be written [time, value] or [time, value, inTangent, outTangent]. A curve
// needs at least two keys in time order.
template <>
struct Codec<ValueCurve> {
    static constexpr FieldKind kind = FieldKind::Record;
    static Json Write(const ValueCurve& v);
    static void Read(ValueCurve& v, const Json& j, ReadContext& c);
};

}  // namespace ff
