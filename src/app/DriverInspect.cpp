/*
 * Lets a script read and change the running scene by name. `get`, `set` and `call` resolve their
 * target through Driver::Target and hand the reflected result to the inspector, while `click`,
 * `active` and `tree` find a scene object by its path and work on it directly. Errors from either
 * way are rethrown through Fail, so they reach the script as the answer's error text.
 */
#include <string>

#include "app/Driver.h"
#include "app/DriverSupport.h"
#include "platform/engine/Engine.h"
#include "platform/reflect/BoundedJson.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"

namespace ff {
using driver::Fail;
using driver::Need;
namespace {

// Calls itself for each child, so the answer nests as deep as the scene does, inactive objects
// included.
Json TreeOf(const SceneObject& object) {
    Json components = Json::array();
    for (const auto& c : object.components()) components.push_back(c->Type().name);
    Json children = Json::array();
    for (const auto& child : object.children()) children.push_back(TreeOf(*child));
    Json node = {{"name", object.name()},
                 {"active", object.activeInHierarchy()},
                 {"activeSelf", object.activeSelf()},
                 {"components", components}};
    // An object without children gets no "children" key at all, so a reader has to test for it.
    if (!children.empty())
        node["children"] = children;
    return node;
}

}  // namespace

// Goes from path to object to its Button and presses that directly, with no screen position
// involved; the `pointer` command is the way to press at a pixel. A press the button refuses is
// answered with the button's own error.
Json Driver::ClickCommand(const std::string& path) {
    SceneObject* object = _inspector.FindObject(path);
    if (!object)
        Fail("no object at " + path);
    auto* button = object->GetComponent<Button>();
    if (!button)
        Fail("no Button on " + path);
    if (Status pressed = button->Press(); !pressed)
        Fail(pressed.error());
    return Json::object();
}

void Driver::AddInspectionCommands() {
    AddCommand("get", [this](const Tokens& args) {
        Need(args, 3, "get TARGET FIELD");
        Result<Json> value = _inspector.Get(Target(args[1]), args[2]);
        if (!value)
            Fail(value.error());
        return Json{{"value", std::move(value).value()}};
    });
    AddCommand("set", [this](const Tokens& args) {
        Need(args, 4, "set TARGET FIELD VALUE");
        // Takes the rest of the line after FIELD rather than one token, so a value may hold
        // spaces.
        const std::string text = args.RestAfter(2);
        // A JSON value, or else the text as it stands; a value nested past the content's limit is
        // refused rather than taken as text, since it was plainly meant as JSON.
        BoundedJson parsed = BoundedJson::Parse(text, /*allowComments=*/false);
        if (parsed.tooDeep)
            Fail("the value is " + parsed.error);
        // So 12 is set as a number, "12" in quotes as a string, and hello there, which is not
        // JSON, as the text it is.
        Json value = parsed ? std::move(parsed.value) : Json(text);
        if (Status set = _inspector.Set(Target(args[1]), args[2], value); !set)
            Fail(set.error());
        return Json::object();
    });
    AddCommand("call", [this](const Tokens& args) {
        // ARG is optional, so three tokens are enough.
        Need(args, 3, "call TARGET OPERATION [ARG]");
        if (Status called = _inspector.Call(Target(args[1]), args[2], args.RestAfter(2)); !called)
            Fail(called.error());
        return Json::object();
    });
    AddCommand("click", [this](const Tokens& args) {
        Need(args, 2, "click PATH");
        return ClickCommand(args[1]);
    });
    AddCommand("active", [this](const Tokens& args) {
        Need(args, 2, "active PATH");
        SceneObject* object = _inspector.FindObject(args[1]);
        if (!object)
            Fail("no object at " + args[1]);
        return Json{{"value", object->activeInHierarchy()}, {"self", object->activeSelf()}};
    });
    // The shape of "value" depends on the argument: with a path it is that object's node, without
    // one it is an array with a {"scene","objects"} entry for each scene. A scene's root is not
    // listed itself, only the objects under it.
    AddCommand("tree", [this](const Tokens& args) {
        if (args.size() > 1) {
            SceneObject* object = _inspector.FindObject(args[1]);
            if (!object)
                Fail("no object at " + args[1]);
            return Json{{"value", TreeOf(*object)}};
        }
        Json scenes = Json::array();
        _engine.scenes().ForEachScene([&](Scene& scene) {
            Json objects = Json::array();
            for (const auto& child : scene.root().children()) objects.push_back(TreeOf(*child));
            scenes.push_back({{"scene", scene.name()}, {"objects", objects}});
        });
        return Json{{"value", scenes}};
    });
}

}  // namespace ff
