/*
 * Paints the whole board afresh on every draw from the static cells and lines of GameManager, plus
 * the manager's own fields for the connect effect, the finger marker and the running state. The
 * order is back to front: tray, cells, tubes, dots, banner, marker, so whatever comes later covers
 * what came before. Nothing in the game state is changed here; even the connect effect is worked
 * out from the clock, so it needs no update step.
 */
#include "game/minigames/drawlines/GridView.hpp"

#include <algorithm>
#include <string>

#include "engine/core/World.hpp"
#include "engine/ui/UiDrawContext.hpp"
#include "game/minigames/drawlines/GameManager.hpp"

namespace game::drawlines {

namespace {
eng::UiRect around(eng::Vec2 centre, float w, float h) { return {centre.x - w / 2, centre.y - h / 2, w, h}; }
// Board space has y up and the widget has y down, so board positions are flipped here before they
// are drawn. Offsets added after the flip are in widget space, where a negative y moves up.
eng::Vec2 local(eng::Vec3 board) { return {board.x, -board.y}; }
eng::Color darker(eng::Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
eng::Color lighter(eng::Color c, float f) {
    return {c.r + (1 - c.r) * f, c.g + (1 - c.g) * f, c.b + (1 - c.b) * f, c.a};
}
} // namespace

void GridView::draw(eng::UiDrawContext& ctx) {
    const GameManager* m = manager.get();
    if (!m) return;
    // Rectangles are given in UI units, but corner radii and border widths in pixels, hence the
    // factor on those.
    const float px = ctx.unitsToPixels();
    const auto& cells = GameManager::gridCells;
    const auto& lines = GameManager::gridLines;
    if (cells.empty()) return;
    // The first cell's size stands for all of them, which is why an empty board has to return
    // above.
    const float cw = cells.front().scale.x, ch = cells.front().scale.y;
    // A twentieth of the shorter side, but at least 1.5 units: cells of 60 get a gap of 3, cells
    // of 20 get 1.5 instead of 1.
    const float gap = std::max(1.5f, std::min(cw, ch) * 0.05f);

    // The board's tray, then the cells; a connected path tints its cells.
    const eng::UiRect tray = localRect();
    auto& t = ctx.rect({tray.x - 10, tray.y - 10, tray.w + 20, tray.h + 20}, cellShade, 18 * px);
    ctx.finishShadow(t, 14, {0, 5}, {0.35f, 0.23f, 0.12f, 0.22f});
    for (const GridCell& g : cells) {
        const eng::UiRect r = around(local(g.position), cw - gap, ch - gap);
        ctx.rect(r, cellColor, std::min(cw, ch) * 0.18f * px);
        if (g.backgroundEnabled) ctx.rect(r, g.backgroundColor, std::min(cw, ch) * 0.18f * px);
    }

    // Each line as a tube: a darker rim, the body, a light streak along the top.
    for (const Line& line : lines) {
        const float w = line.lineWidth;
        // A pass covers all pieces of the line before the next pass starts. Drawn piece by piece
        // instead, the rim of one piece would cut across the body of its neighbour at a corner.
        for (int pass = 0; pass < 3; ++pass) {
            const float width = pass == 0 ? w * 1.18f : pass == 1 ? w : w * 0.32f;
            const eng::Color color = pass == 0   ? darker(line.lineColor, 0.72f)
                                     : pass == 1 ? line.lineColor
                                                 : lighter(line.lineColor, 0.45f);
            const eng::Vec2 lift = pass == 2 ? eng::Vec2{-w * 0.12f, -w * 0.14f} : eng::Vec2{0, 0};
            for (const Line::LinePiece& piece : line.linePieces) {
                // The pieces were pushed out by half the line's width; trim to this pass's width.
                const float trim = (w - width) / 2;
                eng::Vec2 a = local(piece.from), b = local(piece.to);
                const bool horizontal = std::abs(a.y - b.y) < std::abs(a.x - b.x);
                if (horizontal) {
                    // With w = 20 the rim's trim is -1.8, so it sticks out past the body at both
                    // ends, while the streak's 6.8 pulls it in. Taking min and max makes the
                    // direction in which the piece was drawn irrelevant.
                    const float lo = std::min(a.x, b.x) + trim, hi = std::max(a.x, b.x) - trim;
                    ctx.rect({lo + lift.x, a.y - width / 2 + lift.y, hi - lo, width}, color, width / 2 * px);
                } else {
                    const float lo = std::min(a.y, b.y) + trim, hi = std::max(a.y, b.y) - trim;
                    ctx.rect({a.x - width / 2 + lift.x, lo + lift.y, width, hi - lo}, color, width / 2 * px);
                }
            }
        }
    }

    // Dots: a coloured ball with its number; connected dots wear a check.
    const double now = m->world().time().realtime();
    for (const GridCell& g : cells) {
        if (g.isEmpty || g.elementPairIndex < 0) continue;
        const float d = std::min(cw, ch) * m->cellContentScaleFactor;
        const eng::Vec2 c = local(g.position);
        // Both lastConnectedLine and a cell's gridLineIndex can be -1 and would then match, so the
        // time test is needed to keep the ring away before the first connection.
        const bool popping = g.gridLineIndex == m->lastConnectedLine && m->lastConnectedAt >= 0 &&
                             now - m->lastConnectedAt < connectEffectSeconds;
        if (popping) {
            const float f = static_cast<float>((now - m->lastConnectedAt) / connectEffectSeconds);
            // The ring grows from d to 1.9 d while it thins and fades: halfway through, at f =
            // 0.5, it is 1.45 d across, with a border of 0.06 d and an alpha of 0.4.
            const float ring = d * (1.0f + 0.9f * f);
            auto& r = ctx.rect(around(c, ring, ring), g.topBackgroundColor.withAlpha(0.0f), ring / 2 * px);
            r.borderWidth = std::max(1.0f, d * 0.12f * (1 - f)) * px;
            r.borderColor = ctx.tinted(g.topBackgroundColor.withAlpha(0.8f * (1 - f)));
        }
        auto& ball = ctx.rect(around(c, d, d), g.topBackgroundColor, d / 2 * px);
        ctx.finishShadow(ball, 4, {0, 2}, {0.2f, 0.1f, 0.05f, 0.25f});
        ctx.rect(around(c + eng::Vec2{-d * 0.22f, -d * 0.24f}, d * 0.22f, d * 0.14f), {1, 1, 1, 0.4f}, d * 0.07f * px);
        if (g.showsConnectSprite) {
            ctx.sprite(around(c, d * 0.62f, d * 0.62f), "check", checkColor);
        } else if (GameManager::currentLevel.showPairsNumber) {
            // The complement of the ball's colour: a red ball (1, 0, 0) gets a cyan number (0, 1,
            // 1).
            const eng::Color n{1 - g.topBackgroundColor.r, 1 - g.topBackgroundColor.g, 1 - g.topBackgroundColor.b, 1};
            // A soft dark copy under the number keeps it readable on every ball colour.
            ctx.text(around(c + eng::Vec2{d * 0.03f, d * 0.04f}, d, d), std::to_string(g.elementPairIndex + 1),
                     d * 0.5f, {0.18f, 0.12f, 0.08f, 0.55f}, eng::TextAlign::Center, true);
            ctx.text(around(c, d, d), std::to_string(g.elementPairIndex + 1), d * 0.5f, n, eng::TextAlign::Center,
                     true);
        }
    }

    // Every pair joined: a banner over the board until the next one loads.
    const bool complete = !m->isRunning && !lines.empty() &&
                          std::all_of(lines.begin(), lines.end(), [](const Line& l) { return l.completedLine; });
    // A stopped board alone is not enough, since it may still have unfinished lines. The test for
    // an empty list matters as well, because all_of is true when there are no lines.
    if (complete) {
        const eng::UiRect r{-190, -62, 380, 124};
        auto& card = ctx.rect(r, {1, 0.988f, 0.961f, 0.97f}, 22 * px);
        ctx.finishShadow(card, 18, {0, 6}, {0.35f, 0.23f, 0.12f, 0.3f});
        ctx.text({r.x, r.y + 14, r.w, 52}, "Level complete!", 36, {0.894f, 0.384f, 0.184f, 1}, eng::TextAlign::Center,
                 true);
        ctx.text({r.x, r.y + 70, r.w, 34}, "Next board coming up", 20, {0.478f, 0.361f, 0.282f, 1},
                 eng::TextAlign::Center);
    }

    // Drawn last so that the marker stays on top of the dots; a radius of half the side turns the
    // square into a circle.
    if (m->drawDraggingElement) {
        const float s = m->draggingScale * 1.35f;
        const eng::Vec2 c{m->draggingPosition.x, -m->draggingPosition.y};
        ctx.rect(around(c, s, s), m->draggingColor, s / 2 * px);
    }
}

} // namespace game::drawlines
