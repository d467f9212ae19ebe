#pragma once

#include "framework/navigation.h"
#include "test_support.h"

#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <memory>
#include <optional>

class SpService;

// The real root window (navigator, notice host) with a fresh key-value store,
// and no route opened. One per test function: create it in init(), drop it in
// cleanup().
class NavigationFixture
{
public:
    NavigationFixture();
    ~NavigationFixture();

    QQuickWindow *window() const { return m_window; }
    SpService *store() const { return m_store; }

    // Opens without waiting for the route to close again.
    void open(const QString &name, const QVariant &arguments = {},
              Navigation::Operation operation = Navigation::Operation::Push);
    void replaceAll(const QString &name) { open(name, {}, Navigation::Operation::ReplaceAll); }
    // `name` as the only page, settled.
    bool startAt(const QString &name)
    {
        replaceAll(name);
        return settle();
    }
    static bool settle() { return TestSupport::settleNavigation(); }

    QQuickItem *page() const;
    // The named item on the current page, in the top popup, or in the window.
    QQuickItem *item(const QString &objectName) const;
    // Every item of that name in the window's visual tree.
    QList<QQuickItem *> items(const QString &objectName) const;
    // Every text item (Text, Label, TextEdit, TextInput and what derives from
    // them) that shows under `root`: visible, with something to draw. The
    // checks of what texts show (their format, their contrast) walk these.
    static QList<QQuickItem *> visibleTexts(QQuickItem *root);
    // Those of the program's own files that are left on automatic format, as
    // "File.qml objectName \"text\"": a text from outside would be read as
    // markup there.
    static QStringList onAutomaticFormat(const QList<QQuickItem *> &texts);
    // Each text in the window that reads under 4.5:1 (3:1 when large or an
    // icon) against what it stands on: the fills painted below its middle,
    // down to the first opaque one or the window's colour; a gradient's colour
    // is taken where the middle falls. Disabled texts count; a rich text's
    // links and the colours its markup names count as its own. Texts covered
    // by a later fill or over an image are left out. As "File.qml name
    // \"text\" 2.1:1 (#fg on #bg)".
    static QStringList lowContrast(QQuickWindow *window);
    // The same for each enabled button's own texts while it is held down.
    static QStringList lowContrastPressed(QQuickWindow *window);
    // Transitions done and every layout polished: items stand where they
    // will be drawn. A click waits for it before it aims.
    void waitForStill() const;
    void click(QQuickItem *item) const;
    void clickAt(QPointF scenePoint) const;

    // The keyboard: one key on the window; the name of the item with the
    // keyboard focus; the names the focus visits on `count` presses of Tab
    // (Shift+Tab when `back`), each marked " (no ring)" when its focus ring
    // does not show.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;
    QString focused() const;
    QStringList tabStops(int count, bool back = false) const;
    // Presses Tab until `name` has the focus, at most `most` times; false
    // when it never came.
    bool tabTo(const QString &name, int most = 40) const;
    // Presses Tab from where the focus is, until the chain comes round (or
    // stays put, or `most` presses), and returns what a keyboard user misses
    // under `root`: each visible, enabled control with a size (a button,
    // delegate, switch, tab, an editable field, a slider, a combo box) that
    // no press reached, as "unreached: …", and each stop that lies outside a
    // Flickable holding it once its Tab is done, as "out of view: …".
    // Controls in a closed popup are not under `root`.
    static QStringList tabFaults(QQuickWindow *window, QQuickItem *root, int most = 400);

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    SpService *m_store = nullptr;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QPointer<QQuickWindow> m_window;
};
