/*
 * Reads an SVG by letting Qt paint it on a device that keeps outlines instead of pixels. Trace
 * first walks the element tree to bound its size, then works out the map from user units to
 * millimetres, strips what would open other files, and renders the rest into a Recorder. The
 * Recorder carries each painted path through the painter's transform and the page's into one
 * Plotter. All of this runs inside a Ui::Call, and failures come back as an empty optional that
 * ReadSvg turns into BadGeometry.
 */
#include "host/draw/painter_path.h"
#include "host/draw/readers/readers.h"
#include "host/draw/readers/scanner.h"
#include "platform/ui_thread.h"

#include <QPaintEngine>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <map>

namespace {

constexpr int kPixelsPerInch = 96;
constexpr double kMmPerPixel = kMmPerInch / kPixelsPerInch;
constexpr int kDeepestElement = 200;
constexpr size_t kMostElements = 500'000;

// 0 for a length that is missing or relative.
double Millimetres(const std::string& length)
{
    constexpr std::pair<std::string_view, double> kUnits[] = {
        {"", kMmPerPixel},       {"px", kMmPerPixel},   {"mm", 1}, {"cm", 10}, {"in", kMmPerInch},
        {"pt", kMmPerInch / 72}, {"pc", kMmPerInch / 6}};
    Scanner in(length);
    const double number = in.Number().value_or(0);
    // The whole rest must be a unit's name: "72pt" gives 25.4, while "50%" matches none and gives
    // 0.
    for (const auto& [name, mm] : kUnits)
        if (in.Rest() == name)
            return number * mm;
    return 0;
}

// From user units to millimetres above the page's lower left corner. Qt would round the page to whole pixels.
Affine PageTransform(const QByteArray& bytes)
{
    QXmlStreamReader xml(bytes);
    Require(xml.readNextStartElement() && xml.name() == u"svg");
    const auto attribute = [&](const char* name) {
        return xml.attributes().value(QLatin1String(name)).trimmed().toString().toStdString();
    };
    Vec page{Millimetres(attribute("width")), Millimetres(attribute("height"))};
    const std::string viewBox = attribute("viewBox");
    // Without a viewBox one user unit is a pixel, 25.4 / 96 mm. The negative scale turns Y up, and
    // the shift by the page's height puts the lower edge at 0.
    if (viewBox.empty())
        return Affine::Scale(kMmPerPixel, -kMmPerPixel).Then(Affine::Shift(0, page.y));

    const std::vector<double> box = Scanner(viewBox).Numbers();
    Require(box.size() == 4 && box[2] > 0 && box[3] > 0);
    Vec scale{page.x / box[2], page.y / box[3]};
    // One missing side takes the scale of the other: a width of 100 mm with a viewBox of 200 by
    // 100 gives 0.5 for both and a page of 100 by 50 mm. With both missing, a unit is a pixel.
    if (scale.x <= 0 || scale.y <= 0) {
        scale.x = scale.y = std::max(scale.x, scale.y) > 0 ? std::max(scale.x, scale.y) : kMmPerPixel;
        page = Vec{box[2], box[3]} * scale.x;
    } else if (attribute("preserveAspectRatio") != "none") {
        // The smaller scale makes the whole box fit, and the transform below centres it. A box of
        // 100 by 100 on a page of 200 by 100 mm keeps scale 1, and its top left corner lands at
        // (50, 100).
        scale.x = scale.y = std::min(scale.x, scale.y);
    }
    return Affine::Shift(-box[0] - box[2] / 2, -box[1] - box[3] / 2)
        .Then(Affine::Scale(scale.x, -scale.y))
        .Then(Affine::Shift(page * 0.5));
}

// Qt follows <use> elements that refer to each other for as long as it takes, so their tree is walked here
// first.
class ElementTree {
public:
    explicit ElementTree(const QByteArray& bytes) : m_elements(1)
    {
        // The indices of the elements now open, the document at the bottom, so that back() is the
        // parent of whatever starts next.
        std::vector<size_t> open{0};
        for (QXmlStreamReader xml(bytes); !xml.atEnd();) {
            xml.readNext();
            Require(!xml.hasError());
            if (xml.isStartElement())
                open.push_back(Add(xml, open.back()));
            else if (xml.isEndElement())
                open.pop_back();
        }
    }

    // Counts elements as rendering would meet them, a used one again at each use. A cycle of
    // references runs into the depth limit; a few elements that multiply through nested uses run
    // into the limit on visits, which adds up over the whole walk.
    void RequireBounded(size_t index = 0, int depth = 0)
    {
        Require(depth <= kDeepestElement && ++m_visits <= kMostElements);
        for (size_t child : m_elements[index].children)
            RequireBounded(child, depth + 1);
        // Several elements may share an id, and each of them is walked. An element that uses
        // nothing finds none, since Add stores no empty id.
        for (auto [used, end] = m_byId.equal_range(m_elements[index].uses); used != end; ++used)
            RequireBounded(used->second, depth + 1);
    }

private:
    struct Element {
        std::vector<size_t> children;
        QString uses;
    };

    size_t Add(const QXmlStreamReader& xml, size_t parent)
    {
        const size_t index = m_elements.size();
        Require(index <= kMostElements);
        // This comes before emplace_back, which may move the elements; a reference to the parent
        // taken earlier would dangle after it.
        m_elements[parent].children.push_back(index);
        Element& element = m_elements.emplace_back();
        for (const QXmlStreamAttribute& attribute : xml.attributes()) {
            const QString value = attribute.value().trimmed().toString();
            if (attribute.name() == u"id" && !value.isEmpty()) {
                m_byId.emplace(value, index);
            } else if (attribute.name() == u"href" && xml.name() == u"use") {
                // Both href and xlink:href have the local name href. When an element carries both
                // they must agree, or the tree walked here could differ from the one Qt follows.
                // mid(1) drops the leading '#'.
                Require(element.uses.isEmpty() || element.uses == value.mid(1));
                element.uses = value.mid(1);
            }
        }
        return index;
    }

    std::vector<Element> m_elements;  // the first is the document
    std::multimap<QString, size_t> m_byId;
    size_t m_visits = 0;
};

// Qt would open whatever file a picture or a linked style sheet names, even this one again and again.
QByteArray WithoutLinkedFiles(const QByteArray& bytes)
{
    QByteArray kept;
    QXmlStreamWriter out(&kept);
    // Only elements, their attributes and text are copied. Processing instructions, which can link
    // a style sheet, fall away with comments and the document type.
    for (QXmlStreamReader xml(bytes); !xml.atEnd();) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"image") {
            // Reads on to the matching end tag, so that no stray end is written for the dropped
            // picture.
            xml.skipCurrentElement();
        } else if (xml.isStartElement()) {
            out.writeStartElement(xml.qualifiedName().toString());
            for (const QXmlStreamAttribute& attribute : xml.attributes())
                out.writeAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
        } else if (xml.isEndElement() || xml.isCharacters()) {
            out.writeCurrentToken(xml);
        }
    }
    return kept;
}

// Takes down the outline of everything that is painted on it.
class Recorder : public QPaintDevice, QPaintEngine {
public:
    // Claiming all features keeps Qt from emulating any, so paths arrive untransformed and Record
    // has to apply the painter's transform itself.
    explicit Recorder(const Affine& page) : QPaintEngine(AllFeatures), m_page(page) {}

    std::optional<PathSet> Take() { return m_failed ? std::nullopt : std::optional(m_plotter.Take()); }

private:
    QPaintEngine* paintEngine() const override { return const_cast<Recorder*>(this); }
    // Width, height and dots per inch all come out as 96: a device one inch square, the same as
    // the rectangle Trace renders into.
    int metric(PaintDeviceMetric metric) const override
    {
        return metric == PdmDevicePixelRatio         ? 1
               : metric == PdmDevicePixelRatioScaled ? static_cast<int>(devicePixelRatioFScale())
                                                     : kPixelsPerInch;
    }

    Type type() const override { return User; }
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        QPainterPath path;
        path.addPolygon(QList(points, points + count));
        if (mode != PolylineMode)
            path.closeSubpath();
        drawPath(path);
    }

    // No exception may pass through Qt.
    void drawPath(const QPainterPath& path) override
    {
        try {
            if (!m_failed)
                Record(path);
        } catch (const BadGeometry&) {
            m_failed = true;
        }
    }

    // A figure is painted twice, the area and then the border. The border takes the area's place.
    void Record(const QPainterPath& path)
    {
        const bool border = painter()->pen().style() != Qt::NoPen;
        if (!border && painter()->brush().style() == Qt::NoBrush)
            return;
        const QTransform t = painter()->combinedTransform();
        const QRectF box = t.mapRect(path.controlPointRect());
        // The same box twice in a row, first without a pen and then with one, is taken for one
        // figure. The lines since the area began are dropped, so that the outline is not drawn
        // twice.
        if (border && m_lastArea == box)
            m_plotter.DropLinesFrom(m_linesBeforeLastArea);
        // A border clears the remembered area, so a second border with the same box drops nothing.
        m_lastArea = border ? std::nullopt : std::optional(box);
        m_linesBeforeLastArea = m_plotter.LineCount();

        // First the painter's map from the path's own units to the device, then the page's to
        // millimetres.
        m_plotter.transform = Affine{{t.m11(), t.m12()}, {t.m21(), t.m22()}, {t.dx(), t.dy()}}.Then(m_page);
        Plot(path, m_plotter, !border);
    }

    const Affine m_page;
    Plotter m_plotter;
    std::optional<QRectF> m_lastArea;
    size_t m_linesBeforeLastArea = 0;
    bool m_failed = false;
};

std::optional<PathSet> Trace(std::string_view text)
{
    const QByteArray bytes(text.data(), std::ssize(text));
    try {
        // Has to come before the renderer, which follows the references without this limit. It
        // also throws on malformed XML, so the later passes read a text known to parse.
        ElementTree(bytes).RequireBounded();
        Recorder recorder(PageTransform(bytes));
        QSvgRenderer renderer(WithoutLinkedFiles(bytes));
        if (!renderer.isValid())
            return std::nullopt;
        const QRectF unscaled(0, 0, kPixelsPerInch, kPixelsPerInch);
        // With the view box equal to the target rectangle Qt adds no scaling of its own, and
        // PageTransform alone decides the size.
        renderer.setViewBox(unscaled);
        QPainter painter(&recorder);
        renderer.render(&painter, unscaled);
        return recorder.Take();
    } catch (const BadGeometry&) {
        return std::nullopt;
    }
}

}  // namespace

PathSet ReadSvg(std::string_view bytes)
{
    auto lines = Ui::Call([&] { return Trace(bytes); });
    // Only a failure is refused here; a drawing without lines passes as an empty set.
    Require(lines.has_value());
    return std::move(*lines);
}
