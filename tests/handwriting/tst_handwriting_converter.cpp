/*
 * Checks the handwriting converter from its plain values up to the picture files it shares. The
 * simpler tests set a value on a bare controller and read back counts, clamped sizes or settings;
 * the sharing tests build a `Converter`, which joins a started controller to a paper item in a
 * window. Shares run as coroutines that `finished` waits for, and they end in a `ShareLog`, so a
 * test can read both what was handed over and what lies in the temporary folder. Tests with a
 * `_data` twin run once per row of its table.
 */
#include "fake_clock.h"
#include "test_support.h"
#include "handwriting_fixture.h"
#include "modules/handwriting/handwriting_controller.h"
#include "modules/handwriting/handwriting_paper.h"
#include "modules/handwriting/handwriting_text.h"
#include "modules/handwriting/paper_pattern.h"
#include "platform/app_fonts.h"
#include "started_task.h"
#include "toast_log.h"

#include <QFile>
#include <QQuickWindow>
#include <QTest>

using namespace HandwritingFixture;

// The converter: its paper patterns, the text's counts, the settings and
// sharing the paper as a picture.
class TestHandwritingConverter : public QObject
{
    Q_OBJECT

    // A controller over `log` with a paper of `size` in a window (not shown).
    struct Converter
    {
        // The controller is started before it gets a paper. The log is handed over as a target
        // that shares its state, so `log` sees the calls and files of each converter built over
        // it, even after that converter is gone.
        explicit Converter(const ShareLog &log, QSizeF size = {200, 100})
            : controller(log.target())
        {
            controller.start();
            paper = new HandwritingPaper(window.contentItem());
            paper->setSize(size);
            paper->setController(&controller);
        }
        HandwritingController controller;
        // Declared after `controller` and so destroyed before it: the paper hangs on the window's
        // content item and goes with the window while the controller it points to still exists.
        QQuickWindow window;
        HandwritingPaper *paper = nullptr;
    };

private Q_SLOTS:
    // Qt Test runs this once before the first test, so the fonts are loaded before a picture is
    // drawn.
    void initTestCase() { AppFonts::load(); }

    void paperMarks_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<QList<QLineF>>("lines");
        QTest::addColumn<QList<QPointF>>("dots");
        // Rules lie 30 apart, at 30, 60 and so on to 270. A paper 300 high has none at 300, as a
        // mark on the far edge is left out; this makes 9.
        QList<QLineF> rules;
        for (int y = 30; y < 300; y += 30)
            rules.append(QLineF(0, y, 500, y));
        QTest::addRow("plain") << int(PaperStyle::Plain) << QSizeF(300, 300) << QList<QLineF>() << QList<QPointF>();
        QTest::addRow("lined 300: 9 rules") << int(PaperStyle::Lined) << QSizeF(500, 300) << rules << QList<QPointF>();
        // One unit more height puts 300 inside the paper, so the tenth rule appears.
        QTest::addRow("lined 301: a 10th at 300")
            << int(PaperStyle::Lined) << QSizeF(500, 301) << (rules + QList<QLineF>{QLineF(0, 300, 500, 300)})
            << QList<QPointF>();
        // Marks are 20 apart. The upright at 100 would fall on the right edge and is missing,
        // while 40 is still inside the height of 45. The lists are compared in order, so the
        // uprights must come before the level lines.
        QTest::addRow("grid 100x45") << int(PaperStyle::Grid) << QSizeF(100, 45)
                                     << QList<QLineF>{{20, 0, 20, 45}, {40, 0, 40, 45}, {60, 0, 60, 45},
                                                      {80, 0, 80, 45}, {0, 20, 100, 20}, {0, 40, 100, 40}}
                                     << QList<QPointF>();
        // Dots run down one column before the next starts: x stays 20 while y goes from 20 to 40.
        QTest::addRow("dotted 41x41: four") << int(PaperStyle::Dotted) << QSizeF(41, 41) << QList<QLineF>()
                                            << QList<QPointF>{{20, 20}, {20, 40}, {40, 20}, {40, 40}};
        // Here 40 is the edge itself in both directions, which leaves just the dot at 20, 20.
        QTest::addRow("dotted 40x40: one") << int(PaperStyle::Dotted) << QSizeF(40, 40) << QList<QLineF>()
                                           << QList<QPointF>{{20, 20}};
    }
    void paperMarks()
    {
        QFETCH(int, style);
        QFETCH(QSizeF, size);
        QFETCH(QList<QLineF>, lines);
        QFETCH(QList<QPointF>, dots);
        const PaperMarks marks = PaperPattern::marks(PaperStyle::Style(style), size);
        QCOMPARE(marks.lines, lines);
        QCOMPARE(marks.dots, dots);
    }

    // The content file's two lists, as the converter and the board use them.
    void contentTexts()
    {
        const QStringList sample = HandwritingText::sample().split(u'\n');
        QCOMPARE(sample, (QStringList {u"Привет! Меня зовут Анна."_qs, u"Я изучаю русский язык."_qs,
                                       u"Сегодня прекрасная погода."_qs, u"Давайте изучать русский вместе!"_qs}));
        const QStringList phrases = HandwritingText::practicePhrases();
        QCOMPARE(phrases.size(), 15);
        QCOMPARE(phrases.constFirst(), u"Привет"_qs);
        QCOMPARE(phrases.at(8), u"Как дела?"_qs);
        QCOMPARE(phrases.at(9), u"Меня зовут..."_qs);
        QCOMPARE(phrases.constLast(), u"Русский алфавит"_qs);
        // A set drops duplicates, so a size of 15 again means that no phrase occurs twice.
        QCOMPARE(QSet<QString>(phrases.cbegin(), phrases.cend()).size(), 15);
    }

    void counts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("characters");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("words");
        // Empty text has no lines at all, though splitting an empty string at line breaks would
        // give one empty piece.
        QTest::addRow("empty") << QString() << 0 << 0 << 0;
        // The break counts as a character and opens a second, empty line: 2 characters, 2 lines, 1
        // word.
        QTest::addRow("a letter and a line break") << u"a\n"_qs << 2 << 2 << 1;
        QTest::addRow("two spaces") << u"  "_qs << 2 << 1 << 0;
        // The four lines have 24, 22, 26 and 31 characters, 103 together; the three breaks between
        // them make 106.
        QTest::addRow("the sample") << HandwritingText::sample() << 106 << 4 << 15;
        // Runs of tabs or breaks part words once and add no empty ones, and the spaces at both
        // ends add none either. The empty line in the middle does count as a line.
        QTest::addRow("tabs and breaks between words") << u" один\t\tдва\n\nтри "_qs << 16 << 3 << 3;
    }
    void counts()
    {
        QFETCH(QString, text);
        HandwritingController controller;
        controller.setInputText(text);
        QTEST(controller.characterCount(), "characters");
        QTEST(controller.lineCount(), "lines");
        QTEST(controller.wordCount(), "words");
    }

    // Sizes are held between 12 and 48; 30.5 shows that a size within the range is not rounded.
    void fontSizeClamps_data()
    {
        QTest::addColumn<qreal>("asked");
        QTest::addColumn<qreal>("set");
        QTest::addRow("8") << 8.0 << 12.0;
        QTest::addRow("60") << 60.0 << 48.0;
        QTest::addRow("30.5") << 30.5 << 30.5;
    }
    void fontSizeClamps()
    {
        QFETCH(qreal, asked);
        HandwritingController controller;
        controller.changeFontSize(asked);
        QTEST(controller.fontSize(), "set");
    }

    // The settings and the text never touch each other.
    void settingsAndTextApart()
    {
        HandwritingController controller;
        controller.setInputText(u"Мой текст"_qs);
        controller.changeFontFamily(u"GreatVibes"_qs);
        controller.changeFontSize(40);
        controller.changeFontColor(QColor(0x8B, 0x00, 0x00));
        controller.changeBackgroundColor(QColor(0xE6, 0xE6, 0xFA));
        controller.changePaperStyle(PaperStyle::Dotted);
        controller.resetSettings();
        QCOMPARE(controller.inputText(), u"Мой текст"_qs);
        QCOMPARE(controller.selectedFont(), u"MarckScript"_qs);
        QCOMPARE(controller.fontSize(), 24.0);
        QCOMPARE(controller.fontColor(), QColor(0x2C, 0x3E, 0x50));
        QCOMPARE(controller.backgroundColor(), QColor(Qt::white));
        QCOMPARE(controller.paperStyle(), int(PaperStyle::Plain));

        // The reset put the font back to its default, so another one is chosen again to show that
        // replacing and clearing the text leave it alone.
        controller.changeFontFamily(u"GreatVibes"_qs);
        controller.setDefaultText();
        QCOMPARE(controller.inputText(), HandwritingText::sample());
        controller.clearText();
        QCOMPARE(controller.inputText(), QString());
        QCOMPARE(controller.selectedFont(), u"GreatVibes"_qs);
        // A number from outside the four patterns is no pattern.
        controller.changePaperStyle(7);
        QCOMPARE(controller.paperStyle(), int(PaperStyle::Plain));
    }

    // The shared text is a fixed opening followed by the input up to its first line break. With a
    // single space as input it ends in two spaces, the opening's own and the quoted one.
    void share_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shareText");
        QTest::addRow("first line quoted") << u"Привет!\nКак дела?"_qs << u"我的俄语手写体练习 - Привет!"_qs;
        QTest::addRow("a leading line break quotes nothing") << u"\nПривет"_qs << u"我的俄语手写体练习 - "_qs;
        QTest::addRow("one space is not refused") << u" "_qs << u"我的俄语手写体练习 -  "_qs;
    }
    void share()
    {
        QFETCH(QString, text);
        QFETCH(QString, shareText);
        ShareLog log;
        Converter converter(log, {200, 120});
        converter.controller.setInputText(text);
        TestSupport::ToastLog toasts;
        QVERIFY(finished(converter.controller.shareAsImage()));
        QCOMPARE(toasts.messages(), QStringList());
        QCOMPARE(log.calls->size(), 1);
        QCOMPARE(log.calls->at(0).subject, u"俄语手写体分享"_qs);
        QCOMPARE(log.calls->at(0).text, shareText);
        // The picture has three pixels for each unit of the paper: 200 x 120 becomes 600 x 360.
        QCOMPARE(log.picture(0).size(), QSize(600, 360));
        QVERIFY(QFileInfo(log.calls->at(0).files.constFirst()).fileName().startsWith(u"handwriting_"_qs));
    }

    void shareRefusedOrFailed_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("folderIsAFile");
        QTest::addColumn<QString>("toast");
        QTest::addRow("empty text") << QString() << false << u"提示:请先输入要分享的文本"_qs;
        QTest::addRow("the folder cannot be made") << u"Привет"_qs << true << u"错误:分享时出现错误: 无法创建临时目录: "_qs;
    }
    void shareRefusedOrFailed()
    {
        QFETCH(QString, text);
        QFETCH(bool, folderIsAFile);
        QFETCH(QString, toast);
        ShareLog log;
        // A plain file takes the path where the folder should be, so the folder cannot be made
        // there. Its name lacks the .png ending, which keeps it out of `pictures()`.
        if (folderIsAFile) {
            *log.folder = log.dir->filePath(u"taken"_qs);
            QFile file(*log.folder);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        Converter converter(log);
        converter.controller.setInputText(text);
        TestSupport::ToastLog toasts;
        QVERIFY(finished(converter.controller.shareAsImage()));
        QCOMPARE(toasts.shown().size(), 1);
        // Just the beginning is compared, so what follows the expected words is left open.
        QVERIFY2(toasts.shown().constFirst().startsWith(toast), qPrintable(toasts.shown().constFirst()));
        QCOMPARE(log.calls->size(), 0);
        QCOMPARE(log.pictures(), QStringList());
    }

    void twoSharesInOneMillisecondWriteTwoFiles()
    {
        FakeClock clock;
        ShareLog log;
        Converter converter(log);
        converter.controller.setInputText(u"Привет"_qs);
        // The helper moves the clock on by 100 after starting both shares, and the file name
        // carries the time after that step. The stem must be worked out before the call, while the
        // clock still shows the start.
        const QString stem = u"handwriting_"_qs + QString::number(clock.nowMs() + 100);
        QCOMPARE(twoSharesAtOnce(clock, log, [&] { return converter.controller.shareAsImage(); }),
                 (QStringList {stem + u".png", stem + u"_2.png"}));
    }

    // What earlier runs left goes when the converter starts; this run's own
    // pictures and other files stay.
    void earlierRunsLeaveAtStart()
    {
        ShareLog log;
        const QDir dir(log.dir->path());
        {
            // The inner block ends this converter before the next one starts; its picture stays,
            // as the folder belongs to the log.
            Converter converter(log);
            converter.controller.setInputText(u"Привет"_qs);
            QVERIFY(finished(converter.controller.shareAsImage()));
        }
        const QStringList mine = log.pictures();
        QCOMPARE(mine.size(), 1);
        // The first two names have the form of pictures from earlier runs and must go, while
        // notes.png has another beginning and must stay.
        for (const QString name : {u"handwriting_17.png"_qs, u"handwriting_practice_18_2.png"_qs, u"notes.png"_qs}) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // Building the converter is the step under test, since its constructor calls `start()`.
        Converter again(log);
        // The folder is listed by name, so the handwriting picture comes before notes.png.
        QCOMPARE(log.pictures(), mine + QStringList {u"notes.png"_qs});
    }

    // The picture is the box as it shows: the paper's colour, the text in the
    // chosen colour inside the padding, and what is scrolled away left out.
    void pictureShowsTheBox()
    {
        ShareLog log;
        Converter converter(log, {300, 200});
        converter.controller.changeBackgroundColor(QColor(0xF0, 0xF8, 0xFF));
        converter.controller.changeFontColor(QColor(Qt::black));
        converter.controller.changeFontSize(40);
        QStringList lines;
        for (int i = 0; i < 30; ++i)
            lines.append(u"Шшшшш"_qs);
        converter.controller.setInputText(lines.join(u'\n'));
        // Thirty lines at size 40 come to more than 1800 units, far beyond the box of 200, so
        // there is text to scroll away.
        QVERIFY(converter.paper->contentHeight() > 30 * 40 * 1.5);
        const QImage top = converter.paper->picture(3.0);
        QCOMPARE(top.size(), QSize(900, 600));
        // The point 5, 5 lies in the padding, where no letter can cover the paper's colour.
        QCOMPARE(top.pixelColor(5, 5), QColor(0xF0, 0xF8, 0xFF));
        // Tells whether a pixel in `rect` is dark. Black text falls below the limit of 100, while
        // the pale paper has a grey value of about 246. QRect's right and bottom are the last
        // pixels inside it, hence the `<=`.
        const auto inkIn = [](const QImage &image, QRect rect) {
            for (int y = rect.top(); y <= rect.bottom(); ++y)
                for (int x = rect.left(); x <= rect.right(); ++x)
                    if (qGray(image.pixel(x, y)) < 100)
                        return true;
            return false;
        };
        // The area is given in paper units times the scale of 3: it starts 24 units in from the
        // left and top and is 100 x 60 units large.
        QVERIFY(inkIn(top, QRect(3 * 24, 3 * 24, 3 * 100, 3 * 60)));
        // Nothing is drawn in the padding.
        QVERIFY(!inkIn(top, QRect(0, 0, 900, 3 * 20 - 1)));
        // Scrolling by the whole content height moves even the last line above the box, so the
        // full picture, now at one pixel per unit, must hold no ink.
        converter.paper->setScrollY(converter.paper->contentHeight());
        QVERIFY(!inkIn(converter.paper->picture(1.0), QRect(0, 0, 300, 200)));
    }
};

QY_REGISTER_TEST(TestHandwritingConverter);
#include "tst_handwriting_converter.moc"
