/*
 * Defines the probe types that scene tests attach to objects. Each lifecycle call on a
 * ProbeComponent goes through Note, which adds a line to the one list Journal hands out, and
 * OnActivate, Start and Update then run whatever function a test has plugged in. The operations
 * leave their trace mostly in the component's own fields, so a test can read back what arguments
 * arrived. Describe lists fields and operations under string names, which is how content and named
 * calls reach them.
 */
#include "platform/scene/Probe.h"

#include <stdexcept>

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneObject.h"

namespace ff {

FF_REGISTER_TYPE(ProbeAsset)
FF_REGISTER_TYPE(OtherAsset)
FF_REGISTER_TYPE(ProbeRecord)
FF_REGISTER_TYPE(ProbeComponent)
FF_REGISTER_TYPE(ProbeChild)

std::vector<std::string>& Journal() {
    // Built on the first call and shared by every probe in the process, so lines from an earlier
    // test stay until someone clears them.
    static std::vector<std::string> lines;
    return lines;
}

std::vector<std::string> JournalOf(const std::string& prefix) {
    // Copies the lines, so the result stays valid after the journal is cleared. Ending the prefix
    // with a colon matters: "Keep:" leaves out "Keeper:Start", "Keep" does not.
    std::vector<std::string> out;
    for (const auto& line : Journal())
        if (line.starts_with(prefix))
            out.push_back(line);
    return out;
}

void ProbeAsset::Describe(TypeBuilder<ProbeAsset>& t) {
    t.Field("power", &ProbeAsset::power);
}

void ProbeAsset::OnLoaded(ReadContext& context) {
    if (power < 0) {
        // A named local, so the scope is still open when Fail runs on the next line. Zero passes
        // the check.
        PathScope at(context, "power");
        context.Fail("power must not be negative");
    }
}

void OtherAsset::Describe(TypeBuilder<OtherAsset>& t) {
    t.Field("note", &OtherAsset::note);
}

void ProbeRecord::Describe(TypeBuilder<ProbeRecord>& t) {
    t.Field("label", &ProbeRecord::label);
    t.Field("weight", &ProbeRecord::weight);
}

void ProbeComponent::Describe(TypeBuilder<ProbeComponent>& t) {
    t.Field("count", &ProbeComponent::count);
    t.Field("speed", &ProbeComponent::speed);
    t.Field("flag", &ProbeComponent::flag);
    t.Field("label", &ProbeComponent::label);
    t.Field("mode", &ProbeComponent::mode);
    t.Field("offset", &ProbeComponent::offset);
    t.Field("turn", &ProbeComponent::turn);
    t.Field("tint", &ProbeComponent::tint);
    t.Field("numbers", &ProbeComponent::numbers);
    t.Field("record", &ProbeComponent::record);
    t.Field("other", &ProbeComponent::other);
    t.Field("peer", &ProbeComponent::peer);
    t.Field("data", &ProbeComponent::data);
    t.Field("onFire", &ProbeComponent::onFire);
    // The lambda returns the string by value, so a reader gets a copy and cannot change lastWords
    // through it.
    t.Property("lastWords", [](ProbeComponent& p) { return p.lastWords; });
    t.Operation("Fire", &ProbeComponent::Fire);
    t.Operation("Hit", &ProbeComponent::Hit);
    t.Operation("Scale", &ProbeComponent::Scale);
    t.Operation("Toggle", &ProbeComponent::Toggle);
    t.Operation("Say", &ProbeComponent::Say);
    t.Operation("Point", &ProbeComponent::Point);
    t.Operation("Link", &ProbeComponent::Link);
    t.Operation("Use", &ProbeComponent::Use);
    t.Operation("Fail", &ProbeComponent::Fail);
    t.Operation("FailOddly", &ProbeComponent::FailOddly);
}

void ProbeChild::Describe(TypeBuilder<ProbeChild>& t) {
    t.Field("extra", &ProbeChild::extra);
}

void ProbeComponent::Note(const char* what) {
    // The name is read at the moment of the call: Start on an object named "A" gives "A:Start",
    // and a renamed object writes under its new name.
    Journal().push_back(object().name() + ":" + what);
}

void ProbeComponent::OnCreate() {
    Note("OnCreate");
}
void ProbeComponent::OnActivate() {
    Note("OnActivate");
    // Calling an empty std::function throws, hence the test. The line above is written first, so
    // anything the plugged-in function journals comes after it.
    if (onActivate)
        onActivate(*this);
}
void ProbeComponent::OnDeactivate() {
    Note("OnDeactivate");
}
void ProbeComponent::Start() {
    Note("Start");
    if (onStart)
        onStart(*this);
}
void ProbeComponent::Update() {
    Note("Update");
    if (onUpdate)
        onUpdate(*this);
}
void ProbeComponent::AfterUpdate() {
    Note("AfterUpdate");
}
void ProbeComponent::PhysicsStep() {
    Note("PhysicsStep");
}
void ProbeComponent::OnDestroy() {
    Note("OnDestroy");
}

void ProbeComponent::Fire() {
    // Counted and journaled before the hook is invoked, so listeners already see the new count.
    ++count;
    Note("Fire");
    onFire.Invoke();
}
void ProbeComponent::Hit(int amount) {
    count += amount;
}
void ProbeComponent::Scale(float factor) {
    speed *= factor;
}
void ProbeComponent::Toggle(bool on) {
    flag = on;
}
void ProbeComponent::Say(std::string words) {
    lastWords = std::move(words);
}
void ProbeComponent::Point(SceneObject* target) {
    lastPointed = target;
}
void ProbeComponent::Link(ProbeComponent* linked) {
    // The parameter is not called peer here, as in the header, because that would hide the field
    // and assign the parameter to itself.
    peer = linked;
}
void ProbeComponent::Use(std::shared_ptr<ProbeAsset> asset) {
    data = std::move(asset);
}
void ProbeComponent::Fail() {
    throw std::runtime_error("probe failed on purpose");
}
void ProbeComponent::FailOddly() {
    // An int slips past a handler for std::exception; only catch (...) or a handler for int stops
    // it.
    throw 42;
}

}  // namespace ff
