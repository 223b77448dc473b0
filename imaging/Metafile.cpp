/*
 * Renders Windows metafiles (16-bit records, with or without a placeable header) and enhanced
 * metafiles (32-bit records) onto a transparent picture. PlayMetafile tells the two kinds apart.
 * PlayWmf and PlayEmf check their header, size the picture through PictureSize, put a Player over
 * a painter on a Canvas, and walk the records until a terminator or a malformed length. Each
 * record goes to PlayWmfRecord or PlayEmfRecord, which read parameters through WmfRecord or
 * EmfRecord (0 past the record's end). Records change the Player's State, object table or save
 * stack, or draw; every drawing call reapplies the state and Mapping first.
 */
#include "imaging/Metafile.h"

#include "imaging/ImageConstants.h"

#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QtEndian>
#include <cmath>
#include <algorithm>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace qm {

// Everything here is named, not file-local: the library is also compiled in batches of files.
namespace metafile {

constexpr quint32 kPlaceableKey = 0x9AC6CDD7;
constexpr quint32 kEmfSignature = 0x464D4520;  // " EMF"
// Placeable units and hundredths of a millimetre are turned into pixels at this density.
constexpr int kDotsPerInch = 96;
// These limits keep a small file from growing the object table, save stack or point lists without
// bound.
constexpr int kMaxObjects = 65535;
constexpr int kMaxSavedStates = 1024;
constexpr int kMaxPoints = 1 << 20;
constexpr double kLargestGlyph = 1024;  // pixels on the picture
constexpr double kMostStretchedGlyph = 16;  // times its other side, for a glyph's longer side

// Little-endian reads that never pass the end: a read beyond it gives 0 and marks the view bad.
class Bytes {
public:
    Bytes(const char* data, qsizetype size) : data(data), size(size) {}
    qsizetype Size() const { return size; }
    // The bound is checked as length against size minus at, so huge values cannot overflow the
    // sum.
    bool Has(qsizetype at, qsizetype length) const { return at >= 0 && length >= 0 && at <= size && length <= size - at; }
    quint16 U16(qsizetype at) const { return Has(at, 2) ? qFromLittleEndian<quint16>(data + at) : Bad<quint16>(); }
    qint16 I16(qsizetype at) const { return qint16(U16(at)); }
    quint32 U32(qsizetype at) const { return Has(at, 4) ? qFromLittleEndian<quint32>(data + at) : Bad<quint32>(); }
    qint32 I32(qsizetype at) const { return qint32(U32(at)); }
    QByteArray Slice(qsizetype at, qsizetype length) const
    {
        // Bad<int>() only marks the view bad; the comma expression then yields the empty array.
        return Has(at, length) ? QByteArray(data + at, length) : (Bad<int>(), QByteArray());
    }
    bool Ok() const { return ok; }

private:
    template <class T>
    T Bad() const
    {
        ok = false;
        return T();
    }
    const char* data;
    qsizetype size;
    // The flag is mutable so const reads can record a failure. Once false it stays false for the
    // view's lifetime, so a single Ok() check covers every earlier read.
    mutable bool ok = true;
};

QColor ColorRef(quint32 ref)
{
    // Red is in the low byte, so 0x00FF8000 gives red 0, green 128, blue 255. The top byte is
    // ignored.
    return QColor(int(ref & 0xFF), int((ref >> 8) & 0xFF), int((ref >> 16) & 0xFF));
}

// A DIB as records carry it (its header, colour table and bits) made into a picture.
QImage DibImage(const QByteArray& info, const QByteArray& bits)
{
    // A 14-byte file header is built in front of the record's header, colour table and bits so the
    // toolkit's BMP reader can decode them. Fewer than 40 bytes cannot hold a usable header.
    if (info.size() < 40)
        return {};
    const quint32 headerSize = qFromLittleEndian<quint32>(info.constData());
    QByteArray file("BM");
    const quint32 fileSize = quint32(14 + info.size() + bits.size());
    const quint32 offset = quint32(14 + info.size());
    file.resize(14);
    qToLittleEndian<quint32>(fileSize, file.data() + 2);
    qToLittleEndian<quint32>(0, file.data() + 6);
    qToLittleEndian<quint32>(offset, file.data() + 10);
    // A header size below 40, or larger than the bytes supplied, is refused.
    if (headerSize < 40 || qsizetype(headerSize) > info.size())
        return {};
    return QImage::fromData(file + info + bits, "BMP");
}

struct Pen {
    int style = 0;  // solid, dash, dot, dash-dot, dash-dot-dot, none
    // Logical units. Apply draws widths of 1 or less as a one-pixel cosmetic pen.
    double width = 0;
    QColor color = Qt::black;
};
struct Brush {
    int style = 0;  // solid, none, hatched
    // Index into Apply's six hatch patterns; used only when style is 2.
    int hatch = 0;
    QColor color = Qt::white;
};
struct Font {
    // Logical units. Text treats positive and negative heights differently, and 0 falls back to
    // 12.
    double height = 0;
    int weight = 400;
    int escapement = 0;  // tenths of a degree
    bool italic = false, underline = false, strikeOut = false;
    QString face;
};
using Object = std::variant<std::monostate, Pen, Brush, Font>;

// Records change this state; Save and Restore copy it whole.
struct State {
    Pen pen;
    Brush brush;
    Font font;
    QColor textColor = Qt::black;
    QColor backColor = Qt::white;
    bool opaqueBack = true;
    Qt::FillRule fill = Qt::OddEvenFill;
    int textAlign = 0;
    // Only modes 7 and 8 let the extents scale an enhanced metafile's drawing; a Windows metafile
    // always scales.
    int mapMode = 1;
    QPointF windowOrg, viewportOrg;
    QSizeF windowExt{1, 1}, viewportExt{1, 1};
    bool windowExtSet = false;
    // The current position, used by LineTo, by text drawn with alignment bit 1, and by curves and
    // lines that continue from it.
    QPointF position;
};

// How far `mapping` stretches a shape along the directions it stretches most and least (its
// singular values), the longer first; not finite when the mapping is not.
std::pair<double, double> Stretches(const QTransform& mapping)
{
    // For a scale of 2 by 3: sum 13 and spread 5, giving stretches 3 and 2.
    const double a = mapping.m11(), b = mapping.m12(), c = mapping.m21(), d = mapping.m22();
    const double sum = a * a + b * b + c * c + d * d;
    const double spread = std::hypot(a * a + b * b - c * c - d * d, 2 * (a * c + b * d));
    // The max with 0 stops rounding from producing the square root of a tiny negative number.
    return {std::sqrt((sum + spread) / 2), std::sqrt(std::max((sum - spread) / 2, 0.0))};
}

// A stretch along one side: from a start by a signed extent.
struct Span {
    double from;
    double by;
};

// Cuts `a` to its part within 0 to `length`, and `b`, onto which `a` is stretched, to where that
// part lands, each keeping the sign of its extent; false when no part of `a` lies within, or
// either is not a finite stretch.
bool CutSpans(Span& a, Span& b, double length)
{
    // A zero source extent is refused, since it cannot be divided by.
    if (!std::isfinite(a.from) || !std::isfinite(a.by) || !std::isfinite(b.from) || !std::isfinite(b.by) || a.by == 0)
        return false;
    // For example, a = {-10, 40} covering -10 to 30, with length 20 and b = {0, 80}, cuts a to {0,
    // 20}. Its ends land at b positions 20 and 60, giving b = {20, 40}.
    const double low = std::max(std::min(a.from, a.from + a.by), 0.0);
    const double high = std::min(std::max(a.from, a.from + a.by), length);
    if (!(low < high))
        return false;
    const auto onto = [&a, &b](double x) { return b.from + (x - a.from) / a.by * b.by; };
    // With a negative extent the cut runs from high to low, so both spans keep their direction.
    const double first = a.by > 0 ? low : high;
    const double last = a.by > 0 ? high : low;
    b = Span{onto(first), onto(last) - onto(first)};
    a = Span{first, last - first};
    return true;
}

// Plays the records of either kind onto a painter; logical points go through the window and
// viewport to the device, and the device's frame onto the picture.
class Player {
public:
    Player(QPainter& painter, QRectF deviceFrame, QSize picture, bool wmf)
        : painter(painter), frame(deviceFrame), picture(picture), wmf(wmf)
    {
    }

    State state;
    std::vector<Object> objects;

    // Builds logical-to-picture mapping: window to viewport, then device frame to picture.
    QTransform Mapping() const
    {
        QTransform toDevice;
        if (wmf || state.mapMode == 7 || state.mapMode == 8) {
            // In a Windows metafile the viewport is always the whole device frame; records never
            // set it.
            const QSizeF vp = wmf ? QSizeF(frame.size()) : state.viewportExt;
            const QPointF vpOrg = wmf ? frame.topLeft() : state.viewportOrg;
            // A zero window extent leaves that axis unscaled instead of dividing by zero.
            const double sx = state.windowExt.width() ? vp.width() / state.windowExt.width() : 1;
            const double sy = state.windowExt.height() ? vp.height() / state.windowExt.height() : 1;
            toDevice = QTransform(sx, 0, 0, sy, vpOrg.x() - state.windowOrg.x() * sx, vpOrg.y() - state.windowOrg.y() * sy);
        } else {
            // Other modes only shift by the origins, so one logical unit is one device unit.
            toDevice = QTransform::fromTranslate(state.viewportOrg.x() - state.windowOrg.x(),
                                                 state.viewportOrg.y() - state.windowOrg.y());
        }
        const double fx = frame.width() ? picture.width() / frame.width() : 1;
        const double fy = frame.height() ? picture.height() / frame.height() : 1;
        // Here the left factor applies first: points go to the device, then the frame is scaled
        // onto the picture. For example, a frame of 1000 by 500 at the origin, drawn on a
        // 100-by-50 picture, gives fx and fy of 0.1.
        return toDevice * QTransform(fx, 0, 0, fy, -frame.left() * fx, -frame.top() * fy);
    }

    void Apply()
    {
        // Every draw reapplies the whole state, so a shape uses whatever the records chose before
        // it.
        painter.setTransform(Mapping());
        const Pen& p = state.pen;
        // Style 5, the sixth listed, means no outline.
        if (p.style == 5) {
            painter.setPen(Qt::NoPen);
        } else {
            static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                                  Qt::DashDotDotLine};
            // Unknown styles draw solid.
            QPen pen(p.color, p.width, p.style >= 0 && p.style < 5 ? styles[p.style] : Qt::SolidLine);
            // A pen of width 1 or less ignores the mapping's scale and stays one pixel wide, so
            // thin lines remain visible however far the drawing is shrunk.
            pen.setCosmetic(p.width <= 1);
            if (pen.isCosmetic())
                pen.setWidth(1);
            painter.setPen(pen);
        }
        const Brush& b = state.brush;
        // Style 1 draws no fill, style 2 uses one of six hatches (solid when the hatch is
        // unknown), and every other style fills solid.
        if (b.style == 1) {
            painter.setBrush(Qt::NoBrush);
        } else if (b.style == 2) {
            static const Qt::BrushStyle hatches[] = {Qt::HorPattern, Qt::VerPattern, Qt::FDiagPattern,
                                                     Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
            painter.setBrush(QBrush(b.color, b.hatch >= 0 && b.hatch < 6 ? hatches[b.hatch] : Qt::SolidPattern));
        } else {
            painter.setBrush(b.color);
        }
        // The background mode and colour fill the gaps of hatches and dashed lines.
        painter.setBackgroundMode(state.opaqueBack ? Qt::OpaqueMode : Qt::TransparentMode);
        painter.setBackground(state.backColor);
    }

    void Select(quint32 index)
    {
        // An index with the top bit set names a built-in object by its low byte. 0 to 4 are solid
        // brushes from white through greys to black, 5 is a hollow brush, 6 and 7 are white and
        // black pens, and 8 is no pen. Other numbers are ignored.
        if (index & 0x80000000u) {  // a stock object
            switch (index & 0xFF) {
            case 0: state.brush = Brush{0, 0, Qt::white}; break;
            case 1: state.brush = Brush{0, 0, QColor(192, 192, 192)}; break;
            case 2: state.brush = Brush{0, 0, QColor(128, 128, 128)}; break;
            case 3: state.brush = Brush{0, 0, QColor(64, 64, 64)}; break;
            case 4: state.brush = Brush{0, 0, Qt::black}; break;
            case 5: state.brush = Brush{1, 0, Qt::white}; break;
            case 6: state.pen = Pen{0, 0, Qt::white}; break;
            case 7: state.pen = Pen{0, 0, Qt::black}; break;
            case 8: state.pen = Pen{5, 0, Qt::black}; break;
            default: break;
            }
            return;
        }
        // An unknown or deleted index leaves the state unchanged, because an empty slot matches
        // none of the three kinds.
        if (index >= objects.size())
            return;
        if (const auto* pen = std::get_if<Pen>(&objects[index]))
            state.pen = *pen;
        else if (const auto* brush = std::get_if<Brush>(&objects[index]))
            state.brush = *brush;
        else if (const auto* font = std::get_if<Font>(&objects[index]))
            state.font = *font;
    }

    // A metafile's own objects take the lowest free place in its table.
    void Add(Object object)
    {
        for (Object& slot : objects)
            if (std::holds_alternative<std::monostate>(slot)) {
                slot = std::move(object);
                return;
            }
        // When the table is full and has no free slot, the object is dropped, so later indices no
        // longer line up with it.
        if (objects.size() < size_t(kMaxObjects))
            objects.push_back(std::move(object));
    }
    // Enhanced records name their own index. The table grows to fit: index 10 in an empty table
    // makes 11 slots, with 0 to 9 left empty.
    void Put(quint32 index, Object object)
    {
        if (index >= quint32(kMaxObjects))
            return;
        if (index >= objects.size())
            objects.resize(index + 1);
        objects[index] = std::move(object);
    }
    void Delete(quint32 index)
    {
        // The freed slot is reused by the next Add.
        if (index < objects.size())
            objects[index] = std::monostate();
    }

    void Save()
    {
        // Saves beyond the limit are ignored, and a later Restore then reaches an older state.
        if (saved.size() < size_t(kMaxSavedStates))
            saved.push_back(state);
    }
    void Restore(int relative)
    {
        // A negative value counts back from the newest save, so -1 restores the last one; a
        // positive n restores the n-th save, counting from 1. Zero or an out-of-range value does
        // nothing. The restored save and every newer one are discarded.
        const qsizetype to = relative < 0 ? qsizetype(saved.size()) + relative : relative - 1;
        if (to < 0 || to >= qsizetype(saved.size()))
            return;
        state = saved[size_t(to)];
        saved.resize(size_t(to));
    }

    void Shape(const QPainterPath& path)
    {
        Apply();
        // drawPath both fills with the brush and outlines with the pen.
        painter.drawPath(path);
    }
    void Curve(const QPainterPath& path)
    {
        Apply();
        // Stroking only, so open arcs and curves are never filled.
        painter.strokePath(path, painter.pen());
    }
    void Lines(const QPolygonF& points)
    {
        Apply();
        painter.drawPolyline(points);
    }
    void Polygons(const std::vector<QPolygonF>& polygons)
    {
        QPainterPath path;
        path.setFillRule(state.fill);
        for (const QPolygonF& polygon : polygons)
            path.addPolygon(polygon), path.closeSubpath();
        Shape(path);
    }
    void LineTo(QPointF to)
    {
        Apply();
        painter.drawLine(state.position, to);
        state.position = to;
    }
    void Rectangle(QRectF box, QSizeF corner = {})
    {
        QPainterPath path;
        // A zero or negative corner size gives square corners. addRoundedRect takes radii, hence
        // the corner's width and height are halved.
        if (corner.isEmpty())
            path.addRect(box.normalized());
        else
            path.addRoundedRect(box.normalized(), corner.width() / 2, corner.height() / 2);
        Shape(path);
    }
    void Ellipse(QRectF box)
    {
        QPainterPath path;
        path.addEllipse(box.normalized());
        Shape(path);
    }
    // An arc of the ellipse in `box` from the ray through `start` to the ray through `end`,
    // counter-clockwise; `kind` 0 an arc, 1 a chord, 2 a pie.
    void Arc(QRectF box, QPointF start, QPointF end, int kind)
    {
        box = box.normalized();
        const QPointF c = box.center();
        // Angles are in degrees counter-clockwise, with y flipped because it grows downward: a
        // point straight above the centre gives 90.
        const auto angle = [&c](QPointF p) { return std::atan2(c.y() - p.y(), p.x() - c.x()) * 180 / M_PI; };
        const double from = angle(start);
        double sweep = angle(end) - from;
        // A start of 90 and an end of 0 give -90, which becomes a 270-degree sweep. Equal start
        // and end give a full circle.
        if (sweep <= 0)
            sweep += 360;
        QPainterPath arc;
        arc.arcMoveTo(box, from);
        arc.arcTo(box, from, sweep);
        if (kind == 0) {
            Curve(arc);
            return;
        }
        if (kind == 2) {
            // A pie runs from the centre to the arc's start, along the arc, and back to the
            // centre.
            QPainterPath pie(c);
            pie.lineTo(arc.pointAtPercent(0));
            pie.connectPath(arc);
            pie.closeSubpath();
            Shape(pie);
        } else {
            // A chord joins the arc's two ends with a straight line.
            arc.closeSubpath();
            Shape(arc);
        }
    }
    void Text(QPointF at, const QString& text, const std::vector<double>& advances)
    {
        // Empty text draws nothing and leaves the current position where it is.
        if (text.isEmpty())
            return;
        painter.setTransform(Mapping());
        QFont font(state.font.face.isEmpty() ? QStringLiteral("Sans Serif") : state.font.face);
        const double height = std::abs(state.font.height) > 0 ? std::abs(state.font.height) : 12;
        // A record's height may be any 32-bit number; no text is taller than the largest picture.
        font.setPixelSize(int(std::lround(std::clamp(height * (state.font.height > 0 ? 0.8 : 1), 1.0, double(kMaxSide)))));
        // Weights are clamped to 100 to 900, the range QFont::Weight covers.
        font.setWeight(QFont::Weight(std::clamp(state.font.weight, 100, 900)));
        font.setItalic(state.font.italic);
        font.setUnderline(state.font.underline);
        font.setStrikeOut(state.font.strikeOut);
        painter.setFont(font);
        const QFontMetricsF metrics(font);
        double width = 0;
        // The record's advances are used only when there is one per character; they then also give
        // the width.
        if (advances.size() == size_t(text.size()))
            for (double a : advances)
                width += a;
        else
            width = metrics.horizontalAdvance(text);
        // With alignment bit 1 set, text starts at the current position, which then moves on by
        // the width.
        const bool updateCp = state.textAlign & 1;
        QPointF origin = updateCp ? state.position : at;
        painter.save();
        painter.translate(origin);
        // Escapement is in tenths of a degree counter-clockwise, and the painter rotates clockwise
        // with y down: 900 becomes -90 degrees.
        if (state.font.escapement)
            painter.rotate(-(state.font.escapement / 10.0));
        double x = 0, y = metrics.ascent();
        // Alignment bits 2 and 4: value 2 ends the text at the origin, 6 centres it, and anything
        // else starts it there.
        switch (state.textAlign & 6) {
        case 2: x = -width; break;
        case 6: x = -width / 2; break;
        default: break;
        }
        // With both 8 and 16 set, the origin is the baseline; with 8 alone it is the bottom
        // (lifted by the descent); otherwise it is the top (lowered by the ascent).
        if ((state.textAlign & 24) == 24)
            y = 0;
        else if (state.textAlign & 8)
            y = -metrics.descent();
        painter.setPen(state.textColor);
        painter.setBackgroundMode(state.opaqueBack ? Qt::OpaqueMode : Qt::TransparentMode);
        painter.setBackground(state.backColor);
        // The font engine draws a glyph through a bitmap of its own size, which it cannot make for a
        // glyph thousands of pixels high, nor for a flat one whose rows each cross a long stretch of
        // its outline (and the toolkit then reads a bitmap it never got): text whose glyphs would be
        // that large or that flat on the picture is filled as outlines instead.
        const auto [longer, shorter] = Stretches(painter.transform());
        // Written as a negation so a NaN stretch also chooses outlines. For example, a 20-pixel
        // font scaled by 100 reaches 2000 pixels, above 1024; a scale of 10 by 0.5 exceeds 16
        // times the shorter stretch.
        const bool outlines = !(font.pixelSize() * longer <= kLargestGlyph && longer <= shorter * kMostStretchedGlyph);
        const auto draw = [&](QPointF point, const QString& part) {
            if (!outlines) {
                painter.drawText(point, part);
                return;
            }
            QPainterPath path;
            path.addText(point, font, part);
            painter.fillPath(path, state.textColor);
        };
        // With advances, each character is drawn separately at the sum of the advances before it.
        if (advances.size() == size_t(text.size())) {
            double pen = x;
            for (qsizetype i = 0; i < text.size(); ++i) {
                draw(QPointF(pen, y), QString(text[i]));
                pen += advances[size_t(i)];
            }
        } else {
            draw(QPointF(x, y), text);
        }
        painter.restore();
        if (updateCp)
            state.position += QPointF(width, 0);
    }
    // Draws the part `source` of `image` (all of it when `source` is empty) stretched onto
    // `target`. The records' rectangles are raw numbers of any size: each side is cut to what
    // lies inside the bitmap and inside the picture before anything is drawn, and a negative
    // extent of the target mirrors the bitmap.
    void Bitmap(QRectF target, QRectF source, const QImage& image)
    {
        if (image.isNull())
            return;
        // An empty source means the whole bitmap.
        if (source.isEmpty())
            source = image.rect();
        const QTransform mapping = Mapping();
        const QPointF from = mapping.map(target.topLeft());
        const QPointF to = mapping.map(target.bottomRight());
        Span sx{source.x(), source.width()}, sy{source.y(), source.height()};
        Span tx{from.x(), to.x() - from.x()}, ty{from.y(), to.y() - from.y()};
        // The cut runs twice. First it keeps the part of the source inside the bitmap, moving the
        // target to match; then it keeps the part of the target inside the picture, moving the
        // source to match. Both rectangles stay paired.
        if (!CutSpans(sx, tx, image.width()) || !CutSpans(sy, ty, image.height()) ||
            !CutSpans(tx, sx, picture.width()) || !CutSpans(ty, sy, picture.height()))
            return;
        const QImage shown = tx.by < 0 || ty.by < 0 ? image.mirrored(tx.by < 0, ty.by < 0) : image;
        // Mirroring reverses x, so the source start is measured from the other edge: in a bitmap
        // 100 wide, a source at 10 spanning 20 becomes 70 spanning 20. The target is then made
        // positive.
        if (tx.by < 0)
            sx.from = image.width() - sx.from - sx.by, tx = Span{tx.from + tx.by, -tx.by};
        if (ty.by < 0)
            sy.from = image.height() - sy.from - sy.by, ty = Span{ty.from + ty.by, -ty.by};
        // The target is already in picture pixels, so the mapping must not be applied again.
        painter.resetTransform();
        painter.drawImage(QRectF(tx.from, ty.from, tx.by, ty.by), shown, QRectF(sx.from, sy.from, sx.by, sy.by));
    }

private:
    QPainter& painter;
    QRectF frame;
    QSize picture;
    bool wmf;
    std::vector<State> saved;
};

// The picture's size in pixels, when it is within `largest` and its pixels within the memory the
// toolkit's picture readers allow a picture: a few bytes of metafile can ask for any frame, where
// a file of another kind that asks for more is refused by its reader.
std::optional<QSize> PictureSize(double width, double height, QSize largest)
{
    // Compared before they are made whole numbers: a frame may be wider than any int.
    const double roundedWidth = std::round(std::abs(width));
    // For example, a width of -99.6 rounds to 100.
    const double roundedHeight = std::round(std::abs(height));
    // Written as a negation so NaN sizes are refused as well.
    if (!(roundedWidth >= 1 && roundedHeight >= 1 && roundedWidth <= largest.width() && roundedHeight <= largest.height()))
        return std::nullopt;
    const int w = int(roundedWidth);
    const int h = int(roundedHeight);
    // The limit is in megabytes. A limit of 256 still allows 8192 by 8192, since 4 bytes each
    // comes to exactly 256 MiB.
    const qint64 limit = qint64(QImageReader::allocationLimit()) << 20;  // none when 0
    if (limit > 0 && qint64(w) * h * 4 > limit)
        return std::nullopt;
    return QSize(w, h);
}

QImage Canvas(QSize size)
{
    // Starts fully transparent, so anything the records leave undrawn stays transparent.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// ---- Windows metafiles: 16-bit records whose parameters come last first.

struct WmfRecord {
    const Bytes& bytes;
    qsizetype at;      // the first parameter
    qsizetype length;  // bytes of parameters
    // Reads beyond the record's parameters give 0 and do not mark the view bad.
    qint16 S(int n) const { return n * 2 + 2 <= length ? bytes.I16(at + n * 2) : 0; }
    quint16 U(int n) const { return quint16(S(n)); }
    // A 32-bit parameter is stored low word first.
    quint32 L(int n) const { return quint32(U(n)) | quint32(U(n + 1)) << 16; }
    // Parameters are stored in reverse order, so a point's y comes before its x.
    QPointF P(int y) const { return QPointF(S(y + 1), S(y)); }  // y first, then x
    // Reads bottom, right, top, left, starting at word n.
    QRectF Box(int n) const { return QRectF(QPointF(S(n + 3), S(n + 2)), QPointF(S(n + 1), S(n))); }
    QString Text(qsizetype from, qsizetype count) const
    {
        // A count running past the parameters gives empty text.
        if (count <= 0 || from + count > length)
            return {};
        return QString::fromLatin1(bytes.Slice(at + from, count));
    }
};

QPolygonF WmfPoints(const WmfRecord& r, int firstWord, int count)
{
    QPolygonF points;
    // The words are checked to fit before any is read; the byte count is computed in qsizetype.
    if (count < 0 || firstWord * 2 + qsizetype(count) * 4 > r.length || count > kMaxPoints)
        return points;
    points.reserve(count);
    for (int i = 0; i < count; ++i)
        points << QPointF(r.S(firstWord + 2 * i), r.S(firstWord + 2 * i + 1));
    return points;
}

Font WmfFont(const WmfRecord& r)
{
    Font f;
    f.height = r.S(0);
    f.escapement = r.S(2);
    f.weight = r.S(4);
    // The italic, underline and strike-out flags are bytes 10 to 12; the face follows at byte 18
    // and is cut at its first zero byte.
    const QByteArray flags = r.bytes.Slice(r.at + 10, 3);
    if (flags.size() == 3)
        f.italic = flags[0], f.underline = flags[1], f.strikeOut = flags[2];
    const QByteArray face = r.bytes.Slice(r.at + 18, std::min<qsizetype>(32, r.length - 18));
    f.face = QString::fromLatin1(face.left(face.indexOf('\0') < 0 ? face.size() : face.indexOf('\0')));
    return f;
}

void PlayWmfRecord(Player& p, quint16 function, const WmfRecord& r)
{
    State& s = p.state;
    // Function numbers are matched exactly; unknown records are skipped without effect.
    switch (function) {
    case 0x020B: s.windowOrg = r.P(0); break;
    case 0x020C: s.windowExt = QSizeF(r.S(1), r.S(0)); s.windowExtSet = true; break;
    case 0x0103: s.mapMode = r.S(0); break;
    // Mode 2 is opaque; any other value makes the background transparent.
    case 0x0102: s.opaqueBack = r.S(0) == 2; break;
    case 0x0201: s.backColor = ColorRef(r.L(0)); break;
    case 0x0209: s.textColor = ColorRef(r.L(0)); break;
    // Mode 2 fills by winding; any other value uses even-odd.
    case 0x0106: s.fill = r.S(0) == 2 ? Qt::WindingFill : Qt::OddEvenFill; break;
    case 0x012E: s.textAlign = r.U(0); break;
    case 0x001E: p.Save(); break;
    case 0x0127: p.Restore(r.S(0)); break;
    // Style in the low 4 bits of word 0, width in word 1, colour in words 3 and 4.
    case 0x02FA: p.Add(Pen{r.S(0) & 0xF, double(r.S(1)), ColorRef(r.L(3))}); break;
    // Style in word 0, colour in words 1 and 2, hatch in word 3.
    case 0x02FC: p.Add(Brush{r.U(0), r.U(3), ColorRef(r.L(1))}); break;
    case 0x02FB: p.Add(WmfFont(r)); break;
    // Palettes, pattern brushes and regions hold places in the table too.
    case 0x00F7: case 0x01F9: case 0x0142: case 0x06FF: p.Add(Brush{1, 0, Qt::white}); break;
    case 0x012D: p.Select(r.U(0)); break;
    case 0x01F0: p.Delete(r.U(0)); break;
    case 0x0214: s.position = r.P(0); break;
    case 0x0213: p.LineTo(r.P(0)); break;
    case 0x041B: p.Rectangle(r.Box(0)); break;
    case 0x061C: p.Rectangle(r.Box(2), QSizeF(r.S(1), r.S(0))); break;
    case 0x0418: p.Ellipse(r.Box(0)); break;
    case 0x0817: p.Arc(r.Box(4), r.P(2), r.P(0), 0); break;
    case 0x0830: p.Arc(r.Box(4), r.P(2), r.P(0), 1); break;
    case 0x081A: p.Arc(r.Box(4), r.P(2), r.P(0), 2); break;
    // Word 0 is the point count; the x, y pairs follow.
    case 0x0324: p.Polygons({WmfPoints(r, 1, r.S(0))}); break;
    case 0x0325: p.Lines(WmfPoints(r, 1, r.S(0))); break;
    case 0x0538: {
        const int count = r.S(0);
        if (count < 0 || count > kMaxPoints)
            break;
        std::vector<QPolygonF> polygons;
        // The point lists start after the count and one size per polygon: with two polygons of 3
        // and 4 points, the sizes sit at words 1 and 2, and the points at words 3 and 9.
        int word = 1 + count;
        for (int i = 0; i < count; ++i) {
            polygons.push_back(WmfPoints(r, word, r.S(1 + i)));
            word += 2 * r.S(1 + i);
        }
        p.Polygons(polygons);
        break;
    }
    case 0x0521: {  // TEXTOUT: length, text (padded to words), y, x
        const int n = r.S(0);
        // The text fills (n + 1) / 2 words after its length: n = 5 takes 3 words, so the point
        // starts at word 4.
        const int after = 1 + (n + 1) / 2;
        p.Text(r.P(after), r.Text(2, n), {});
        break;
    }
    case 0x0A32: {  // EXTTEXTOUT: y, x, length, options, [box], text, [advances]
        const int n = r.S(2);
        const int options = r.U(3);
        // When option bit 2 or 4 is set, an 8-byte box precedes the text, moving it from byte 8 to
        // byte 16.
        const qsizetype text = (options & 6) ? 16 : 8;
        std::vector<double> advances;
        // The advances follow the text padded to whole words: text at byte 8 with n = 5 puts them
        // at byte 14.
        const qsizetype dx = text + (n + 1) / 2 * 2;
        if (n > 0 && dx + qsizetype(n) * 2 <= r.length)
            for (int i = 0; i < n; ++i)
                advances.push_back(r.S(int(dx / 2) + i));
        p.Text(r.P(0), r.Text(text, n), advances);
        break;
    }
    case 0x0F43: {  // STRETCHDIB: rop, usage, source h, w, y, x, target h, w, y, x, DIB
        // The DIB after the 11 parameter words carries its header, table and bits together, so no
        // separate bits are passed.
        const QByteArray dib = r.bytes.Slice(r.at + 22, r.length - 22);
        const QImage image = dib.size() >= 40 ? DibImage(dib, {}) : QImage();
        p.Bitmap(QRectF(r.S(10), r.S(9), r.S(8), r.S(7)), QRectF(r.S(6), r.S(5), r.S(4), r.S(3)), image);
        break;
    }
    case 0x0B41: {  // DIBSTRETCHBLT: rop, source h, w, y, x, target h, w, y, x, DIB
        const QByteArray dib = r.bytes.Slice(r.at + 20, r.length - 20);
        const QImage image = dib.size() >= 40 ? DibImage(dib, {}) : QImage();
        p.Bitmap(QRectF(r.S(9), r.S(8), r.S(7), r.S(6)), QRectF(r.S(5), r.S(4), r.S(3), r.S(2)), image);
        break;
    }
    case 0x0940: {  // DIBBITBLT: rop, source y, x, h, w, target y, x, DIB
        const QByteArray dib = r.bytes.Slice(r.at + 16, r.length - 16);
        const QImage image = dib.size() >= 40 ? DibImage(dib, {}) : QImage();
        p.Bitmap(QRectF(r.S(7), r.S(6), r.S(5), r.S(4)), QRectF(r.S(3), r.S(2), r.S(5), r.S(4)), image);
        break;
    }
    default: break;
    }
}

QImage PlayWmf(const QByteArray& data, QSize largest)
{
    const Bytes bytes(data.constData(), data.size());
    qsizetype at = 0;
    std::optional<QRectF> box;
    int inch = kDotsPerInch;
    // A placeable header holds the box at bytes 6 to 13, the units per inch at 14, and 22 bytes in
    // all.
    if (bytes.U32(0) == kPlaceableKey) {
        box = QRectF(QPointF(bytes.I16(6), bytes.I16(8)), QPointF(bytes.I16(10), bytes.I16(12)));
        // Zero units per inch falls back to 96.
        inch = bytes.U16(14) ? bytes.U16(14) : kDotsPerInch;
        at = 22;
    }
    const quint16 headerWords = bytes.U16(at + 2);
    // The header type must be 1 or 2, with at least 9 words. Ok() covers every read so far,
    // including the placeable header's.
    if (!bytes.Ok() || (bytes.U16(at) != 1 && bytes.U16(at) != 2) || headerWords < 9)
        return {};
    const qsizetype first = at + headerWords * 2;
    // Without the placeable header, the picture's size is its first window extent, in pixels.
    if (!box) {
        for (qsizetype r = first; bytes.Has(r, 6);) {
            // A record's first 32 bits give its length in words.
            const qsizetype length = qsizetype(bytes.U32(r)) * 2;
            if (length < 6 || !bytes.Has(r, length))
                break;
            if (bytes.U16(r + 4) == 0x020C) {
                box = QRectF(0, 0, bytes.I16(r + 8), bytes.I16(r + 6));
                break;
            }
            r += length;
        }
        if (!box)
            return {};
    }
    // A placeable box of 1440 by 720 at 1440 units per inch gives a picture of 96 by 48.
    const auto size = PictureSize(box->width() * kDotsPerInch / inch, box->height() * kDotsPerInch / inch, largest);
    if (!size)
        return {};
    QImage image = Canvas(*size);
    QPainter painter(&image);
    // Anti-aliasing is off, so pixel-aligned shapes keep crisp edges.
    painter.setRenderHint(QPainter::Antialiasing, false);
    Player player(painter, QRectF(QPointF(0, 0), QSizeF(*size)), *size, true);
    // The window covers the box, and the whole picture is the viewport. The box therefore fills
    // the picture even before any record sets a window.
    player.state.windowOrg = box->normalized().topLeft();
    player.state.windowExt = box->normalized().size();
    for (qsizetype r = first; bytes.Has(r, 6);) {
        const qsizetype length = qsizetype(bytes.U32(r)) * 2;
        const quint16 function = bytes.U16(r + 4);
        // Function 0 ends the records. A length shorter than a record header, or running past the
        // data, stops playing there.
        if (function == 0 || length < 6 || !bytes.Has(r, length))
            break;
        // The 6-byte header holding length and function is skipped.
        PlayWmfRecord(player, function, WmfRecord{bytes, r + 6, length - 6});
        r += length;
    }
    return image;
}

// ---- Enhanced metafiles: 32-bit records, parameters in order.

struct EmfRecord {
    const Bytes& bytes;
    qsizetype at;  // the record's start
    qsizetype length;
    // Offsets count from the record's start, type and size included, so parameters begin at 8.
    // Reads past the record's length give 0.
    qint32 I(qsizetype offset) const { return offset + 4 <= length ? bytes.I32(at + offset) : 0; }
    quint32 U(qsizetype offset) const { return quint32(I(offset)); }
    QPointF P(qsizetype offset) const { return QPointF(I(offset), I(offset + 4)); }
    QRectF Box(qsizetype offset) const { return QRectF(P(offset), P(offset + 8)); }
    QByteArray Slice(qsizetype offset, qsizetype size) const
    {
        return offset >= 0 && size >= 0 && offset <= length && size <= length - offset ? bytes.Slice(at + offset, size)
                                                                                       : QByteArray();
    }
};

// `count` points from `offset`, of 32 bits a coordinate or, `small`, 16.
QPolygonF EmfPoints(const EmfRecord& r, qsizetype offset, qint64 count, bool small)
{
    QPolygonF points;
    const int step = small ? 4 : 8;
    // The points must fit inside the record, or none are returned.
    if (count < 0 || count > kMaxPoints || offset + count * step > r.length)
        return points;
    points.reserve(int(count));
    for (qint64 i = 0; i < count; ++i) {
        const qsizetype at = r.at + offset + i * step;
        points << (small ? QPointF(r.bytes.I16(at), r.bytes.I16(at + 2)) : QPointF(r.bytes.I32(at), r.bytes.I32(at + 4)));
    }
    return points;
}

std::vector<QPolygonF> EmfPolygons(const EmfRecord& r, bool small)
{
    std::vector<QPolygonF> polygons;
    // Word 24 holds the number of polygons and 32 onward their sizes, so two polygons put the
    // sizes at 32 and 36 and the points from 40.
    const qint64 count = r.U(24);
    if (count > kMaxPoints || 32 + count * 4 > r.length)
        return polygons;
    qsizetype offset = 32 + qsizetype(count) * 4;
    for (qint64 i = 0; i < count; ++i) {
        const qint64 n = r.U(32 + qsizetype(i) * 4);
        polygons.push_back(EmfPoints(r, offset, n, small));
        offset += qsizetype(n) * (small ? 4 : 8);
    }
    return polygons;
}

QImage EmfBitmap(const EmfRecord& r, qsizetype infoAt, qsizetype bitsAt)
{
    // Header offset and size, then bits offset and size, all relative to the record. Anything
    // outside the record becomes an empty array, and DibImage refuses an empty header.
    return DibImage(r.Slice(r.U(infoAt), r.U(infoAt + 4)), r.Slice(r.U(bitsAt), r.U(bitsAt + 4)));
}

Font EmfFont(const EmfRecord& r)
{
    Font f;
    // After type, size and index: height at 12, escapement at 20, weight at 28, flags at 32, and a
    // 32-character UTF-16 face at 40.
    f.height = r.I(12);
    f.escapement = r.I(20);
    f.weight = r.I(28);
    const QByteArray flags = r.Slice(32, 3);
    if (flags.size() == 3)
        f.italic = flags[0], f.underline = flags[1], f.strikeOut = flags[2];
    const QByteArray face = r.Slice(40, 64);
    f.face = QString::fromUtf16(reinterpret_cast<const char16_t*>(face.constData()), face.size() / 2);
    f.face.truncate(f.face.indexOf(QChar(0)) < 0 ? f.face.size() : f.face.indexOf(QChar(0)));
    return f;
}

void PlayEmfRecord(Player& p, quint32 type, const EmfRecord& r)
{
    State& s = p.state;
    switch (type) {
    case 2: case 5: {  // Bézier curves, from a first point or from the current position
        // After the first point, each three points make one cubic curve; a shorter tail is
        // ignored. With 7 points, two curves are drawn.
        QPolygonF points = EmfPoints(r, 28, r.U(24), false);
        if (type == 5)
            points.prepend(s.position);
        // With no points, value(0) gives the origin, so an empty path is still valid.
        QPainterPath path(points.value(0));
        for (qsizetype i = 1; i + 2 < points.size(); i += 3)
            path.cubicTo(points[i], points[i + 1], points[i + 2]);
        p.Curve(path);
        if (type == 5 && !points.isEmpty())
            s.position = points.last();
        break;
    }
    case 3: p.Polygons({EmfPoints(r, 28, r.U(24), false)}); break;
    case 4: p.Lines(EmfPoints(r, 28, r.U(24), false)); break;
    case 6: case 89: {
        QPolygonF points = EmfPoints(r, 28, r.U(24), type == 89);
        // Lines continue from the current position. With no points in the record, the position
        // stays where it was.
        points.prepend(s.position);
        p.Lines(points);
        s.position = points.last();
        break;
    }
    case 7: case 90:
        for (const QPolygonF& line : EmfPolygons(r, type == 90))
            p.Lines(line);
        break;
    case 8: case 91: p.Polygons(EmfPolygons(r, type == 91)); break;
    case 86: p.Polygons({EmfPoints(r, 28, r.U(24), true)}); break;
    case 87: p.Lines(EmfPoints(r, 28, r.U(24), true)); break;
    // Extents and origins sit at byte 8 onward, after the record's type and size.
    case 9: s.windowExt = QSizeF(r.I(8), r.I(12)); break;
    case 10: s.windowOrg = r.P(8); break;
    case 11: s.viewportExt = QSizeF(r.I(8), r.I(12)); break;
    case 12: s.viewportOrg = r.P(8); break;
    case 17: s.mapMode = r.I(8); break;
    case 18: s.opaqueBack = r.I(8) == 2; break;
    case 19: s.fill = r.I(8) == 2 ? Qt::WindingFill : Qt::OddEvenFill; break;
    case 22: s.textAlign = r.I(8); break;
    case 24: s.textColor = ColorRef(r.U(8)); break;
    case 25: s.backColor = ColorRef(r.U(8)); break;
    case 27: s.position = r.P(8); break;
    case 33: p.Save(); break;
    case 34: p.Restore(r.I(8)); break;
    case 37: p.Select(r.U(8)); break;
    // Index at 8, style at 12, width at 16, colour at 24.
    case 38: p.Put(r.U(8), Pen{r.I(12) & 0xF, double(r.I(16)), ColorRef(r.U(24))}); break;
    // Index at 8, style at 12, colour at 16, hatch at 20.
    case 39: p.Put(r.U(8), Brush{r.I(12), r.I(20), ColorRef(r.U(16))}); break;
    // The extended pen keeps style, width and colour at 28, 32 and 40.
    case 95: p.Put(r.U(8), Pen{r.I(28) & 0xF, double(r.I(32)), ColorRef(r.U(40))}); break;
    case 82: p.Put(r.U(8), EmfFont(r)); break;
    case 40: p.Delete(r.U(8)); break;
    case 42: p.Ellipse(r.Box(8)); break;
    case 43: p.Rectangle(r.Box(8)); break;
    case 44: p.Rectangle(r.Box(8), QSizeF(r.I(24), r.I(28))); break;
    case 45: p.Arc(r.Box(8), r.P(24), r.P(32), 0); break;
    case 46: p.Arc(r.Box(8), r.P(24), r.P(32), 1); break;
    case 47: p.Arc(r.Box(8), r.P(24), r.P(32), 2); break;
    case 54: p.LineTo(r.P(8)); break;
    case 84: {  // EXTTEXTOUTW: bounds, mode, scales, reference point, length, text offset, options, box, advances
        // Character count at 44, text offset at 48, advances offset at 68, and reference point at
        // 36, all relative to the record.
        const qint64 n = r.U(44);
        const QByteArray text = n > 0 && n < kMaxPoints ? r.Slice(r.U(48), n * 2) : QByteArray();
        const QString string = QString::fromUtf16(reinterpret_cast<const char16_t*>(text.constData()), text.size() / 2);
        std::vector<double> advances;
        // Advances are read only when the text was; a short or missing array leaves them unused in
        // Text.
        const QByteArray dx = text.isEmpty() ? QByteArray() : r.Slice(r.U(68), n * 4);
        for (qsizetype i = 0; i + 4 <= dx.size(); i += 4)
            advances.push_back(qFromLittleEndian<qint32>(dx.constData() + i));
        p.Text(r.P(36), string, advances);
        break;
    }
    case 81:  // STRETCHDIBITS
        // Target origin at 24 and size at 72, source rectangle at 32 to 47, and bitmap header and
        // bits described at 48 and 56.
        p.Bitmap(QRectF(r.I(24), r.I(28), r.I(72), r.I(76)), QRectF(r.I(32), r.I(36), r.I(40), r.I(44)),
                 EmfBitmap(r, 48, 56));
        break;
    case 77:  // STRETCHBLT
        p.Bitmap(QRectF(r.I(24), r.I(28), r.I(32), r.I(36)), QRectF(r.I(44), r.I(48), r.I(100), r.I(104)),
                 EmfBitmap(r, 84, 92));
        break;
    case 76:  // BITBLT
        // A plain block transfer copies at the same size, so the target's size doubles as the
        // source's.
        p.Bitmap(QRectF(r.I(24), r.I(28), r.I(32), r.I(36)), QRectF(r.I(44), r.I(48), r.I(32), r.I(36)),
                 EmfBitmap(r, 84, 92));
        break;
    default: break;
    }
}

QImage PlayEmf(const QByteArray& data, QSize largest)
{
    const Bytes bytes(data.constData(), data.size());
    // Header length at byte 4. The header is type 1 with the signature at byte 40 and at least 88
    // bytes.
    const qsizetype headerLength = bytes.U32(4);
    if (!bytes.Ok() || bytes.U32(0) != 1 || bytes.U32(40) != kEmfSignature || headerLength < 88 ||
        !bytes.Has(0, headerLength))
        return {};
    // The bounds are inclusive, hence the + 1 on the far corner.
    const QRectF bounds(QPointF(bytes.I32(8), bytes.I32(12)), QPointF(bytes.I32(16) + 1.0, bytes.I32(20) + 1.0));
    const QRectF frame(QPointF(bytes.I32(24), bytes.I32(28)), QPointF(bytes.I32(32), bytes.I32(36)));
    // Device pixels per millimetre: the pixel size at 72 and 76 divided by the millimetre size at
    // 80 and 84. A zero or negative size leaves 0.
    const double devicePerMm = bytes.I32(80) > 0 ? double(bytes.I32(72)) / bytes.I32(80) : 0;
    const double devicePerMmY = bytes.I32(84) > 0 ? double(bytes.I32(76)) / bytes.I32(84) : 0;
    // The frame is in hundredths of a millimetre; the records draw in the reference device's pixels.
    QRectF deviceFrame = bounds;
    std::optional<QSize> size;
    if (frame.width() > 0 && frame.height() > 0) {
        // The frame is in hundredths of a millimetre, with 2540 to an inch, so a frame 5080 wide
        // becomes 192 pixels.
        size = PictureSize(frame.width() * kDotsPerInch / 2540, frame.height() * kDotsPerInch / 2540, largest);
        if (devicePerMm > 0 && devicePerMmY > 0)
            deviceFrame = QRectF(frame.left() * devicePerMm / 100, frame.top() * devicePerMmY / 100,
                                 frame.width() * devicePerMm / 100, frame.height() * devicePerMmY / 100);
    } else {
        // Without a usable frame, the bounds give the size at one pixel per device unit.
        size = PictureSize(bounds.width(), bounds.height(), largest);
    }
    if (!size || deviceFrame.width() <= 0 || deviceFrame.height() <= 0)
        return {};
    QImage image = Canvas(*size);
    QPainter painter(&image);
    Player player(painter, deviceFrame, *size, false);
    for (qsizetype r = headerLength; bytes.Has(r, 8);) {
        const quint32 type = bytes.U32(r);
        const qsizetype length = bytes.U32(r + 4);
        // Type 14 ends the records. A length that is not a multiple of 4, or that runs past the
        // data, stops playing.
        if (type == 14 || length < 8 || length % 4 || !bytes.Has(r, length))
            break;
        PlayEmfRecord(player, type, EmfRecord{bytes, r, length});
        r += length;
    }
    return image;
}

} // namespace metafile

// A placeable key, or an enhanced header, or a 16-bit header of type 1 or 2 with a 9-word header.
// Ok() makes sure those reads lay within the bytes.
bool IsMetafile(const QByteArray& bytes)
{
    const metafile::Bytes b(bytes.constData(), bytes.size());
    if (b.U32(0) == metafile::kPlaceableKey)
        return true;
    if (b.U32(0) == 1 && b.U32(40) == metafile::kEmfSignature)
        return true;
    return (b.U16(0) == 1 || b.U16(0) == 2) && b.U16(2) == 9 && b.Ok();
}

QImage PlayMetafile(const QByteArray& bytes, QSize largest)
{
    const metafile::Bytes b(bytes.constData(), bytes.size());
    // The enhanced check comes first; anything else that IsMetafile accepts is played as a 16-bit
    // metafile.
    if (b.U32(0) == 1 && b.U32(40) == metafile::kEmfSignature)
        return metafile::PlayEmf(bytes, largest);
    return IsMetafile(bytes) ? metafile::PlayWmf(bytes, largest) : QImage();
}

} // namespace qm
