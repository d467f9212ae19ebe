#include "app/app_pages.h"
#include "base/sp_service.h"
#include "design/theme_service.h"
#include "domain/statistics/learning_milestone.h"
#include "framework/navigation.h"
#include "framework/registry.h"
#include "navigation_fixture.h"
#include "test_paths.h"
#include "test_support.h"

#include <QDeadlineTimer>
#include <QDirIterator>
#include <QQuickView>
#include <QRegularExpression>

#include <algorithm>
#include <QTest>

namespace {
// A name that opens the route: parameters get a sample value.
QString sampleName(const QString &pattern)
{
    QString name = pattern;
    return name.replace(QRegularExpression(QStringLiteral(":[A-Za-z]+")), QStringLiteral("sample1"));
}
} // namespace

// Opens every route of the table over the home shell and fails on any
// warning, and on a text it shows that would read markup.
class TestRouteSmoke : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<NavigationFixture> m_fixture;

    // The texts and held buttons that do not read on what they stand on, in
    // the light theme and then the dark one ("light: …" or "dark: …"), the
    // theme left as it was; empty when all read.
    QString lowContrastInBothThemes()
    {
        ThemeService *theme = ThemeService::to();
        for (const bool dark : {false, true}) {
            if (dark)
                theme->toggleTheme();
            // Colours that follow the theme may still be on their way.
            QStringList low;
            QDeadlineTimer settled(3000);
            while (!(low = NavigationFixture::lowContrast(m_fixture->window())).isEmpty() && !settled.hasExpired())
                QTest::qWait(50);
            low += NavigationFixture::lowContrastPressed(m_fixture->window());
            if (dark)
                theme->toggleTheme();
            if (!low.isEmpty())
                return (dark ? u"dark: "_qs : u"light: "_qs) + low.join(u"; ");
        }
        return {};
    }

private Q_SLOTS:
    // One root for all routes; each route starts over the home shell.
    void initTestCase()
    {
        m_fixture = std::make_unique<NavigationFixture>();
        m_fixture->store()->setBool(QStringLiteral("hasAgreedToTerms"), true);
        // What the shell registers once for the life of the program (its
        // ready hook's services) is there before the first route is counted.
        QVERIFY(m_fixture->startAt(QStringLiteral("/home")));
        QVERIFY(QTest::qWaitForWindowExposed(m_fixture->window()));
        QTest::qWait(20);
    }
    void init()
    {
        failOnAnyWarning();
        QVERIFY(m_fixture->startAt(QStringLiteral("/home")));
    }
    void cleanupTestCase() { m_fixture.reset(); }

    void everyRoute_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        int row = 0;
        for (const RouteEntry &entry : AppPages::pages()) {
            if (TestSupport::inShard(row++))
                QTest::addRow("%s", qPrintable(entry.name)) << sampleName(entry.name) << entry.title;
        }
        if (TestSupport::inShard(row))
            QTest::addRow("unknown") << QStringLiteral("/nowhere") << QString();
    }

    void everyRoute()
    {
        QFETCH(QString, name);
        QFETCH(QString, title);
        // Its page loads the web engine, which the sanitizer options of this
        // program do not admit (the engine's own leaks and mismatched
        // deletes): tst_webview opens it (TestDialectMapView).
        if (name == u"/dialect-map")
            QSKIP("opened by tst_webview.TestDialectMapView");
        // Every route of the table has its Chinese title.
        if (name != u"/nowhere")
            QVERIFY(std::any_of(title.cbegin(), title.cend(), [](QChar c) { return c >= u'\u4E00' && c <= u'\u9FFF'; }));
        Navigation &nav = Navigation::instance();
        const QStringList before = Registry::instance().keys();
        m_fixture->open(name);
        QVERIFY(m_fixture->settle());
        if (name == u"/splash") {
            // It moves on by itself, replacing every page.
            QTRY_COMPARE(nav.currentRoute(), u"/home"_qs);
            return;
        }
        QCOMPARE(nav.currentRoute(), name);
        QQuickItem *page = m_fixture->page();
        QVERIFY(page);
        QVERIFY(page->isVisible());
        QCOMPARE(page->size(), m_fixture->window()->contentItem()->size());
        if (page->objectName() == u"placeholderPage") {
            QVERIFY(page->property("pageName").toString().endsWith(u"Page"));
            // The route's title on the standard app bar, not the type's name.
            auto *bar = page->findChild<QQuickItem *>(u"placeholderAppBar"_qs);
            QVERIFY(bar && bar->isVisible());
            QCOMPARE(bar->property("title").toString(), title);
            QCOMPARE(page->findChild<QQuickItem *>(u"placeholderName"_qs)->property("text").toString(), title);
        }
        // Let a frame pass, so bindings and the first paint run too.
        QVERIFY(QTest::qWaitForWindowExposed(m_fixture->window()));
        QTest::qWait(20);
        // Whatever a text shows may come from outside: none reads it as markup.
        const QStringList automatic
            = NavigationFixture::onAutomaticFormat(NavigationFixture::visibleTexts(m_fixture->window()->contentItem()));
        QVERIFY2(automatic.isEmpty(), qPrintable(automatic.join(u"; ")));
        // Every text reads on what it stands on, in both themes.
        QVERIFY(ThemeService::to() && !ThemeService::to()->isDarkMode());
        const QString low = lowContrastInBothThemes();
        QVERIFY2(low.isEmpty(), qPrintable(low));

        // A sheet the page opened as it started (the walkman's word-book
        // selector) closes first, as the user's back would close it.
        while (nav.popupCount() > 0) {
            QVERIFY(nav.back());
            QVERIFY(m_fixture->settle());
        }
        QVERIFY(nav.back());
        QVERIFY(m_fixture->settle());
        QCOMPARE(nav.currentRoute(), u"/home"_qs);
        // What the route registered for good (the quest progress) stays; a
        // removal that is not forced leaves only such a registration.
        for (const QString &key : Registry::instance().keys()) {
            if (!before.contains(key))
                QVERIFY2(!Registry::instance().removeKey(key), qPrintable(key + u" outlived its route"));
        }
        QCOMPARE(Registry::instance().keys().mid(0, before.size()), before);
    }

    // From the page as it opens, Tab reaches every control of it, and each
    // stop inside a list or a scrolled page is brought into view.
    void everyRouteByTab_data() { everyRoute_data(); }
    void everyRouteByTab()
    {
        QFETCH(QString, name);
        if (name == u"/dialect-map")
            QSKIP("opened by tst_webview.TestDialectMapView");
        if (name == u"/splash")
            QSKIP("it moves on by itself");
        m_fixture->window()->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(m_fixture->window()));
        m_fixture->open(name);
        QVERIFY(m_fixture->settle());
        Navigation &nav = Navigation::instance();
        // A sheet the page opens as it starts is closed first, as by the user;
        // the walkman asks for its words once its controller has loaded.
        if (name == u"/walkman")
            QTRY_VERIFY(nav.popupCount() > 0);
        while (nav.popupCount() > 0) {
            QVERIFY(nav.back());
            QVERIFY(m_fixture->settle());
        }
        // Its exit done, the sheet holds the focus no longer.
        QTRY_VERIFY(!anyPopupShows());
        QTest::qWait(20);
        QStringList faults = NavigationFixture::tabFaults(m_fixture->window(), m_fixture->page());
        // Controls that are not stops of their own, each with why.
        static const std::pair<QString, const char *> notStops[] = {
            {u"LanguagePage.qml languageRadio"_qs, "shows the row's choice; the whole row is the stop"},
        };
        faults.removeIf([](const QString &fault) {
            return std::any_of(std::begin(notStops), std::end(notStops),
                [&fault](const auto &stop) { return fault.startsWith(u"unreached: "_qs + stop.first); });
        });
        QVERIFY2(faults.isEmpty(), qPrintable(name + u": "_qs + faults.join(u"; ")));
    }

    // The check itself: of a page with a control that refuses the focus, a tap
    // target for the pointer only and a control that its view does not scroll
    // to, it finds those three and no more.
    void tabCheckFindsPlantedFaults()
    {
        QQuickView view;
        view.setSource(QUrl::fromLocalFile(QStringLiteral(QUEYAN_SOURCE_DIR "/tests/navigation/tab_faults.qml")));
        QCOMPARE(view.status(), QQuickView::Ready);
        view.show();
        view.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        const QStringList faults = NavigationFixture::tabFaults(&view, view.rootObject());
        QCOMPARE(faults,
            QStringList({u"out of view: tab_faults.qml belowFold in tab_faults.qml staysPut"_qs,
                u"unreached: tab_faults.qml refusesFocus \"b\""_qs, u"unreached: tab_faults.qml pointerOnly"_qs}));
    }

    // Every dialog and sheet the program ships, opened over the home shell
    // (or the page it belongs to), read in both themes, its buttons pressed.
    void everyPopup_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QUrl>("content");
        QTest::addColumn<QVariantMap>("properties");
        // Those that show only with what their page hands them.
        const QHash<QString, std::pair<QString, QVariantMap>> owners {
            {u"BrainwashSettingsDialog.qml"_qs, {u"/flashcard-learning"_qs, {}}},
            {u"MilestoneUnlockDialog.qml"_qs,
                {u"/home"_qs, {{u"milestone"_qs, QVariant::fromValue(LearningMilestones::all().constFirst())}}}},
        };
        int row = 0;
        for (const QString &file : popupFiles()) {
            if (!TestSupport::inShard(row++))
                continue;
            const QString name = file.section(u'/', -1);
            const auto owner = owners.value(name, {u"/home"_qs, {}});
            QTest::addRow("%s", qPrintable(name)) << owner.first << QUrl(u"qrc:"_qs + file) << owner.second;
        }
    }
    void everyPopup()
    {
        QFETCH(QString, route);
        QFETCH(QUrl, content);
        QFETCH(QVariantMap, properties);
        if (route != u"/home") {
            m_fixture->open(route);
            QVERIFY(m_fixture->settle());
        }
        Navigation &nav = Navigation::instance();
        const int under = nav.popupCount();
        const bool sheet = content.fileName().contains(u"Sheet");
        const auto closed = resultOf(sheet ? nav.showBottomSheet(content, properties, {.heightFraction = 0.8})
                                           : nav.showDialog(content, properties));
        QVERIFY(m_fixture->settle());
        QTRY_COMPARE(nav.popupCount(), under + 1);
        QTest::qWait(20);
        const QString low = lowContrastInBothThemes();
        QVERIFY2(low.isEmpty(), qPrintable(low));
        while (nav.popupCount() > 0) {
            QVERIFY(nav.back());
            QVERIFY(m_fixture->settle());
        }
        QTRY_VERIFY(closed->has_value());
    }

private:
    bool anyPopupShows() const
    {
        for (QQuickItem *child : m_fixture->window()->contentItem()->childItems()) {
            if (!child->inherits("QQuickOverlay"))
                continue;
            const auto popups = child->childItems();
            if (std::any_of(popups.cbegin(), popups.cend(), [](const QQuickItem *popup) { return popup->isVisible(); }))
                return true;
        }
        return false;
    }

    // The program's dialogs and sheets by their file names; the frames and
    // the base they build on are not popups of their own.
    static QStringList popupFiles()
    {
        QStringList files;
        QDirIterator it(u":/qt/qml/Queyan"_qs, {u"*Dialog.qml"_qs, u"*Sheet.qml"_qs, u"*SheetContent.qml"_qs},
            QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next().mid(1);
            if (!file.endsWith(u"/AppDialog.qml"))
                files.append(file);
        }
        files.sort();
        return files;
    }
};

QY_REGISTER_TEST(TestRouteSmoke);
#include "tst_route_smoke.moc"
