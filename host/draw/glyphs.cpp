/*
 * Traces a character's outline with Qt at a large pixel size, scales it to the height of a capital
 * H, and keeps it in a map behind a mutex. FindGlyph turns to the UI thread only for a glyph that
 * the map lacks.
 */
#include "host/draw/glyphs.h"

#include "host/draw/painter_path.h"
#include "platform/ui_thread.h"

#include <QFontMetricsF>
#include <map>
#include <mutex>

namespace {

constexpr int kPixelSize = 1000;
constexpr double kTolerance = 0.002;  // of the height

Glyph TraceGlyph(const CString& fontName, bool bold, wchar_t character)
{
    QFont font(QString::fromStdWString(fontName));
    font.setPixelSize(kPixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::ForceOutline);
    const auto outlineOf = [&](const QString& text) {
        QPainterPath path;
        path.addText(0, 0, font, text);
        return path;
    };

    const double capitals = outlineOf("H").boundingRect().height();
    // Without an outline for the H the pixel size stands in, so nothing is divided by zero.
    const double scale = 1 / (capitals > 0 ? capitals : kPixelSize);
    const QString text = QString::fromWCharArray(&character, 1);
    Plotter plotter(kTolerance);
    // Qt's Y runs down, hence the negative scale.
    plotter.transform = Affine::Scale(scale, -scale);
    Plot(outlineOf(text), plotter, true);
    return {plotter.Take(), QFontMetricsF(font).horizontalAdvance(text) * scale};
}

}  // namespace

const Glyph& FindGlyph(const CString& fontName, bool bold, wchar_t character)
{
    static std::mutex mutex;
    static std::map<std::tuple<wchar_t, bool, CString>, Glyph, std::less<>> glyphs;

    const auto key = std::tie(character, bold, fontName);
    std::unique_lock lock(mutex);
    if (const auto found = glyphs.find(key); found != glyphs.end())
        return found->second;

    lock.unlock();  // the UI thread may be waiting for a glyph of its own
    Glyph glyph = Ui::Call([&] { return TraceGlyph(fontName, bold, character); });
    lock.lock();
    // Another thread may have added the same glyph meanwhile; emplace then keeps that one.
    // References into a map outlast later insertions.
    return glyphs.emplace(key, std::move(glyph)).first->second;
}
