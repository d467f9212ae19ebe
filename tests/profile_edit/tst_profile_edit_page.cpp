/*
 * Drives the edit page, the gender sheet and the copy dialog through real QML windows, with clicks
 * and key presses, and compares what they show with the controller's state and the requests sent.
 * The QML text passes no controller, so a test puts one in the Registry before it makes the
 * window. Fixture data and server replies are set earlier still, because the page is filled from
 * them on opening. Checks go through shown(), which finds an item by name only while it can be
 * seen, so a null result means "not on the page now".
 */
#include "../widgets/widget_test.h"
#include "framework/registry.h"
#include "platform/screen_utils.h"
#include "platform/share_platform.h"
#include "toast_log.h"
#include "profile_edit_fixture.h"

#include <QQuickItem>
#include <QTest>
#include <QTimeZone>
#include <memory>

using namespace ProfileEdit;

namespace {
// The height stays at 900 for each width, so that tests which change the width vary one thing
// only.
QByteArray pageWindow(int width)
{
    return "import Queyan.Account\nWindow { width: " + QByteArray::number(width)
        + "; height: 900\nProfileEditPage { anchors.fill: parent } }";
}
} // namespace

// The profile edit page over its controller: the two layouts, the account
// rows, the e-mail row, the reset and save controls, and the zone text.
class TestProfileEditPage : public WidgetTest
{
    Q_OBJECT

    std::unique_ptr<Fixture> m_edit;
    std::unique_ptr<QmlWindow> m_window;

    // Looks the controller up on each call and keeps no pointer, so it follows whichever instance
    // the running test has put in the Registry.
    ProfileEditController *controller() { return Registry::instance().find<ProfileEditController>(); }
    // Returns the first item of that name that is visible together with its ancestors, or null.
    // The name alone is not enough: both layouts use names such as profileNameFieldInput, and the
    // layout just left may still be in the tree.
    QQuickItem *shown(const QString &name)
    {
        for (QQuickItem *item : QmlWindow::itemsNamed(m_window->window()->contentItem(), name)) {
            // Items a Loader let go of stay until deleted, out of any window.
            bool visible = item->window() && item->isVisible();
            for (QQuickItem *p = item->parentItem(); visible && p; p = p->parentItem())
                visible = p->isVisible();
            if (visible)
                return item;
        }
        return nullptr;
    }
    // A tap target's own switch (a MouseArea's "enabled" is not the item's).
    bool enabled(const QString &name) { return shown(name)->property("enabled").toBool(); }
    // Gives an empty string when nothing of that name is shown, so a comparison with expected text
    // fails instead of reading through null. enabled() has no such fallback and needs the item to
    // be on screen.
    QString textOf(const QString &name)
    {
        QQuickItem *item = shown(name);
        return item ? item->property("text").toString() : QString();
    }
    // Moves the clock 1 ms past minIntervalMs before reporting the width, so that two changes in
    // one test lie further apart than that interval. Window and ScreenUtils are set separately and
    // must get the same number.
    void setWidth(int width)
    {
        m_edit->session.clock.advance(ScreenUtils::minIntervalMs + 1);
        m_window->window()->setWidth(width);
        ScreenUtils::instance()->didChangeMetrics(width);
        QTRY_COMPARE(ScreenUtils::instance()->width(), qreal(width));
    }
    // The page at `width` over the session's record, loaded.
    void open(int width)
    {
        // The controller takes its services from m_edit here, so changes to the stored user and
        // slow replies have to be in place before open() is called.
        Registry::instance().put<ProfileEditController>(new ProfileEditController(m_edit->services()));
        m_window = std::make_unique<QmlWindow>(pageWindow(width));
        QVERIFY(m_window->ok());
        setWidth(width);
        QTRY_VERIFY(shown(u"profileNameFieldInput"_qs));
    }
    // Reads the stored record, changes the copy and writes it back whole, so fields the callback
    // leaves alone keep the fixture's values.
    void setUser(const std::function<void(UserInfoBean &)> &change)
    {
        UserInfoBean user = storedUser();
        change(user);
        m_edit->session.users.updateLoginUserInfo(user);
    }

private Q_SLOTS:
    void init()
    {
        WidgetTest::init();
        m_edit = std::make_unique<Fixture>();
    }
    // Takes things down in reverse order: the window that shows the controller, the controller,
    // deletions still queued, and then the fixture whose services the controller was built on.
    // Resetting m_edit earlier would leave the others with services that are gone.
    void cleanup()
    {
        m_window.reset();
        Registry::instance().remove<ProfileEditController>(QString(), true);
        TestSupport::flushDeferredDeletes();
        m_edit.reset();
        WidgetTest::cleanup();
    }

    // Widths 599 and 600 lie on either side of the layout switch: the first gives the phone
    // layout, the second the tablet one.
    void layoutSwitchKeepsTypedText()
    {
        open(599);
        QVERIFY(shown(u"profilePhoneLayout"_qs));
        QQuickItem *name = shown(u"profileNameFieldInput"_qs);
        name->forceActiveFocus();
        // End puts the cursor behind the stored name 小明, so the two keys append and the result is
        // 小明Li.
        QTest::keyClick(m_window->window(), Qt::Key_End);
        QTest::keyClick(m_window->window(), 'L');
        QTest::keyClick(m_window->window(), 'i');
        QCOMPARE(controller()->username(), u"小明Li"_qs);
        QVERIFY(enabled(u"profileResetButton"_qs));
        setWidth(600);
        QTRY_VERIFY(shown(u"profileTabletLayout"_qs));
        QCOMPARE(textOf(u"profileNameFieldInput"_qs), u"小明Li"_qs);
        // The phone number was never edited, so this shows that the new layout's fields are filled
        // from stored values as well as typed ones.
        QCOMPARE(textOf(u"profilePhoneFieldInput"_qs), u"13800000000"_qs);
        // Reset refills the fields the layout shows now.
        m_window->click(shown(u"profileResetButton"_qs));
        QTRY_COMPARE(textOf(u"profileNameFieldInput"_qs), u"小明"_qs);
        QVERIFY(!enabled(u"profileResetButton"_qs));
    }

    // The column is a QVariant to keep "no code" apart from "an empty code": an invalid variant
    // becomes nullopt, while one holding "" is valid and becomes an empty string. Both must hide
    // the row.
    void accountRows_data()
    {
        QTest::addColumn<QVariant>("inviteCode"); // invalid: none
        QTest::addColumn<bool>("codeShown");
        QTest::addRow("a code") << QVariant(u"QY2026"_qs) << true;
        QTest::addRow("no code") << QVariant() << false;
        QTest::addRow("an empty code") << QVariant(u""_qs) << false;
    }
    void accountRows()
    {
        QFETCH(QVariant, inviteCode);
        QFETCH(bool, codeShown);
        setUser([&](UserInfoBean &user) {
            user.inviteCode = inviteCode.isValid() ? std::optional(inviteCode.toString()) : std::nullopt;
        });
        FakeHttpServer::Reply slow = StatisticsFixture::envelope(Json {{"continuousLearningDays", 12}});
        // The delay keeps the figures away long enough for the check that the streak row is
        // absent; an immediate reply could make the row appear before it.
        slow.delayMs = 300;
        m_edit->session.app.server.setReply(StatisticsFixture::statisticsPath, slow);
        open(599);
        QCOMPARE(textOf(u"profileUserIdRowValue"_qs), u"u-1"_qs);
        QCOMPARE(shown(u"profileInviteCodeRow"_qs) != nullptr, codeShown);
        if (codeShown)
            QCOMPARE(textOf(u"profileInviteCodeRowValue"_qs), u"QY2026"_qs);
        // The streak row comes once the figures do.
        QVERIFY(!shown(u"profileStreakRow"_qs));
        QTRY_VERIFY(shown(u"profileStreakRow"_qs));
        QCOMPARE(textOf(u"profileStreakRowValue"_qs), u"12 天"_qs);
        QVERIFY(textOf(u"profileZoneRowValue"_qs).startsWith(u"UTC+5:30 ("_qs));
    }

    // With no e-mail stored the row shows a prompt in place of an address and can still be tapped.
    void emailRow()
    {
        setUser([](UserInfoBean &user) { user.email.reset(); });
        open(700);
        QCOMPARE(textOf(u"profileEmailText"_qs), u"请绑定邮箱"_qs);
        QVERIFY(enabled(u"profileEmailRow"_qs));
    }

    // A refused save must end like any other: the indicator shows while the reply is held back for
    // 300 ms, then the button works again. No field is edited first, and the click still sends one
    // request.
    void savingShowsItsIndicator()
    {
        FakeHttpServer::Reply slow = answer(4001, "昵称已被占用");
        slow.delayMs = 300;
        m_edit->session.app.server.setReply(updatePath, slow);
        open(599);
        m_window->click(shown(u"profileSaveButton"_qs));
        QTRY_VERIFY(shown(u"profileSaveLoading"_qs));
        QVERIFY(!enabled(u"profileSaveButton"_qs));
        QTRY_VERIFY(!controller()->isSaving());
        QVERIFY(enabled(u"profileSaveButton"_qs));
        QCOMPARE(m_edit->sent(updatePath), 1);
    }

    // The sheet by itself: the chosen tile stands out, a tap chooses, a
    // search without a match says so.
    void genderSheet()
    {
        // The options are awaited below without a call that asks for them, so the reply must be
        // ready before the controller is built.
        m_edit->session.app.server.setReply(gendersPath, StatisticsFixture::envelope(catalogue()));
        Registry::instance().put<ProfileEditController>(new ProfileEditController(m_edit->services()));
        QTRY_VERIFY(!controller()->genderOptions().isEmpty());
        m_window = std::make_unique<QmlWindow>(QByteArray(
            "import Queyan.Account\nWindow { width: 480; height: 600\nProfileGenderSheet { anchors.fill: parent } }"));
        QVERIFY(m_window->ok());
        QTRY_VERIFY(shown(u"profileGenderOption_9"_qs));
        QVERIFY(shown(u"profileGenderOption_0"_qs)->property("selected").toBool());
        QVERIFY(!shown(u"profileGenderOption_9"_qs)->property("selected").toBool());
        // The tap reaches the controller at once, so its code and name are compared directly; the
        // tile's own mark is awaited.
        m_window->click(shown(u"profileGenderOption_9"_qs));
        QCOMPARE(controller()->selectedGenderCode(), 9);
        QCOMPARE(controller()->genderFieldName(), u"机器人"_qs);
        QTRY_VERIFY(shown(u"profileGenderOption_9"_qs)->property("selected").toBool());
        QQuickItem *search = shown(u"profileGenderSearch"_qs);
        search->forceActiveFocus();
        // No option matches "x", so the empty notice appears; deleting the letter brings the
        // options back.
        QTest::keyClick(m_window->window(), 'x');
        QTRY_VERIFY(shown(u"profileGenderEmpty"_qs));
        QTest::keyClick(m_window->window(), Qt::Key_Backspace);
        QTRY_VERIFY(shown(u"profileGenderOption_0"_qs));
    }

    void copyDialog()
    {
        QStringList copied;
        SharePlatform::setBackend({.copyText = [&copied](const QString &text) { copied.append(text); }});
        Registry::instance().put<ProfileEditController>(new ProfileEditController(m_edit->services()));
        m_window = std::make_unique<QmlWindow>(QByteArray("import Queyan.Account\nWindow { width: 480; height: 400\n"
                                                          "ProfileCopyDialog { label: \"用户ID\"; value: \"u-1\" } }"));
        QVERIFY(m_window->ok());
        QTRY_VERIFY(shown(u"profileCopyConfirm"_qs));
        QCOMPARE(textOf(u"appDialogTitle"_qs), u"复制用户ID"_qs);
        QCOMPARE(textOf(u"profileCopyValue"_qs), u"u-1"_qs);
        // The log must exist before the click to catch the toast the click causes.
        TestSupport::ToastLog toasts;
        m_window->click(shown(u"profileCopyConfirm"_qs));
        // The backend's lambda refers to the local list, so it is taken out before the list goes
        // out of scope.
        SharePlatform::setBackend({});
        QCOMPARE(copied, QStringList {u"u-1"_qs});
        QCOMPARE(toasts.byKind(), QStringList {u"success:复制成功"_qs});
    }

    // Whole hours are written without minutes (UTC+8) and half hours with them. Marquesas checks
    // the sign: nine and a half hours behind must read -9:30, where rounding down would give -10.
    // Zero keeps a plus.
    void zoneText_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("offset");
        QTest::addRow("Asia/Kolkata") << QByteArray("Asia/Kolkata") << "UTC+5:30 (";
        QTest::addRow("Pacific/Marquesas") << QByteArray("Pacific/Marquesas") << "UTC-9:30 (";
        QTest::addRow("Asia/Shanghai") << QByteArray("Asia/Shanghai") << "UTC+8 (";
        QTest::addRow("America/New_York in winter") << QByteArray("America/New_York") << "UTC-5 (";
        QTest::addRow("UTC") << QByteArray("UTC") << "UTC+0 (";
    }
    void zoneText()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QString, offset);
        const QTimeZone timeZone(zone);
        QVERIFY(timeZone.isValid());
        // A December date puts New York on standard time, UTC-5; in summer the same zone would be
        // UTC-4.
        const QString text = ProfileEditController::timezoneText(QDateTime(QDate(2026, 12, 16), QTime(10, 0), timeZone));
        // The size check asks for at least one character between the brackets: "UTC+8 (" has 7
        // characters, so the text needs 9 or more with the closing one.
        QVERIFY2(text.startsWith(offset) && text.endsWith(u')') && text.size() > offset.size() + 1, qPrintable(text));
    }
};

QY_REGISTER_TEST(TestProfileEditPage);
#include "tst_profile_edit_page.moc"
