#pragma once
// The base of data assets: typed records kept in their own content files (hit data, event
// channels, curves, animation controllers), loaded once and shared.
#include <string>

#include "platform/reflect/TypeInfo.h"

namespace ff {

class Asset {
public:
    using Base = void;
    static const TypeInfo& StaticType();
    virtual const TypeInfo& Type() const { return StaticType(); }
    virtual ~Asset() = default;

    // The content path the asset was loaded from ("assets/hits/jab.json").
    const std::string& path() const { return _path; }
    void SetPath(std::string path) { _path = std::move(path); }
    // After the fields are read: check them and derive what the asset keeps ready. Report
    // problems with context.Fail, which names the file and location.
    virtual void OnLoaded(ReadContext&) {}

private:
    std::string _path;
};

}  // namespace ff
