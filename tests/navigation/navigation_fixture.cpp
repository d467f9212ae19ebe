#include "navigation_fixture.h"

#include "app/app.h"
#include "base/sp_service.h"
#include "framework/registry.h"
#include "test_support.h"

#include <QQmlContext>
#include <QTest>

NavigationFixture::NavigationFixture() : m_dir(std::make_unique<QTemporaryDir>())
{
    m_store = new SpService(m_dir->filePath(QStringLiteral("preferences.sqlite")));
    if (!m_store->init())
        qFatal("store did not open");
    Registry::instance().put<SpService>(m_store);
    m_engine = std::make_unique<QQmlApplicationEngine>();
    App::build(*m_engine, QString());
    const auto roots = m_engine->rootObjects();
    m_window = roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.constFirst());
    if (!m_window || !QTest::qWaitForWindowExposed(m_window))
        qFatal("no root window");
}

NavigationFixture::~NavigationFixture()
{
    Navigation::instance().reset();
    m_engine.reset();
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
    const QList<QQuickItem *> found = items(objectName);
    return found.isEmpty() ? nullptr : found.constFirst();
}

namespace {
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
    if (!item->isVisible() || item->opacity() <= 0)
        return;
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
        const QQmlContext *context = qmlContext(item);
        const QString file = context ? context->baseUrl().toString() : QString();
        if (!file.contains(u"/Queyan/"))
            continue;
        QString named = item->objectName();
        for (QQuickItem *holder = item->parentItem(); named.isEmpty() && holder; holder = holder->parentItem())
            named = holder->objectName().isEmpty() ? QString() : u"in " + holder->objectName();
        found.append(file.section(u'/', -1) + u' ' + named + u" \"" + item->property("text").toString().left(40) + u'"');
    }
    return found;
}

void NavigationFixture::click(QQuickItem *item) const
{
    if (item)
        clickAt(item->mapToScene(QPointF(item->width() / 2, item->height() / 2)));
}

void NavigationFixture::clickAt(QPointF scenePoint) const
{
    QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, scenePoint.toPoint());
}

void NavigationFixture::key(Qt::Key key, Qt::KeyboardModifiers modifiers) const
{
    QTest::keyClick(m_window, key, modifiers);
}

QString NavigationFixture::focused() const
{
    const QQuickItem *item = m_window ? m_window->activeFocusItem() : nullptr;
    return item ? item->objectName() : QString();
}

QStringList NavigationFixture::tabStops(int count, bool back) const
{
    QStringList stops;
    for (int i = 0; i < count; ++i) {
        key(back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        QQuickItem *item = m_window->activeFocusItem();
        const auto *ring = item ? item->findChild<QQuickItem *>(QStringLiteral("focusRing")) : nullptr;
        // A field shows its focus by its caret.
        const bool field = item && (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"));
        stops.append(focused() + (field || (ring && ring->isVisible()) ? QString() : QStringLiteral(" (no ring)")));
    }
    return stops;
}

bool NavigationFixture::tabTo(const QString &name, int most) const
{
    for (int i = 0; i < most && focused() != name; ++i)
        key(Qt::Key_Tab);
    return focused() == name;
}
