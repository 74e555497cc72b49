/*
 * Lookups go one by one through a type's base chain or the registry's list, match names exactly
 * and give null when nothing fits. The registry owns each TypeInfo through a unique_ptr, so
 * pointers handed out stay valid while the vector grows.
 */
#include "platform/reflect/TypeInfo.h"

namespace ff {

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& f : t->fields)
            if (f.name == fieldName)
                return &f;
    return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view operationName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& op : t->operations)
            if (op.name == operationName)
                return &op;
    return nullptr;
}

// Compares addresses, not names; a type counts as being itself.
bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other)
            return true;
    return false;
}

TypeRegistry& TypeRegistry::Get() {
    // Built on the first call, so it is ready even for callers running during static
    // initialisation.
    static TypeRegistry registry;
    return registry;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    for (const auto& t : _types)
        if (t->name == name)
            return t.get();
    return nullptr;
}

// Does not look for an existing entry: of two types with equal names, Find returns the one added
// first.
TypeInfo& TypeRegistry::Add(std::string name) {
    auto& info = *_types.emplace_back(std::make_unique<TypeInfo>());
    info.name = std::move(name);
    return info;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> all;
    for (const auto& t : _types) all.push_back(t.get());
    return all;
}

}  // namespace ff
