#pragma once

#include "test_paths.h"

#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

// A window built from QML text with the program's module, shown offscreen.
class QmlWindow
{
public:
    // A window of QML text (the imports are added).
    explicit QmlWindow(const QByteArray &body) : QmlWindow(imports() + body, QUrl(u"qrc:/test/Window.qml"_qs)) { }
    // Qt Quick and those of the program's modules that the test program links
    // (a test links only what it tests, and an import of a module it lacks fails).
    static QByteArray imports()
    {
        QByteArray text = "import QtQuick\nimport QtQuick.Controls\n";
        for (const char *module : {"Framework", "Platform", "Base", "Design", "Widgets", "Shell", "Domain.Morphology",
                 "Domain.Dictionary", "Domain.Favorites", "Domain.Wordbook", "Domain.Learning",
                 "Domain.Announcements"}) {
            const QString path = QString::fromLatin1(module).replace(u'.', u'/');
            if (QFile::exists(u":/qt/qml/Queyan/"_qs + path + u"/qmldir"_qs))
                text += "import Queyan." + QByteArray(module) + '\n';
        }
        return text;
    }
    // A window of tests/design/scenes/<name>.qml.
    // Hidden (show false), the scene graph never runs: for a scene whose pictures would
    // leave Qt's software renderer with a texture it never frees.
    static QmlWindow scene(const char *name, const QVariantMap &properties = {}, bool show = true)
    {
        const QString path = QStringLiteral(QUEYAN_DESIGN_SCENES "/") + QString::fromLatin1(name) + u".qml";
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            qWarning().noquote() << "no scene" << path;
        return QmlWindow(file.readAll(), QUrl::fromLocalFile(path), properties, show);
    }
    QmlWindow(QmlWindow &&) = default;

    QmlWindow(const QByteArray &text, const QUrl &url, const QVariantMap &properties = {}, bool show = true)
    {
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(m_engine.get());
        component.setData(text, url);
        if (component.isError())
            qWarning().noquote() << component.errorString();
        m_window.reset(qobject_cast<QQuickWindow *>(component.createWithInitialProperties(properties)));
        if (!m_window)
            return;
        if (!show) {
            m_exposed = true;
            return;
        }
        m_window->show();
        m_exposed = QTest::qWaitForWindowExposed(m_window.get());
    }
    ~QmlWindow()
    {
        m_window.reset();
        m_engine.reset();
    }

    bool ok() const { return m_window && m_exposed; }
    QQuickWindow *window() const { return m_window.get(); }

    template<typename T = QQuickItem>
    T *find(const char *objectName) const
    {
        return m_window ? m_window->findChild<T *>(QString::fromLatin1(objectName)) : nullptr;
    }
    // Items by name in the visual tree under `root` (Repeater delegates are
    // not QObject children of what shows them).
    static QList<QQuickItem *> itemsNamed(QQuickItem *root, const QString &name)
    {
        QList<QQuickItem *> found;
        for (QQuickItem *child : root->childItems()) {
            if (child->objectName() == name)
                found.append(child);
            found += itemsNamed(child, name);
        }
        return found;
    }

    // The same, only those shown: visible, and every holder above them too.
    static QList<QQuickItem *> shownNamed(QQuickItem *root, const QString &name)
    {
        QList<QQuickItem *> found;
        for (QQuickItem *item : itemsNamed(root, name)) {
            bool shown = item->isVisible();
            for (QQuickItem *p = item->parentItem(); shown && p; p = p->parentItem())
                shown = p->isVisible();
            if (shown)
                found.append(item);
        }
        return found;
    }

    QVariant property(const char *name) const { return m_window->property(name); }

    void click(QQuickItem *item) const
    {
        // Positioners and layouts place their children on polish, which a busy
        // machine may not have run since the last change: click where the
        // next frame shows the item, not where it stood before.
        for (QQuickItem *holder = item->parentItem(); holder; holder = holder->parentItem())
            holder->ensurePolished();
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, centre.toPoint());
    }

    // The colour on screen at a point of the window.
    QColor pixel(QPointF at) const
    {
        const QImage image = m_window->grabWindow();
        const qreal ratio = image.devicePixelRatio();
        return image.pixelColor(int(at.x() * ratio), int(at.y() * ratio));
    }

private:
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    bool m_exposed = false;
};
