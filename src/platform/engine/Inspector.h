#pragma once
// Finds live things by the names tools use, and reads, writes and calls them through the type
// registry: targets "@Type" (the first component of that type in the loaded scenes) or
// "/Path/To/Object[:Type]", and dotted field paths ("player.transform.position").
#include <string>
#include <string_view>

#include "platform/log/Result.h"
#include "platform/reflect/TypeInfo.h"

namespace ff {

class Engine;

class Inspector {
public:
    explicit Inspector(Engine& engine) : _engine(engine) {}

    Result<Reflected> FindTarget(std::string_view target) const;
    SceneObject* FindObject(std::string_view path) const;
    // The first component of the type, depth-first through the active scene, then the persistent one.
    Component* FindFirst(const TypeInfo& type) const;

    // Reads and writes a dotted field path.
    Result<Json> Get(const Reflected& target, std::string_view path) const;
    Status Set(const Reflected& target, std::string_view path, const Json& value) const;
    // Calls a bound operation; `argument` is the text form (a number, true/false, a path, a text).
    Status Call(const Reflected& target, std::string_view operation, std::string_view argument) const;

private:
    struct Step {
        Reflected owner;
        const FieldInfo* field = nullptr;
    };
    Result<Step> Walk(const Reflected& target, std::string_view path) const;
    Engine& _engine;
};

}  // namespace ff
