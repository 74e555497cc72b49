#include "platform/render/GlUiPainter.h"

#include <cmath>

#include "platform/render/GlShaders.h"
#include "platform/render/TextLayout.h"

namespace ff {
namespace {

constexpr float kShadowAlpha = 0.45f;

}  // namespace

GlUiPainter::GlUiPainter()
    : _panel(shaders::kUiVertex, shaders::kUiPanelFragment,
             {"uRect", "uScreen", "uColor", "uOutlineColor", "uShape", "uEdgeFade"}),
      _labels(shaders::kUiVertex, shaders::kUiTextFragment, {"uRect", "uScreen", "uColor", "uTexture"}) {
    const float corners[] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
    glGenVertexArrays(1, &_vao);
    glBindVertexArray(_vao);
    glGenBuffers(1, &_vbo);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
}

GlUiPainter::~GlUiPainter() {
    glDeleteBuffers(1, &_vbo);
    glDeleteVertexArrays(1, &_vao);
}

void GlUiPainter::Draw(const std::vector<UiCommand>& commands, Vec2 screenSize) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    _labels.Use();
    _labels.Set("uScreen", screenSize);
    _labels.Set("uTexture", 0);
    _panel.Use();
    _panel.Set("uScreen", screenSize);
    _using = &_panel;
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(_vao);
    for (const UiCommand& c : commands) {
        if (c.kind == UiCommand::Kind::Panel)
            DrawPanel(c);
        else
            DrawLabel(c);
    }
    glBindVertexArray(0);
    _text.EndFrame();
    ++_frame;
    std::erase_if(_wrapped, [&](const auto& entry) {
        return _frame - entry.second.lastUsed > GlTextCache::kFramesKept;
    });
}

const GlProgram& GlUiPainter::Use(const GlProgram& program) {
    if (_using != &program) {
        program.Use();
        _using = &program;
    }
    return program;
}

void GlUiPainter::DrawQuad(const GlProgram& program, const Rect& rect) const {
    program.Set("uRect", Vec4(rect.min, rect.max));
    glDrawArrays(GL_TRIANGLES, 0, 6);
}

void GlUiPainter::DrawPanel(const UiCommand& c) {
    if (c.color.a <= 0 && (c.outlineWidth <= 0 || c.outlineColor.a <= 0))
        return;
    const GlProgram& panel = Use(_panel);
    panel.Set("uColor", c.color);
    panel.Set("uOutlineColor", c.outlineColor);
    panel.Set("uShape", Vec3(c.cornerRadius, c.outlineWidth, c.fill));
    panel.Set("uEdgeFade", c.edgeFade);
    DrawQuad(panel, c.rect);
}

const GlUiPainter::Wrapped& GlUiPainter::Wrap(const UiCommand& c, int size) {
    const int width = static_cast<int>(std::lround(c.rect.size().x));
    auto found = _wrapped.find(WrapView{*c.text, size, c.bold, width});
    if (found == _wrapped.end()) {
        const auto measure = [&](std::string_view s) { return _text.Width(s, size, c.bold); };
        Wrapped wrapped;
        wrapped.lines = TextLayout::Wrap(*c.text, static_cast<float>(width), measure);
        for (const std::string& line : wrapped.lines) wrapped.widths.push_back(measure(line));
        found = _wrapped.emplace(WrapKey{*c.text, size, c.bold, width}, std::move(wrapped)).first;
    }
    found->second.lastUsed = _frame;
    return found->second;
}

void GlUiPainter::DrawLabel(const UiCommand& c) {
    if (!c.text || !_text.available() || c.color.a <= 0)
        return;
    const int size = static_cast<int>(std::lround(c.pixelSize));
    const Wrapped& wrapped = Wrap(c, size);
    const float lineHeight = _text.LineHeight(size, c.bold);
    const GlProgram& program = Use(_labels);
    const Vec2 shadowOffset(std::max(1.0f, c.pixelSize * 0.05f), -std::max(1.0f, c.pixelSize * 0.06f));
    for (size_t i = 0; i < wrapped.lines.size(); ++i) {
        const GlTextCache::Line& texture = _text.Get(wrapped.lines[i], size, c.bold);
        if (!texture.texture)
            continue;
        glBindTexture(GL_TEXTURE_2D, texture.texture);
        const Vec2 at = TextLayout::LineOrigin(i, wrapped.lines.size(), wrapped.widths[i], c.rect,
                                               c.alignment, lineHeight);
        // Whole pixels keep glyphs crisp.
        const Vec2 origin(std::round(at.x), std::round(at.y));
        const Rect box{origin, origin + Vec2(texture.width, texture.height)};
        program.Set("uColor", Color{0.05f, 0.04f, 0.08f, c.color.a * kShadowAlpha});
        DrawQuad(program, {box.min + shadowOffset, box.max + shadowOffset});
        program.Set("uColor", c.color);
        DrawQuad(program, box);
    }
}

}  // namespace ff
