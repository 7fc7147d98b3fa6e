/*
 * Draws every picture of the program's interface in code and hands each one out by name.
 * drawings() maps each name to a function that paints a new pixmap, mostly 48×48 tiles from tile()
 * or 96×48 logos from logo(), and small helpers draw shared shapes in white. picture() draws a
 * picture on its first request and keeps it in a static cache. A name ending in "D" whose stem is
 * known gets a greyed copy of the stem's picture. icon() pairs a picture with its "D" variant for
 * the disabled state, load() fills the cache ahead of time and unload() empties it.
 */
#include "shell/Immagini.h"

#include <QHash>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace shell {

namespace {

// Side of every tile in pixels; the drawing coordinates below assume this 48-pixel square.
constexpr int Size = 48;

using Drawing = std::function<void(QPainter&)>;

// A rounded tile in the picture's colour with a white drawing on it.
QPixmap tile(const QColor& colour, const Drawing& draw)
{
    QPixmap pixmap(Size, Size);
    // The transparent fill keeps the corners outside the rounded rectangle see-through.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Vertical gradient from a lighter shade at the top to a darker one at the bottom, edged with
    // a still darker pen.
    QLinearGradient ground(0, 0, 0, Size);
    ground.setColorAt(0, colour.lighter(135));
    ground.setColorAt(1, colour.darker(115));
    p.setPen(QPen(colour.darker(150), 1.5));
    p.setBrush(ground);
    // The 2-pixel margin keeps the 1.5-pixel border inside the pixmap.
    p.drawRoundedRect(QRectF(2, 2, Size - 4, Size - 4), 9, 9);
    // The pen and brush stay set for draw: a 3-pixel white round-capped outline with no fill, so a
    // drawing that wants a fill sets its own brush.
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    draw(p);
    return pixmap;
}

void person(QPainter& p, qreal x, qreal y, qreal scale)
{
    // save and restore keep the solid fill and empty pen from leaking into the tile's white
    // outline pen.
    p.save();
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    // The head is a circle of radius 5·scale centred 7·scale above (x, y). At scale 1.2 its radius
    // is 6 and it sits 8.4 pixels up.
    p.drawEllipse(QPointF(x, y - 7 * scale), 5 * scale, 5 * scale);
    // The body is two quadratic curves from (x, y) down to a flat base 12·scale below, closed and
    // filled.
    QPainterPath body;
    body.moveTo(x - 10 * scale, y + 12 * scale);
    body.quadTo(x - 10 * scale, y, x, y);
    body.quadTo(x + 10 * scale, y, x + 10 * scale, y + 12 * scale);
    body.closeSubpath();
    p.drawPath(body);
    p.restore();
}

void envelope(QPainter& p)
{
    p.drawRect(QRectF(10, 15, 28, 19));
    // The flap is a V from the two top corners down to the middle of the envelope at y 27.
    p.drawPolyline(QPolygonF({QPointF(10, 15), QPointF(24, 27), QPointF(38, 15)}));
}

void document(QPainter& p)
{
    QPainterPath page;
    // A page with its top-right corner cut off; the diagonal from (29, 9) to (35, 15) is the fold.
    page.moveTo(14, 9);
    page.lineTo(29, 9);
    page.lineTo(35, 15);
    page.lineTo(35, 39);
    page.lineTo(14, 39);
    page.closeSubpath();
    p.drawPath(page);
}

void lines(QPainter& p, qreal x1, qreal x2, std::initializer_list<qreal> ys)
{
    p.save();
    // A 2-pixel pen, thinner than the tile outline and restored afterwards. Each y in ys gives one
    // horizontal line from x1 to x2.
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    for (qreal y : ys)
        p.drawLine(QPointF(x1, y), QPointF(x2, y));
    p.restore();
}

void text(QPainter& p, const QString& t, int pointSize, const QRectF& box = QRectF(0, 0, Size, Size))
{
    p.save();
    QFont font(QStringLiteral("Liberation Sans"));
    // pointSize is applied as a pixel size. The text is bold, white and centred in box, which by
    // default is the whole tile.
    font.setPixelSize(pointSize);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(box, Qt::AlignCenter, t);
    p.restore();
}

void arrowHead(QPainter& p, QPointF tip, qreal angleDegrees)
{
    p.save();
    p.translate(tip);
    p.rotate(angleDegrees);
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    // A triangle pointing along +x with its tip at the origin. After the translate and rotate, the
    // tip sits on tip and points at angleDegrees: 0 right, 180 left, 90 down in screen
    // coordinates.
    p.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(-8, -5), QPointF(-8, 5)}));
    p.restore();
}

QPixmap background()
{
    // A flat ground with faint diagonal lines: the tile repeats without seams.
    QPixmap pixmap(256, 256);
    pixmap.fill(QColor(0xe6, 0xeb, 0xf1));
    QPainter p(&pixmap);
    p.setPen(QColor(255, 255, 255, 110));
    // Diagonals of slope 1 every 16 pixels, starting at x -256 so that the whole square is
    // crossed. Because 256 is a multiple of 16, the lines meet across opposite edges.
    for (int i = -256; i < 256; i += 16)
        p.drawLine(i, 0, i + 256, 256);
    return pixmap;
}

QPixmap logo(const QColor& colour, const Drawing& draw)
{
    // Logos are 96×48, twice as wide as a tile, with a 1-pixel border and 6-pixel corners. draw
    // gets the painter with the logo's pen and brush still set.
    QPixmap pixmap(96, 48);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour.darker(140), 1));
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(1, 1, 94, 46), 6, 6);
    draw(p);
    return pixmap;
}

const QHash<QString, std::function<QPixmap()>>& drawings()
{
    // Built once on first call. The keys are the names picture() can draw, and each value paints a
    // new pixmap every time it is called, which is why picture() caches.
    static const QHash<QString, std::function<QPixmap()>> all = {
        {QStringLiteral("imgSfondoForm"), background},
        {QStringLiteral("imgSalva"),
         [] {
             return tile(QColor(0x2e, 0x7d, 0x32), [](QPainter& p) {
                 p.drawRoundedRect(QRectF(12, 11, 24, 26), 3, 3);
                 p.drawRect(QRectF(17, 11, 14, 8));
                 p.drawRect(QRectF(17, 26, 14, 11));
             });
         }},
        {QStringLiteral("imgAggiorna"),
         [] {
             return tile(QColor(0x15, 0x65, 0xc0), [](QPainter& p) {
                 const QRectF ring(13, 13, 22, 22);
                 // drawArc takes angles in sixteenths of a degree. Two 150° arcs starting at 20°
                 // and 200° leave two 30° gaps, where the arrow heads are placed.
                 p.drawArc(ring, 20 * 16, 150 * 16);
                 p.drawArc(ring, 200 * 16, 150 * 16);
                 arrowHead(p, QPointF(13.5, 20), 100);
                 arrowHead(p, QPointF(34.5, 28), -80);
             });
         }},
        {QStringLiteral("imgExit"),
         [] {
             return tile(QColor(0xc6, 0x28, 0x28), [](QPainter& p) {
                 p.drawPolyline(QPolygonF({QPointF(26, 12), QPointF(14, 12), QPointF(14, 36), QPointF(26, 36)}));
                 p.drawLine(QPointF(20, 24), QPointF(33, 24));
                 arrowHead(p, QPointF(38, 24), 0);
             });
         }},
        {QStringLiteral("imgHelp"),
         [] {
             return tile(QColor(0x00, 0x83, 0x8f), [](QPainter& p) {
                 p.drawEllipse(QRectF(11, 11, 26, 26));
                 // The "?" is centred on the whole tile, so it sits in the middle of the circle
                 // drawn round it.
                 text(p, QStringLiteral("?"), 20);
             });
         }},
        {QStringLiteral("imgOperator"),
         [] { return tile(QColor(0x6a, 0x1b, 0x9a), [](QPainter& p) { person(p, 24, 24, 1.2); }); }},
        {QStringLiteral("imgComponen"),
         [] {
             return tile(QColor(0x45, 0x27, 0xa0), [](QPainter& p) {
                 // Two smaller figures at scale 0.9, side by side and 14 pixels apart.
                 person(p, 17, 25, 0.9);
                 person(p, 31, 25, 0.9);
             });
         }},
        {QStringLiteral("imgCorsi"),
         [] {
             return tile(QColor(0xef, 0x6c, 0x00), [](QPainter& p) {
                 // One polyline, so the outer outline and the line down x 24 share a single
                 // stroke.
                 p.drawPolyline(QPolygonF({QPointF(24, 15), QPointF(11, 12), QPointF(11, 34), QPointF(24, 37),
                                           QPointF(37, 34), QPointF(37, 12), QPointF(24, 15), QPointF(24, 37)}));
             });
         }},
        {QStringLiteral("imgStBozza"),
         [] {
             return tile(QColor(0x54, 0x6e, 0x7a), [](QPainter& p) {
                 p.drawRect(QRectF(17, 10, 14, 9));
                 p.drawRoundedRect(QRectF(10, 19, 28, 13), 2, 2);
                 p.drawRect(QRectF(17, 28, 14, 10));
             });
         }},
        {QStringLiteral("imgMail"), [] { return tile(QColor(0xad, 0x14, 0x57), envelope); }},
        {QStringLiteral("imgMailHelp"),
         [] {
             return tile(QColor(0x00, 0x89, 0x7b), [](QPainter& p) {
                 QPainterPath bubble;
                 bubble.addRoundedRect(QRectF(10, 11, 28, 20), 6, 6);
                 p.drawPath(bubble);
                 p.drawPolyline(QPolygonF({QPointF(17, 31), QPointF(15, 38), QPointF(24, 31)}));
                 lines(p, 16, 32, {18, 24});
             });
         }},
        {QStringLiteral("imgBackup"),
         [] {
             return tile(QColor(0x37, 0x47, 0x4f), [](QPainter& p) {
                 p.drawEllipse(QRectF(12, 10, 24, 8));
                 p.drawLine(QPointF(12, 14), QPointF(12, 34));
                 p.drawLine(QPointF(36, 14), QPointF(36, 34));
                 // Arcs from 180° through 180° are lower half-ellipses: the base at y 30 and a
                 // middle band at y 22, under the full top ellipse.
                 p.drawArc(QRectF(12, 30, 24, 8), 180 * 16, 180 * 16);
                 p.drawArc(QRectF(12, 22, 24, 8), 180 * 16, 180 * 16);
             });
         }},
        {QStringLiteral("ImgSedeLeg"),
         [] {
             return tile(QColor(0x2e, 0x7d, 0x32), [](QPainter& p) {
                 p.drawPolyline(QPolygonF({QPointF(9, 24), QPointF(24, 11), QPointF(39, 24)}));
                 p.drawPolyline(QPolygonF({QPointF(14, 21), QPointF(14, 37), QPointF(34, 37), QPointF(34, 21)}));
                 p.drawRect(QRectF(21, 27, 6, 10));
             });
         }},
        {QStringLiteral("imgSelDoma"),
         [] {
             return tile(QColor(0x28, 0x35, 0x93), [](QPainter& p) {
                 document(p);
                 lines(p, 18, 31, {20, 25, 30});
             });
         }},
        {QStringLiteral("imgAllega"),
         [] {
             return tile(QColor(0x00, 0x69, 0x5c), [](QPainter& p) {
                 p.drawRoundedRect(QRectF(13, 12, 22, 27), 2, 2);
                 p.drawLine(QPointF(20, 10), QPointF(28, 10));
                 p.drawPolyline(QPolygonF({QPointF(17, 25), QPointF(22, 30), QPointF(31, 19)}));
             });
         }},
        {QStringLiteral("imgOpzioni"),
         [] {
             return tile(QColor(0x5d, 0x40, 0x37), [](QPainter& p) {
                 p.drawLine(QPointF(12, 16), QPointF(36, 16));
                 p.drawLine(QPointF(12, 24), QPointF(36, 24));
                 p.drawLine(QPointF(12, 32), QPointF(36, 32));
                 // The brush is set to white so the three knobs are filled; each knob sits at a
                 // different x on its line.
                 p.setBrush(Qt::white);
                 p.drawEllipse(QPointF(18, 16), 3, 3);
                 p.drawEllipse(QPointF(29, 24), 3, 3);
                 p.drawEllipse(QPointF(22, 32), 3, 3);
             });
         }},
        {QStringLiteral("imgProvaStampa"),
         [] {
             return tile(QColor(0xf9, 0xa8, 0x25), [](QPainter& p) {
                 document(p);
                 // The "!" is centred on the page's own box, not on the whole tile.
                 text(p, QStringLiteral("!"), 18, QRectF(14, 12, 21, 27));
             });
         }},
        {QStringLiteral("imgPianoArea"),
         [] {
             return tile(QColor(0x55, 0x8b, 0x2f), [](QPainter& p) {
                 p.drawPolyline(
                     QPolygonF({QPointF(10, 14), QPointF(19, 11), QPointF(29, 15), QPointF(38, 12), QPointF(38, 34),
                                QPointF(29, 37), QPointF(19, 33), QPointF(10, 36), QPointF(10, 14)}));
                 p.drawLine(QPointF(19, 11), QPointF(19, 33));
                 p.drawLine(QPointF(29, 15), QPointF(29, 37));
             });
         }},
        {QStringLiteral("imgConferma"),
         [] {
             return tile(QColor(0x2e, 0x7d, 0x32), [](QPainter& p) {
                 p.drawPolyline(QPolygonF({QPointF(13, 25), QPointF(21, 33), QPointF(35, 15)}));
             });
         }},
        {QStringLiteral("imgCance"),
         [] {
             return tile(QColor(0xc6, 0x28, 0x28), [](QPainter& p) {
                 p.drawLine(QPointF(13, 16), QPointF(35, 16));
                 p.drawRect(QRectF(20, 12, 8, 4));
                 p.drawRect(QRectF(16, 16, 16, 19));
                 p.drawLine(QPointF(21, 20), QPointF(21, 31));
                 p.drawLine(QPointF(27, 20), QPointF(27, 31));
             });
         }},
        {QStringLiteral("imgAnnulla"),
         [] {
             return tile(QColor(0xc6, 0x28, 0x28), [](QPainter& p) {
                 p.drawLine(QPointF(15, 15), QPointF(33, 33));
                 p.drawLine(QPointF(33, 15), QPointF(15, 33));
             });
         }},
        // The course window's commands and its moves between courses.
        {QStringLiteral("imgNuovo"),
         [] {
             return tile(QColor(0x2e, 0x7d, 0x32), [](QPainter& p) {
                 document(p);
                 p.drawLine(QPointF(24.5, 19), QPointF(24.5, 31));
                 p.drawLine(QPointF(18.5, 25), QPointF(30.5, 25));
             });
         }},
        {QStringLiteral("imgDuplica"),
         [] {
             return tile(QColor(0x00, 0x69, 0x5c), [](QPainter& p) {
                 p.drawRoundedRect(QRectF(11, 10, 18, 22), 2, 2);
                 // The second rectangle is offset by (8, 7), so the two overlap.
                 p.drawRoundedRect(QRectF(19, 17, 18, 22), 2, 2);
             });
         }},
        {QStringLiteral("imgStampa"),
         [] {
             return tile(QColor(0x54, 0x6e, 0x7a), [](QPainter& p) {
                 p.drawRect(QRectF(17, 10, 14, 9));
                 p.drawRoundedRect(QRectF(10, 19, 28, 13), 2, 2);
                 p.drawRect(QRectF(17, 28, 14, 10));
                 // The same drawing as imgStBozza, plus two lines at y 32 and 35.
                 lines(p, 20, 28, {32, 35});
             });
         }},
        {QStringLiteral("imgPrimo"),
         [] {
             return tile(QColor(0x15, 0x65, 0xc0), [](QPainter& p) {
                 p.drawLine(QPointF(14, 14), QPointF(14, 34));
                 // The head rotated by 180° points left, toward the bar at x 14.
                 arrowHead(p, QPointF(17, 24), 180);
                 p.drawLine(QPointF(22, 24), QPointF(34, 24));
             });
         }},
        {QStringLiteral("imgDietro"),
         [] {
             return tile(QColor(0x15, 0x65, 0xc0), [](QPainter& p) {
                 arrowHead(p, QPointF(13, 24), 180);
                 p.drawLine(QPointF(18, 24), QPointF(35, 24));
             });
         }},
        {QStringLiteral("imgAvanti"),
         [] {
             return tile(QColor(0x15, 0x65, 0xc0), [](QPainter& p) {
                 p.drawLine(QPointF(13, 24), QPointF(30, 24));
                 arrowHead(p, QPointF(35, 24), 0);
             });
         }},
        {QStringLiteral("imgUltimo"),
         [] {
             return tile(QColor(0x15, 0x65, 0xc0), [](QPainter& p) {
                 p.drawLine(QPointF(14, 24), QPointF(26, 24));
                 arrowHead(p, QPointF(31, 24), 0);
                 p.drawLine(QPointF(34, 14), QPointF(34, 34));
             });
         }},
        {QStringLiteral("imgVai"),
         [] {
             return tile(QColor(0x15, 0x65, 0xc0), [](QPainter& p) {
                 lines(p, 12, 26, {16, 24, 32});
                 p.drawLine(QPointF(29, 24), QPointF(33, 24));
                 arrowHead(p, QPointF(37, 24), 0);
             });
         }},
        {QStringLiteral("ImgMouse"),
         [] {
             // A 32×32 picture with a black-edged white outline and no tile behind it.
             QPixmap pixmap(32, 32);
             pixmap.fill(Qt::transparent);
             QPainter p(&pixmap);
             p.setRenderHint(QPainter::Antialiasing);
             QPainterPath hand;
             hand.moveTo(10, 2);
             hand.lineTo(14, 2);
             hand.lineTo(14, 12);
             hand.lineTo(24, 14);
             hand.lineTo(24, 26);
             hand.lineTo(12, 28);
             hand.lineTo(5, 18);
             hand.lineTo(8, 16);
             hand.lineTo(10, 18);
             hand.closeSubpath();
             p.setPen(QPen(Qt::black, 1.5));
             p.setBrush(Qt::white);
             p.drawPath(hand);
             return pixmap;
         }},
        {QStringLiteral("logoFSE"),
         [] {
             return logo(QColor(0x00, 0x33, 0x99), [](QPainter& p) {
                 p.setPen(Qt::NoPen);
                 p.setBrush(QColor(0xff, 0xcc, 0x00));
                 // Twelve dots at 30° steps on a circle of radius 14 around (24, 24), in the left
                 // half of the logo. The text fills the right half from x 44.
                 for (int i = 0; i < 12; ++i) {
                     p.save();
                     p.translate(24, 24);
                     p.rotate(i * 30);
                     p.drawEllipse(QPointF(0, -14), 2.2, 2.2);
                     p.restore();
                 }
                 text(p, QStringLiteral("FSE"), 16, QRectF(44, 0, 50, 48));
             });
         }},
        {QStringLiteral("logoRegione"),
         [] {
             // The \n in the text gives two centred lines.
             return logo(QColor(0x1b, 0x5e, 0x20),
                         [](QPainter& p) { text(p, QStringLiteral("REGIONE\nVALDORIA"), 12, QRectF(0, 0, 96, 48)); });
         }},
        {QStringLiteral("logoMinistero"),
         [] {
             return logo(QColor(0x8d, 0x1c, 0x1c), [](QPainter& p) {
                 text(p, QStringLiteral("MINISTERO\nDEL LAVORO"), 11, QRectF(0, 0, 96, 48));
             });
         }},
        {QStringLiteral("logoZAL"),
         [] {
             return logo(QColor(0xe6, 0x51, 0x00),
                         [](QPainter& p) { text(p, QStringLiteral("Z.A.L."), 20, QRectF(0, 0, 96, 48)); });
         }},
    };
    return all;
}

QHash<QString, QPixmap>& cache()
{
    static QHash<QString, QPixmap> c;
    return c;
}

QPixmap greyed(const QPixmap& source)
{
    // Converted to ARGB32 so that each scan line can be read as an array of QRgb.
    QImage image = source.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Halves the grey value and adds 128, so every pixel lands between 128 and 255: black
            // becomes 128 and white stays 255. Alpha is kept.
            const int grey = 128 + qGray(line[x]) / 2;
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]));
        }
    }
    return QPixmap::fromImage(image);
}

} // namespace

QPixmap Immagini::picture(const QString& name)
{
    // Each name is drawn at most once while the cache holds it. After unload() clears the cache,
    // the next call draws it again.
    const auto cached = cache().constFind(name);
    if (cached != cache().constEnd())
        return *cached;
    QPixmap result;
    // For "imgSalvaD", which is not a key, the stem "imgSalva" is, so the result is the greyed
    // imgSalva picture. A name whose stem is also unknown gives a null pixmap.
    const auto drawing = drawings().constFind(name);
    if (drawing != drawings().constEnd()) {
        result = (*drawing)();
    } else if (name.endsWith(QLatin1Char('D')) && drawings().contains(name.chopped(1))) {
        // From the picture already drawn, not drawn again.
        result = greyed(picture(name.chopped(1)));
    }
    // A null result is not cached, so every request for an unknown name is looked up again.
    if (!result.isNull())
        cache().insert(name, result);
    return result;
}

QIcon Immagini::icon(const QString& name)
{
    QIcon result(picture(name));
    // A disabled button shows the greyed variant, as the design's "D" pictures did.
    const QPixmap disabled = picture(name + QLatin1Char('D'));
    // Every known name has a greyed "D" variant, so only an unknown name gets no disabled pixmap.
    if (!disabled.isNull())
        result.addPixmap(disabled, QIcon::Disabled);
    return result;
}

QCursor Immagini::mouse()
{
    // The hot spot (11, 2) lies on the top edge of the fingertip, which is drawn from (10, 2) to
    // (14, 2).
    return QCursor(picture(QStringLiteral("ImgMouse")), 11, 2);
}

QStringList Immagini::names()
{
    // Only the drawn names are listed; the "D" variants are not.
    return drawings().keys();
}

void Immagini::load()
{
    // Draws every known picture into the cache. The greyed variants are still made on their first
    // request.
    for (const QString& name : names())
        picture(name);
}

void Immagini::unload()
{
    cache().clear();
}

} // namespace shell
