#pragma once
// What reading a value from content needs: where in which file we are (for errors), how to find
// scene objects and assets, and a place to put work that must wait until every object of the load
// exists (references). Scene loading and the driver's `set` each supply one.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ff {

class Asset;
class SceneObject;
class TypeInfo;

// A content problem: the message names the file, the JSON location and the reason.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ReadContext {
public:
    explicit ReadContext(std::string file) : _file(std::move(file)) {}
    virtual ~ReadContext() = default;

    [[noreturn]] void Fail(std::string_view reason) const;
    const std::string& file() const { return _file; }
    // The object that "./" paths start from: the root of the scene or template being read.
    SceneObject* fileRoot() const { return _fileRoot; }
    // The current JSON location as a JSON pointer ("/objects/2/components/0/speed").
    std::string Location() const;

    void Push(std::string_view key) { _path.emplace_back(key); }
    void Push(size_t index) { _path.emplace_back(std::to_string(index)); }
    void Pop() { _path.pop_back(); }

    // Runs `work` once every object of this load exists, at the current JSON location.
    void Defer(std::function<void()> work);
    // Runs the deferred work in order; errors carry the location each was deferred at.
    void RunDeferred();

    // "/A/B" is a path from the scene root, "./A/B" (or ".") from the root of the file being read.
    virtual SceneObject* FindObject(std::string_view path) = 0;
    virtual std::shared_ptr<Asset> LoadAsset(std::string_view path, const TypeInfo& type) = 0;

protected:
    // Whether Defer runs work at once (nothing to wait for).
    virtual bool RunsDeferredAtOnce() const { return false; }

private:
    friend class FileScope;
    struct Where {
        std::string file;
        std::vector<std::string> path;
        SceneObject* fileRoot = nullptr;
    };
    struct Deferred {
        Where where;
        std::function<void()> work;
    };
    Where Here() const { return {_file, _path, _fileRoot}; }
    void MoveTo(Where& where);

    std::string _file;
    std::vector<std::string> _path;
    SceneObject* _fileRoot = nullptr;
    std::vector<Deferred> _deferred;
};

// Reads from another file (a template inside a scene) for the lifetime of the scope.
class FileScope {
public:
    FileScope(ReadContext& context, std::string file, SceneObject* root);
    ~FileScope() { _context.MoveTo(_saved); }
    FileScope(const FileScope&) = delete;
    FileScope& operator=(const FileScope&) = delete;

private:
    ReadContext& _context;
    ReadContext::Where _saved;
};

// Pushes a JSON location for the lifetime of the scope.
class PathScope {
public:
    template <class Key>
    PathScope(ReadContext& context, Key key) : _context(context) {
        _context.Push(key);
    }
    ~PathScope() { _context.Pop(); }
    PathScope(const PathScope&) = delete;
    PathScope& operator=(const PathScope&) = delete;

private:
    ReadContext& _context;
};

}  // namespace ff
