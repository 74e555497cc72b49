/*
 * Tracks the file and JSON location being read and queues work for later. Each queued item keeps
 * its own position, so its errors point to where it was authored.
 */
#include "platform/reflect/ReadContext.h"

#include <utility>

namespace ff {

void ReadContext::Fail(std::string_view reason) const {
    throw ContentError(_file + ": " + Location() + ": " + std::string(reason));
}

// Keys are escaped, so "a/b" under "objects" gives "/objects/a~1b".
std::string ReadContext::Location() const {
    if (_path.empty())
        return "/";
    std::string pointer;
    for (const auto& part : _path) {
        pointer += '/';
        // JSON pointer escaping.
        for (char c : part) {
            if (c == '~')
                pointer += "~0";
            else if (c == '/')
                pointer += "~1";
            else
                pointer += c;
        }
    }
    return pointer;
}

void ReadContext::Defer(std::function<void()> work) {
    if (RunsDeferredAtOnce()) {
        work();
        return;
    }
    _deferred.push_back({Here(), std::move(work)});
}

// A swap, so a second call with the same `where` restores the earlier position.
void ReadContext::MoveTo(Where& where) {
    std::swap(_file, where.file);
    std::swap(_path, where.path);
    std::swap(_fileRoot, where.fileRoot);
}

FileScope::FileScope(ReadContext& context, std::string file, SceneObject* root) : _context(context) {
    _saved = {std::move(file), {}, root};
    _context.MoveTo(_saved);
}

void ReadContext::RunDeferred() {
    // Deferred work may defer more (a reference inside a freshly loaded asset).
    for (size_t i = 0; i < _deferred.size(); ++i) {
        // Copied, and the work moved out, because running it may grow _deferred and move its
        // items.
        Where where = _deferred[i].where;
        auto work = std::move(_deferred[i].work);
        MoveTo(where);
        work();
        MoveTo(where);
    }
    _deferred.clear();
}

}  // namespace ff
