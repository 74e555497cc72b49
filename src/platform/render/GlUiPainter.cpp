/*
 * Draws a frame's interface commands in few draw calls. Draw first has Order place the label
 * lines, measure what each command touches and compute a drawing order; UploadPanels then writes
 * the plain panels' triangles in that order, and a last pass draws them in runs, broken by labels,
 * pictures and shaped panels. _orderItems, _lineRanges and _panelRanges are all indexed by a
 * command's place in the input, and _order holds such indices. The steps must run in this
 * sequence, as each reads what the one before left.
 */
#include "platform/render/GlUiPainter.h"

#include <cmath>
#include <cstddef>

#include "platform/render/GlShaders.h"
#include "platform/render/TextLayout.h"

namespace ff {
namespace {

// The shadow's opacity as a share of its label's, so both fade together.
constexpr float kShadowAlpha = 0.45f;

}  // namespace

GlUiPainter::GlUiPainter()
    : _panel(shaders::kUiPanelVertex, shaders::kUiPanelFragment, {"uScreen"}),
      _shapedPanel(shaders::kUiVertex, shaders::kUiShapedPanelFragment,
                   {"uRect", "uScreen", "uColor", "uOutlineColor", "uShape", "uEdgeFade"}),
      _labels(shaders::kUiVertex, shaders::kUiTextFragment,
              {"uRect", "uScreen", "uColor", "uShadowColor", "uTexture"}),
      _pictures(shaders::kUiVertex, shaders::kUiPictureFragment, {"uRect", "uScreen", "uColor", "uTexture"}) {
    // Two triangles over the unit square, shared by labels, pictures and shaped panels; uRect
    // gives each its place.
    const float corners[] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
    glGenVertexArrays(1, &_vao);
    glBindVertexArray(_vao);
    glGenBuffers(1, &_vbo);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenVertexArrays(1, &_panelVao);
    glBindVertexArray(_panelVao);
    glGenBuffers(1, &_panelVertices);
    // The panel buffers get no storage yet; Upload allocates it. The attribute pointers refer to
    // the buffer's name, so they survive each reallocation.
    glBindBuffer(GL_ARRAY_BUFFER, _panelVertices);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offsetof(UiVertex, pixel)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offsetof(UiVertex, color)));
    glGenBuffers(1, &_panelIndices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _panelIndices);
    glBindVertexArray(0);
}

GlUiPainter::~GlUiPainter() {
    glDeleteBuffers(1, &_panelIndices);
    glDeleteBuffers(1, &_panelVertices);
    glDeleteVertexArrays(1, &_panelVao);
    glDeleteBuffers(1, &_vbo);
    glDeleteVertexArrays(1, &_vao);
}

namespace {

// Grows a buffer's store when the data outgrows it (to twice the size, so a growing interface
// soon stops reallocating), then writes the data at its start.
void Upload(GLenum target, const void* data, size_t bytes, size_t& capacity) {
    // With a capacity of 600, 1000 bytes make it 2000, and a later 1900 fit without reallocating.
    // Reallocating discards the old contents, which is harmless because each upload writes all its
    // data again. The buffer must already be bound to the target.
    if (bytes > capacity) {
        capacity = bytes * 2;
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    }
    if (bytes > 0)
        glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace

UiDrawOrder::Kind GlUiPainter::KindOf(const UiCommand& c) {
    // A picture is a textured rectangle, like a label's line: it cannot join a run of panels.
    if (c.kind == UiCommand::Kind::Label || c.kind == UiCommand::Kind::Picture)
        return UiDrawOrder::Kind::Label;
    return Shaped(c) ? UiDrawOrder::Kind::ShapedPanel : UiDrawOrder::Kind::Panel;
}

// The area a command may touch, used to decide the drawing order. A label's is the union of its
// placed lines, shadows included, not its layout rectangle: lines (10,20)-(60,34) and
// (10,6)-(40,20) give (10,6)-(60,34), then (9,5)-(61,35) with the margin.
Rect GlUiPainter::Footprint(const UiCommand& c, LineRange lines) const {
    // A panel's soft edge reaches half a pixel past its rectangle.
    const Vec2 margin(1);
    if (c.kind != UiCommand::Kind::Label)
        return {c.rect.min - margin, c.rect.max + margin};
    // A label that placed no lines draws nothing, so it gets a default rectangle without the
    // margin.
    if (lines.first == lines.second)
        return {};
    Rect bounds = _lines[lines.first].drawn;
    for (std::uint32_t i = lines.first + 1; i < lines.second; ++i) {
        const Rect drawn = _lines[i].drawn;
        bounds = {glm::min(bounds.min, drawn.min), glm::max(bounds.max, drawn.max)};
    }
    return {bounds.min - margin, bounds.max + margin};
}

// Adds one range and one item per command, whatever its kind, to keep the indices in step. A
// panel, a label of two lines and another panel get the line ranges {0,0}, {0,2} and {2,2}.
void GlUiPainter::Order(const std::vector<UiCommand>& commands) {
    _orderItems.clear();
    _lines.clear();
    _lineRanges.clear();
    for (const UiCommand& c : commands) {
        const auto first = static_cast<std::uint32_t>(_lines.size());
        // Lines are placed before the footprint is taken, because Footprint reads them from
        // _lines.
        if (c.kind == UiCommand::Kind::Label)
            PlaceLines(c);
        const LineRange lines{first, static_cast<std::uint32_t>(_lines.size())};
        _lineRanges.push_back(lines);
        _orderItems.push_back({KindOf(c), Footprint(c, lines)});
    }
    _drawOrder.Compute(_orderItems, _order);
}

// Appends panels in drawing order, so that neighbours in that order are also neighbours in the
// index buffer and can share a draw. Other commands get an empty range at the current end: with 6
// indices a panel, the order panel, label, panel gives {0,6}, {6,6} and {6,12}.
void GlUiPainter::UploadPanels(const std::vector<UiCommand>& commands) {
    _panels.Clear();
    _panelRanges.assign(commands.size(), {0, 0});
    for (const std::uint32_t i : _order) {
        const auto first = static_cast<std::uint32_t>(_panels.indices().size());
        if (_orderItems[i].kind == UiDrawOrder::Kind::Panel)
            _panels.Append(commands[i]);
        _panelRanges[i] = {first, static_cast<std::uint32_t>(_panels.indices().size())};
    }
    // The vertex array comes first because the index buffer's binding is part of it; the
    // GL_ARRAY_BUFFER binding is not, hence the separate bind.
    glBindVertexArray(_panelVao);
    glBindBuffer(GL_ARRAY_BUFFER, _panelVertices);
    Upload(GL_ARRAY_BUFFER, _panels.vertices().data(), _panels.vertices().size() * sizeof(UiVertex),
           _vertexCapacity);
    Upload(GL_ELEMENT_ARRAY_BUFFER, _panels.indices().data(),
           _panels.indices().size() * sizeof(std::uint32_t), _indexCapacity);
}

// Draws the indices from first up to but not including end. GL takes the start as a byte offset,
// so index 6 becomes 24.
void GlUiPainter::DrawPanels(std::uint32_t first, std::uint32_t end) {
    if (end <= first)
        return;
    Use(_panel);
    glBindVertexArray(_panelVao);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(end - first), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(first * sizeof(std::uint32_t)));
}

// Depth testing and culling are left off and blending on, so whatever draws next must set its own
// state.
void GlUiPainter::Draw(const std::vector<UiCommand>& commands, Vec2 screenSize) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The shaders' colours come premultiplied by their opacity.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    _labels.Use();
    _labels.Set("uScreen", screenSize);
    _labels.Set("uTexture", 0);
    _pictures.Use();
    _pictures.Set("uScreen", screenSize);
    _pictures.Set("uTexture", 0);
    _shapedPanel.Use();
    _shapedPanel.Set("uScreen", screenSize);
    _panel.Use();
    _panel.Set("uScreen", screenSize);
    // The programs above were switched without the Use helper, so the one left current is recorded
    // here; a stale value would make Use skip a switch that is needed.
    _using = &_panel;
    glActiveTexture(GL_TEXTURE0);
    Order(commands);
    UploadPanels(commands);
    // Panels one after another are one draw; a label or an edge-faded panel in between ends the run.
    std::uint32_t runFirst = 0, runEnd = 0;
    for (const std::uint32_t i : _order) {
        const UiCommand& c = commands[i];
        if (_orderItems[i].kind == UiDrawOrder::Kind::Panel) {
            runEnd = _panelRanges[i].second;
            continue;
        }
        // What was gathered so far must be drawn before this command to keep the order.
        DrawPanels(runFirst, runEnd);
        // The command's range is empty and sits where the next panel's indices begin, so it starts
        // the next run.
        runFirst = runEnd = _panelRanges[i].second;
        // Tested on the command's own kind, since the ordering treats pictures and labels as one.
        if (c.kind == UiCommand::Kind::Panel)
            DrawShapedPanel(c);
        else if (c.kind == UiCommand::Kind::Picture)
            DrawPicture(c);
        else
            DrawLabel(c, _lineRanges[i]);
    }
    // Draws the run still open when the list ends.
    DrawPanels(runFirst, runEnd);
    glBindVertexArray(0);
    // Comes after all drawing, as _lines holds bare texture names that this may delete.
    _text.EndFrame();
    ++_frame;
    std::erase_if(_wrapped, [&](const auto& entry) {
        return _frame - entry.second.lastUsed > GlTextCache::kFramesKept;
    });
}

// Makes the program current unless it already is. This relies on nothing else switching programs
// while Draw runs.
const GlProgram& GlUiPainter::Use(const GlProgram& program) {
    if (_using != &program) {
        program.Use();
        _using = &program;
    }
    return program;
}

// The caller must have made the program current and bound _vao, whose six corners are drawn here.
void GlUiPainter::DrawQuad(const GlProgram& program, const Rect& rect) const {
    program.Set("uRect", Vec4(rect.min, rect.max));
    glDrawArrays(GL_TRIANGLES, 0, 6);
}

// An edge-faded panel, worked out per pixel over its rectangle.
void GlUiPainter::DrawShapedPanel(const UiCommand& c) {
    // With neither a visible fill nor a visible outline there is nothing to draw.
    if (c.color.a <= 0 && (c.outlineWidth <= 0 || c.outlineColor.a <= 0))
        return;
    const GlProgram& panel = Use(_shapedPanel);
    glBindVertexArray(_vao);
    panel.Set("uColor", c.color);
    panel.Set("uOutlineColor", c.outlineColor);
    panel.Set("uShape", Vec3(c.cornerRadius, c.outlineWidth, c.fill));
    panel.Set("uEdgeFade", c.edgeFade);
    DrawQuad(panel, c.rect);
}

void GlUiPainter::DrawPicture(const UiCommand& c) {
    if (c.color.a <= 0)
        return;
    const GLuint texture = c.picture ? _pictureFiles.Get(*c.picture) : 0;
    // Without a picture, or when its texture is 0, the command is drawn as a panel with the same
    // rectangle and colours.
    if (texture == 0) {
        DrawShapedPanel(c);
        return;
    }
    const GlProgram& program = Use(_pictures);
    glBindVertexArray(_vao);
    glBindTexture(GL_TEXTURE_2D, texture);
    program.Set("uColor", c.color);
    DrawQuad(program, c.rect);
}

// Returns the label's text broken into lines with their widths, reusing the result while text,
// size, face and width stay the same. The text pointer must not be null.
const GlUiPainter::Wrapped& GlUiPainter::Wrap(const UiCommand& c, int size) {
    // The rounded width serves both as key and as wrapping limit, so widths of 200.4 and 199.8
    // share the result for 200.
    const int width = static_cast<int>(std::lround(c.rect.size().x));
    auto found = _wrapped.find(WrapView{*c.text, size, c.bold, width});
    if (found == _wrapped.end()) {
        const auto measure = [&](std::string_view s) { return _text.Width(s, size, c.bold); };
        Wrapped wrapped;
        wrapped.lines = TextLayout::Wrap(*c.text, static_cast<float>(width), measure);
        for (const std::string& line : wrapped.lines) wrapped.widths.push_back(measure(line));
        found = _wrapped.emplace(WrapKey{*c.text, size, c.bold, width}, std::move(wrapped)).first;
    }
    // Stamped on hits and new entries alike; otherwise Draw would drop a label's wrapping while it
    // is still shown.
    found->second.lastUsed = _frame;
    return found->second;
}

// Appends a label's visible lines to _lines with their textures and screen rectangles. A label
// without text, or fully transparent, adds none and so costs no wrapping or texture.
void GlUiPainter::PlaceLines(const UiCommand& c) {
    if (!c.text || !_text.available() || c.color.a <= 0)
        return;
    const int size = static_cast<int>(std::lround(c.pixelSize));
    const Wrapped& wrapped = Wrap(c, size);
    const float lineHeight = _text.LineHeight(size, c.bold);
    for (size_t i = 0; i < wrapped.lines.size(); ++i) {
        const GlTextCache::Line& texture = _text.Get(wrapped.lines[i], size, c.bold);
        // A blank line has no texture but still counts in i and in the number of lines, so the
        // lines after it keep their places.
        if (!texture.texture)
            continue;
        const Vec2 at = TextLayout::LineOrigin(i, wrapped.lines.size(), wrapped.widths[i], c.rect,
                                               c.alignment, lineHeight);
        // Whole pixels keep glyphs crisp. The texture reaches below the text's line by the
        // shadow's drop (screen y grows upward).
        const Vec2 origin(std::round(at.x), std::round(at.y));
        // With a text height of 20, a texture height of 22 and an origin at y = 100, the rectangle
        // runs from 98 to 120, leaving the text itself on 100 to 120.
        const float below = static_cast<float>(texture.textureHeight - texture.height);
        const Vec2 min(origin.x, origin.y - below);
        _lines.push_back(
            {texture.texture, Rect{min, min + Vec2(texture.textureWidth, texture.textureHeight)}});
    }
}

void GlUiPainter::DrawLabel(const UiCommand& c, LineRange lines) {
    const GlProgram& program = Use(_labels);
    glBindVertexArray(_vao);
    // A label at opacity 0.5 gets a shadow at 0.225.
    program.Set("uShadowColor", Color{0.05f, 0.04f, 0.08f, c.color.a * kShadowAlpha});
    program.Set("uColor", c.color);
    for (std::uint32_t i = lines.first; i < lines.second; ++i) {
        const PlacedLine& line = _lines[i];
        glBindTexture(GL_TEXTURE_2D, line.texture);
        DrawQuad(program, line.drawn);
    }
}

}  // namespace ff
