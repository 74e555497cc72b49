#include "platform/engine/Application.h"

#include <algorithm>

namespace ff {

void Application::SetPaused(bool paused) {
    if (_paused == paused)
        return;
    _paused = paused;
    // A copy, so a handler may remove itself or add another while being told.
    const std::vector<Entry> handlers = _handlers;
    for (const Entry& entry : handlers) entry.handler(paused);
}

int Application::AddPauseHandler(PauseHandler handler) {
    _handlers.push_back({_nextId, std::move(handler)});
    return _nextId++;
}

void Application::RequestDisplay(Display wanted) {
    if (_displayHandler)
        _displayHandler(wanted);
}

void Application::RemovePauseHandler(int id) {
    std::erase_if(_handlers, [id](const Entry& e) { return e.id == id; });
}

}  // namespace ff
