// Draws the images the program ships instead of photographs: the four
// built-in background pictures, the logo, the tab icons, the head mask and
// the animated loading figure. Run by the build; the output is the same on every run.
#include "brand_images.h"
#include "gif_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <qrencode.h>

#include <cmath>
#include <cstdio>
#include <numbers>

namespace {
constexpr int imageWidth = 1600;
constexpr int imageHeight = 1000;

// A fixed-seed generator, so every build draws the same picture.
class Lcg
{
public:
    explicit Lcg(quint32 seed) : m_state(seed) {}
    // The state wraps modulo 2^32. Its low 8 bits, which repeat soonest in such a generator, are
    // dropped, and the other 24 divided by 2^24 give a value from 0 up to but not including 1.
    // Each call advances the sequence, so adding a draw to a scene changes its later shapes.
    double next()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return (m_state >> 8) / double(1 << 24);
    }
    double range(double low, double high) { return low + (high - low) * next(); }

private:
    quint32 m_state;
};

QColor rgb(QRgb value, int alpha = 255)
{
    QColor color = QColor::fromRgb(value);
    color.setAlpha(alpha);
    return color;
}

// Covers the whole canvas, so each scene calls it first: the image made in draw() starts with
// undefined pixels.
void verticalSky(QPainter &p, QRgb top, QRgb middle, QRgb bottom)
{
    QLinearGradient sky(0, 0, 0, imageHeight);
    sky.setColorAt(0, rgb(top));
    sky.setColorAt(0.55, rgb(middle));
    sky.setColorAt(1, rgb(bottom));
    p.fillRect(0, 0, imageWidth, imageHeight, sky);
}

// Outlines one hill layer from the bottom left corner, along the crest and down the right side.
// Each peak is a quadratic curve starting where the last one ended. As y grows downwards,
// subtracting lifts: with base 520 and amplitude 160 the control points lie between y 456 and 360,
// the valleys between 520 and 472.
QPainterPath ridge(Lcg &random, double base, double amplitude, int peaks)
{
    QPainterPath path(QPointF(0, imageHeight));
    path.lineTo(0, base);
    const double step = double(imageWidth) / peaks;
    for (int i = 0; i < peaks; ++i) {
        const double x = step * i;
        path.quadTo(x + step * 0.5, base - amplitude * random.range(0.4, 1.0), x + step, base - amplitude * random.range(0.0, 0.3));
    }
    path.lineTo(imageWidth, imageHeight);
    path.closeSubpath();
    return path;
}

// 自然风景: dawn over layered hills and a lake.
void nature(QPainter &p)
{
    verticalSky(p, 0x8FB8E8, 0xF6D6B8, 0xF3E6D0);
    // The outer two stops share a colour and differ in alpha, so the glow fades out and the sky
    // beyond radius 260 stays unchanged.
    QRadialGradient sun(QPointF(1120, 430), 260);
    sun.setColorAt(0, rgb(0xFFF4D6, 255));
    sun.setColorAt(0.25, rgb(0xFFE2A8, 200));
    sun.setColorAt(1, rgb(0xFFE2A8, 0));
    p.fillRect(0, 0, imageWidth, imageHeight, sun);
    Lcg random(358457);
    const QRgb layers[] = {0x9DB3CF, 0x7C98B8, 0x5E7E8F, 0x4A6B5C};
    // Painted back to front: the base moves down from 520 to 730, the amplitude shrinks from 160
    // to 85 and the peaks go from 5 to 11.
    for (int i = 0; i < 4; ++i)
        p.fillPath(ridge(random, 520 + i * 70, 160 - i * 25, 5 + i * 2), rgb(layers[i]));
    QLinearGradient lake(0, 800, 0, imageHeight);
    lake.setColorAt(0, rgb(0xA9C6DD));
    lake.setColorAt(1, rgb(0x6F94B4));
    p.fillRect(0, 800, imageWidth, 200, lake);
    p.setPen(QPen(rgb(0xFFFFFF, 90), 3));
    for (int i = 0; i < 18; ++i) {
        // A ripple starts at x = 1400 at the latest and is at most 200 long, so it ends inside the
        // picture.
        const double y = random.range(815, 990), x = random.range(0, imageWidth - 200);
        p.drawLine(QPointF(x, y), QPointF(x + random.range(60, 200), y));
    }
}

// 城市风光: a skyline at dusk with lit windows.
void city(QPainter &p)
{
    verticalSky(p, 0x2B2F5C, 0x8C5A8E, 0xF0A56B);
    Lcg random(8919995);
    // The far layer goes first. The near one is 60 lower, with heights from 160 to 500, and alone
    // gets windows.
    for (int layer = 0; layer < 2; ++layer) {
        const QColor body = layer == 0 ? rgb(0x4A4470) : rgb(0x24223F);
        double x = -20;
        while (x < imageWidth) {
            const double w = random.range(60, 150);
            const double h = random.range(220, 560) - layer * 60;
            const QRectF tower(x, imageHeight - h, w, h);
            p.fillRect(tower, body);
            if (layer == 1) {
                // Windows of 8 by 11 stand on a grid of 18 by 22. The margin of 14 leaves more
                // than 6 between the last window and the tower's right side. Opacity is drawn for
                // lit windows only, so the count of draws depends on which are lit.
                for (double wy = tower.top() + 16; wy < imageHeight - 20; wy += 22) {
                    for (double wx = tower.left() + 10; wx < tower.right() - 14; wx += 18) {
                        if (random.next() < 0.45)
                            p.fillRect(QRectF(wx, wy, 8, 11), rgb(0xFFD98A, int(random.range(120, 230))));
                    }
                }
            }
            x += w + random.range(4, 24);
        }
    }
}

// 建筑景观: a colonnade of arches in warm stone.
void architecture(QPainter &p)
{
    verticalSky(p, 0xCFE3F2, 0xEFE6D8, 0xE2D3BC);
    const QColor stone = rgb(0xD9C3A0), shade = rgb(0xB59C78), dark = rgb(0x7F6A50);
    p.fillRect(QRectF(0, 180, imageWidth, 70), shade);
    p.fillRect(QRectF(0, 160, imageWidth, 24), stone);
    const int columns = 8;
    const double span = double(imageWidth) / columns;
    // Eight bays of 200 need nine columns, hence the inclusive bound; the outermost two stand half
    // outside the picture.
    for (int i = 0; i <= columns; ++i) {
        const double cx = i * span;
        p.fillRect(QRectF(cx - 34, 250, 68, 660), stone);
        p.fillRect(QRectF(cx + 18, 250, 16, 660), shade);
        p.fillRect(QRectF(cx - 48, 240, 96, 22), shade);
        p.fillRect(QRectF(cx - 48, 900, 96, 30), shade);
    }
    for (int i = 0; i < columns; ++i) {
        const double left = i * span + 34, right = (i + 1) * span - 34;
        QPainterPath arch;
        arch.moveTo(left, 900);
        arch.lineTo(left, 470);
        // The ellipse spans y 330 to 610, so its middle is at 470, where the left side ends. A
        // negative sweep from 180 degrees runs clockwise over the top; a positive one would pass
        // below.
        arch.arcTo(QRectF(left, 330, right - left, 280), 180, -180);
        arch.lineTo(right, 900);
        arch.closeSubpath();
        QLinearGradient light(0, 330, 0, 900);
        light.setColorAt(0, rgb(0xF6EBD6));
        light.setColorAt(1, rgb(0xC9B28E));
        p.fillPath(arch, light);
    }
    p.fillRect(QRectF(0, 930, imageWidth, 70), dark);
    p.setPen(QPen(shade, 2));
    // Dividing by 23 for 24 lines puts the first end at x = 0 and the last at 1600.
    for (int i = 0; i < 24; ++i)
        p.drawLine(QPointF(imageWidth / 2.0, 930), QPointF(i * imageWidth / 23.0, imageHeight));
}

// 艺术风格: overlapping translucent discs and ribbons.
void art(QPainter &p)
{
    verticalSky(p, 0xFCE9F1, 0xEDE7FB, 0xE3F4F4);
    Lcg random(34636065);
    const QRgb tones[] = {0xF28FAD, 0x9B8CF2, 0x6CC5C0, 0xF5C16C, 0x7FA8F5};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 26; ++i) {
        const QPointF centre(random.range(0, imageWidth), random.range(0, imageHeight));
        const double radius = random.range(40, 260);
        QRadialGradient disc(centre, radius);
        disc.setColorAt(0, rgb(tones[i % 5], 150));
        disc.setColorAt(1, rgb(tones[i % 5], 20));
        p.setBrush(disc);
        p.drawEllipse(centre, radius, radius);
    }
    for (int i = 0; i < 5; ++i) {
        QPainterPath ribbon;
        const double y = 120 + i * 190;
        // Both ends lie 50 outside the picture, which hides the round caps of the pen.
        ribbon.moveTo(-50, y);
        ribbon.cubicTo(imageWidth * 0.3, y - 160, imageWidth * 0.6, y + 160, imageWidth + 50, y - 40);
        p.setPen(QPen(rgb(tones[(i + 2) % 5], 110), 26, Qt::SolidLine, Qt::RoundCap));
        // The brush left by the last disc would otherwise fill the area enclosed by the curve.
        p.setBrush(Qt::NoBrush);
        p.drawPath(ribbon);
    }
}

QImage draw(void (*scene)(QPainter &))
{
    QImage image(imageWidth, imageHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    scene(p);
    return image;
}

// The loading figure: eight dots on a ring, the bright head moving round.
QByteArray loadingGif()
{
    // Each frame turns the ring by 360 / 12 = 30 degrees, so the last frame leads into the first
    // without a jump.
    constexpr int side = 96, dots = 8, frames = 12;
    // Entry 0 is the index the GIF writer makes transparent; dot d uses entry d + 1, paler with
    // each step behind the head.
    const QList<QRgb> palette{0xFFFFFF, 0x6849DD, 0x7A5EE1, 0x8C74E5, 0x9E89E9, 0xB09FED, 0xC2B4F1, 0xD4CAF5, 0xE6DFF9};
    QList<GifFrame> out;
    for (int f = 0; f < frames; ++f) {
        GifFrame frame;
        frame.indices = QByteArray(side * side, char(0));
        const double head = 2 * std::numbers::pi * f / frames;
        for (int d = 0; d < dots; ++d) {
            // Dot d trails the head by d × 45 degrees, and its radius shrinks from 10 to 4.4.
            const double angle = head - 2 * std::numbers::pi * d / dots;
            const double cx = side / 2.0 + 34 * std::cos(angle), cy = side / 2.0 + 34 * std::sin(angle);
            const double radius = 10.0 - d * 0.8;
            for (int y = 0; y < side; ++y) {
                for (int x = 0; x < side; ++x) {
                    // Adding 0.5 measures from the pixel's centre. The largest dot reaches 48 + 34
                    // + 10 = 92, which fits the side of 96.
                    if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= radius)
                        frame.indices[y * side + x] = char(1 + d);
                }
            }
        }
        out.append(frame);
    }
    return writeAnimatedGif(side, side, palette, out);
}

// A folder that cannot be made shows up as a failed open, and a short write counts as failure too.
bool save(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// A null image fails to save, which is how a failed QR code reaches the exit code.
bool saveImage(const QString &path, const QImage &image, const char *format, int quality = -1)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    return image.save(path, format, quality);
}

bool saveJpeg(const QString &path, const QImage &image)
{
    return saveImage(path, image, "JPG", 82);
}

// The folder must end with a slash, as the names are appended directly. Once a save fails, the
// remaining images are skipped.
bool saveBrandImages(const QString &folder)
{
    using BrandImages::Tab;
    const struct
    {
        Tab tab;
        const char *name;
    } tabs[] = {{Tab::Home, "tab_home.png"},
                {Tab::Reading, "tab_reading.png"},
                {Tab::Vocabulary, "tab_vocabulary.png"},
                {Tab::Dictionary, "tab_dictionary.png"},
                {Tab::Mine, "tab_mine.png"}};
    bool ok = saveImage(folder + u"app_logo_4x.jpg", BrandImages::logo(), "JPG", 92);
    for (const auto &tab : tabs)
        ok = ok && saveImage(folder + QLatin1String(tab.name), BrandImages::tabIcon(tab.tab), "PNG");
    return ok && saveImage(folder + u"mask_head.png", BrandImages::maskHead(), "PNG");
}

// The download page as a QR code: black modules on white with the quiet
// zone of four modules, 10 pixels a module.
QImage downloadQrCode(const QByteArray &address)
{
    // Version 0 lets the library pick the smallest symbol that holds the text.
    QRcode *code = QRcode_encodeString(address.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
    if (!code)
        return {};
    constexpr int quiet = 4, scale = 10;
    // A symbol 21 modules wide gives (21 + 8) × 10 = 290 pixels.
    const int side = (code->width + 2 * quiet) * scale;
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    for (int y = 0; y < code->width; ++y) {
        for (int x = 0; x < code->width; ++x) {
            // Modules are bytes stored row by row, and the lowest bit marks a black one.
            if (code->data[y * code->width + x] & 1)
                p.fillRect((x + quiet) * scale, (y + quiet) * scale, scale, scale, Qt::black);
        }
    }
    QRcode_free(code);
    return image;
}

// The launcher icons in the sizes of the hicolor theme, for installing.
bool saveAppIcons(const QString &folder)
{
    bool ok = true;
    for (int side : {16, 24, 32, 48, 64, 128, 256, 512}) {
        const QString size = QString::number(side) + u'x' + QString::number(side);
        ok = ok && saveImage(folder + size + u"/apps/queyan.png", BrandImages::appIcon(side), "PNG");
    }
    return ok;
}
} // namespace

int main(int argc, char **argv)
{
    // Must come before the application object, whose constructor loads the platform plugin; this
    // one needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Checked after the constructor, which removes Qt's own options from argc and argv.
    if (argc < 2) {
        std::fprintf(stderr, "usage: queyan_asset_gen <output-dir> [download-page-url]\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    const QByteArray downloadPage = argc > 2 ? QByteArray(argv[2]) : QByteArray("https://www.queyan.example/download");
    const QString backgrounds = root + u"/lib/assets/beijing/";
    // The chain stops at the first failure, leaving later images unwritten. The exit code is then
    // 1, against 2 for a missing argument.
    const bool ok = saveJpeg(backgrounds + u"pexels-pixabay-358457_compressed.jpg", draw(nature))
        && saveJpeg(backgrounds + u"pexels-85580496-8919995_compressed.jpg", draw(city))
        && saveJpeg(backgrounds + u"pexels-architecture-33892368_compressed.jpg", draw(architecture))
        && saveJpeg(backgrounds + u"pexels-art-34636065_compressed.jpg", draw(art))
        && saveBrandImages(root + u"/lib/assets/images/")
        && saveAppIcons(root + u"/icons/hicolor/")
        && save(root + u"/assets/img/loading.gif", loadingGif())
        && saveImage(root + u"/assets/img/logo.png", BrandImages::appIcon(128), "PNG")
        && saveImage(root + u"/assets/img/qr.png", downloadQrCode(downloadPage), "PNG");
    if (!ok) {
        std::fprintf(stderr, "queyan_asset_gen: could not write the images under %s\n", argv[1]);
        return 1;
    }
    return 0;
}
