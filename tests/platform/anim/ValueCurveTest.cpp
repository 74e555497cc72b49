/*
 * Checks curve evaluation, key editing and loading from JSON. One constant three-key curve, worked
 * by hand, serves the first two tests, and the second edits a copy of it. The loading tests go
 * through Codec with a context that finds no objects or assets, and a curve that cannot load must
 * end in a ContentError.
 */
#include <gtest/gtest.h>

#include "platform/anim/ValueCurve.h"

namespace ff {
namespace {

// Values worked by hand from the cubic Hermite basis, tangents scaled by the key interval.
const ValueCurve kCurve({{0, 0, 0, 2}, {2, 4, 1, 0}, {3, 10, 0, 0}});

TEST(ValueCurve, EvaluatesHermiteSegmentsWithTangentsScaledByTheInterval) {
    struct Case {
        float time, expected;
    } cases[] = {
        {0, 0},           {2, 4},   {3, 10},  // at the keys
        {1, 2.25f},                           // 0.125*2*2 + 0.5*4 - 0.125*1*2
        {0.5f, 1.09375f},                     // 0.140625*4 + 0.15625*4 - 0.046875*2
        {2.5f, 7},                            // flat tangents: the mean of 4 and 10
        {-1, 0},          {99, 10},           // end values hold outside the keys
    };
    for (const auto& c : cases) EXPECT_NEAR(kCurve.Evaluate(c.time), c.expected, 1e-5f) << "t=" << c.time;
}

TEST(ValueCurve, ReplacingAKeyValueKeepsItsTimeAndTangents) {
    ValueCurve curve = kCurve;
    curve.SetKeyValue(1, 8);
    EXPECT_FLOAT_EQ(curve.keys()[1].time, 2);
    EXPECT_FLOAT_EQ(curve.keys()[1].inTangent, 1);
    EXPECT_NEAR(curve.Evaluate(1), 4.25f, 1e-5f);  // 0.5 + 0.5*8 - 0.25
    EXPECT_NEAR(curve.Evaluate(2.5f), 9, 1e-5f);
    // Indices outside the three keys must change nothing, so the last key still gives 10 and not
    // 100.
    curve.SetKeyValue(7, 100);
    curve.SetKeyValue(-1, 100);
    EXPECT_NEAR(curve.Evaluate(99), 10, 1e-6f);
}

TEST(ValueCurve, AnEmptyCurveReadsZero) {
    EXPECT_EQ(ValueCurve().Evaluate(1), 0);
}

// Both lookups return null because the curves read here refer to no objects or assets; the path
// given to the base class is what the load errors must quote.
class NoSceneContext : public ReadContext {
public:
    NoSceneContext() : ReadContext("assets/count.json") {}
    SceneObject* FindObject(std::string_view) override { return nullptr; }
    std::shared_ptr<Asset> LoadAsset(std::string_view, const TypeInfo&) override { return nullptr; }
};

TEST(ValueCurve, ReadsObjectAndArrayKeyForms) {
    NoSceneContext c;
    ValueCurve curve;
    Codec<ValueCurve>::Read(curve, Json::parse(R"({"keys":[[0,0,0,2],{"time":2,"value":4,"inTangent":1}]})"),
                            c);
    ASSERT_EQ(curve.length(), 2);
    EXPECT_NEAR(curve.Evaluate(1), 2.25f, 1e-5f);
    // The second read must replace the keys of the first. Halfway between 1 and 3 the tangent
    // weights 0.125 and -0.125 cancel for equal tangents, leaving the mean, 2.
    Codec<ValueCurve>::Read(curve, Json::parse("[[0,1],[1,3]]"), c);
    EXPECT_NEAR(curve.Evaluate(0.5f), 2, 1e-5f);
}

TEST(ValueCurve, BadCurvesAreLoadErrorsWithFileAndLocation) {
    struct Case {
        const char* json;
        const char* expected;
    } cases[] = {
        {R"({"keys":[[0,1]]})", "at least two keys"},
        {"[]", "at least two keys"},
        {"[[1,0],[0,1]]", "/1: keys must be in time order"},
        {R"({"keys":[[0,0],[1,1]],"wrap":1})", "/wrap"},
        {"[[0,0],[1]]", "/1: a key is [time, value]"},
        {"[[0,0],{\"time\":1,\"slope\":2}]", "no field \"slope\""},
    };
    for (const auto& c : cases) {
        NoSceneContext context;
        ValueCurve curve;
        try {
            Codec<ValueCurve>::Read(curve, Json::parse(c.json), context);
            // Reached only when Read accepts the bad curve; the failure is not fatal, so the other
            // cases still run.
            ADD_FAILURE() << c.json << " loaded";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("assets/count.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace ff
