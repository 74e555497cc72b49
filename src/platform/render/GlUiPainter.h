#pragma once
// Draws a UiDrawList: panels as rounded rectangles (outline and fill in the fragment shader)
// and labels as cached text lines with a soft drop shadow for legibility over the stage.
#include <vector>

#include "platform/render/GlProgram.h"
#include "platform/render/GlTextCache.h"
#include "platform/render/UiDrawList.h"

namespace ff {

class GlUiPainter {
public:
    GlUiPainter();
    ~GlUiPainter();
    GlUiPainter(const GlUiPainter&) = delete;
    GlUiPainter& operator=(const GlUiPainter&) = delete;

    void Draw(const std::vector<UiCommand>& commands, Vec2 screenSize);
    GlTextCache& text() { return _text; }

private:
    void DrawPanel(const UiCommand& c) const;
    void DrawLabel(const UiCommand& c);
    void DrawQuad(const Rect& rect) const;

    GlProgram _program;
    GlTextCache _text;
    GLuint _vao = 0, _vbo = 0;
};

}  // namespace ff
