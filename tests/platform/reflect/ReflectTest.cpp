/*
 * Checks the type registry and the path by which JSON values reach component fields and come back.
 * The Fields fixture builds /A with a ProbeComponent and /A/Kid with a ProbeChild. Its Set finds a
 * field by name, puts that name in the location of a DirectContext and runs the field's setter,
 * while Get runs the getter, so the tests compare JSON with JSON or match the text of a
 * ContentError. Operations are run through InvokeOperation on the same probe. DirectContext looks
 * references up through Engine::Current(), so it needs a running engine with an active scene.
 */
#include <gtest/gtest.h>

#include "platform/content/ContentLibrary.h"
#include "platform/reflect/Codecs.h"
#include "platform/reflect/ObjectSummary.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/EngineFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ff {
namespace {

// Reads values the way the driver does: references resolve in the active scene at once.
class DirectContext : public ReadContext {
public:
    // "value" is the source name that starts each error message, as in "value: /count: ...".
    DirectContext() : ReadContext("value") {}
    SceneObject* FindObject(std::string_view path) override {
        return Engine::Current().scenes().active()->Find(path);
    }
    std::shared_ptr<Asset> LoadAsset(std::string_view path, const TypeInfo& type) override {
        return Engine::Current().content().LoadAsset(path, type);
    }

protected:
    // The tests read a reference back right after setting it, so no lookup may be left waiting for
    // a later pass.
    bool RunsDeferredAtOnce() const override { return true; }
};

TEST(TypeRegistry, TypesKnowTheirBaseFieldsAndOperations) {
    const TypeInfo* child = TypeRegistry::Get().Find("ProbeChild");
    ASSERT_NE(child, nullptr);
    // The lookup by name must give the very object StaticType() returns, because types are
    // compared by address, as the checks on valueType and argType do.
    EXPECT_EQ(child, &ProbeChild::StaticType());
    EXPECT_EQ(child->category, TypeCategory::Component);
    EXPECT_TRUE(child->IsA(ProbeComponent::StaticType()));
    EXPECT_TRUE(child->IsA(Component::StaticType()));
    // IsA goes from a derived type to its bases and not the other way.
    EXPECT_FALSE(ProbeComponent::StaticType().IsA(*child));
    EXPECT_NE(child->FindField("extra"), nullptr);
    EXPECT_NE(child->FindField("count"), nullptr) << "fields of the base type";
    EXPECT_NE(child->FindOperation("Fire"), nullptr);
    EXPECT_EQ(child->FindField("nothing"), nullptr);
    EXPECT_EQ(TypeRegistry::Get().Find("NoSuchType"), nullptr);
    EXPECT_EQ(ProbeAsset::StaticType().category, TypeCategory::Asset);
    EXPECT_EQ(ProbeRecord::StaticType().category, TypeCategory::Record);
}

TEST(TypeRegistry, AFieldMayReferToItsOwnType) {
    const FieldInfo* peer = ProbeComponent::StaticType().FindField("peer");
    ASSERT_NE(peer, nullptr);
    EXPECT_EQ(peer->kind, FieldKind::ComponentRef);
    // The field points back at the TypeInfo that owns it, so code that follows valueType from type
    // to type can meet a cycle.
    EXPECT_EQ(peer->valueType, &ProbeComponent::StaticType());
    const OperationInfo* link = ProbeComponent::StaticType().FindOperation("Link");
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->arg, ArgKind::Component);
    EXPECT_EQ(link->argType, &ProbeComponent::StaticType());
}

TEST(TypeRegistry, OperationsKnowTheirArgumentKinds) {
    const struct {
        const char* name;
        ArgKind kind;
    } cases[] = {{"Fire", ArgKind::None},      {"Hit", ArgKind::Int},  {"Scale", ArgKind::Float},
                 {"Toggle", ArgKind::Bool},    {"Say", ArgKind::Text}, {"Point", ArgKind::Object},
                 {"Link", ArgKind::Component}, {"Use", ArgKind::Asset}};
    for (const auto& c : cases) {
        const OperationInfo* op = ProbeComponent::StaticType().FindOperation(c.name);
        // Stops the test at a missing name, since op is dereferenced on the next line.
        ASSERT_NE(op, nullptr) << c.name;
        EXPECT_EQ(op->arg, c.kind) << c.name;
    }
}

class Fields : public EngineTest {
protected:
    // The kid gets the derived ProbeChild, so one object serves both as a target for "peer", which
    // takes a ProbeComponent, and as a case where the summary must name the actual type.
    Fields() {
        SceneObject& a = scene().CreateObject("A");
        probe = &a.AddComponent<ProbeComponent>();
        a.CreateChild("Kid").AddComponent<ProbeChild>();
    }
    // The PathScope is what makes an error read "/count" after the source name. An unknown field
    // ends only this helper, not the test that called it, because ASSERT_NE returns from the
    // function it stands in.
    void Set(const char* field, const Json& value) {
        const FieldInfo* info = ProbeComponent::StaticType().FindField(field);
        ASSERT_NE(info, nullptr) << field;
        DirectContext context;
        PathScope at(context, field);
        info->set(static_cast<Component*>(probe), value, context);
    }
    Json Get(const char* field) {
        return ProbeComponent::StaticType().FindField(field)->get(static_cast<Component*>(probe));
    }
    ProbeComponent* probe = nullptr;
};

// The in and out values differ where the setter normalises its input or the getter has one fixed
// form for several spellings.
struct RoundTrip {
    const char* field;
    Json in;
    Json out;
};

// What is written is what the driver shows: numbers, arrays, names, and summaries for references.
TEST_F(Fields, ValuesReadAndWriteBack) {
    // The cases run in order on one probe, so setting "other" to null after "/A/Kid" shows that
    // null clears a reference. The quaternion {0, 0, 0, 2} has length 2 and is scaled to {0, 0, 0,
    // 1}. In "#ff000080" the last pair is alpha, 0x80 = 128, read back as 128 / 255; a colour of
    // three numbers gets alpha 1. A whole number written as a float is accepted for an int, and a
    // record field left out reads as 0.
    const RoundTrip cases[] = {
        {"count", 7, 7},
        {"count", -2147483648.0, -2147483648},
        {"speed", 0.25, 0.25},
        {"flag", true, true},
        {"label", "words", "words"},
        {"mode", "Walk", "Walk"},
        {"mode", 2, "Run"},
        {"offset", {1, 2, 3}, {1, 2, 3}},
        {"turn", {0, 0, 0, 2}, {0, 0, 0, 1}},
        {"tint", "#ff000080", {1, 0, 0, 128 / 255.0}},
        {"tint", {0.5, 0.5, 0.5}, {0.5, 0.5, 0.5, 1}},
        {"numbers", Json::array(), Json::array()},
        {"numbers", {1, 2}, {1, 2}},
        {"record", {{"label", "r"}}, {{"label", "r"}, {"weight", 0}}},
        {"other", "/A/Kid", {{"path", "/A/Kid"}, {"active", true}}},
        {"other", nullptr, nullptr},
        {"peer", "/A/Kid", {{"path", "/A/Kid"}, {"active", true}, {"type", "ProbeChild"}}},
        {"data", "assets/power.json", "assets/power.json"},
        {"onFire", Json::array({{{"target", "/A/Kid:ProbeChild"}, {"call", "Hit"}, {"arg", 3}}}),
         Json::array({{{"target", "/A/Kid:ProbeChild"}, {"call", "Hit"}, {"arg", 3}}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.in.dump());
        Set(c.field, c.in);
        const Json got = Get(c.field);
        // Quaternions and colours are the four-number arrays here. They pass through float
        // arithmetic, so 128 / 255 would not equal the double exactly; the other values are
        // compared as they are.
        if (c.out.is_array() && c.out.size() == 4 && c.out[0].is_number()) {
            for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(got[i].get<double>(), c.out[i].get<double>(), 1e-6);
        } else {
            EXPECT_EQ(got, c.out);
        }
    }
}

// Three numbers are read as degrees about X, Y and Z, where four would be a quaternion. Forward is
// +Z, so its x starts at 0 and must reach +1; a turn in the opposite direction would give -1.
TEST_F(Fields, EulerDegreesTurnTheWayTheGameExpects) {
    Set("turn", {0, 90, 0});
    EXPECT_NEAR((probe->turn * math::Forward).x, 1, 1e-5) << "90 degrees about Y turns +Z to +X";
    Set("turn", {-90, 0, 0});
    EXPECT_NEAR((probe->turn * math::Forward).y, 1, 1e-5) << "-90 degrees about X turns +Z up";
}

struct BadValue {
    const char* field;
    Json value;
    const char* message;
};

TEST_F(Fields, WrongValuesAreErrorsAtTheirLocation) {
    // The component paths fail at three different points: the name after the colon is no component
    // type, it is a component type that does not derive from ProbeComponent, or it fits but the
    // object has none. 1e12 is a whole number and fails only on the range of an int. An error
    // inside an array carries the index, as in /onFire/0.
    const BadValue cases[] = {
        {"count", "3", "value: /count: expected a whole number, got \"3\""},
        {"count", 1e12, "value: /count: number out of range: 1000000000000.0"},
        {"speed", true, "value: /speed: expected a number, got true"},
        {"flag", "yes", "value: /flag: expected true or false, got \"yes\""},
        {"label", 5, "value: /label: expected a text, got 5"},
        {"mode", -1, "value: /mode: no value numbered -1"},
        {"offset", {1, 2, 3, 4}, "value: /offset: expected an array of 3 numbers, got [1,2,3,4]"},
        {"turn",
         {1, 2},
         "value: /turn: expected Euler degrees [x, y, z] or a quaternion [x, y, z, w], got [1,2]"},
        {"tint", "red", "value: /tint: expected a colour \"#rrggbb\", got \"red\""},
        {"numbers", 3, "value: /numbers: expected an array, got 3"},
        {"record", 3, "value: /record: expected an object with the fields of ProbeRecord, got 3"},
        {"other", "/A/Nobody", "value: /other: no object at \"/A/Nobody\""},
        {"other", 4, "value: /other: expected a text, got 4"},
        {"peer", "/A:ProbeChild", "value: /peer: no ProbeChild on \"/A\""},
        {"peer", "/A/Kid:OtherAsset", "value: /peer: unknown component type \"OtherAsset\""},
        {"peer", "/A/Kid:Button", "value: /peer: Button is not a ProbeComponent"},
        {"onFire",
         {{{"target", "/A"}}},
         "value: /onFire/0: expected {\"target\": ..., \"call\": ..., \"arg\": ...}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.value.dump());
        try {
            Set(c.field, c.value);
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            // Only as many characters as the expected message has are compared, so the real
            // message may go on after it.
            EXPECT_EQ(std::string(e.what()).substr(0, std::string(c.message).size()), c.message) << e.what();
        }
    }
}

// In a JSON Pointer a slash separates levels, so one inside a name becomes ~1 and a tilde becomes
// ~0. The tilde has to be replaced first, or the ~1 written for a slash would turn into ~01.
TEST_F(Fields, JsonPointerEscapesSlashesAndTildes) {
    DirectContext context;
    PathScope a(context, "overrides");
    PathScope b(context, "Body/Arm:Type~x");
    EXPECT_EQ(context.Location(), "/overrides/Body~1Arm:Type~0x");
}

TEST_F(Fields, OperationsConvertTheirArguments) {
    const auto& type = ProbeComponent::StaticType();
    auto* kid = scene().Find("/A/Kid")->GetComponent<ProbeChild>();
    // Hit adds its argument to count: 4, then 2.9 cut to 2, makes 6, where rounding would make 7.
    InvokeOperation(*type.FindOperation("Hit"), static_cast<Component*>(probe), ArgValue(4));
    InvokeOperation(*type.FindOperation("Hit"), static_cast<Component*>(probe), ArgValue(2.9f));
    EXPECT_EQ(probe->count, 6) << "a float for an int is cut to a whole number";
    InvokeOperation(*type.FindOperation("Toggle"), static_cast<Component*>(probe), ArgValue(1));
    EXPECT_TRUE(probe->flag);
    // The argument travels as a Ref to the base Component; the kid is accepted because ProbeChild
    // derives from ProbeComponent.
    InvokeOperation(*type.FindOperation("Link"), static_cast<Component*>(probe),
                    ArgValue(Ref<Component>(kid)));
    EXPECT_EQ(probe->peer.Get(), kid);
    // A reference to a component of another type does not call at all.
    probe->peer = nullptr;
    Button& button = scene().Find("/A")->AddComponent<Button>();
    InvokeOperation(*type.FindOperation("Link"), static_cast<Component*>(probe),
                    ArgValue(Ref<Component>(&button)));
    EXPECT_FALSE(probe->peer);
    // A failing operation must not stop its caller: InvokeOperation returns as usual, and the
    // failure is found in the log under the operation's name.
    InvokeOperation(*type.FindOperation("Fail"), static_cast<Component*>(probe), ArgValue());
    EXPECT_TRUE(LogHas("Fail failed: probe failed on purpose"));
}

// Each widget adds its own key beside path and active: text, fill or interactable. An inactive
// object is still summarised, and no object gives JSON null, the same value an empty reference
// field reads as.
TEST_F(Fields, ObjectSummariesShowWhatTheUserInterfaceShows) {
    SceneObject& label = scene().CreateObject("Label");
    label.AddComponent<Text>().text = "Score";
    SceneObject& bar = scene().CreateObject("Bar");
    bar.AddComponent<Image>().fillAmount = 0.25f;
    SceneObject& press = scene().CreateObject("Press");
    press.AddComponent<Button>().interactable = false;
    press.SetActive(false);
    EXPECT_EQ(ObjectSummary::Of(&label), (Json{{"path", "/Label"}, {"active", true}, {"text", "Score"}}));
    EXPECT_EQ(ObjectSummary::Of(&bar), (Json{{"path", "/Bar"}, {"active", true}, {"fill", 0.25}}));
    EXPECT_EQ(ObjectSummary::Of(&press),
              (Json{{"path", "/Press"}, {"active", false}, {"interactable", false}}));
    EXPECT_EQ(ObjectSummary::Of(nullptr), Json(nullptr));
}

TEST_F(Fields, ARefReadsEmptyOnceItsTargetIsDestroyed) {
    SceneObject& kid = *scene().Find("/A/Kid");
    Set("other", "/A/Kid");
    Set("peer", "/A/Kid");
    // Two more references, one a plain copy and one widened to the base type, show that separate
    // Ref objects to the same target all go empty, not just the fields.
    Ref<SceneObject> copy = probe->other;
    Ref<Component> widened = probe->peer;
    EXPECT_TRUE(copy && widened);
    Destroy(kid);
    EXPECT_TRUE(copy) << "still there until the end of the frame";
    // Destroy only takes effect when the frame ends, so the checks that the target is gone must
    // come after this call.
    engine.Frame();
    EXPECT_FALSE(copy);
    EXPECT_FALSE(widened);
    EXPECT_FALSE(probe->peer);
    EXPECT_EQ(Get("other"), Json(nullptr));
    EXPECT_EQ(Get("peer"), Json(nullptr));
    EXPECT_TRUE(copy == nullptr);
}

}  // namespace
}  // namespace ff
