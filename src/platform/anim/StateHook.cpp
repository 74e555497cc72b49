/*
 * Converts a state's hooks to and from a JSON array. Reading takes each element either as an asset
 * path, loaded through the context, or as an object that ReadInlineHook builds in place. Writing
 * puts out objects only, so a hook read from a path is written inline with its fields.
 */
#include "platform/anim/StateHook.h"

#include "platform/reflect/TypeBuilder.h"

namespace ff {

FF_REGISTER_TYPE(StateHook)

Json Codec<StateHookList>::Write(const StateHookList& v) {
    Json out = Json::array();
    for (const auto& hook : v.hooks) {
        Json fields = codec::WriteFields(static_cast<const Asset*>(hook.get()), hook->Type());
        // This name is what ReadInlineHook looks up in the registry to create the hook again.
        fields["type"] = hook->Type().name;
        out.push_back(std::move(fields));
    }
    return out;
}

namespace {

std::shared_ptr<StateHook> ReadInlineHook(const Json& j, ReadContext& c) {
    if (!j.contains("type") || !j["type"].is_string())
        c.Fail("a state hook needs a \"type\"");
    const std::string typeName = j["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Get().Find(typeName);
    // The lines below use `type` without another test, so they count on Fail not returning.
    if (!type || !type->IsA(StateHook::StaticType()) || !type->createAsset) {
        PathScope at(c, "type");
        c.Fail("\"" + typeName + "\" is not a state hook type");
    }
    auto asset = type->createAsset();
    Json fields = j;
    // "type" picks the class and is no field of the hook, so ReadFields gets a copy without it.
    fields.erase("type");
    codec::ReadFields(asset.get(), *type, fields, c);
    return std::dynamic_pointer_cast<StateHook>(asset);
}

}  // namespace

void Codec<StateHookList>::Read(StateHookList& v, const Json& j, ReadContext& c) {
    if (!j.is_array())
        c.Fail(codec::Expected("an array of state hooks", j));
    v.hooks.clear();
    for (size_t i = 0; i < j.size(); ++i) {
        PathScope at(c, i);
        if (j[i].is_string())
            v.hooks.push_back(std::dynamic_pointer_cast<StateHook>(
                c.LoadAsset(j[i].get<std::string>(), StateHook::StaticType())));
        else if (j[i].is_object())
            v.hooks.push_back(ReadInlineHook(j[i], c));
        else
            c.Fail(codec::Expected("a state hook object or an asset path", j[i]));
    }
}

}  // namespace ff
