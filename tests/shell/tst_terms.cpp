/*
 * Opens the terms page afresh for each test row and works it by mouse and keys, then checks what
 * the user would see, what is stored and which route is current. init() puts a fixed permission
 * answer, the design services, a fake clock and a toast recorder in place before the page is
 * opened, and cleanup() takes down the page before the clock it runs on. The helpers look the
 * page, its controller and its items up anew on each call, so they follow the page that is
 * showing. Waiting is done by polling, except where a test moves the clock itself.
 */
#include "base/sp_service.h"
#include "design/font_size_service.h"
#include "design/system_color_scheme.h"
#include "design/theme_service.h"
#include "fake_clock.h"
#include "framework/navigation.h"
#include "framework/notice_center.h"
#include "framework/registry.h"
#include "modules/terms/terms_agreement_controller.h"
#include "navigation_fixture.h"
#include "platform/notification_permission.h"
#include "test_support.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// A desktop that prefers light, without asking the portal.
class LightTermsDesktop : public SystemColorScheme
{
public:
    bool isDark() const override { return false; }
};

using PermissionStatus = NotificationPermission::Status;

// The status is captured by value because the parameter is gone by the time the source is called.
// The coroutine awaits nothing, so each call answers at once with the same result, be it a status
// or a failure.
NotificationPermission::StatusSource fixedStatus(Result<PermissionStatus> status)
{
    return [status]() -> QCoro::Task<Result<PermissionStatus>> { co_return status; };
}
} // namespace

// The terms agreement page in the real root: countdown, agreement, browse mode,
// the notification permission and the two layouts.
class TestTerms : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeClock> m_clock;
private:
    std::unique_ptr<NavigationFixture> m_fixture;
    std::unique_ptr<QSignalSpy> m_toasts;
    // The status source is global to the process, so what was there before the test is kept here
    // and put back in cleanup().
    NotificationPermission::StatusSource m_previousSource;

    // Null when no page shows or its "controller" property holds another type. A test that
    // outlives the page has to keep its own guarded pointer, as browseMode() does.
    TermsAgreementController *controller() const
    {
        return m_fixture->page() ? m_fixture->page()->property("controller").value<TermsAgreementController *>()
                                 : nullptr;
    }
    // Reads "message" from the map that is the signal's first argument. An empty string stands for
    // no toast so far. Toasts are not cleared between steps, so an earlier message stays the last
    // one until another arrives.
    QString lastToast() const
    {
        return m_toasts->isEmpty() ? QString()
                                   : m_toasts->constLast().constFirst().toMap().value(QStringLiteral("message")).toString();
    }
    QString agreeLabel() const { return m_fixture->item(QStringLiteral("termsAgreeLabel"))->property("text").toString(); }
    void click(const char *objectName) const { m_fixture->click(m_fixture->item(QString::fromLatin1(objectName))); }
    // Asks whether the key exists, not what it holds: a stored false would count as an answer too.
    bool agreementStored() const { return m_fixture->store()->contains(QStringLiteral("hasAgreedToTerms")); }
    // A stack of one shows that home took the place of the terms page and was not laid over it, so
    // there is no way back to the terms.
    bool onlyHome() const
    {
        return Navigation::instance().currentRoute() == u"/home" && Navigation::instance().stack().size() == 1;
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QTest::keyClick(m_fixture->window(), key, modifiers);
    }
    QString focused() const
    {
        QQuickItem *item = m_fixture->window()->activeFocusItem();
        return item ? item->objectName() : QString();
    }
    // Waits for the page and not just the window, since the items are laid out from the page's
    // width. False means the page did not follow in time.
    bool resizeTo(int width) const
    {
        m_fixture->window()->resize(width, 720);
        return QTest::qWaitFor(
            [this, width] { return qFuzzyCompare(m_fixture->page()->width(), qreal(width)); }, TestSupport::patienceMs);
    }

private Q_SLOTS:
    void init()
    {
        failOnAnyWarning();
        // The setter hands back the source it replaces. "granted" is a status that raises no toast
        // of its own, so it does not disturb the checks on lastToast().
        m_previousSource = NotificationPermission::setStatusSource(fixedStatus(PermissionStatus::granted));
        // The pages draw with the design services, as start-up registers them.
        Registry::instance().put<ThemeService>(new ThemeService(new LightTermsDesktop));
        Registry::instance().put<FontSizeService>(new FontSizeService);
        // The countdown test steps time itself; elsewhere every wait passes at once.
        m_clock = std::make_unique<FakeClock>();
        // The match is by name: if the test function is renamed, this string must change with it,
        // or the countdown runs out by itself before the test can step it.
        if (qstrcmp(QTest::currentTestFunction(), "countdownThenAgreement") != 0)
            m_clock->passEveryWait();
        m_fixture = std::make_unique<NavigationFixture>();
        // Listening starts before the page opens, so a toast raised during opening is recorded as
        // well.
        m_toasts = std::make_unique<QSignalSpy>(&NoticeCenter::instance(), &NoticeCenter::toastRequested);
        QVERIFY(m_fixture->startAt(QStringLiteral("/terms-agreement")));
        // The tests use controller() without checking it for null, so a page without one has to
        // stop here.
        QVERIFY(controller());
    }
    void cleanup()
    {
        m_toasts.reset();
        m_fixture.reset();
        m_clock.reset();
        NotificationPermission::setStatusSource(m_previousSource);
    }

    // One countdown (3 s, on virtual time) carries the whole way to the agreement.
    void countdownThenAgreement()
    {
        QCOMPARE(controller()->countdown(), 3);
        QCOMPARE(agreeLabel(), u"同意并使用(3s)"_qs);

        // Ticked early and tapped at 1 s: the countdown decides.
        click("termsAgreementBox");
        QVERIFY(controller()->isAgreed());
        m_clock->advance(1000);
        QCOMPARE(controller()->countdown(), 2);
        QCOMPARE(agreeLabel(), u"同意并使用(2s)"_qs);
        click("termsAgreeButton");
        QCOMPARE(lastToast(), u"请先阅读页面内容，2s 后可点击"_qs);
        QVERIFY(!agreementStored());

        // The second click takes the tick away again, so that once the countdown is over the
        // missing agreement is the only thing left to refuse the tap.
        click("termsAgreementBox");
        QVERIFY(!controller()->isAgreed());
        // From 2 this second leads to 1, which still refuses; the next one leads to 0, where
        // canAgree() turns true and the label loses its seconds.
        m_clock->advance(1000);
        QVERIFY(!controller()->canAgree());
        m_clock->advance(1000);
        QVERIFY(controller()->canAgree());
        QCOMPARE(controller()->countdown(), 0);
        QCOMPARE(agreeLabel(), u"同意并使用"_qs);

        click("termsAgreeButton");
        QCOMPARE(lastToast(), u"请先阅读并同意用户协议和隐私政策"_qs);
        QVERIFY(!agreementStored());
        QCOMPARE(Navigation::instance().currentRoute(), u"/terms-agreement"_qs);

        // The third click ticks the box again, and now both conditions hold.
        click("termsAgreementBox");
        click("termsAgreeButton");
        QTRY_VERIFY(onlyHome());
        QCOMPARE(m_fixture->store()->getBool(QStringLiteral("hasAgreedToTerms")), true);
    }

    void browseMode_data()
    {
        QTest::addColumn<QString>("answer"); // a button, or "Esc"
        QTest::addColumn<bool>("toHome");
        QTest::addRow("确定") << "confirmDialogConfirm" << true;
        QTest::addRow("取消") << "confirmDialogCancel" << false;
        QTest::addRow("Esc") << "Esc" << false;
    }

    void browseMode()
    {
        QFETCH(QString, answer);
        QFETCH(bool, toHome);
        // Confirming destroys the controller. The guarded pointer then turns null, which the test
        // checks, where a plain one would dangle.
        QPointer<TermsAgreementController> terms = controller();
        click("termsBrowseLink");
        QObject *dialog = Navigation::instance().topPopup();
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->property("opened").toBool());
        QCOMPARE(m_fixture->item(QStringLiteral("confirmDialogTitle"))->property("text").toString(), u"浏览模式"_qs);
        const int countdownBefore = terms->countdown();
        if (answer == u"Esc")
            key(Qt::Key_Escape);
        else
            m_fixture->click(m_fixture->item(answer));
        QTRY_COMPARE(Navigation::instance().popupCount(), 0);
        if (toHome) {
            QTRY_VERIFY(onlyHome());
            QVERIFY(NavigationFixture::settle());
            QVERIFY(!terms); // the page and its controller are gone
        } else {
            QVERIFY(NavigationFixture::settle());
            QCOMPARE(Navigation::instance().currentRoute(), u"/terms-agreement"_qs);
            // The same controller shows that cancelling left the page alone and did not build it
            // again.
            QCOMPARE(controller(), terms.data());
            // Still counting down from where it was, not started again.
            QVERIFY(terms->countdown() <= countdownBefore);
            // Waits pass at once here, so the countdown may already have been 0 when it was noted.
            // It cannot fall below that, and canAgree() covers this case.
            QTRY_VERIFY(terms->countdown() < countdownBefore || terms->canAgree());
        }
        // Browsing is not agreeing: home is reached by confirming, yet nothing is stored.
        QVERIFY(!agreementStored());
    }

    void notificationPermission_data()
    {
        QTest::addColumn<int>("status"); // a Status, or -1 when it cannot be read
        QTest::addColumn<QString>("toast");
        QTest::addRow("granted") << int(PermissionStatus::granted) << "";
        QTest::addRow("denied") << int(PermissionStatus::denied) << "为了向您发送学习提醒和通知，需要申请通知权限";
        QTest::addRow("restricted") << int(PermissionStatus::restricted) << "";
        QTest::addRow("unreadable") << -1 << "";
    }

    void notificationPermission()
    {
        QFETCH(int, status);
        QFETCH(QString, toast);
        // Replaces the source init() set. The returned one is dropped on purpose, as cleanup()
        // restores m_previousSource, which is still the one from before the test.
        NotificationPermission::setStatusSource(fixedStatus(
            status < 0 ? Result<PermissionStatus>::failure(QStringLiteral("总线无应答")) : Result<PermissionStatus>(PermissionStatus(status))));
        bool finished = false;
        QCoro::connect(controller()->requestNecessaryPermissions(), this, [&finished] { finished = true; });
        QTRY_VERIFY(finished); // every status, even a failure, lets the agreement go on
        QCOMPARE(lastToast(), toast);
    }

    void layoutByWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("wide");
        // 799 and 800 sit on either side of the switch: 800 is the first wide width.
        QTest::addRow("799") << 799 << false;
        QTest::addRow("800") << 800 << true;
        QTest::addRow("1280") << 1280 << true;
    }

    void layoutByWidth()
    {
        QFETCH(int, width);
        QFETCH(bool, wide);
        m_fixture->window()->resize(width, 720);
        QTRY_COMPARE(m_fixture->page()->width(), qreal(width));
        QTRY_COMPARE(m_fixture->item(QStringLiteral("termsWideLayout")) != nullptr, wide);
        // Exactly one layout may exist at a time; an item that is not found counts as not built.
        QCOMPARE(m_fixture->item(QStringLiteral("termsNarrowLayout")) != nullptr, !wide);
        // Either way the bottom panel is on screen.
        QQuickItem *button = m_fixture->item(QStringLiteral("termsAgreeButton"));
        const QPointF bottom = button->mapToScene(QPointF(0, button->height()));
        QVERIFY(bottom.y() <= m_fixture->window()->height());
    }

    // The agree button and both links lie whole inside the window and inside
    // their panel (which clips), at every width and text scale.
    void controlsStayWhole_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("scale"); // a FontSizeScale step
        for (const int width : {360, 700, 800, 871, 1090, 1280}) {
            QTest::addRow("%d at 1.0", width) << width << int(FontSizeScale::Standard);
            QTest::addRow("%d at 1.25", width) << width << int(FontSizeScale::ExtraLarge);
        }
    }

    void controlsStayWhole()
    {
        QFETCH(int, width);
        QFETCH(int, scale);
        QVERIFY(FontSizeService::to()->setFontSizeScale(FontSizeScale::Value(scale)));
        QVERIFY(resizeTo(width));
        QVERIFY(NavigationFixture::settle());
        QQuickItem *panel = m_fixture->item(QStringLiteral("termsBottomPanel"));
        QVERIFY(panel);
        const QRectF panelBox = panel->mapRectToScene(QRectF(0, 0, panel->width(), panel->height()));
        const QRectF windowBox(QPointF(0, 0), m_fixture->window()->size());
        QList<QRectF> boxes;
        for (const char *name : {"termsAgreeButton", "termsUserAgreementLink", "termsPrivacyPolicyLink", "termsAgreementBox"}) {
            QQuickItem *control = m_fixture->item(QString::fromLatin1(name));
            QVERIFY2(control && control->isVisible(), name);
            const QRectF box = control->mapRectToScene(QRectF(0, 0, control->width(), control->height()));
            // Edges count as inside, so a control flush with the window or panel passes. In the
            // overlap check below, boxes that merely touch pass too.
            QVERIFY2(windowBox.contains(box), qPrintable(QStringLiteral("%1 at %2,%3 %4×%5").arg(QString::fromLatin1(name))
                                                              .arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())));
            QVERIFY2(panelBox.contains(box), name);
            for (const QRectF &other : std::as_const(boxes))
                QVERIFY2(!other.intersects(box), name);
            // Added after the comparison, so no box meets itself and each of the 4 controls is
            // held against those before it: 0 + 1 + 2 + 3 = 6 pairs. The agree button comes first
            // in the list, which the width check at the end relies on.
            boxes.append(box);
        }
        // A button can lie whole in its panel while its text is cut short, so the label is asked
        // separately.
        QQuickItem *label = m_fixture->item(QStringLiteral("termsAgreeLabel"));
        QVERIFY(!label->property("truncated").toBool());
        // The wide layout keeps the button at its 400.
        if (width >= 800)
            QCOMPARE(boxes.constFirst().width(), 400.0);
    }

    // From the first Tab on, the page is agreed to and "/home" reached by
    // keys alone, in reading order, with a focus ring on each stop.
    void keyboardAlone()
    {
        QVERIFY(resizeTo(1280));
        const QStringList stops{u"termsAgreementToggle"_qs, u"termsUserAgreementLinkTap"_qs,
                                u"termsPrivacyPolicyLinkTap"_qs, u"termsAgreeTap"_qs, u"termsBrowseLinkTap"_qs};
        for (const QString &stop : stops) {
            key(Qt::Key_Tab);
            QCOMPARE(focused(), stop);
            QQuickItem *ring = m_fixture->window()->activeFocusItem()->findChild<QQuickItem *>(u"focusRing"_qs);
            QVERIFY(ring && ring->isVisible());
        }
        // Focus stands on the last stop, index 4, so going back starts at index 3 and ends on the
        // toggle at index 0, which Space then ticks.
        for (qsizetype i = stops.size() - 2; i >= 0; --i) {
            key(Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(focused(), stops.at(i));
        }
        key(Qt::Key_Space);
        QVERIFY(controller()->isAgreed());
        QTRY_VERIFY(controller()->canAgree());
        // Three steps from index 0 lead to index 3, the agree button.
        key(Qt::Key_Tab);
        key(Qt::Key_Tab);
        key(Qt::Key_Tab);
        QCOMPARE(focused(), u"termsAgreeTap"_qs);
        key(Qt::Key_Return);
        QTRY_VERIFY(onlyHome());
        QCOMPARE(m_fixture->store()->getBool(QStringLiteral("hasAgreedToTerms")), true);
    }

    // The notices scroll by the keys too.
    void keysScrollTheNotices_data()
    {
        QTest::addColumn<int>("width");
        QTest::addRow("narrow") << 700;
        QTest::addRow("wide") << 1280;
    }

    void keysScrollTheNotices()
    {
        QFETCH(int, width);
        // Lower than the 720 used elsewhere, to leave the notices more text than room; without
        // overflow the keys would have nothing to scroll.
        m_fixture->window()->resize(width, 520);
        QVERIFY(QTest::qWaitFor([this, width] { return qFuzzyCompare(m_fixture->page()->width(), qreal(width)); },
            TestSupport::patienceMs));
        QVERIFY(NavigationFixture::settle());
        auto *scroll = m_fixture->item(QStringLiteral("termsScroll"));
        QVERIFY(scroll);
        const auto position = [scroll] { return scroll->property("contentY").toReal(); };
        QTRY_VERIFY(scroll->property("contentHeight").toReal() > scroll->height());
        // No click or Tab comes first, so the keys must work on a freshly opened page. The
        // position is read straight after each key, so a scroll that glides there over time would
        // fail.
        key(Qt::Key_End);
        QVERIFY(position() > 0);
        // The very end: with 900 of content in a view of 400, contentY would be 500.
        QCOMPARE(position() + scroll->height(), scroll->property("contentHeight").toReal());
        key(Qt::Key_Home);
        QCOMPARE(position(), 0.0);
        key(Qt::Key_PageDown);
        const qreal afterPage = position();
        QVERIFY(afterPage > 0);
        key(Qt::Key_Up);
        QVERIFY(position() < afterPage);
    }
};
QY_REGISTER_TEST(TestTerms);

#include "tst_terms.moc"
