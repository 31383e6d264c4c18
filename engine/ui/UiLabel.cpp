/*
 * Breaks text into lines, finds a font size at which they fit and emits one text command per
 * visible line, plus one for its shadow. draw() gets size and lines from fitted(), which reuses
 * its last result or calls fittedFontSize() and then layoutLines() at the size found. Measuring
 * and drawing need the same font: draw() uses the context's metrics, while preferredWidth() looks
 * them up through the world.
 */
#include "engine/ui/UiLabel.hpp"

#include <algorithm>

#include "engine/core/World.hpp"
#include "engine/ui/UiDrawContext.hpp"
#include "engine/ui/UiSystem.hpp"

namespace eng {

namespace {
// The result has at least one entry: an empty string gives one empty line, and "a\n" gives "a" and
// an empty line.
std::vector<std::string> splitLines(const std::string& s) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const auto nl = s.find('\n', start);
        out.push_back(s.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return out;
}

// Greedy word wrap; a single word wider than the line stays whole on its own line.
void wrapLine(const std::string& line, float width, float size, bool bold, const FontMetrics& m,
              std::vector<std::string>& out) {
    std::string current;
    std::size_t i = 0;
    while (i < line.size()) {
        const auto space = line.find(' ', i);
        const std::string word = line.substr(i, space == std::string::npos ? std::string::npos : space - i);
        const std::string candidate = current.empty() ? word : current + " " + word;
        // The test for an empty current line lets an overlong word through, so no blank line is
        // pushed ahead of it.
        if (!current.empty() && m.textWidth(candidate, size, bold) > width) {
            out.push_back(current);
            current = word;
        } else {
            current = candidate;
        }
        if (space == std::string::npos) break;
        i = space + 1;
    }
    // Pushed even when empty, so blank lines in the text keep their row after wrapping.
    out.push_back(current);
}
} // namespace

const FontMetrics& UiLabel::metrics() const { return UiSystem::fontMetrics(world()); }

std::vector<std::string> UiLabel::layoutLines(float size, const FontMetrics& m) const {
    std::vector<std::string> lines = splitLines(text);
    if (!wrap) return lines;
    std::vector<std::string> wrapped;
    // Before a layout has given the rectangle a width, the widget's own size stands in for it.
    const float width = localRect().w > 0 ? localRect().w : this->size.x;
    for (const auto& line : lines) wrapLine(line, width, size, bold, m, wrapped);
    return wrapped;
}

// Measures unwrapped lines at the full fontSize, so neither wrap nor shrinkToFit changes the
// answer.
float UiLabel::preferredWidth() const {
    float widest = 0;
    for (const auto& line : splitLines(text)) widest = std::max(widest, metrics().textWidth(line, fontSize, bold));
    return widest;
}

float UiLabel::fittedFontSize(const FontMetrics& m) const {
    if (!shrinkToFit) return fontSize;
    const UiRect& r = localRect();
    // A minFontSize above fontSize must not enlarge the text, so the lower of the two is the
    // floor.
    const float floor = std::min(minFontSize, fontSize);
    float size = fontSize;
    // Each try cuts the size by 8 percent: 18, 16.56, 15.24 and so on. The limit of 24 tries
    // bounds the work, and the result may still overflow once the floor is reached.
    for (int tries = 0; tries < 24 && size > floor; ++tries) {
        // Wrapping is redone at each size, because smaller text puts more words on a line and may
        // need fewer lines.
        const auto lines = layoutLines(size, m);
        float widest = 0;
        for (const auto& line : lines) widest = std::max(widest, m.textWidth(line, size, bold));
        const float height = static_cast<float>(lines.size()) * m.lineHeight(size) * lineSpacing;
        // The small tolerance keeps float rounding from shrinking text that fits exactly.
        if (widest <= r.w + 0.01f && height <= r.h + 0.01f) break;
        size = std::max(floor, size * 0.92f);
    }
    return size;
}

const UiLabel::Fitted& UiLabel::fitted(const FontMetrics& m) {
    const UiRect& r = localRect();
    Fitted& f = fitted_;
    // Compares the inputs stored with the last result. A new property that affects line breaks or
    // size must be added both here and to the assignments below, or stale lines would be drawn;
    // colours and alignment play no part in either.
    if (f.text == text && f.fontSize == fontSize && f.minFontSize == minFontSize && f.lineSpacing == lineSpacing &&
        f.width == r.w && f.height == r.h && f.bold == bold && f.wrap == wrap && f.shrink == shrinkToFit &&
        f.metrics == &m)
        return f;
    f.text = text;
    f.fontSize = fontSize;
    f.minFontSize = minFontSize;
    f.lineSpacing = lineSpacing;
    f.width = r.w;
    f.height = r.h;
    f.bold = bold;
    f.wrap = wrap;
    f.shrink = shrinkToFit;
    f.metrics = &m;
    f.size = fittedFontSize(m);
    // Needs f.size from the step before, as the breaks depend on it.
    f.lines = layoutLines(f.size, m);
    return f;
}

void UiLabel::draw(UiDrawContext& ctx) {
    if (text.empty()) return;
    const FontMetrics& m = ctx.metrics();
    const Fitted& f = fitted(m);
    const float size = f.size;
    const auto& lines = f.lines;
    const UiRect& r = localRect();
    const float lineHeight = m.lineHeight(size) * lineSpacing;
    const float block = lineHeight * static_cast<float>(lines.size());
    float top = r.y;
    // A block taller than the rectangle gives a negative offset here, so it sticks out equally
    // above and below.
    if (verticalAlign == VerticalAlign::Middle) top = r.y + (r.h - block) * 0.5f;
    if (verticalAlign == VerticalAlign::Bottom) top = r.y + r.h - block;
    // A single centred line keeps the whole rectangle, so the renderer centres it exactly.
    const bool wholeRect = lines.size() == 1 && verticalAlign == VerticalAlign::Middle;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Blank lines emit nothing but still use up an index, which keeps the lines after them in
        // place.
        if (lines[i].empty()) continue;
        const UiRect line = wholeRect ? r : UiRect{r.x, top + lineHeight * static_cast<float>(i), r.w, lineHeight};
        // The shadow is added first because commands are drawn in order, and the text must cover
        // it.
        if (shadowColor.a > 0) {
            const UiRect shadow{line.x + shadowOffset.x, line.y + shadowOffset.y, line.w, line.h};
            ctx.text(shadow, lines[i], size, shadowColor, align, bold);
        }
        ctx.text(line, lines[i], size, color, align, bold);
    }
}

} // namespace eng
