/*
 * Drives "/settings" by clicking items found by name, then checks both what the page shows and
 * what changed behind it: the theme service, the stored switch value, the login flag and the
 * route. A new clock, window, theme service and session are set up before every test and data row,
 * so no test leans on another's state. What a test needs beyond that, such as package texts or a
 * stored value, it puts in place before the page opens.
 */
#include "../design/design_fixture.h"
#include "about_fixture.h"
#include "base/session/auth_service.h"
#include "base/session/user_manager.h"
#include "base/sp_service.h"
#include "design/theme_service.h"
#include "framework/navigation.h"
#include "modules/settings/settings_controller.h"
#include "navigation_fixture.h"
#include "shell/marketing_poster_service.h"
#include "test_support.h"
#include "toast_log.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

using namespace AboutFixture;

// The general settings page on the real window, with the theme, the session
// and the poster service registered as start-up would.
class TestSettingsPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeClock> m_clock;
    std::unique_ptr<NavigationFixture> m_nav;
    // Not deleted here: init() hands the object to the registry and keeps this plain pointer for
    // signInButton().
    AuthService *m_auth = nullptr;

    QQuickItem *item(const QString &name) const { return m_nav->item(name); }
    // The item must exist, since the lookup is used unchecked; call it after the page is open. An
    // item without a "text" property gives an empty string.
    QString text(const QString &name) const { return item(name)->property("text").toString(); }
    void open()
    {
        QVERIFY(m_nav->startAt(u"/settings"_qs));
        QTRY_VERIFY(item(u"settingsPage"_qs));
    }

private Q_SLOTS:
    void init()
    {
        failOnAnyWarning();
        // The clock is made before the window and dropped after it, so the window never runs
        // without the fake time.
        m_clock = laterClock();
        m_nav = std::make_unique<NavigationFixture>();
        // themeRow() counts on the light start this gives.
        Registry::instance().put<ThemeService>(new ThemeService(new FakeColorScheme(false)));
        // The session gets no user manager; the cast gives the null a type, which settles the
        // constructor to call.
        m_auth = Registry::instance().put<AuthService>(new AuthService(static_cast<UserManager *>(nullptr)));
    }
    void cleanup()
    {
        m_nav.reset();
        m_clock.reset();
        m_auth = nullptr;
    }

    void rowsAndVersion()
    {
        // Must outlive the checks: its destructor puts the previous package texts back.
        const PackageVersion package(u"2.0.0"_qs, u"105"_qs);
        open();
        QCOMPARE(text(u"settingsVersion"_qs), u"V2.0.0  105"_qs);
        QCOMPARE(text(u"settingsProfileRowLabel"_qs), u"编辑信息"_qs);
        QCOMPARE(text(u"settingsLanguageRowLabel"_qs), u"语言切换"_qs);
        // Needs no page: the rest of a word is lowered too, so "eDIT" becomes "Edit".
        QCOMPARE(SettingsPageTexts::capitalizeWords(u"eDIT my profile"_qs), u"Edit My Profile"_qs);
    }

    // The row follows the theme, and a tap (or Space on the switch) flips
    // the whole program's.
    void themeRow()
    {
        open();
        ThemeService *theme = ThemeService::to();
        // The label names the mode a tap would switch to, not the current one.
        QCOMPARE(text(u"settingsThemeRowLabel"_qs), u"深色模式"_qs);
        QVERIFY(!item(u"settingsThemeSwitch"_qs)->property("checked").toBool());
        m_nav->click(item(u"settingsThemeRowTap"_qs));
        QVERIFY(theme->isDarkMode());
        QCOMPARE(text(u"settingsThemeRowLabel"_qs), u"浅色模式"_qs);
        QVERIFY(item(u"settingsThemeSwitch"_qs)->property("checked").toBool());
        // The switch lies in a row that reacts to taps as well; a click handled by both would flip
        // twice and leave the theme dark.
        m_nav->click(item(u"settingsThemeSwitch"_qs));
        QVERIFY(!theme->isDarkMode());
        QVERIFY(!item(u"settingsThemeSwitch"_qs)->property("checked").toBool());
    }

    // Stored off: the tag and the switch off; switched on through the
    // service: stored, the tag gone, the toast.
    void posterSwitch()
    {
        m_nav->store()->setBool(MarketingPosterService::storedEnabled.key(), false);
        Registry::instance().put<MarketingPosterService>(new MarketingPosterService);
        open();
        QVERIFY(item(u"marketingPosterOffTag"_qs)->isVisible());
        QVERIFY(!item(u"marketingPosterSwitch"_qs)->property("checked").toBool());
        TestSupport::ToastLog toasts;
        m_nav->click(item(u"marketingPosterSwitch"_qs));
        // The fallback is the opposite of the expected value, here and below, so a missing key
        // fails the check.
        QVERIFY(m_nav->store()->getBool(MarketingPosterService::storedEnabled.key(), false));
        QVERIFY(!item(u"marketingPosterOffTag"_qs)->isVisible());
        QVERIFY(item(u"marketingPosterSwitch"_qs)->property("checked").toBool());
        QCOMPARE(toasts.byKind(), QStringList{u"success:已开启营销海报显示"_qs});
        m_nav->click(item(u"marketingPosterToggleTap"_qs));
        QVERIFY(!m_nav->store()->getBool(MarketingPosterService::storedEnabled.key(), true));
        // No time passes between the two toasts, but their messages differ, so the 5 s repeat rule
        // does not swallow this one.
        QCOMPARE(toasts.byKind().constLast(), u"success:已关闭营销海报显示"_qs);
    }

    // Without the service the switch shows on and does nothing.
    void posterSwitchWithoutService()
    {
        // Stored off while the switch shows on: without the service the page does not show the
        // stored value.
        m_nav->store()->setBool(MarketingPosterService::storedEnabled.key(), false);
        open();
        QVERIFY(item(u"marketingPosterSwitch"_qs)->property("checked").toBool());
        QVERIFY(!item(u"marketingPosterSwitch"_qs)->isEnabled());
        TestSupport::ToastLog toasts;
        m_nav->click(item(u"marketingPosterToggleTap"_qs));
        QVERIFY(toasts.byKind().isEmpty());
        QVERIFY(!m_nav->store()->getBool(MarketingPosterService::storedEnabled.key(), true));
    }

    // Signed out "登录", signed in "登出": both leave "/login" alone, and the
    // signed-in user is signed out first.
    void signInButton_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("label");
        QTest::addRow("signed out") << false << u"登录"_qs;
        QTest::addRow("signed in") << true << u"登出"_qs;
    }
    void signInButton()
    {
        QFETCH(bool, signedIn);
        QFETCH(QString, label);
        m_auth->setIsLoggedIn(signedIn);
        // Starting on another page puts one beneath the settings, so the final stack size of 1
        // shows that the button cleared the stack.
        QVERIFY(m_nav->startAt(u"/about"_qs));
        m_nav->open(u"/settings"_qs);
        QVERIFY(NavigationFixture::settle());
        QCOMPARE(text(u"settingsSignInLabel"_qs), label);
        m_nav->click(item(u"settingsSignInButton"_qs));
        QVERIFY(NavigationFixture::settle());
        QCOMPARE(Navigation::instance().currentRoute(), u"/login"_qs);
        QCOMPARE(Navigation::instance().stack().size(), 1);
        // Tells something only in the signed-in row; in the other the flag was false from the
        // start.
        QVERIFY(!m_auth->isLoggedIn());
    }
};
QY_REGISTER_TEST(TestSettingsPage);

#include "tst_settings_page.moc"
