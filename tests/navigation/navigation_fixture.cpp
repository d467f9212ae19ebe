/*
 * Runs the whole application in a test: it builds the root window over a temporary preferences
 * store, sends it mouse and key events, and inspects the item tree that results. Besides lookups
 * by object name it holds two audits. The contrast audit lists the items in paint order and blends
 * the fills under each text; the keyboard audit collects the controls of a page and then presses
 * Tab to see which are reached. Navigation and the registry are shared by the whole process, so
 * the destructor resets both and two fixtures must not live at the same time.
 */
#include "navigation_fixture.h"

#include "app/app.h"
#include "base/sp_service.h"
#include "design/contrast.h"
#include "framework/registry.h"
#include "test_support.h"

#include <QDeadlineTimer>
#include <QFont>
#include <QJSValue>
#include <QPointer>
#include <QQmlContext>
#include <QQmlListReference>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTest>
#include <QtQuickTest/quicktest.h>

#include <algorithm>

NavigationFixture::NavigationFixture() : m_dir(std::make_unique<QTemporaryDir>())
{
    m_store = new SpService(m_dir->filePath(QStringLiteral("preferences.sqlite")));
    if (!m_store->init())
        qFatal("store did not open");
    // In the registry before App::build(), so that what the application builds finds the temporary
    // store there.
    Registry::instance().put<SpService>(m_store);
    m_engine = std::make_unique<QQmlApplicationEngine>();
    App::build(*m_engine, QString());
    const auto roots = m_engine->rootObjects();
    m_window = roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.constFirst());
    // Ends the program rather than the case, since most other methods use the window without
    // checking it. The root list is empty when the QML did not load.
    if (!m_window || !QTest::qWaitForWindowExposed(m_window))
        qFatal("no root window");
}

NavigationFixture::~NavigationFixture()
{
    Navigation::instance().reset();
    // What QML awaits (a sheet's answer) resumes while its engine still stands.
    QCoreApplication::sendPostedEvents();
    m_engine.reset();
    // Comes after the engine, whose bindings may read registered services until it is gone. The
    // temporary directory is a member and so outlasts this whole body.
    TestSupport::resetRegistry();
    // Awaiting callers resume on the next turn of the loop.
    TestSupport::flushDeferredDeletes();
}

void NavigationFixture::open(const QString &name, const QVariant &arguments, Navigation::Operation operation)
{
    Navigation::instance().open(name, arguments, operation);
}

QQuickItem *NavigationFixture::page() const
{
    RouteInstance *route = Navigation::instance().current();
    return route ? route->page() : nullptr;
}

// Searches the top popup, then the current page, then the whole window, so a name used both in a
// dialog and on the page below it gives the dialog's item. The result may be hidden; callers check
// visibility themselves.
QQuickItem *NavigationFixture::item(const QString &objectName) const
{
    if (QObject *popup = Navigation::instance().topPopup()) {
        if (auto *found = popup->findChild<QQuickItem *>(objectName))
            return found;
    }
    if (QQuickItem *top = page()) {
        if (top->objectName() == objectName)
            return top;
        if (auto *found = top->findChild<QQuickItem *>(objectName))
            return found;
    }
    // Reaches what belongs to neither popup nor page, such as the shell's own bars. This search
    // follows visual children, while findChild() above follows object ownership.
    const QList<QQuickItem *> found = items(objectName);
    return found.isEmpty() ? nullptr : found.constFirst();
}

namespace {
// Adds a parent before its children and does not skip hidden items.
void collect(QQuickItem *item, const QString &objectName, QList<QQuickItem *> &found)
{
    if (item->objectName() == objectName)
        found.append(item);
    for (QQuickItem *child : item->childItems())
        collect(child, objectName, found);
}
} // namespace

QList<QQuickItem *> NavigationFixture::items(const QString &objectName) const
{
    QList<QQuickItem *> found;
    if (m_window)
        collect(m_window->contentItem(), objectName, found);
    return found;
}

namespace {
void collectTexts(QQuickItem *item, QList<QQuickItem *> &found)
{
    // A hidden or fully clear item ends the descent, as nothing below it can be seen either.
    if (!item->isVisible() || item->opacity() <= 0)
        return;
    // Tested by class name because these Qt Quick types have no public C++ header; types derived
    // from them match too.
    const bool text = item->inherits("QQuickText") || item->inherits("QQuickTextEdit") || item->inherits("QQuickTextInput");
    if (text && item->width() > 0 && item->height() > 0)
        found.append(item);
    for (QQuickItem *child : item->childItems())
        collectTexts(child, found);
}
} // namespace

QList<QQuickItem *> NavigationFixture::visibleTexts(QQuickItem *root)
{
    QList<QQuickItem *> found;
    if (root)
        collectTexts(root, found);
    return found;
}

QStringList NavigationFixture::onAutomaticFormat(const QList<QQuickItem *> &texts)
{
    QStringList found;
    for (QQuickItem *item : texts) {
        // Only Text (and Label) starts on automatic format; the styles' own
        // texts are not the program's to set.
        if (!item->inherits("QQuickText") || item->property("textFormat").toInt() != int(Qt::AutoText))
            continue;
        // The base URL of an item's context is the QML file it was written in, which separates the
        // program's own texts from those of the style.
        const QQmlContext *context = qmlContext(item);
        const QString file = context ? context->baseUrl().toString() : QString();
        if (!file.contains(u"/Queyan/"))
            continue;
        QString named = item->objectName();
        // An unnamed text takes the nearest named ancestor: inside "logoutButton" it becomes "in
        // logoutButton". An empty name keeps the loop climbing.
        for (QQuickItem *holder = item->parentItem(); named.isEmpty() && holder; holder = holder->parentItem())
            named = holder->objectName().isEmpty() ? QString() : u"in " + holder->objectName();
        found.append(file.section(u'/', -1) + u' ' + named + u" \"" + item->property("text").toString().left(40) + u'"');
    }
    return found;
}

namespace {
// The order the scene graph paints in: negative z below the parent, then by z
// and by order among siblings.
void paintOrder(QQuickItem *item, QList<QQuickItem *> &order)
{
    if (!item->isVisible() || item->opacity() <= 0)
        return;
    QList<QQuickItem *> children = item->childItems();
    // The sort has to be stable: siblings of equal z paint in their child order.
    std::stable_sort(children.begin(), children.end(), [](QQuickItem *a, QQuickItem *b) { return a->z() < b->z(); });
    for (QQuickItem *child : children) {
        if (child->z() < 0)
            paintOrder(child, order);
    }
    // Children with z 1, -1 and 0 give the order -1, the item itself, 0, 1. A later place in the
    // list therefore means painted on top, which lowContrastIn() relies on.
    order.append(item);
    for (QQuickItem *child : children) {
        if (child->z() >= 0)
            paintOrder(child, order);
    }
}

// Opacity multiplies down the tree: 0.5 inside a parent of 0.8 shows as 0.4.
double effectiveOpacity(const QQuickItem *item)
{
    double opacity = 1;
    for (; item; item = item->parentItem())
        opacity *= item->opacity();
    return opacity;
}

// Whether the item paints at the scene point: inside its own rectangle and
// every clipping ancestor's.
bool paintsAt(QQuickItem *item, QPointF scenePoint)
{
    if (!item->contains(item->mapFromScene(scenePoint)))
        return false;
    // Only clipping ancestors count, since a child may paint outside a parent that does not clip.
    for (QQuickItem *holder = item->parentItem(); holder; holder = holder->parentItem()) {
        if (holder->clip() && !holder->contains(holder->mapFromScene(scenePoint)))
            return false;
    }
    return true;
}

bool isText(const QQuickItem *item)
{
    return item->inherits("QQuickText") || item->inherits("QQuickTextEdit") || item->inherits("QQuickTextInput");
}

// None lets the search go on to the next item, Colour comes with a measured colour, and Unknown
// means something is painted that has no single colour to measure.
enum class Fill { None, Colour, Unknown };

// A gradient's colour at `t` (0 to 1) between its stops.
QColor gradientAt(QObject *gradient, double t)
{
    QQmlListReference list(gradient, "stops");
    QList<std::pair<double, QColor>> stops;
    for (qsizetype at = 0; at < list.count(); ++at)
        stops.append({list.at(at)->property("position").toDouble(), list.at(at)->property("color").value<QColor>()});
    // Stops may be declared in any order, while the search below needs them rising.
    std::stable_sort(stops.begin(), stops.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    if (stops.isEmpty())
        return Qt::transparent;
    if (t <= stops.constFirst().first)
        return stops.constFirst().second;
    for (qsizetype at = 1; at < stops.size(); ++at) {
        const auto &[position, colour] = stops.at(at);
        if (t <= position) {
            // Stops at 0.2 and 0.6 with `t` 0.3 give f = 0.1 / 0.4 = 0.25, a quarter of the way to
            // the later colour, alpha included.
            const auto &[before, from] = stops.at(at - 1);
            const double f = position > before ? (t - before) / (position - before) : 1;
            const auto mix = [f](double a, double b) { return a + (b - a) * f; };
            return QColor::fromRgbF(float(mix(from.redF(), colour.redF())), float(mix(from.greenF(), colour.greenF())),
                float(mix(from.blueF(), colour.blueF())), float(mix(from.alphaF(), colour.alphaF())));
        }
    }
    return stops.constLast().second;
}

// What an item paints at the scene point: a gradient by where the point
// falls along it.
Fill fillOf(QQuickItem *item, QPointF scenePoint, QColor &colour)
{
    if (item->inherits("QQuickRectangle")) {
        const QVariant gradient = item->property("gradient");
        // The property can arrive wrapped in a script value or as a plain object pointer, so both
        // are tried.
        const QJSValue value = gradient.value<QJSValue>();
        QObject *object = value.isQObject() ? value.toQObject() : gradient.value<QObject *>();
        if (object) {
            const QPointF local = item->mapFromScene(scenePoint);
            const bool across = object->property("orientation").toInt() == Qt::Horizontal;
            // The point's share of the length picks the colour: 50 down a rectangle 200 high is
            // 0.25. An empty extent takes the start and avoids dividing by zero.
            const double extent = across ? item->width() : item->height();
            colour = gradientAt(object, extent > 0 ? (across ? local.x() : local.y()) / extent : 0);
        } else if (value.isNumber() || value.isString()) {
            return Fill::Unknown; // a preset
        } else {
            colour = item->property("color").value<QColor>();
        }
        // The opacity of the item and its ancestors goes into the alpha, so an alpha of 0.5 at
        // opacity 0.5 becomes 0.25. A rectangle that ends up clear counts as painting nothing.
        colour.setAlphaF(float(colour.alphaF() * effectiveOpacity(item)));
        return colour.alpha() > 0 ? Fill::Colour : Fill::None;
    }
    // Whatever else paints (a picture, a shape, an item of our own that
    // draws) is not a colour to measure; texts and the style's ripples, clear
    // until pressed, do not hide what lies below.
    const bool paints = item->flags().testFlag(QQuickItem::ItemHasContents) && !isText(item)
        && !item->inherits("QQuickMaterialRipple");
    return paints && item->width() > 0 && item->height() > 0 ? Fill::Unknown : Fill::None;
}

QString describe(QQuickItem *item)
{
    QString file;
    // Climbs to the nearest item written in one of the program's own files, so a label made by the
    // style is reported under the file that uses it.
    for (QQuickItem *holder = item; file.isEmpty() && holder; holder = holder->parentItem()) {
        const QQmlContext *context = qmlContext(holder);
        const QString url = context ? context->baseUrl().toString() : QString();
        if (url.contains(u"/Queyan/"))
            file = url.section(u'/', -1);
    }
    QString named = item->objectName();
    for (QQuickItem *holder = item->parentItem(); named.isEmpty() && holder; holder = holder->parentItem())
        named = holder->objectName().isEmpty() ? QString() : u"in " + holder->objectName();
    return file + u' ' + named + u" \"" + item->property("text").toString().left(30) + u'"';
}

// An emoji draws its own colours.
bool onlyEmoji(const QString &text)
{
    // Split into whole code points, because many emoji take two QChars and neither half would fall
    // in the ranges. One ordinary letter or digit is enough to have the text measured.
    const QList<uint> points = text.toUcs4();
    return std::all_of(points.cbegin(), points.cend(), [](uint c) {
        return QChar::isSpace(c) || (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x2600 && c <= 0x27BF) || c == 0xFE0F
            || c == 0x200D;
    });
}

bool isLarge(const QQuickItem *text)
{
    const QFont font = text->property("font").value<QFont>();
    if (font.family().contains(u"Icons"))
        return true;
    // A font set in points has no pixel size (-1), so points are converted at 4/3 pixels each: 18
    // points make 24 pixels, large at any weight, while 15 points make 20 and need bold.
    const double pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 4 / 3;
    return pixels >= 24 || (pixels >= 18.66 && font.weight() >= QFont::Bold);
}

// The colours a text draws in: its own, and in rich text its links' and any
// colour its markup names.
QList<std::pair<QString, QColor>> inksOf(const QQuickItem *text)
{
    QList<std::pair<QString, QColor>> inks {{QString(), text->property("color").value<QColor>()}};
    const int format = text->property("textFormat").toInt();
    const QString shown = text->property("text").toString();
    // Automatic format counts as markup only when Qt itself would take the text for rich text.
    const bool markup = format == Qt::RichText || format == 4 /* Text.StyledText */
        || (format == Qt::AutoText && Qt::mightBeRichText(shown));
    if (!markup)
        return inks;
    if (shown.contains(u"<a ", Qt::CaseInsensitive)) {
        const QVariant link = text->property("linkColor");
        if (link.isValid())
            inks.append({u" (link)"_qs, link.value<QColor>()});
    }
    // Finds the colour in both `color="#f00"` and `color: red`. Words that are no colour name are
    // dropped by the validity check below.
    static const QRegularExpression named(
        QStringLiteral(R"((?:color\s*[:=]\s*["']?)(#[0-9a-fA-F]{3,8}|[a-zA-Z]+))"), QRegularExpression::CaseInsensitiveOption);
    for (auto match = named.globalMatch(shown); match.hasNext();) {
        const QColor colour = QColor::fromString(match.next().captured(1));
        if (colour.isValid())
            inks.append({u" (markup " + colour.name() + u')', colour});
    }
    return inks;
}

// The texts of `order` (under `within` when given) that read short.
QStringList lowContrastIn(QQuickWindow *window, const QList<QQuickItem *> &order, const QQuickItem *within)
{
    QStringList found;
    const QRectF scene(QPointF(0, 0), window->size());
    for (qsizetype at = 0; at < order.size(); ++at) {
        QQuickItem *text = order.at(at);
        if (within && !within->isAncestorOf(text))
            continue;
        const QString shown = text->property("text").toString();
        // A disabled control's label is read too: it says what the control
        // would do.
        if (!isText(text) || shown.trimmed().isEmpty() || onlyEmoji(shown))
            continue;
        // The middle stands for the whole text: cover, clipping and background are all judged at
        // this one point.
        const QPointF middle = text->mapToScene(QPointF(text->width() / 2, text->height() / 2));
        if (text->width() <= 0 || text->height() <= 0 || !scene.contains(middle) || !paintsAt(text, middle))
            continue;
        bool covered = false;
        QColor colour;
        // Anything painted above the middle, even half clear, takes the text out of the
        // measurement, as with a page under an open dialog's shade.
        for (qsizetype above = at + 1; !covered && above < order.size(); ++above) {
            QQuickItem *item = order.at(above);
            covered = paintsAt(item, middle) && fillOf(item, middle, colour) != Fill::None;
        }
        if (covered)
            continue;
        // Below it, from the nearest down.
        QList<QColor> fills;
        bool unknown = false;
        for (qsizetype below = at - 1; below >= 0 && !unknown; --below) {
            QQuickItem *item = order.at(below);
            if (!paintsAt(item, middle))
                continue;
            const Fill fill = fillOf(item, middle, colour);
            if (fill == Fill::None)
                continue;
            // An unknown fill leaves `colour` as it was; the value appended then is never used,
            // because the text is skipped after the loop.
            unknown = fill == Fill::Unknown;
            fills.append(colour);
            // Nothing below an opaque fill shows through.
            if (colour.alpha() == 255)
                break;
        }
        if (unknown)
            continue;
        // The window's own colour is the lowest layer, made opaque so that the blend always ends
        // in a solid colour.
        QColor background = window->color();
        background.setAlpha(255);
        // The fills were gathered from the nearest down, so they are laid on in reverse, the
        // furthest first.
        for (auto fill = fills.crbegin(); fill != fills.crend(); ++fill)
            background = Contrast::over(*fill, background);
        const double opacity = effectiveOpacity(text);
        const double minimum = isLarge(text) ? Contrast::large : Contrast::text;
        // Each ink is judged by itself, so a text can pass in its own colour and still be reported
        // for its links.
        for (auto [what, ink] : inksOf(text)) {
            ink.setAlphaF(float(ink.alphaF() * opacity));
            const double ratio = Contrast::ratio(ink, background);
            if (ratio < minimum) {
                found.append(describe(text) + what + u' ' + QString::number(ratio, 'f', 1) + u":1 ("
                    + ink.name(QColor::HexArgb) + u" on " + background.name() + u')');
            }
        }
    }
    return found;
}
} // namespace

QStringList NavigationFixture::lowContrast(QQuickWindow *window)
{
    QList<QQuickItem *> order;
    // The root holds the pages and, above them, the popups' layer.
    paintOrder(window->contentItem(), order);
    return lowContrastIn(window, order, nullptr);
}

QStringList NavigationFixture::lowContrastPressed(QQuickWindow *window)
{
    QList<QQuickItem *> order;
    paintOrder(window->contentItem(), order);
    const QRectF scene(QPointF(0, 0), window->size());
    QStringList found;
    // The paint order is taken once, before any button is pressed, and serves for all of them.
    for (QQuickItem *button : std::as_const(order)) {
        if (!button->inherits("QQuickAbstractButton") || !button->isEnabled()
            || !scene.intersects(button->mapRectToScene(button->boundingRect())))
            continue;
        // Written as a property, `down` gives the pressed look without a click, so no button's
        // action runs and the page stays as it is.
        const QMetaProperty down = button->metaObject()->property(button->metaObject()->indexOfProperty("down"));
        down.write(button, true);
        for (const QString &low : lowContrastIn(window, order, button))
            found.append(u"pressed: "_qs + low);
        // Reset rather than set to false: a written value would stay fixed, while a reset lets
        // `down` follow the real press again.
        down.reset(button);
    }
    return found;
}

void NavigationFixture::waitForStill() const
{
    // Navigation comes first, then polish, the step in which Qt Quick lays items out. A position
    // read earlier could be out of date.
    TestSupport::waitForSettledNavigation();
    QQuickTest::qWaitForPolish(m_window.data());
}

void NavigationFixture::click(QQuickItem *item) const
{
    // The wait runs the event loop, in which a page may delete the item, so it is held by a
    // guarded pointer. A null item passed in ends in the same warning, without a click.
    const QPointer<QQuickItem> target(item);
    waitForStill();
    if (!target) {
        qWarning("the item to click was deleted while its page settled");
        return;
    }
    // Worked out only after the wait, when the item has reached its place.
    const QPointF point = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    if (!QRectF(0, 0, m_window->width(), m_window->height()).contains(point))
        qWarning("click on %s at (%.0f, %.0f), outside the %dx%d window", qPrintable(target->objectName()), point.x(),
                 point.y(), m_window->width(), m_window->height());
    clickAt(point);
}

void NavigationFixture::clickAt(QPointF scenePoint) const
{
    // Does not wait first, unlike click(); a caller must know that the page is at rest.
    QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, scenePoint.toPoint());
}

void NavigationFixture::key(Qt::Key key, Qt::KeyboardModifiers modifiers) const
{
    QTest::keyClick(m_window, key, modifiers);
}

QString NavigationFixture::focused() const
{
    const QQuickItem *item = m_window ? m_window->activeFocusItem() : nullptr;
    // Empty both when nothing has the focus and when the focused item has no name.
    return item ? item->objectName() : QString();
}

QStringList NavigationFixture::tabStops(int count, bool back) const
{
    QStringList stops;
    for (int i = 0; i < count; ++i) {
        // Going back sends Backtab together with Shift, as a keyboard does.
        key(back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        QQuickItem *item = m_window->activeFocusItem();
        const auto *ring = item ? item->findChild<QQuickItem *>(QStringLiteral("focusRing")) : nullptr;
        // A field shows its focus by its caret.
        const bool field = item && (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"));
        // A stop named "save" reads "save" with its ring visible and "save (no ring)" without;
        // with no focus at all only the suffix is left.
        stops.append(focused() + (field || (ring && ring->isVisible()) ? QString() : QStringLiteral(" (no ring)")));
    }
    return stops;
}

bool NavigationFixture::tabTo(const QString &name, int most) const
{
    // Looks before each press, so an item that already has the focus needs none, and `most` ends
    // the search for a name that is never reached.
    for (int i = 0; i < most && focused() != name; ++i)
        key(Qt::Key_Tab);
    return focused() == name;
}

namespace {
// A control whose parts (a combo box's field, a slider's handle) are its own.
bool isWholeControl(const QQuickItem *item)
{
    return item->inherits("QQuickComboBox") || item->inherits("QQuickSlider") || item->inherits("QQuickSpinBox")
        || item->inherits("QQuickRangeSlider");
}

bool isControl(const QQuickItem *item)
{
    if (item->inherits("QQuickAbstractButton") || isWholeControl(item))
        return true;
    // What the pointer shows as tappable is a tap target for the keyboard too.
    // A mouse area's own `enabled` turns only it off, not the item's.
    if (item->inherits("QQuickMouseArea"))
        return item->property("enabled").toBool() && item->property("cursorShape").toInt() == Qt::PointingHandCursor;
    // A read-only field only shows text and need not be a tab stop.
    if (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"))
        return !item->property("readOnly").toBool();
    return false;
}

void collectControls(QQuickItem *item, QList<QPointer<QQuickItem>> &found)
{
    if (!item->isVisible() || item->opacity() <= 0 || !item->isEnabled())
        return;
    if (isControl(item) && item->width() > 0 && item->height() > 0) {
        found.append(item);
        // Stops here, or the inner field of a combo box would be demanded as a stop of its own.
        if (isWholeControl(item))
            return;
    }
    for (QQuickItem *child : item->childItems())
        collectControls(child, found);
}

// "File.qml name \"text\"", the type standing in for a missing name.
QString controlName(const QQuickItem *item)
{
    const QQmlContext *context = qmlContext(item);
    QString file = context ? context->baseUrl().fileName() : QString();
    QString named = item->objectName();
    // The class name of a QML type carries a generated suffix: "AppButton_QMLTYPE_12" is cut to
    // "AppButton".
    if (named.isEmpty())
        named = QString::fromLatin1(item->metaObject()->className()).section(u"_QML"_qs, 0, 0);
    QString text = item->property("text").toString();
    if (text.isEmpty() && item->property("placeholderText").isValid())
        text = item->property("placeholderText").toString();
    return file + u' ' + named + (text.isEmpty() ? QString() : u" \"" + text.left(30) + u'"');
}

// The first Flickable above `item` whose view does not hold all of it.
const QQuickItem *outOfView(const QQuickItem *item)
{
    const QRectF box(0, 0, item->width(), item->height());
    for (const QQuickItem *p = item->parentItem(); p; p = p->parentItem()) {
        if (!p->inherits("QQuickFlickable"))
            continue;
        // Mapped to the Flickable itself and not to its moving content, so the scroll position is
        // already counted in.
        const QRectF shown = item->mapRectToItem(p, box);
        // Along each axis: inside the view, or over all of it when larger.
        const auto holds = [](qreal from, qreal to, qreal size) {
            constexpr qreal slack = 1;
            // In a view of 400, an item from 380 to 430 is not held, while one from -100 to 500
            // is, because it is larger than the view and fills it.
            return to - from <= size + slack ? from >= -slack && to <= size + slack : from <= slack && to >= size - slack;
        };
        if (!holds(shown.left(), shown.right(), p->width()) || !holds(shown.top(), shown.bottom(), p->height()))
            return p;
    }
    return nullptr;
}
} // namespace

QStringList NavigationFixture::tabFaults(QQuickWindow *window, QQuickItem *root, int most)
{
    // Guarded pointers, because a list may delete its delegates while the walk scrolls it.
    QList<QPointer<QQuickItem>> controls;
    if (root)
        collectControls(root, controls);
    QList<bool> reached(controls.size(), false);
    QStringList faults;
    QPointer<QQuickItem> first;
    // Starts from the present focus, so a Tab that does not move is noticed at the very first
    // press.
    QQuickItem *last = window->activeFocusItem();
    // Why the walk ended early, told when it left something out.
    QString stuck;
    for (int press = 0; press < most; ++press) {
        QTest::keyClick(window, Qt::Key_Tab);
        QQuickItem *now = window->activeFocusItem();
        if (!now)
            stuck = u"Tab leaves the focus nowhere"_qs;
        else if (now == last)
            stuck = u"Tab stays on "_qs + controlName(now);
        // The walk ends when the focus is lost, stays put or is back at the first stop. Only the
        // first two fill `stuck`; a full circle is the normal end.
        if (!now || now == last || now == first)
            break;
        if (!first)
            first = now;
        last = now;
        for (qsizetype i = 0; i < controls.size(); ++i) {
            // Focus on an inner part counts for the control around it, such as the field inside a
            // combo box.
            if (controls[i] && (controls[i] == now || controls[i]->isAncestorOf(now)))
                reached[i] = true;
        }
        // A list may glide to it: give it the time a glide takes.
        QDeadlineTimer glide(600);
        // Looks every 20 ms and goes on as soon as the item is in view, so only a real fault costs
        // the full 600 ms.
        while (outOfView(now) && !glide.hasExpired())
            QTest::qWait(20);
        if (const QQuickItem *view = outOfView(now)) {
            const QString fault = u"out of view: "_qs + controlName(now) + u" in "_qs + controlName(view);
            if (!faults.contains(fault))
                faults.append(fault);
        }
    }
    for (qsizetype i = 0; i < controls.size(); ++i) {
        // A list's delegate that scrolled away went with its view; a step's
        // button that the page turned off since is no stop.
        if (!reached[i] && controls[i] && controls[i]->isVisible() && controls[i]->isEnabled() && isControl(controls[i]))
            faults.append(u"unreached: "_qs + controlName(controls[i]));
    }
    // A page with a single control keeps the focus on it at the second press, which is no fault
    // once that control was reached. The reason is therefore added only beside an unreached
    // control.
    if (!stuck.isEmpty() && std::any_of(faults.cbegin(), faults.cend(), [](const QString &f) { return f.startsWith(u"unreached"); }))
        faults.append(stuck);
    return faults;
}
