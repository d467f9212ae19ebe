/*
 * Drives confirm dialogs, bottom sheets, toasts and snack bars through a real root window,
 * checking both what appears on screen and what the awaiting caller receives. A popup test starts
 * the call, keeps its result in a shared holder, waits with popupOpen() and then answers by mouse,
 * keyboard or Navigation::back(). Toast tests go through ToastUtils or NoticeCenter and look at
 * the emitted requests or at the bars in the window. Navigation, NoticeCenter and Registry are
 * reached through instance() and are not part of the fixture, so the tests must allow for what an
 * earlier one left there. Those that depend on the time between toasts set a FakeClock.
 */
#include "design/contrast.h"
#include "design/theme_service.h"
#include "fake_clock.h"
#include "framework/binding.h"
#include "framework/navigation.h"
#include "framework/notice_center.h"
#include "framework/observable.h"
#include "framework/registry.h"
#include "navigation_fixture.h"
#include "test_support.h"
#include "widgets/dialog_utils.h"
#include "widgets/toast_utils.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

namespace {
using Answer = Awaited<std::optional<bool>>;
// The content of every sheet opened here. It takes a `pageName` property, and bottomSheet() finds
// it as "placeholderPage" to learn where the sheet stands.
const QUrl sheetContent(QStringLiteral("qrc:/qt/qml/Queyan/Widgets/PlaceholderPage.qml"));
} // namespace

// Qt Test runs init() and cleanup() around every test function and every data row, so each row
// gets its own window at /home.
class TestDialogs : public QObject
{
    Q_OBJECT

private:
    // Owns the window and its engine. Two tests reset it halfway to see what happens to a popup
    // call when the root is gone, so item pointers taken from it must not be used after that.
    std::unique_ptr<NavigationFixture> m_fixture;
    Navigation &nav() { return Navigation::instance(); }

    // Waits until the dialog or sheet is up (its opening transition done).
    bool popupOpen()
    {
        // With no popup on top this fails at once instead of waiting, so the call that shows the
        // popup must have created it before it returns.
        QObject *popup = nav().topPopup();
        return popup
            && QTest::qWaitFor([popup] { return popup->property("opened").toBool(); }, TestSupport::patienceMs);
    }

private Q_SLOTS:
    void init()
    {
        // Comes before the fixture is built, so that it is in force while the root window loads as
        // well.
        failOnAnyWarning();
        m_fixture = std::make_unique<NavigationFixture>();
        QVERIFY(m_fixture->startAt(QStringLiteral("/home")));
    }
    // Also runs after a failed check, so a popup left open by an aborted test goes with its
    // window.
    void cleanup() { m_fixture.reset(); }

    // The answer has three states: true for confirm, false for cancel, and an empty optional when
    // the dialog is dismissed without a choice. Callers can tell the last two apart, so the rows
    // must too.
    void confirmDialogAnswers_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<std::optional<bool>>("answer");
        QTest::addRow("confirm") << "confirmDialogConfirm" << std::optional<bool>(true);
        QTest::addRow("cancel") << "confirmDialogCancel" << std::optional<bool>(false);
        QTest::addRow("tap outside") << "outside" << std::optional<bool>();
        QTest::addRow("Esc") << "escape" << std::optional<bool>();
        // The test matches the keyboard actions by their text: an ending of "enter" presses
        // Return, and a start of "back tab" moves the focus first. A new keyboard row has to keep
        // to these words.
        QTest::addRow("Enter: the confirm button has the keyboard") << "enter" << std::optional<bool>(true);
        QTest::addRow("Shift+Tab to cancel, Enter") << "back tab enter" << std::optional<bool>(false);
    }

    void confirmDialogAnswers()
    {
        QFETCH(QString, action);
        QFETCH(std::optional<bool>, answer);
        int confirmations = 0;
        // The button's label comes first and the title third: "退出" ends up on the confirm button
        // and "退出登录" in the title, as the two comparisons below check. The callback counts its
        // runs, to tie it to the confirm answer.
        const Answer result = resultOf(
            DialogUtils::showConfirmDialog(QStringLiteral("退出"), QStringLiteral("确定退出登录吗？"),
                                           QStringLiteral("退出登录"), [&confirmations] { ++confirmations; }));
        QVERIFY(popupOpen());
        QCOMPARE(m_fixture->item("confirmDialogTitle")->property("text").toString(), u"退出登录"_qs);
        QCOMPARE(m_fixture->item("confirmDialogConfirm")->property("text").toString(), u"退出"_qs);
        if (action == u"outside")
            m_fixture->clickAt(QPointF(5, 5));
        else if (action == u"escape")
            QTest::keyClick(m_fixture->window(), Qt::Key_Escape);
        else if (action.endsWith(u"enter")) {
            // The focus is awaited before any key is sent; a Return sent earlier could reach
            // another item, and Shift+Tab would start from the wrong place.
            QTRY_COMPARE(m_fixture->focused(), u"confirmDialogConfirm"_qs);
            if (action.startsWith(u"back tab"))
                QTest::keyClick(m_fixture->window(), Qt::Key_Backtab, Qt::ShiftModifier);
            QTest::keyClick(m_fixture->window(), Qt::Key_Return);
        } else
            m_fixture->click(m_fixture->item(action));
        // There are two optionals here: the outer one fills when the call is done, the inner one
        // is the answer itself. A dismissed dialog therefore has a value, and that value is an
        // empty optional.
        QTRY_VERIFY(result->has_value());
        QCOMPARE(**result, answer);
        // An empty optional compares unequal to true, so a dismissal expects no callback, just as
        // cancel does.
        QCOMPARE(confirmations, answer == true ? 1 : 0);
        // Polled, since the popup may still be closing when the answer arrives.
        QTRY_COMPARE(nav().popupCount(), 0);
        QCOMPARE(nav().currentRoute(), u"/home"_qs); // the page beneath stays
    }

    // Counts of 0 and 1 share the single wording, with no number in it; 3 gives the batch title
    // and puts the number before the item's name.
    void deleteConfirmationTexts_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("content");
        QTest::addRow("none") << 0 << "确认删除" << "确定要删除单词吗？\n删除后无法恢复。";
        QTest::addRow("one") << 1 << "确认删除" << "确定要删除单词吗？\n删除后无法恢复。";
        QTest::addRow("batch") << 3 << "批量删除" << "确定要删除选中的 3 个单词吗？\n删除后无法恢复。";
    }

    void deleteConfirmationTexts()
    {
        QFETCH(int, count);
        QFETCH(QString, title);
        QFETCH(QString, content);
        const Answer result = resultOf(DialogUtils::showDeleteConfirmDialog(QStringLiteral("单词"), {}, count));
        QVERIFY(popupOpen());
        QCOMPARE(m_fixture->item("confirmDialogTitle")->property("text").toString(), title);
        QCOMPARE(m_fixture->item("confirmDialogContent")->property("text").toString(), content);
        QCOMPARE(m_fixture->item("confirmDialogConfirm")->property("text").toString(), u"删除"_qs);
        // Closes the dialog from code with true as its result. The caller gets the same answer as
        // from a click on the confirm button.
        QVERIFY(nav().back(true));
        QTRY_VERIFY(result->has_value());
        QCOMPARE(**result, std::optional<bool>(true));
    }

    // Without a window nobody can be asked, and the call must still finish. It answers false, an
    // explicit no, rather than the empty optional of a dismissed dialog.
    void noWindowMeansNo()
    {
        m_fixture.reset(); // the root is gone
        const Answer result = resultOf(DialogUtils::showConfirmDialog("确定", "内容", "标题"));
        QTRY_VERIFY(result->has_value());
        QCOMPARE(**result, std::optional<bool>(false));
        m_fixture = std::make_unique<NavigationFixture>();
    }

    // Only a sheet closed with a result hands one over; the dismissed ones give an invalid
    // QVariant.
    void bottomSheet_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QVariant>("result");
        QTest::addRow("closed with a result") << "back" << QVariant(u"已选择"_qs);
        QTest::addRow("tap outside") << "outside" << QVariant();
        QTest::addRow("dragged down") << "drag" << QVariant();
    }

    void bottomSheet()
    {
        QFETCH(QString, action);
        QFETCH(QVariant, result);
        const auto answer =
            resultOf(nav().showBottomSheet(sheetContent, {{QStringLiteral("pageName"), QStringLiteral("词书反馈")}},
                                           {.heightFraction = 0.4}));
        QVERIFY(popupOpen());
        auto *sheet = qobject_cast<QQuickItem *>(m_fixture->item("placeholderPage"));
        QVERIFY(sheet);
        const qreal windowHeight = m_fixture->window()->height();
        // A sheet of 0.4 of the height starts at 0.6 of it, so 0.55 leaves a little room. In a
        // window 800 high the content must lie below 440, with the sheet's top at about 480.
        // Polled until the sheet has settled there.
        QTRY_COMPARE(sheet->mapToScene(QPointF(0, 0)).y() > windowHeight * 0.55, true);
        if (action == u"back") {
            QVERIFY(nav().back(result));
        } else if (action == u"outside") {
            m_fixture->clickAt(QPointF(10, 10));
        } else {
            // The drag starts 30 below the content's top edge and goes down in twenty moves of 10,
            // with 5 ms before each. The small steps matter: a single jump from press to release
            // would not look like a drag to the item handling it.
            const QPoint start = sheet->mapToScene(QPointF(sheet->width() / 2, 30)).toPoint();
            QTest::mousePress(m_fixture->window(), Qt::LeftButton, Qt::NoModifier, start);
            for (int dy = 10; dy <= 200; dy += 10)
                QTest::mouseMove(m_fixture->window(), start + QPoint(0, dy), 5);
            QTest::mouseRelease(m_fixture->window(), Qt::LeftButton, Qt::NoModifier, start + QPoint(0, 200));
        }
        QTRY_VERIFY(answer->has_value());
        QCOMPARE(**answer, result);
        QTRY_COMPARE(nav().popupCount(), 0);
    }

    // A sheet dims the page beneath it in either theme: the dark page gets
    // darker, not veiled in light.
    void sheetDimsTheDarkPage()
    {
        // The test relies on starting in the light theme: one toggle then makes it dark, and the
        // second one below restores it.
        ThemeService *theme = ThemeService::to();
        QVERIFY(theme && !theme->isDarkMode());
        theme->toggleTheme();
        // The window must be exposed before grabWindow() can be relied on to give a painted frame.
        QVERIFY(QTest::qWaitForWindowExposed(m_fixture->window()));
        // Near the top left corner, well clear of a sheet that covers the lower 0.4 of the window,
        // so the same page pixel is measured with and without the dimming.
        const QPoint corner(10, 10);
        const auto lightness = [this, corner] { return m_fixture->window()->grabWindow().pixelColor(corner).lightnessF(); };
        QTest::qWait(20);
        const qreal before = lightness();
        const auto answer = resultOf(nav().showBottomSheet(sheetContent, {}, {.heightFraction = 0.4}));
        QVERIFY(popupOpen());
        const qreal under = lightness();
        // Toggled back before the comparison, because a failing QVERIFY2 returns at once and would
        // skip it.
        theme->toggleTheme();
        QVERIFY2(under < before, qPrintable(u"%1 under the sheet, %2 before"_qs.arg(under).arg(before)));
        QVERIFY(nav().back());
        QTRY_VERIFY(answer->has_value());
    }

    // What a sheet's bindings register belongs to the sheet: the factory sees
    // the sheet's properties as the arguments, and the registration goes when
    // the sheet closes, before its caller goes on.
    void sheetBindingsGoWithTheSheet()
    {
        QString seen;
        BottomSheetOptions options;
        options.bindings = {makeBinding({bind::put<ObservableBool>([&seen](const RouteInstance &sheet) {
            seen = sheet.argumentText(QStringLiteral("pageName"));
            return new ObservableBool(true);
        })})};
        // Starts as true, so the last check fails unless the callback has really run and found the
        // registration gone.
        bool registeredWhenDone = true;
        auto answer = std::make_shared<std::optional<QVariant>>();
        // QCoro::connect runs the callback as the call completes, so the registry is sampled at
        // the moment a real caller would go on. Looking after a polled wait would also accept a
        // registration removed slightly too late.
        QCoro::connect(nav().showBottomSheet(sheetContent, {{QStringLiteral("pageName"), QStringLiteral("词书反馈")}},
                                             options),
                       &nav(), [answer, &registeredWhenDone](QVariant value) {
                           registeredWhenDone = Registry::instance().isRegistered<ObservableBool>();
                           *answer = value;
                       });
        QVERIFY(popupOpen());
        // The lookup comes before `seen` is compared: it has to return the instance, so the
        // factory has run by then.
        QVERIFY(Registry::instance().find<ObservableBool>());
        QCOMPARE(seen, u"词书反馈"_qs);
        QVERIFY(nav().back(u"已选择"_qs));
        QTRY_VERIFY(answer->has_value());
        QCOMPARE(**answer, QVariant(u"已选择"_qs));
        QVERIFY(!registeredWhenDone);
    }

    // A sheet that QML awaits and that is still open when the window goes:
    // its answer reaches the script before the engine is torn down.
    void aSheetAwaitedInQmlOutlivesTheWindow()
    {
        // Uses the window's own engine, so the script waiting for the answer belongs to the engine
        // that goes away with the fixture.
        QQmlComponent opener(qmlEngine(m_fixture->window()->contentItem()));
        opener.setData(R"(import QtQuick
import Queyan.Framework
QtObject {
    Component.onCompleted: Navigator.showBottomSheet("qrc:/qt/qml/Queyan/Widgets/PlaceholderPage.qml", {}, {})
        .then(function(result) { objectName = "resumed" })
})",
                       QUrl(QStringLiteral("qrc:/opener.qml")));
        // create() runs Component.onCompleted, so the sheet has been requested by the time it
        // returns. The object is held here, outside the fixture, and can still be read after the
        // window is gone.
        std::unique_ptr<QObject> object(opener.create());
        QVERIFY2(object, qPrintable(opener.errorString()));
        QVERIFY(popupOpen());
        m_fixture.reset();
        // A plain comparison, not a polled one: the script must have resumed by the time the
        // fixture's destructor returns, as no later turn of the event loop could run it.
        QCOMPARE(object->objectName(), u"resumed"_qs);
    }

    void sameToastWithinFiveSecondsShowsOnce_data()
    {
        QTest::addColumn<QStringList>("toasts"); // "kind|title|message@atMs"
        QTest::addColumn<int>("shown");
        QTest::addRow("same error 2 s apart") << QStringList{"error|错误|网络错误@0", "error|错误|网络错误@2000"} << 1;
        // These two rows fix the edge of the interval: 4999 ms after the first the toast is
        // dropped, at 5000 ms it shows again.
        QTest::addRow("just under 5 s") << QStringList{"error|错误|网络错误@0", "error|错误|网络错误@4999"} << 1;
        QTest::addRow("5 s later") << QStringList{"error|错误|网络错误@0", "error|错误|网络错误@5000"} << 2;
        // A repeat is judged against the last toast alone. The second 甲 comes 600 ms after the
        // first, but 乙 came between them, so all three show.
        QTest::addRow("A, B, A") << QStringList{"info|提示|甲@0", "info|提示|乙@300", "info|提示|甲@600"} << 3;
        QTest::addRow("another kind") << QStringList{"error|错误|重复@0", "warning|警告|重复@1000"} << 2;
        QTest::addRow("another title") << QStringList{"error|错误|重复@0", "error|登录失败|重复@1000"} << 2;
        // A time before the last toast's counts as new. Otherwise a clock set back would silence
        // the message until it caught up.
        QTest::addRow("clock set back") << QStringList{"info|提示|丙@10000", "info|提示|丙@0"} << 2;
    }

    void sameToastWithinFiveSecondsShowsOnce()
    {
        QFETCH(QStringList, toasts);
        QFETCH(int, shown);
        // An hour after the previous row, so its last toast is long past.
        static qint64 start = 1'800'000'000'000;
        // Static and moved on before use, because the notice centre remembers the last toast from
        // one row to the next.
        start += 3'600'000;
        FakeClock clock(start);
        QSignalSpy spy(&NoticeCenter::instance(), &NoticeCenter::toastRequested);
        for (const QString &toast : toasts) {
            // For "error|错误|网络错误@2000" this gives the kind, title and message, and sets the clock
            // to start + 2000. Only showError() is passed the title; in the warning and info rows
            // it is there for the reader.
            const QStringList parts = toast.section(u'@', 0, 0).split(u'|');
            clock.set(start + toast.section(u'@', 1).toLongLong());
            const QString kind = parts.at(0);
            if (kind == u"error")
                ToastUtils::showError(parts.at(2), parts.at(1));
            else if (kind == u"warning")
                ToastUtils::showWarning(parts.at(2));
            else
                ToastUtils::showInfo(parts.at(2));
        }
        QCOMPARE(spy.size(), shown);
    }

    void toastsShowAtTheTop()
    {
        // Later than any time the rows above reach, so no earlier toast can swallow these. The
        // toast tests below go on upwards in the same way.
        FakeClock clock(1'900'000'000'000);
        QSignalSpy spy(&NoticeCenter::instance(), &NoticeCenter::toastRequested);
        ToastUtils::showLoading();
        ToastUtils::getIns().show();
        QCOMPARE(spy.size(), 2);
        // Each spy entry is the signal's argument list, and its first argument is a map with the
        // toast's fields.
        const QVariantMap loading = spy.at(0).at(0).toMap();
        QCOMPARE(loading.value("title").toString(), u"加载中"_qs);
        QCOMPARE(loading.value("message").toString(), u"正在刷新词书列表..."_qs);
        QCOMPARE(loading.value("kind").toString(), u"loading"_qs);
        QCOMPARE(loading.value("durationMs").toInt(), 1000);
        QCOMPARE(spy.at(1).at(0).toMap().value("message").toString(), u"文件太大了"_qs);
        QCOMPARE(spy.at(1).at(0).toMap().value("durationMs").toInt(), 3000);

        // One bar at a time: the second takes the first's place, for its own time.
        QTRY_COMPARE(m_fixture->items("toastBar").size(), 1);
        QQuickItem *bar = m_fixture->items("toastBar").constFirst();
        QCOMPARE(bar->property("message").toString(), u"文件太大了"_qs);
        QCOMPARE(bar->property("kind").toString(), u"info"_qs);
        // At the top of the window, 8 down: over the app bar's card, not the page below it.
        auto *base = bar->findChild<QQuickItem *>(u"toastBase"_qs);
        QVERIFY(base);
        // Polled, as the bar may still be moving into place.
        QTRY_COMPARE(base->mapToScene(QPointF(0, 0)).y(), 8.0);
        // Past the loading toast's second the retold one still shows.
        QTest::qWait(1500);
        // 1500 ms lies between the loading toast's 1000 and the second one's 3000. Had the reused
        // bar kept the first timer, it would be gone by now. This wait is real time; the fake
        // clock stands still throughout.
        QCOMPARE(m_fixture->items("toastBar").size(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture->items("toastBar").size(), 0, TestSupport::patienceMs);
    }

    // A burst of toasts, as one per ticked word, never piles up: one bar
    // shows, the newest; one that comes as the bar leaves gets a bar anew.
    void aBurstShowsOneBar()
    {
        FakeClock clock(1'950'000'000'000);
        // The number makes each message different, so none is dropped as a repeat and all six
        // compete for the one bar.
        for (int i = 1; i <= 6; ++i)
            ToastUtils::showSuccess(u"слово%1 已添加到选择列表"_qs.arg(i));
        QTRY_COMPARE(m_fixture->items("toastBar").size(), 1);
        QQuickItem *bar = m_fixture->items("toastBar").constFirst();
        QCOMPARE(bar->property("message").toString(), u"слово6 已添加到选择列表"_qs);
        QCOMPARE(bar->property("kind").toString(), u"success"_qs);
        ToastUtils::showError(u"下载失败"_qs);
        // Not polled: the error must take over the existing bar at once, which is why `bar` can
        // still be read on the next line.
        QCOMPARE(m_fixture->items("toastBar").size(), 1);
        QCOMPARE(bar->property("kind").toString(), u"error"_qs);
        // Starts the bar's departure by hand. The toast that follows must not be written onto a
        // bar that is about to disappear.
        QMetaObject::invokeMethod(bar, "leave");
        ToastUtils::showInfo(u"已取消下载"_qs);
        // Clears away the old bar if its deletion is pending, so the count below sees the new one
        // alone. `bar` must not be used from here on.
        TestSupport::flushDeferredDeletes();
        QTRY_COMPARE(m_fixture->items("toastBar").size(), 1);
        QCOMPARE(m_fixture->items("toastBar").constFirst()->property("message").toString(), u"已取消下载"_qs);
    }

    // A toast takes no press from what it lies over; a swipe across it
    // takes it away, a short one leaves it.
    void aToastLetsPressesThroughAndSwipesAway()
    {
        FakeClock clock(1'960'000'000'000);
        ToastUtils::showInfo(u"已复制到剪贴板"_qs);
        QTRY_COMPARE(m_fixture->items("toastBar").size(), 1);
        QQuickItem *base = m_fixture->items("toastBar").constFirst()->findChild<QQuickItem *>(u"toastBase"_qs);
        // The bar has to be at rest before its middle is taken, since every press and swipe below
        // aims at that point.
        QTRY_COMPARE(base->mapToScene(QPointF(0, 0)).y(), 8.0);
        QQuickWindow *window = m_fixture->window();
        const QPointF middle = base->mapToScene(QPointF(base->width() / 2, base->height() / 2));
        // Presses at the toast's middle, moves sideways in ten equal steps and releases at the
        // full distance: a dx of 300 moves 30 at a time.
        const auto swipeBy = [&](qreal dx) {
            QTest::mousePress(window, Qt::LeftButton, {}, middle.toPoint());
            for (int step = 1; step <= 10; ++step)
                QTest::mouseMove(window, (middle + QPointF(dx * step / 10, 0)).toPoint());
            QTest::mouseRelease(window, Qt::LeftButton, {}, (middle + QPointF(dx, 0)).toPoint());
        };

        // A mouse area beneath the bar, where an app bar's button would be.
        QQmlComponent beneath(qmlEngine(m_fixture->page()));
        beneath.setData("import QtQuick\nMouseArea { property int presses: 0; onPressed: presses++ }", QUrl());
        std::unique_ptr<QObject> area(beneath.create());
        QVERIFY2(area, qPrintable(beneath.errorString()));
        auto *button = qobject_cast<QQuickItem *>(area.get());
        // On the page, below the notice host as the pages are.
        button->setParentItem(m_fixture->page());
        // The scene's origin is mapped into the page, which need not start at the window's top
        // left. The area then spans the window's width and 120 down, which takes in the toast's
        // middle.
        button->setPosition(m_fixture->page()->mapFromScene(QPointF(0, 0)));
        button->setSize(QSizeF(window->width(), 120));
        // Raises the area above the page's other children. z orders siblings only, so the toast,
        // outside the page, still lies over it.
        button->setZ(1000);
        QTest::mouseClick(window, Qt::LeftButton, {}, middle.toPoint());
        QCOMPARE(button->property("presses").toInt(), 1);
        // Removed before the swipes, so that they meet the page as it normally is.
        area.reset();

        swipeBy(base->width() / 6);
        QCOMPARE(m_fixture->items("toastBar").size(), 1);
        // After a sixth of its width the toast must slide back, not just stay: its left edge
        // returns to half a width left of the middle measured at the start. Half the width, below,
        // is enough to dismiss it.
        QTRY_COMPARE(base->mapToScene(QPointF(0, 0)).x(), middle.x() - base->width() / 2);
        swipeBy(base->width() / 2);
        TestSupport::flushDeferredDeletes();
        QTRY_COMPARE(m_fixture->items("toastBar").size(), 0);
    }

    // Each kind's texts and icon read on the toast's own fill: the tint over
    // the opaque base (the same in both themes).
    void toastsReadOnTheirTint_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char *kind : {"success", "error", "warning", "info", "loading"})
            QTest::addRow("%s", kind) << QString::fromLatin1(kind);
    }
    void toastsReadOnTheirTint()
    {
        QFETCH(QString, kind);
        // A minute is long enough that the bar cannot leave while its colours are read. The text
        // is the same in every row, but the kind differs, so no row repeats the one before.
        NoticeCenter::instance().showToast(u"标题"_qs, u"一条提示信息"_qs, kind, 60'000);
        QTRY_COMPARE(m_fixture->items("toastBar").size(), 1);
        QQuickItem *bar = m_fixture->items("toastBar").constFirst();
        const auto colourOf = [bar](const char *name) {
            auto *item = bar->findChild<QQuickItem *>(QString::fromLatin1(name));
            return item ? item->property("color").value<QColor>() : QColor();
        };
        const QColor base = colourOf("toastBase");
        // The base has to be opaque, or the page behind would shine through and the fill worked
        // out below would not be the colour on screen.
        QCOMPARE(base.alpha(), 255);
        const QColor fill = Contrast::over(colourOf("toastTint"), base);
        for (const char *text : {"toastTitle", "toastMessage"})
            QVERIFY2(Contrast::ratio(colourOf(text), fill) >= Contrast::text,
                     qPrintable(u"%1 %2 on %3"_qs.arg(QString::fromLatin1(text), colourOf(text).name(), fill.name())));
        // The icon is held to the limit for large text, the title and message to the one for
        // normal text.
        QVERIFY2(Contrast::ratio(colourOf("toastIcon"), fill) >= Contrast::large, qPrintable(colourOf("toastIcon").name()));
    }

    void snackBarsShowAtTheBottom()
    {
        NoticeCenter::instance().showSnackbar(QStringLiteral("已保存"), QStringLiteral("设置已更新"), 500);
        QTRY_COMPARE(m_fixture->items("snackbar").size(), 1);
        QQuickItem *bar = m_fixture->items("snackbar").constFirst();
        // The bar's lower edge must lie within 40 of the window's bottom: below 760 in a window
        // 800 high.
        QVERIFY(bar->mapToScene(QPointF(0, bar->height())).y() > m_fixture->window()->height() - 40);
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture->items("snackbar").size(), 0, TestSupport::patienceMs);
    }
};

// The class is declared with Q_OBJECT in a .cpp file, so its .moc has to be included here, after
// the full definition.
QY_REGISTER_TEST(TestDialogs);
#include "tst_dialogs.moc"
