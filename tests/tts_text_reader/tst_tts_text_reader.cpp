/*
 * Drives the text reader twice: through its controller alone, and through its page in a real QML
 * window. The controller cases set the inputs, start a reading and compare the spoken
 * "text|language" entries, the segment counters and the toasts. The SpeechStack comes first in
 * each case, since the controller works over its services, and the controller is used only while
 * the stack lives. The page cases register a controller and set the screen width before they load
 * the page, then check its layout, its idle buttons and the link between field and controller.
 */
#include "../design/qml_window.h"
#include "design/contrast.h"
#include "modules/tts_text_reader/tts_text_reader_controller.h"
#include "platform/screen_utils.h"
#include "speech_stack.h"

namespace {
// A started controller over the stack, as the route makes it.
TtsTextReaderController *makeReader()
{
    // Putting the controller in the registry also starts it, and only a started one holds typed
    // text to the limit.
    return Registry::instance().put<TtsTextReaderController>(new TtsTextReaderController);
}

void readToTheEnd(TtsTextReaderController *reader)
{
    QCoro::waitFor(reader->start());
    // start() can return while segments are still being spoken, so the end is seen from
    // isReading(). A timeout here leaves only this helper, and the caller's checks still run.
    QTRY_VERIFY(!reader->isReading());
}
} // namespace

class TestTtsTextReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { TestSupport::resetRegistry(); }

    void readsEverySegmentInItsLanguage_data()
    {
        QTest::addColumn<bool>("split");
        QTest::addColumn<QString>("mixed");
        QTest::addColumn<QString>("chinese");
        QTest::addColumn<QString>("russian");
        QTest::addColumn<QStringList>("spoken");
        // Latin text has no language of its own here: "How are you" joins the ru run before it and
        // is cut off only by the exclamation mark.
        QTest::addRow("mixed runs") << false << u"你好。Привет! How are you"_qs << QString() << QString()
                                    << QStringList{u"你好。|zh"_qs, u"Привет!|ru"_qs, u"How are you|ru"_qs};
        // In split mode each input gives its language to all of its text, so "Latin" is read as zh
        // and "OK" as ru. The mixed input is not read at all.
        QTest::addRow("split: Chinese first")
            << true << u"ignored"_qs << u"中文。Latin"_qs << u"Да. OK"_qs
            << QStringList{u"中文。|zh"_qs, u"Latin|zh"_qs, u"Да.|ru"_qs, u"OK|ru"_qs};
        QTest::addRow("split: only Ruzezon") << true << QString() << u"  "_qs << u"Один. Два."_qs
                                             << QStringList{u"Один.|ru"_qs, u"Два.|ru"_qs};
    }
    void readsEverySegmentInItsLanguage()
    {
        QFETCH(bool, split);
        QFETCH(QString, mixed);
        QFETCH(QString, chinese);
        QFETCH(QString, russian);
        QFETCH(QStringList, spoken);
        SpeechStack stack(u"reader-read"_qs);
        TtsTextReaderController *reader = makeReader();
        reader->setIsSplitMode(split);
        reader->mixedController()->setText(mixed);
        reader->chineseController()->setText(chinese);
        reader->russianController()->setText(russian);
        // Made just before the reading, so it counts one change per segment. A further change at
        // the end, such as a return to zero, would break the count.
        QSignalSpy current(reader, &TtsTextReaderController::currentSegmentChanged);
        readToTheEnd(reader);
        QCOMPARE(stack.spoken, spoken);
        QCOMPARE(reader->totalSegments(), spoken.size());
        // A reading that runs to its end leaves the counter on the last segment; stopReading()
        // sets it to 0.
        QCOMPARE(reader->currentSegment(), spoken.size());
        QCOMPARE(current.size(), spoken.size());
        QVERIFY(stack.toasts().isEmpty());
    }

    void refusesToStart_data()
    {
        QTest::addColumn<bool>("split");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("toast");
        QTest::addRow("nothing typed") << false << QString() << u"请输入要朗读的文本"_qs;
        QTest::addRow("blanks only") << false << u" \n\t"_qs << u"请输入要朗读的文本"_qs;
        QTest::addRow("split, blanks only") << true << u"  "_qs << u"请输入中文或俄语文本"_qs;
        QTest::addRow("over the limit") << false << QString(1001, u'д')
                                        << u"文本超过1000个字符的上限，请删减后再朗读"_qs;
    }
    void refusesToStart()
    {
        QFETCH(bool, split);
        QFETCH(QString, text);
        QFETCH(QString, toast);
        // Declared before the controller, which is therefore destroyed first, while the services
        // are still registered.
        SpeechStack stack(u"reader-refuse"_qs);
        // Not started: no limit while typing, so the start sees the whole text.
        auto reader = std::make_unique<TtsTextReaderController>();
        reader->setIsSplitMode(split);
        (split ? reader->chineseController() : reader->mixedController())->setText(text);
        QCoro::waitFor(reader->start());
        QVERIFY(!reader->isReading());
        QVERIFY(stack.spoken.isEmpty());
        QCOMPARE(stack.toasts(), QStringList{toast});
    }

    void typingIsHeldToTheLimit_data()
    {
        QTest::addColumn<bool>("split");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addRow("the 1001st character goes")
            << false << QString() << QString(1001, u'д') << QString(1000, u'д');
        QTest::addRow("a paste of 1200 keeps 1000")
            << false << QString() << QString(1200, u'你') << QString(1000, u'你');
        // The limit counts visible characters, not UTF-16 units. 1000 letters and an emoji make
        // 1001 characters, so the emoji goes with both of its units, while the 1000 emoji of the
        // next row take 2000 units and fit.
        QTest::addRow("emoji count once each")
            << false << QString() << QString(1000, u'д') + u"😀"_qs << QString(1000, u'д');
        QTest::addRow("1000 emoji fit") << false << QString() << u"😀"_qs.repeated(1000) << u"😀"_qs.repeated(1000);
        // Both inputs share one limit: 700 are taken, so 300 of the 400 typed characters stay.
        QTest::addRow("split: the other input takes its share")
            << true << QString(700, u'д') << QString(400, u'你') << QString(300, u'你');
    }
    void typingIsHeldToTheLimit()
    {
        QFETCH(bool, split);
        QFETCH(QString, other);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        SpeechStack stack(u"reader-limit"_qs);
        TtsTextReaderController *reader = makeReader();
        reader->setIsSplitMode(split);
        // Filled before the tested input, because the input being changed is the one that gets
        // cut. The other one must keep its text.
        reader->russianController()->setText(other);
        TextInputModel *input = split ? reader->chineseController() : reader->mixedController();
        input->setText(typed);
        QCOMPARE(input->text(), kept);
        QCOMPARE(reader->russianController()->text(), other);
        const bool cut = kept != typed;
        // A cut puts the cursor at the end of the kept text. Text that fits leaves it at 0.
        QCOMPARE(input->cursorPosition(), cut ? kept.size() : 0);
        QCOMPARE(stack.toasts().size(), cut ? 1 : 0);
    }

    void theLimitToastWaitsTwoSeconds()
    {
        SpeechStack stack(u"reader-toast"_qs);
        TtsTextReaderController *reader = makeReader();
        const QString over(1001, u'д');
        reader->mixedController()->setText(over);
        // The first text was already cut back to 1000, so this is a second cut. The clock has not
        // moved, so it must not bring a second toast.
        reader->mixedController()->setText(over + u'ж');
        QCOMPARE(stack.toasts(), QStringList{u"最多只能输入1000个字符"_qs});
        stack.clock.advance(TtsTextReaderController::toastPauseMs);
        // Past the toast's own repeat window too.
        stack.clock.advance(6000);
        reader->mixedController()->setText(over);
        QCOMPARE(stack.toasts().size(), 2);
    }

    void stopEndsTheReading()
    {
        SpeechStack stack(u"reader-stop"_qs);
        // Any time above zero makes the fake engine suspend inside a segment, so start() returns
        // while the reading is still on.
        stack.speakMs = 1000;
        TtsTextReaderController *reader = makeReader();
        reader->mixedController()->setText(u"Раз. Два. Три."_qs);
        QCoro::waitFor(reader->start());
        QVERIFY(reader->isReading());
        reader->stopReading();
        QVERIFY(!reader->isReading());
        QCOMPARE(reader->totalSegments(), 0);
        QCOMPARE(reader->currentSegment(), 0);
        // Runs the event loop for a while, so that a reading that went on after the stop would
        // show up as further spoken segments.
        QTest::qWait(100);
        QVERIFY(stack.spoken.size() <= 1);
        QVERIFY(!reader->isReading());
    }

    void startingAgainReadsTheNewTextFromItsStart()
    {
        SpeechStack stack(u"reader-restart"_qs);
        stack.speakMs = 1000;
        TtsTextReaderController *reader = makeReader();
        reader->mixedController()->setText(u"Раз. Два. Три."_qs);
        QCoro::waitFor(reader->start());
        reader->mixedController()->setText(u"Один. Другой."_qs);
        // Starts again while the first text may still be read. The new reading has to replace the
        // old one, not queue behind it.
        readToTheEnd(reader);
        QVERIFY(!stack.spoken.contains(u"Три.|ru"_qs));
        // Only the last two entries are compared, since the first reading may have spoken
        // something before it was replaced.
        QCOMPARE(stack.spoken.mid(stack.spoken.size() - 2), (QStringList{u"Один.|ru"_qs, u"Другой.|ru"_qs}));
        QCOMPARE(reader->totalSegments(), 2);
    }
};

// The page over its controller, in the window sizes that choose its layout.
class TestTtsTextReaderPage : public QObject
{
    Q_OBJECT

    static QByteArray pageWindow(int width, int height)
    {
        return "import Queyan.TtsTextReader\nWindow { width: " + QByteArray::number(width) + "; height: "
            + QByteArray::number(height) + "; TtsTextReaderPage { anchors.fill: parent } }";
    }

private Q_SLOTS:
    void cleanup() { TestSupport::resetRegistry(); }

    void layout_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("twoColumns");
        QTest::addColumn<int>("columnWidth");
        // The width of 0 is not checked, as the single column is hidden here. Two columns appear
        // in the one window that is wider than tall.
        QTest::addRow("tablet, wide") << 1000 << 800 << true << 0;
        // The column is the window less 32: 800 gives 768 and, on the phone, 500 gives 468. The
        // larger windows stop at 900 and 700.
        QTest::addRow("tablet, tall") << 800 << 1000 << false << 768;
        QTest::addRow("wide tablet, tall") << 1100 << 1300 << false << 900;
        QTest::addRow("desktop, tall") << 1400 << 1600 << false << 700;
        QTest::addRow("phone") << 500 << 900 << false << 468;
    }
    void layout()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, twoColumns);
        QFETCH(int, columnWidth);
        // Only the page's own (QML) warnings: the network layer may warn about replies it ends.
        QTest::failOnWarning(QRegularExpression(u"\\.qml:\\d+"_qs));
        SpeechStack stack(u"reader-page"_qs);
        makeReader();
        // Set before the page is built, so that the width of an earlier row cannot decide this
        // layout.
        ScreenUtils::instance()->didChangeMetrics(width);
        QmlWindow window(pageWindow(width, height));
        QVERIFY(window.ok());
        QCOMPARE(window.find("ttsReaderTwoColumns")->isVisible(), twoColumns);
        QCOMPARE(window.find("ttsReaderSingleColumn")->isVisible(), !twoColumns);
        if (!twoColumns)
            QCOMPARE(window.find("ttsReaderColumn")->width(), qreal(columnWidth));
    }

    void idleControls()
    {
        // Only the page's own (QML) warnings: the network layer may warn about replies it ends.
        QTest::failOnWarning(QRegularExpression(u"\\.qml:\\d+"_qs));
        SpeechStack stack(u"reader-idle"_qs);
        TtsTextReaderController *reader = makeReader();
        ScreenUtils::instance()->didChangeMetrics(500);
        QmlWindow window(pageWindow(500, 900));
        QVERIFY(window.ok());
        for (const QString &name : {u"ttsPauseButton"_qs, u"ttsResumeButton"_qs}) {
            const QList<QQuickItem *> buttons = QmlWindow::itemsNamed(window.window()->contentItem(), name);
            QCOMPARE(buttons.size(), 1);
            QVERIFY(!buttons.first()->isEnabled());
            // Greyed, not faded: the idle label still reads on its face.
            const QColor face = buttons.first()->property("color").value<QColor>();
            const QColor ink = buttons.first()->property("ink").value<QColor>();
            // The colours are compared as contrast, so any pair passes that keeps the disabled
            // label readable.
            QVERIFY2(Contrast::ratio(ink, face) >= Contrast::text, qPrintable(ink.name() + u" on "_qs + face.name()));
        }
        QVERIFY(QmlWindow::itemsNamed(window.window()->contentItem(), u"ttsProgressHint"_qs).first()->isVisible());
        // Typing in the field reaches the controller, and a cut reaches the field.
        QQuickItem *field = QmlWindow::itemsNamed(window.window()->contentItem(), u"ttsMixedInputField"_qs).first();
        // Setting the property stands for typing. The controller must have the text at once, while
        // a cut may come back to the field later, hence the waiting comparison below.
        field->setProperty("text", u"Привет"_qs);
        QCOMPARE(reader->mixedController()->text(), u"Привет"_qs);
        field->setProperty("text", QString(1001, u'д'));
        QTRY_COMPARE(field->property("text").toString(), QString(1000, u'д'));
        // The cursor must stay at the end after the cut, so that the user can go on typing there.
        QCOMPARE(field->property("cursorPosition").toInt(), 1000);
    }
};

QY_REGISTER_TEST(TestTtsTextReader);
QY_REGISTER_TEST(TestTtsTextReaderPage);
#include "tst_tts_text_reader.moc"
