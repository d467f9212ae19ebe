/*
 * Runs the invite page and its cards in QML windows and checks what they show and send. The page
 * tests follow one path: the fake server gets its answers, a controller is registered, the page's
 * window is made, then clicks and keys act on visible items. Results are read from three sides:
 * the controller's records, the named items in the scene and the requests the server logged. Loads
 * finish later, so checks that depend on one poll with QTRY macros before plain compares. The
 * servers, the registry, the invite code and the share backend outlive a test function, so cleanup
 * puts them back.
 */
#include "../widgets/widget_test.h"
#include "fake_app_server.h"
#include "fake_invite_server.h"
#include "framework/registry.h"
#include "invite_fixture.h"
#include "modules/invite/invite_controller.h"
#include "modules/invite/invite_views.h"
#include "platform/share_platform.h"
#include "toast_log.h"

#include <QTest>
#include <memory>

namespace InvitePageTest {

QList<QQuickItem *> shownNamed(QQuickItem *root, const QString &name)
{
    return QmlWindow::shownNamed(root, name);
}

// Names only the Queyan.Invite import; recordCard, which uses the constructor with a URL and
// properties, puts QmlWindow::imports() in front itself.
QByteArray pageWindow(int width, int height)
{
    return "import Queyan.Invite\nWindow { width: " + QByteArray::number(width)
        + "; height: " + QByteArray::number(height) + "\nInvitePage { anchors.fill: parent } }";
}

// Sets no nickname, reward type or reward value, so a card must fall back to the address for the
// name and show a bare " +0" as its tag.
InviteRecord pendingOrGranted(int status)
{
    InviteRecord record;
    record.id = 1;
    record.inviteeEmail = u"bob@queyan.example"_qs;
    record.inviteTime = u"2026-12-01 08:00:00"_qs;
    record.rewardStatus = status;
    return record;
}

} // namespace InvitePageTest

using namespace InvitePageTest;
using namespace InviteFixture;

// The invite page and its cards over the fake invite server: the two
// arrangements, the filter pills, load-more, the empty state, the code card,
// the rules card, the counters and the record cards.
class TestInvitePage : public WidgetTest
{
    Q_OBJECT

    std::unique_ptr<FakeAppServer> m_app;
    std::unique_ptr<FakeInviteServer> m_invites;

    // The API object gets a raw pointer to the client that m_app owns, so the controller must
    // leave the registry before m_app is reset. Call this before making a page window.
    InviteController *putController()
    {
        return Registry::instance().put<InviteController>(new InviteController(InviteApi(m_app->http.get())));
    }
    // Counts from the start of the test, first load included, so a test compares it with a number
    // taken earlier.
    int recordRequests() const { return int(m_app->server.requestsTo(FakeInviteServer::recordsPath).size()); }
    Json lastRecordBody() const { return m_app->lastBody(FakeInviteServer::recordsPath); }

private Q_SLOTS:
    void init()
    {
        WidgetTest::init();
        m_app = std::make_unique<FakeAppServer>();
        // Built on the server inside m_app, hence made after it and reset before it.
        m_invites = std::make_unique<FakeInviteServer>(m_app->server);
    }
    void cleanup()
    {
        // Goes first, while the HTTP client its API points to still exists. Tests that never
        // registered a controller pass through here as well.
        Registry::instance().remove<InviteController>(QString(), true);
        m_invites.reset();
        m_app.reset();
        setInviteCode(std::nullopt);
        // codeCard installs a copy function that holds a reference to a local list; that list is
        // gone by now, so the backend must not stay in place.
        SharePlatform::setBackend({});
        WidgetTest::cleanup();
    }

    // The narrow row is the telling one: 700 by 500 is wider than tall and still gets the portrait
    // layout, because the width has to be above 700 as well.
    void arrangement_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("layout");
        QTest::addRow("wide") << 1300 << 800 << u"inviteLandscape"_qs;
        QTest::addRow("tall") << 800 << 1100 << u"invitePortrait"_qs;
        QTest::addRow("narrow") << 700 << 500 << u"invitePortrait"_qs;
    }
    void arrangement()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QString, layout);
        InviteController *controller = putController();
        QmlWindow window(pageWindow(width, height));
        QVERIFY(window.ok());
        QTRY_VERIFY(window.find(layout.toLatin1().constData()));
        // The first page holds 10 of the server's 23 records.
        QTRY_COMPARE(controller->records().size(), 10);
        QQuickItem *root = window.window()->contentItem();
        QTRY_VERIFY(!shownNamed(root, u"inviteRecordCard"_qs).isEmpty());
        QVERIFY(shownNamed(root, u"inviteEmptyState"_qs).isEmpty());
        QVERIFY(!shownNamed(root, u"inviteHero"_qs).isEmpty());
        QCOMPARE(shownNamed(root, u"inviteParticle"_qs).size(), 20);
        // The counters reach the server's numbers (no animation under test).
        QTRY_COMPARE(shownNamed(root, u"inviteStat_total"_qs).value(0)->property("text").toString(), u"23"_qs);
        // Read without waiting: once the total has arrived, today and month are there too, as the
        // counters are fed by one stats object.
        QCOMPARE(shownNamed(root, u"inviteStat_today"_qs).value(0)->property("text").toString(), u"2"_qs);
        QCOMPARE(shownNamed(root, u"inviteStat_month"_qs).value(0)->property("text").toString(), u"11"_qs);
        // The load-more button pages on, then goes once all 23 are there.
        for (int page = 2; page <= 3; ++page) {
            // Scrolled to the end first, where the button stands (again while the layout settles).
            auto *scroll = window.find<QQuickItem>(layout.toLatin1().constData());
            // Kept outside the lambda so that the click below uses the button found by the last
            // successful poll.
            QQuickItem *more = nullptr;
            // QTRY_VERIFY calls this repeatedly. Each call lays out, scrolls to the end, looks the
            // button up and tests its place, so a call that came too early is made good by the
            // next.
            const auto buttonInView = [&] {
                // Where the next frame shows it: the columns place their children on polish.
                if (QQuickItem *shown = shownNamed(root, u"inviteLoadMoreButton"_qs).value(0))
                    for (QQuickItem *holder = shown->parentItem(); holder; holder = holder->parentItem())
                        holder->ensurePolished();
                // The portrait view has a method for going to its end. The landscape one is moved
                // by hand: content 2000 high in a view of 800 needs a contentY of 1200.
                if (layout == u"invitePortrait")
                    QMetaObject::invokeMethod(scroll, "positionViewAtEnd");
                else
                    scroll->setProperty("contentY", scroll->property("contentHeight").toReal() - scroll->height());
                // Looked up anew, because scrolling can change which items are shown.
                more = shownNamed(root, u"inviteLoadMoreButton"_qs).value(0);
                // The click needs the button's centre within the window, so the centre is mapped
                // to window coordinates; a missing button counts as not in view.
                return more
                    && window.window()->contentItem()->contains(
                        more->mapToItem(window.window()->contentItem(), more->boundingRect().center()));
            };
            QTRY_VERIFY(buttonInView());
            window.click(more);
            // Page 2 gives min(23, 20) = 20 records, page 3 gives min(23, 30) = 23.
            QTRY_COMPARE(controller->records().size(), std::min(23, page * 10));
        }
        QTRY_VERIFY(shownNamed(root, u"inviteLoadMoreButton"_qs).isEmpty());
        // The last request was for page 3, so reaching the end did not set off a request for a
        // fourth.
        QCOMPARE(bodyField(lastRecordBody(), "pageNum"), 3);
    }

    // Both rows deliver 10 records and differ only in the reported total, so the button has to
    // follow the total and not the fact that a page came back full.
    void loadMoreShowsWhileMoreIsReported_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<bool>("shown");
        QTest::addRow("10 of 10") << 10 << false;
        QTest::addRow("10 of 11") << 11 << true;
    }
    void loadMoreShowsWhileMoreIsReported()
    {
        QFETCH(int, total);
        QFETCH(bool, shown);
        // Replaced before the controller exists, so its first load already gets this answer.
        m_invites->replaceAnswer(FakeInviteServer::recordsPath, FakeHttpServer::Reply::json(recordsPage(10, total)));
        InviteController *controller = putController();
        QmlWindow window(pageWindow(1300, 800));
        QVERIFY(window.ok());
        QTRY_COMPARE(controller->records().size(), 10);
        QQuickItem *root = window.window()->contentItem();
        // Waits for the cards first; otherwise a missing button could just mean that the list was
        // not drawn yet.
        QTRY_COMPARE(shownNamed(root, u"inviteRecordCard"_qs).size(), 10);
        QCOMPARE(!shownNamed(root, u"inviteLoadMoreButton"_qs).isEmpty(), shown);
    }

    // A pill empties the list at once, highlights itself and sends its
    // filter; tapped again it asks for page 1 once more. F5 refreshes both
    // loads under the chosen filter.
    void pillsFilter()
    {
        InviteController *controller = putController();
        QmlWindow window(pageWindow(1300, 800));
        QVERIFY(window.ok());
        QTRY_COMPARE(controller->records().size(), 10);
        QQuickItem *root = window.window()->contentItem();
        // Holds back the answer for the pending filter, whose status is 0. Without the delay the
        // new records could arrive before the polls below see the emptied list.
        m_invites->delayFilter(0, 300);

        window.click(shownNamed(root, u"inviteFilter_pending"_qs).value(0));
        QTRY_VERIFY(controller->records().isEmpty());
        QTRY_VERIFY(!shownNamed(root, u"inviteEmptyState"_qs).isEmpty());
        QCOMPARE(shownNamed(root, u"inviteFilterLabel_pending"_qs).value(0)->property("color").value<QColor>(),
            QColor(Qt::white));
        QVERIFY(shownNamed(root, u"inviteFilterLabel_all"_qs).value(0)->property("color").value<QColor>()
            != QColor(Qt::white));
        QTRY_COMPARE(controller->records().size(), 10);
        // Compares the whole body, so a field too many fails just like a wrong value.
        QCOMPARE(jsonText(lastRecordBody()), jsonText(Json {{"pageNum", 1}, {"pageSize", 10}, {"rewardStatus", 0}}));
        QTRY_VERIFY(shownNamed(root, u"inviteEmptyState"_qs).isEmpty());
        // Taken once the filtered load has filled the list; the counts below build on it.
        const int before = recordRequests();

        window.click(shownNamed(root, u"inviteFilter_pending"_qs).value(0));
        QTRY_COMPARE(recordRequests(), before + 1);
        QCOMPARE(bodyField(lastRecordBody(), "pageNum"), 1);

        // The count above rises when the request reaches the server, which can be before its
        // answer is handled. F5 waits until both loads are idle.
        QTRY_VERIFY(!controller->refreshing() && !controller->recordModel()->loading());
        const qsizetype statsBefore = m_app->server.requestsTo(FakeInviteServer::statsPath).size();
        // Key events and shortcuts depend on the active window.
        window.window()->requestActivate();
        QTest::keyClick(window.window(), Qt::Key_F5);
        QTRY_COMPARE(m_app->server.requestsTo(FakeInviteServer::statsPath).size(), statsBefore + 1);
        // One request from the second tap and one from F5.
        QTRY_COMPARE(recordRequests(), before + 2);
        QCOMPARE(bodyField(lastRecordBody(), "rewardStatus"), 0);
        QCOMPARE(shownNamed(root, u"inviteFilterLabel_pending"_qs).value(0)->property("color").value<QColor>(),
            QColor(Qt::white));
    }

    void emptyWhenTheServerHasNone()
    {
        m_invites->replaceAnswer(
            FakeInviteServer::recordsPath, FakeHttpServer::Reply::json(R"({"data":{"records":[],"total":0}})"));
        InviteController *controller = putController();
        QmlWindow window(pageWindow(600, 900));
        QVERIFY(window.ok());
        QTRY_VERIFY(window.find("invitePortrait"));
        QTRY_VERIFY(!controller->recordModel()->loading());
        QQuickItem *root = window.window()->contentItem();
        QVERIFY(!shownNamed(root, u"inviteEmptyState"_qs).isEmpty());
        QVERIFY(shownNamed(root, u"inviteRecordCard"_qs).isEmpty());
        QVERIFY(shownNamed(root, u"inviteLoadMoreButton"_qs).isEmpty());
    }

    // Without a code: the grey box, no tiles, and the copy button still
    // answers with the warning; a code that arrives shows its tiles at once.
    void codeCard()
    {
        QStringList copied;
        // Starts from the system backend so that only copying is replaced.
        SharePlatform::Backend backend = SharePlatform::system();
        backend.copyText = [&copied](const QString &text) { copied.append(text); };
        SharePlatform::setBackend(backend);
        putController();
        QmlWindow window(pageWindow(1300, 800));
        QVERIFY(window.ok());
        QQuickItem *root = window.window()->contentItem();
        QTRY_VERIFY(window.find("inviteCodeEmpty"));
        // The grey box and the sheen are found whether shown or hidden, so their visibility is
        // checked separately.
        QVERIFY(window.find("inviteCodeEmpty")->isVisible());
        QVERIFY(!window.find("inviteCodeSheen")->isVisible());
        QVERIFY(shownNamed(root, u"inviteCodeTile"_qs).isEmpty());
        QVERIFY(shownNamed(root, u"inviteVerifiedBadge"_qs).isEmpty());
        const TestSupport::ToastLog toasts;
        window.click(window.find("inviteCopyButton"));
        // Compares the full list, so a second toast from the same tap would fail.
        QTRY_COMPARE(toasts.shown(), QStringList {u"警告:暂无邀请码"_qs});
        QVERIFY(copied.isEmpty());

        setInviteCode(u"QY8K2M7P"_qs);
        // One tile for each of the code's 8 characters.
        QTRY_COMPARE(shownNamed(root, u"inviteCodeTile"_qs).size(), 8);
        QVERIFY(!window.find("inviteCodeEmpty")->isVisible());
        QVERIFY(window.find("inviteCodeSheen")->isVisible());
        QCOMPARE(shownNamed(root, u"inviteVerifiedBadge"_qs).size(), 1);
        window.click(window.find("inviteCopyButton"));
        QTRY_COMPARE(copied, QStringList {u"QY8K2M7P"_qs});
        // The earlier warning is still in the log, so only the last toast is compared.
        QCOMPARE(toasts.shown().constLast(), u"成功:邀请码已复制到剪贴板"_qs);
    }

    void rulesOpenAndClose()
    {
        QmlWindow window("import Queyan.Invite\nWindow { width: 500; height: 700\n"
                         "InviteWarningCard { width: parent.width } }");
        QVERIFY(window.ok());
        QQuickItem *body = window.find("inviteRulesBody");
        QQuickItem *arrow = window.find("inviteRulesArrow");
        QVERIFY(!body->isVisible());
        QCOMPARE(body->height(), 0.0);
        // Ends with the rules open, which both the count of rules and the key press below rely on.
        for (const bool open : {true, false, true}) {
            window.click(window.find("inviteRulesHeader"));
            QTRY_COMPARE(body->isVisible(), open);
            QCOMPARE(arrow->rotation(), open ? 180.0 : 0.0);
        }
        QCOMPARE(QmlWindow::itemsNamed(body, u"inviteRule"_qs).size(), 5);
        // The keyboard opens it too.
        window.find("inviteRulesHeader")->forceActiveFocus();
        QTest::keyClick(window.window(), Qt::Key_Space);
        // The loop left the card open, so here Space closes it; the key takes the same toggle as
        // the click.
        QTRY_VERIFY(!body->isVisible());
    }

    void shareButtonSharesOncePerTap()
    {
        // The root window counts the share signals in a property, which the test reads back after
        // each tap.
        QmlWindow window("import Queyan.Invite\nWindow { width: 700; height: 500; property int shares: 0\n"
                         "InviteHeroSection { width: parent.width; onShare: shares++ } }");
        QVERIFY(window.ok());
        QQuickItem *button = window.find("inviteShareButton");
        window.click(button);
        QCOMPARE(window.property("shares").toInt(), 1);
        window.click(button);
        QCOMPARE(window.property("shares").toInt(), 2);
        QCOMPARE(window.find("inviteHeadline")->property("text").toString(), InviteViews::headline());
    }

    // The name, initials, status and tag; hovering tints the border by status.
    void recordCard_data()
    {
        // Only status 1 counts as granted; the row with 2 shows that an unknown status falls back
        // to pending, in text and in colour.
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("statusText");
        QTest::addColumn<bool>("green");
        QTest::addRow("granted") << 1 << u"已发放"_qs << true;
        QTest::addRow("pending") << 0 << u"待发放"_qs << false;
        QTest::addRow("any other: pending") << 2 << u"待发放"_qs << false;
    }
    void recordCard()
    {
        QFETCH(int, status);
        QFETCH(QString, statusText);
        QFETCH(bool, green);
        // The card starts at y 50, which leaves a free strip above it for the pointer to rest in.
        QmlWindow window(QmlWindow::imports()
                + "import Queyan.Invite\nWindow { id: holder; width: 500; height: 200; property var record\n"
                  "InviteRecordCard { y: 50; width: parent.width; record: holder.record } }",
            QUrl(u"qrc:/test/Window.qml"_qs), {{u"record"_qs, QVariant::fromValue(pendingOrGranted(status))}});
        QVERIFY(window.ok());
        QCOMPARE(window.find("inviteName")->property("text").toString(), u"bob@queyan.example"_qs);
        QCOMPARE(window.find("inviteInitials")->property("text").toString(), u"BO"_qs);
        QCOMPARE(window.find("inviteStatus")->property("text").toString(), statusText);
        QCOMPARE(window.find("inviteRewardTag")->property("text").toString(), u" +0"_qs);
        QQuickItem *surface = window.find("inviteRecordSurface");
        // The border colour at rest, against which the hover is measured.
        const QColor faint = surface->property("borderColor").value<QColor>();
        QQuickItem *card = window.find("inviteRecordCard");
        QTest::mouseMove(window.window(), QPoint(1, 1)); // outside, wherever the last row left the pointer
        QTest::mouseMove(window.window(), card->mapToScene({card->width() / 2, card->height() / 2}).toPoint());
        QTRY_VERIFY(surface->property("borderColor").value<QColor>() != faint);
        const QColor hovered = surface->property("borderColor").value<QColor>();
        // Works in both directions: a granted card must turn exactly this green, a pending one may
        // take any other colour.
        QCOMPARE(hovered == QColor(u"#10B981"_qs), green);
    }
};

QY_REGISTER_TEST(TestInvitePage);

#include "tst_invite_page.moc"
