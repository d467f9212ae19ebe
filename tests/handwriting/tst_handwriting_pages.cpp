/*
 * Opens the pages in a window built anew for each data row and compares what is on show with what
 * the code computes. The layout tests first ask HandwritingLayouts for the figures of a size, then
 * open the page at that size and look for the same outcome in its items. The page tests send
 * clicks, keys and drags and read the effect from the controller found in the Registry or from
 * item properties, waiting where it may arrive late. Their steps build on one another, so text or
 * strokes left by an earlier step are counted by later ones.
 */
#include "../navigation/navigation_fixture.h"
#include "modules/handwriting/handwriting_controller.h"
#include "modules/handwriting/handwriting_layout.h"
#include "modules/handwriting/handwriting_practice_controller.h"
#include "platform/screen_utils.h"
#include "test_support.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

// The converter's and the practice board's pages on the real window: their
// layouts by window size, where each action is, and the pages driven by
// pointer and keyboard.
class TestHandwritingPages : public QObject
{
    Q_OBJECT

    std::unique_ptr<NavigationFixture> m_nav;

    QQuickItem *item(const char *name) const { return m_nav->item(QString::fromLatin1(name)); }
    // A name that finds nothing counts as not shown, so a negated check passes both for a hidden
    // item and for one that does not exist. The walk up the parents makes an item inside a hidden
    // body count as hidden too.
    bool shown(const char *name) const
    {
        QQuickItem *found = item(name);
        if (!found || !found->isVisible())
            return false;
        for (QQuickItem *up = found; up; up = up->parentItem())
            if (!up->isVisible())
                return false;
        return true;
    }
    // Tries the suffixes 0 to 9, so an item numbered 10 or above would not be counted. Several
    // items may share a name, and the visible ones among them are what adds to the count.
    int shownCount(const QString &prefix) const
    {
        int count = 0;
        for (int i = 0; i < 10; ++i) {
            const QList<QQuickItem *> found = m_nav->items(prefix + QString::number(i));
            count += int(std::count_if(found.cbegin(), found.cend(), [](QQuickItem *it) { return it->isVisible(); }));
        }
        return count;
    }
    void openAt(const QString &route, int width, int height, const char *page)
    {
        m_nav->window()->resize(width, height);
        // The page is opened only after ScreenUtils reports the new width, or it could be laid out
        // for the old one. The height is not waited for separately.
        QTRY_COMPARE(ScreenUtils::instance()->width(), qreal(width));
        QVERIFY(m_nav->startAt(route));
        QTRY_VERIFY(item(page));
    }
    // Clicks the item once it stands inside the window (a sheet rises first).
    void clickInView(const char *name) const
    {
        QQuickItem *target = item(name);
        QVERIFY(target);
        // Waits for the item's lower edge, in window coordinates, to reach the window's height or
        // less. A click sent while the sheet is still below that edge would land outside the
        // window.
        QTRY_VERIFY(target->mapToScene(QPointF(target->width(), target->height())).y() <= m_nav->window()->height());
        m_nav->click(target);
    }
    // Both points are in the item's own coordinates and are mapped to the window for the mouse
    // events. The way is cut into ten equal moves: from (20, 20) to (200, 120) the first goes to
    // (38, 30) and the tenth to the end point, where the button is released.
    void drag(QQuickItem *on, QPointF from, QPointF to) const
    {
        QQuickWindow *window = m_nav->window();
        const QPoint start = on->mapToScene(from).toPoint();
        QTest::mousePress(window, Qt::LeftButton, {}, start);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(window, on->mapToScene(from + (to - from) * step / 10).toPoint());
        QTest::mouseRelease(window, Qt::LeftButton, {}, on->mapToScene(to).toPoint());
    }

private Q_SLOTS:
    void init()
    {
        // Set before the fixture is built, so that a warning raised while it starts up fails the
        // test as well.
        failOnAnyWarning();
        m_nav = std::make_unique<NavigationFixture>();
    }
    void cleanup() { m_nav.reset(); }

    // The expected paper heights fit two fifths of the window's height, held between 300 and 500:
    // 1000 gives 400, 600 would give 240 and is raised to 300, 1500 would give 600 and is cut to
    // 500. The widths 899 and 900 stand on either side of the change to the wide layout.
    void converterLayout_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<bool>("large");
        QTest::addColumn<qreal>("paper");
        QTest::addRow("500 x 1000") << 500 << 1000 << false << false << 400.0;
        QTest::addRow("899 x 600: paper at least 300") << 899 << 600 << false << true << 300.0;
        QTest::addRow("900 x 1500: paper at most 500") << 900 << 1500 << true << true << 500.0;
        QTest::addRow("1300 x 1000: the smaller sizes") << 1300 << 1000 << true << false << 400.0;
    }
    void converterLayout()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, wide);
        // The computed layout is checked before the window is touched, so a wrong figure fails
        // here and a page that does not follow it fails further down.
        const ConverterLayout layout = HandwritingLayouts::converter(width, height);
        QCOMPARE(layout.wide, wide);
        QTEST(layout.large, "large");
        QTEST(layout.paperHeight, "paper");

        openAt(u"/handwriting"_qs, width, height, "handwritingPage");
        QCOMPARE(shown("handwritingWideBody"), wide);
        QCOMPARE(shown("handwritingNarrowBody"), !wide);
        QCOMPARE(shown("handwritingBottomBar"), !wide);
        for (const char *action : {"handwritingBarClear", "handwritingBarPractice", "handwritingBarSettings",
                                   "handwritingBarShare"})
            QCOMPARE(shown(action), wide);
        // Reset is expected at both layouts, unlike the four actions above.
        QVERIFY(shown("handwritingResetButton"));
        QTEST(item("handwritingPaperBox")->height(), "paper");
    }

    // Typing shows in the counts and on the paper; the sample, the sheet's
    // choices and the reset dialog reach the controller.
    void converterPage()
    {
        openAt(u"/handwriting"_qs, 500, 1000, "handwritingPage");
        auto *controller = Registry::instance().find<HandwritingController>();
        QVERIFY(controller);
        QVERIFY(shown("handwritingPlaceholder"));
        QCOMPARE(item("handwritingCharacterCount")->property("text").toString(), u"0 字符"_qs);
        m_nav->click(item("handwritingField"));
        for (const char key : QByteArray("ab c"))
            QTest::keyClick(m_nav->window(), key);
        // Four keys give four characters, and the space parts them into the two words expected
        // below.
        QTRY_COMPARE(controller->inputText(), u"ab c"_qs);
        QVERIFY(!shown("handwritingPlaceholder"));
        QCOMPARE(item("handwritingWordCount")->property("text").toString(), u"2 词"_qs);
        // Tab leaves the field for the quick buttons; Enter presses one.
        m_nav->key(Qt::Key_Tab);
        QCOMPARE(m_nav->focused(), u"handwritingSampleButton"_qs);
        m_nav->key(Qt::Key_Return);
        QTRY_COMPARE(item("handwritingCharacterCount")->property("text").toString(), u"106 字符"_qs);
        QCOMPARE(item("handwritingLineCount")->property("text").toString(), u"4 行"_qs);
        QCOMPARE(item("handwritingField")->property("text").toString(), controller->inputText());

        m_nav->click(item("bottomAction_settings"));
        QTRY_VERIFY(shown("handwritingSettingsSheet"));
        clickInView("handwritingPaperStyle_1");
        clickInView("handwritingFontTile_GreatVibes");
        QCOMPARE(controller->paperStyle(), int(PaperStyle::Lined));
        QTRY_COMPARE(item("handwritingFontChip")->property("text").toString(), u"GreatVibes"_qs);
        m_nav->click(item("handwritingSettingsClose"));
        // Waits until the sheet no longer exists, not just until it is hidden, so that the next
        // click meets the page and not the sheet.
        QTRY_VERIFY(!item("handwritingSettingsSheet"));

        m_nav->click(item("handwritingResetButton"));
        QTRY_VERIFY(shown("confirmDialog"));
        m_nav->click(item("confirmDialogConfirm"));
        QTRY_COMPARE(controller->selectedFont(), u"MarckScript"_qs);
        QCOMPARE(controller->paperStyle(), int(PaperStyle::Plain));
        // Reset restores the font and paper but leaves the text: the sample's 106 characters are
        // still there. Emptying the text is left to the clear action below.
        QCOMPARE(controller->inputText().size(), 106);
        QTRY_COMPARE(item("handwritingSizeChip")->property("text").toString(), u"24px"_qs);

        m_nav->click(item("bottomAction_clear"));
        QTRY_VERIFY(shown("confirmDialog"));
        m_nav->click(item("confirmDialogConfirm"));
        QTRY_COMPARE(controller->inputText(), QString());
    }

    // At width 500 the drawing heights fit half the window's height held between 400 and 600: 600
    // would give 300 and is raised to 400, 1000 gives 500, 1400 would give 700 and is cut to 600.
    // The wider rows, all 800 high, expect 500, and 450 at width 1300.
    void practiceLayout_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<int>("swatches");
        QTest::addColumn<bool>("opacity");
        QTest::addColumn<qreal>("drawing");
        QTest::addColumn<qreal>("phrase");
        QTest::addRow("500 x 600") << 500 << 600 << false << 3 << false << 400.0 << 24.0;
        QTest::addRow("500 x 1000") << 500 << 1000 << false << 3 << false << 500.0 << 24.0;
        QTest::addRow("500 x 1400") << 500 << 1400 << false << 3 << false << 600.0 << 24.0;
        QTest::addRow("700") << 700 << 800 << false << 4 << true << 500.0 << 32.0;
        QTest::addRow("899") << 899 << 800 << false << 4 << true << 500.0 << 32.0;
        QTest::addRow("900") << 900 << 800 << true << 4 << true << 500.0 << 32.0;
        QTest::addRow("1000") << 1000 << 800 << true << 4 << true << 500.0 << 32.0;
        QTest::addRow("1300") << 1300 << 800 << true << 4 << true << 450.0 << 24.0;
    }
    // Under 900 the toolbar sits atop the canvas and clear, undo, redo and
    // share in the bottom bar; from 900 the toolbar has its side card and
    // the four are in the app bar. Each is reachable at every width.
    void practiceLayout()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, wide);
        const PracticeLayout layout = HandwritingLayouts::practice(width, height);
        QCOMPARE(layout.wide, wide);
        QTEST(layout.swatches, "swatches");
        QTEST(layout.opacity, "opacity");
        QTEST(layout.drawingHeight, "drawing");
        QTEST(layout.phraseSize, "phrase");

        openAt(u"/handwriting/practice"_qs, width, height, "handwritingPracticePage");
        QCOMPARE(shown("practiceWideBody"), wide);
        QCOMPARE(shown("practiceToolbarCard"), wide);
        QCOMPARE(shown("practiceCanvasToolbar"), !wide);
        QCOMPARE(shown("practiceBottomBar"), !wide);
        for (const char *action : {"practiceBarClear", "practiceBarUndo", "practiceBarRedo", "practiceBarShare"})
            QCOMPARE(shown(action), wide);
        QTEST(shownCount(u"practiceSwatch_"_qs), "swatches");
        // Items of this name may exist in more than one place or be hidden, so one visible item is
        // enough, and none may be visible where the layout leaves opacity out.
        const QList<QQuickItem *> opacity = m_nav->items(u"practiceOpacitySection"_qs);
        QCOMPARE(std::any_of(opacity.cbegin(), opacity.cend(), [](QQuickItem *it) { return it->isVisible(); }),
                 layout.opacity);
        QTEST(item("practiceDrawingArea")->height(), "drawing");
        // The pixel size is an int, while QTEST needs the type of the data column; the factor 1.0
        // turns it into the qreal declared there.
        QTEST(item("practicePhrase")->property("font").value<QFont>().pixelSize() * 1.0, "phrase");
    }

    // Drawn by pointer, undone and redone by the buttons of either place,
    // and the toolbar's swatch marks follow the brush.
    void practicePage_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("undo");
        QTest::addColumn<QString>("redo");
        QTest::addColumn<QString>("hint"); // the help's line on where they are
        QTest::addRow("narrow: the bottom bar") << 700 << u"bottomAction_undo"_qs << u"bottomAction_redo"_qs
                                                << u"4. 使用底部按钮进行清空、撤销等操作"_qs;
        QTest::addRow("wide: the app bar") << 1000 << u"practiceBarUndo"_qs << u"practiceBarRedo"_qs
                                           << u"4. 使用顶部栏右侧的按钮进行清空、撤销等操作"_qs;
    }
    void practicePage()
    {
        QFETCH(int, width);
        QFETCH(QString, undo);
        QFETCH(QString, redo);
        openAt(u"/handwriting/practice"_qs, width, 900, "handwritingPracticePage");
        auto *controller = Registry::instance().find<HandwritingPracticeController>();
        QVERIFY(controller);
        QCOMPARE(item("practicePhrase")->property("text").toString(), u"Привет"_qs);
        QQuickItem *canvas = item("practiceCanvas");
        // One press, its moves and one release must make exactly one stroke; undo and redo then
        // take the count to 0 and back to 1.
        drag(canvas, {20, 20}, {200, 120});
        QTRY_COMPARE(controller->strokeCount(), 1);
        m_nav->click(m_nav->item(undo));
        QTRY_COMPARE(controller->strokeCount(), 0);
        m_nav->click(m_nav->item(redo));
        QTRY_COMPARE(controller->strokeCount(), 1);

        m_nav->click(item("practiceHelpButton"));
        QTRY_VERIFY(shown("practiceHelpDialog"));
        QStringList hints;
        for (QQuickItem *line : m_nav->items(u"practiceHint"_qs))
            hints << line->property("text").toString();
        // Checked before the list is indexed. Index 3 is the fourth hint, the one that differs
        // between the two rows.
        QCOMPARE(hints.size(), 5);
        QTEST(hints.at(3), "hint");
        m_nav->key(Qt::Key_Escape);
        QTRY_VERIFY(!shown("practiceHelpDialog"));

        const QList<QQuickItem *> swatches = m_nav->items(u"practiceSwatch_2"_qs);
        // Picks the visible swatch among those sharing the name. The result is dereferenced at
        // once, so one of them has to be visible at both widths.
        m_nav->click(*std::find_if(swatches.cbegin(), swatches.cend(), [](QQuickItem *it) { return it->isVisible(); }));
        QTRY_COMPARE(controller->brushColor(), QColor(0x8B, 0x45, 0x13));
        m_nav->click(item("practiceNextText"));
        QTRY_COMPARE(item("practicePhrase")->property("text").toString(), u"Спасибо"_qs);

        // The board-settings sheet by keyboard: reset brings the first swatch back.
        QVERIFY(m_nav->tabTo(u"practiceMoreSettings"_qs));
        m_nav->key(Qt::Key_Return);
        QTRY_VERIFY(shown("practiceBoardSheet"));
        clickInView("practiceCanvasColor_2");
        QTRY_COMPARE(controller->canvasBackgroundColor(), QColor(0xEE, 0xEE, 0xEE));
        clickInView("practiceResetSettings");
        QTRY_COMPARE(controller->brushColor(), QColor(0x2C, 0x3E, 0x50));
        QCOMPARE(controller->canvasBackgroundColor(), QColor(Qt::white));
        // The reset touches the settings alone: the stroke brought back by redo is still on the
        // board.
        QCOMPARE(controller->strokeCount(), 1);
    }

    // In a grey all channels are equal, so its brightness is the same however they are weighted,
    // and the two grey rows bracket the change: 128 still takes a white mark, 158 a black one.
    // With the usual weights 0.299, 0.587 and 0.114 the coloured rows come to about 84 and 145,
    // one on each side.
    void contrastColor_data()
    {
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QColor>("mark");
        QTest::addRow("#808080: 128 is white") << QColor(0x80, 0x80, 0x80) << QColor(Qt::white);
        QTest::addRow("#9E9E9E: 158 is black") << QColor(0x9E, 0x9E, 0x9E) << QColor(Qt::black);
        QTest::addRow("#8B4513") << QColor(0x8B, 0x45, 0x13) << QColor(Qt::white);
        QTest::addRow("#00CED1") << QColor(0x00, 0xCE, 0xD1) << QColor(Qt::black);
    }
    void contrastColor()
    {
        QFETCH(QColor, color);
        QTEST(HandwritingLayouts::contrastColor(color), "mark");
    }
};

QY_REGISTER_TEST(TestHandwritingPages);
#include "tst_handwriting_pages.moc"
