#pragma once
// Components and assets that write what happens to them into a journal, so tests can check the
// order of lifecycle calls, delayed calls and sequences, and that content reaches every field kind.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/Asset.h"
#include "platform/math/Math.h"
#include "platform/reflect/Enum.h"
#include "platform/reflect/Hook.h"
#include "platform/scene/Component.h"

namespace ff {

// Lines such as "A:Start" in the order they happened; tests clear it in their fixture.
std::vector<std::string>& Journal();
// The journal's lines that start with `prefix`.
std::vector<std::string> JournalOf(const std::string& prefix);

enum class ProbeMode { Idle, Walk, Run };
FF_ENUM_NAMES(ProbeMode, "Idle", "Walk", "Run");

class ProbeAsset : public Asset {
    FF_TYPE(ProbeAsset, Asset)
public:
    static void Describe(TypeBuilder<ProbeAsset>& t);
    // Rejects a negative power, as an asset's own checks would.
    void OnLoaded(ReadContext& context) override;
    int power = 0;
};

class OtherAsset : public Asset {
    FF_TYPE(OtherAsset, Asset)
public:
    static void Describe(TypeBuilder<OtherAsset>& t);
    std::string note;
};

struct ProbeRecord {
    FF_RECORD(ProbeRecord)
public:
    static void Describe(TypeBuilder<ProbeRecord>& t);
    std::string label;
    float weight = 0;
};

class ProbeComponent : public Component {
    FF_TYPE(ProbeComponent, Component)
public:
    static void Describe(TypeBuilder<ProbeComponent>& t);

    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void Start() override;
    void Update() override;
    void AfterUpdate() override;
    void PhysicsStep() override;
    void OnDestroy() override;

    // Operations as buttons, delayed calls and the driver call them.
    void Fire();
    void Hit(int amount);
    void Scale(float factor);
    void Toggle(bool on);
    void Say(std::string words);
    void Point(SceneObject* target);
    void Link(ProbeComponent* peer);
    void Use(std::shared_ptr<ProbeAsset> asset);
    void Fail();
    // Throws something that is not a std::exception.
    void FailOddly();

    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string label;
    ProbeMode mode = ProbeMode::Idle;
    Vec3 offset{0};
    Quat turn{1, 0, 0, 0};
    Color tint{1, 1, 1, 1};
    std::vector<int> numbers;
    ProbeRecord record;
    Ref<SceneObject> other;
    Ref<ProbeComponent> peer;
    std::shared_ptr<ProbeAsset> data;
    Hook onFire;
    std::string lastWords;
    SceneObject* lastPointed = nullptr;

    // Extra behaviour a test plugs in.
    std::function<void(ProbeComponent&)> onUpdate;
    std::function<void(ProbeComponent&)> onStart;
    std::function<void(ProbeComponent&)> onActivate;

private:
    void Note(const char* what);
};

// A second type, to tell components apart and to test references that name a subtype.
class ProbeChild : public ProbeComponent {
    FF_TYPE(ProbeChild, ProbeComponent)
public:
    static void Describe(TypeBuilder<ProbeChild>& t);
    int extra = 0;
};

}  // namespace ff
