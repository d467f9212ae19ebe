/*
 * Opens the reader page or its font settings dialog in a real QML window and checks sizes, visible
 * items, drawn pixels and controller state. Each test first sets the screen width, then registers
 * a controller under `pageTag`, and only then builds the window, whose QML carries the same tag.
 * From there `shown()` fetches visible items by name, clicks and keys go in through the window,
 * and results are read from the items or from the controller. Many checks poll, because the page
 * settles over several passes of the event loop.
 */
#include "../widgets/widget_test.h"
#include "design/color_schemes.h"
#include "design/design_tokens.h"
#include "design/theme_service.h"
#include "framework/registry.h"
#include "modules/reading/reading_detail_controller.h"
#include "platform/screen_utils.h"
#include "reading_fixture.h"

#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

using namespace ReadingFixture;

namespace ReadingDetailPageTest {

// Joins the two sides: `putReader()` registers the controller under it and `window()` writes it
// into the QML as `controllerTag`. It is pasted between double quotes as Latin-1, so it must hold
// no quote and no other script.
const QString pageTag = QStringLiteral("reader-test");

// A blank line separates the paragraphs in the content, and the tests then address them by
// position: three strings become `paragraphCard_0` to `paragraphCard_2`.
Article pageArticle(const QString &title, const QStringList &paragraphs)
{
    Article article;
    article.id = u"p1"_qs;
    article.title = title;
    article.content = paragraphs.join(u"\n\n"_qs);
    article.translation = u"春天来了。"_qs;
    article.wordCount = 12;
    return article;
}

// The article is handed over ready-made with an empty id and no service, so these tests need no
// server. The returned pointer stays usable until the tag is removed in `cleanup()`.
ReadingDetailController *putReader(const Article &article)
{
    return Registry::instance().put<ReadingDetailController>(
        new ReadingDetailController(QString(), article), {.tag = pageTag});
}

// Pastes `type` into QML source, so it must name a type of the imported module that has a
// `controllerTag` property. The item fills the window, which makes the window's size the size
// under test.
QByteArray window(const QByteArray &type, int width, int height)
{
    return "import Queyan.Reading\nWindow { width: " + QByteArray::number(width) + "; height: "
        + QByteArray::number(height) + "\n" + type + " { anchors.fill: parent; controllerTag: \"" + pageTag.toLatin1()
        + "\" } }";
}

void useWidth(int width)
{
    // The screen width is separate from the size of the test window, so a test has to set both.
    // The wait makes sure the new width is reported before any QML is built on it.
    ScreenUtils::instance()->didChangeMetrics(width);
    QTRY_COMPARE(ScreenUtils::instance()->width(), qreal(width));
}

// Gives the first visible match, or null when there is none, which lets the tests use it for
// presence and absence alike.
QQuickItem *shown(QQuickItem *root, const QString &name)
{
    return QmlWindow::shownNamed(root, name).value(0);
}

} // namespace ReadingDetailPageTest

using namespace ReadingDetailPageTest;

// The reader's page and its appearance dialog over a controller of their own.
class TestReadingDetailPage : public WidgetTest
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        Registry::instance().remove<ReadingDetailController>(pageTag, true);
        WidgetTest::cleanup();
    }

    // The two 800 rows differ only in height and expect opposite layouts, so width alone does not
    // decide there. At 1300 the side panel stays even when the window is taller than it is wide.
    void layoutByWindow_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("panel"); // 0: narrow
        QTest::addColumn<bool>("floating");
        QTest::addRow("800 × 600: wide") << 800 << 600 << 300 << false;
        QTest::addRow("800 × 1000: narrow") << 800 << 1000 << 0 << true;
        QTest::addRow("1300 × 900") << 1300 << 900 << 360 << false;
        QTest::addRow("1300 × 1600: desktop is wide") << 1300 << 1600 << 360 << false;
    }
    void layoutByWindow()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, panel);
        QFETCH(bool, floating);
        useWidth(width);
        putReader(pageArticle(u"Весна"_qs, {u"Весна пришла."_qs}));
        QmlWindow view(window("ReadingDetailPage", width, height));
        QVERIFY(view.ok());
        QQuickItem *root = view.window()->contentItem();
        QTRY_VERIFY(shown(root, u"paragraphCard_0"_qs));
        QQuickItem *side = shown(root, u"readingSidePanel"_qs);
        // A missing side panel counts as width 0, which is how the narrow row is written in the
        // table.
        QCOMPARE(side ? int(side->width()) : 0, panel);
        QCOMPARE(shown(root, u"readingFloatingButton"_qs) != nullptr, floating);
        // Exactly one set of controls may be visible: the full one without the side panel, the
        // compact one beside it.
        QCOMPARE(shown(root, u"readingControlsFull"_qs) != nullptr, panel == 0);
        QCOMPARE(shown(root, u"readingControlsCompact"_qs) != nullptr, panel != 0);
    }

    void titlesButtonsAndWords()
    {
        useWidth(500);
        // Sits on the limit of the shortened title: these 20 characters come back unchanged from
        // `shortTitle()`, while one more letter makes the app bar show the first 20 and "...". The
        // size check guards the literal against edits that would move it off the limit.
        const QString twenty = u"Очень длинный заголо"_qs;
        QCOMPARE(twenty.size(), 20);
        // The second and third paragraphs stand on either side of another limit: 50 letters give
        // no read button, 51 give one.
        ReadingDetailController *reader = putReader(pageArticle(twenty + u'к', {u"Весна пришла в Москву."_qs,
                                                                           QString(50, u'д'), QString(51, u'д')}));
        QmlWindow view(window("ReadingDetailPage", 500, 2400));
        QVERIFY(view.ok());
        QQuickItem *root = view.window()->contentItem();
        QTRY_VERIFY(shown(root, u"paragraphCard_2"_qs));
        QCOMPARE(view.find<QQuickItem>("readingDetailAppBar")->property("title").toString(), twenty + u"..."_qs);
        QCOMPARE(reader->shortTitle(twenty), twenty);
        QVERIFY(!shown(root, u"paragraphRead_1"_qs));
        QVERIFY(shown(root, u"paragraphRead_2"_qs));

        // A capital word is looked up as it is written.
        QQuickItem *card = shown(root, u"paragraphCard_0"_qs);
        QSignalSpy taps(card, SIGNAL(wordTapped(QString)));
        // The link's address is the word's index as text, so "0" means the first word. Emitting
        // the signal directly avoids having to hit the word's pixels, and the tap is there to
        // count as soon as the call returns.
        QMetaObject::invokeMethod(shown(root, u"paragraphText_0"_qs), "linkActivated", Q_ARG(QString, u"0"_qs));
        QCOMPARE(taps.size(), 1);
        QCOMPARE(taps.at(0).at(0).toString(), u"Весна"_qs);

        // The translation box needs the paragraph's switch and the reader's flag.
        view.click(shown(root, u"paragraphTranslate_2"_qs));
        QTRY_VERIFY(shown(root, u"paragraphTranslation_2"_qs));
        // Only the reader's flag changes here. The box returns at the end without a second click,
        // so the paragraph's own switch must outlast the hiding.
        reader->setShowTranslation(false);
        QTRY_VERIFY(!shown(root, u"paragraphTranslation_2"_qs));
        reader->setShowTranslation(true);
        QTRY_VERIFY(shown(root, u"paragraphTranslation_2"_qs));
    }

    // The words are drawn in the text's colour (not a link's), each
    // underlined in that colour at 30 %, in both themes.
    void wordsUnderlinedFaintly_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addRow("light") << false;
        QTest::addRow("dark") << true;
    }
    void wordsUnderlinedFaintly()
    {
        QFETCH(bool, dark);
        useWidth(500);
        // `toggleTheme()` flips whatever is set, so it may run only when the current mode differs
        // from the wanted one.
        if (ThemeService::to()->isDarkMode() != dark)
            ThemeService::to()->toggleTheme();
        putReader(pageArticle(u"Весна"_qs, {u"Весна пришла в Москву."_qs}));
        QmlWindow view(window("ReadingDetailPage", 500, 1200));
        QVERIFY(view.ok());
        QQuickItem *root = view.window()->contentItem();
        QQuickItem *text = nullptr;
        // The assignment inside the condition runs again on each poll, so `text` ends up as the
        // item that finally appeared.
        QTRY_VERIFY((text = shown(root, u"paragraphText_0"_qs)));
        QTest::qWait(300);
        const QColor ink = dark ? QColor(Qt::white) : QColor(Qt::black);
        const QImage image = view.window()->grabWindow();
        // The item's scene rectangle indexes the grabbed image directly, which takes one image
        // pixel per scene unit.
        const QRect box = text->mapRectToScene(QRectF(0, 0, text->width(), text->height())).toRect();
        const auto close = [](const QColor &a, const QColor &b, int tolerance) {
            return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
                   && std::abs(a.blue() - b.blue()) <= tolerance;
        };
        int inked = 0;
        int longestUnderline = 0;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            // Each row takes its background from a pixel near the right edge, which the text must
            // leave free; the inner loop stops short of it. The expected underline is 70 % of that
            // background plus 30 % of the ink: black on white gives about 179 per channel, and the
            // tolerance of 20 then accepts roughly 159 to 199.
            const QColor ground = image.pixelColor(box.right() - 2, y);
            const QColor faint = QColor::fromRgbF(ground.redF() * 0.7f + ink.redF() * 0.3f,
                                                  ground.greenF() * 0.7f + ink.greenF() * 0.3f,
                                                  ground.blueF() * 0.7f + ink.blueF() * 0.3f);
            int run = 0;
            for (int x = box.left(); x < box.right() - 2; ++x) {
                const QColor here = image.pixelColor(x, y);
                if (close(here, ink, 40))
                    ++inked;
                // One pixel of another colour ends the run, and each row starts from 0. Smoothed
                // letter edges can also come close to the faint colour, but in short pieces, so a
                // run of 20 pixels or more points to a line.
                run = close(here, faint, 20) ? run + 1 : 0;
                longestUnderline = std::max(longestUnderline, run);
            }
        }
        QVERIFY2(inked > 20, "the words are not in the text's colour");
        QVERIFY2(longestUnderline >= 20, qPrintable(QString::number(longestUnderline)));
    }

    // Paragraphs with colour emoji draw without a crash, and a long run is
    // laid out only up to what a card holds.
    void colourEmoji()
    {
        useWidth(500);
        // One repeat is 12 UTF-16 units (2 + 2 for the single emoji, 4 for the flag, 4 for the
        // hand with its skin tone), so the whole string has 6000.
        const QString many = u"😀🎉🇷🇺👍🏽"_qs.repeated(500);
        ReadingDetailController *reader = putReader(pageArticle(u"Эмодзи"_qs,
            {u"мама😀"_qs, u"Весна 🌸 пришла в Москву 🇷🇺, и 👨‍👩‍👧‍👦 гуляют."_qs, many}));
        QmlWindow view(window("ReadingDetailPage", 500, 2400));
        QVERIFY(view.ok());
        QQuickItem *root = view.window()->contentItem();
        QTRY_VERIFY(shown(root, u"paragraphCard_2"_qs));
        // Grabbing the window forces a frame to be rendered, so the emoji really pass through the
        // drawing code.
        QVERIFY(!view.window()->grabWindow().isNull());
        // The limit is 6000 / 4 = 1500 units, markup included; a layout of the full run could not
        // fit.
        QVERIFY(reader->paragraphRows().at(2).layout.richText.size() < many.size() / 4);
        // What is read aloud stays whole.
        QCOMPARE(reader->paragraphRows().at(2).text, many);
    }

    // The words read as the paragraph's text: its own colour, semi-bold,
    // underlined at 30 % of it, never the palette's link blue. Tab reaches
    // the paragraph at its first word, → steps on and Enter looks it up.
    void wordsReadAsTextAndAnswerKeys()
    {
        useWidth(500);
        putReader(pageArticle(u"Весна"_qs, {u"Весна пришла в Москву."_qs}));
        QmlWindow view(window("ReadingDetailPage", 500, 1600));
        QVERIFY(view.ok());
        QQuickItem *root = view.window()->contentItem();
        QTRY_VERIFY(shown(root, u"paragraphText_0"_qs));
        QQuickItem *label = shown(root, u"paragraphText_0"_qs);
        const QColor ink = label->property("color").value<QColor>();
        QTextDocument doc;
        // Parsing the label's rich text gives the resulting character formats, so the test does
        // not depend on how the markup is spelled.
        doc.setHtml(label->property("text").toString());
        int words = 0;
        for (auto it = doc.begin().begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isAnchor())
                continue;
            ++words;
            QCOMPARE(format.foreground().color(), ink);
            QVERIFY(format.fontUnderline());
            // `rgb()` leaves the alpha out, so the hue is compared here and the opacity on its own
            // below. The margin of 0.01 there allows for 8-bit rounding: 76 / 255 is 0.298.
            QCOMPARE(format.underlineColor().rgb(), ink.rgb());
            QVERIFY(qAbs(format.underlineColor().alphaF() - 0.3) < 0.01);
        }
        // The one-letter "в" counts as a word too; the spaces and the full stop are not links.
        QCOMPARE(words, 4);

        QQuickItem *card = shown(root, u"paragraphCard_0"_qs);
        QSignalSpy taps(card, SIGNAL(wordTapped(QString)));
        view.window()->requestActivate();
        // Other controls may take the focus first, so Tab is pressed until the text has it. The
        // bound of 30 turns an unreachable paragraph into a failure instead of an endless loop.
        for (int i = 0; i < 30 && !label->hasActiveFocus(); ++i)
            QTest::keyClick(view.window(), Qt::Key_Tab);
        QVERIFY(label->hasActiveFocus());
        // The current word is marked by a background colour in the label's own markup.
        QVERIFY(label->property("text").toString().contains(u"background-color"_qs));
        QTest::keyClick(view.window(), Qt::Key_Right);
        QTest::keyClick(view.window(), Qt::Key_Return);
        QCOMPARE(taps.size(), 1);
        QCOMPARE(taps.at(0).at(0).toString(), u"пришла"_qs);
        // End goes to the last word, and Right must stay there instead of wrapping to the first.
        // Space looks a word up just as Enter does, and the full stop is not part of it.
        QTest::keyClick(view.window(), Qt::Key_End);
        QTest::keyClick(view.window(), Qt::Key_Right);
        QTest::keyClick(view.window(), Qt::Key_Space);
        QCOMPARE(taps.size(), 2);
        QCOMPARE(taps.at(1).at(0).toString(), u"Москву"_qs);
    }

    void threeSkeletonsWhileRelatedLoad()
    {
        useWidth(500);
        SteeredLookup lookup;
        ReadingServer server;
        // Set before the controller exists, so that its related articles are still loading while
        // the skeletons are counted.
        server.articles.delayPages(100'000);
        auto service = server.service(lookup);
        // An id without an article, unlike `putReader()`: the controller has to get its data
        // through the service.
        auto *reader = Registry::instance().put<ReadingDetailController>(
            new ReadingDetailController(u"ru-story-002"_qs, std::nullopt, service.get()), {.tag = pageTag});
        QmlWindow view(window("ReadingDetailPage", 500, 900));
        QVERIFY(view.ok());
        QQuickItem *root = view.window()->contentItem();
        QTRY_VERIFY(reader->isLoadingRelated());
        auto *list = view.find<QQuickItem>("readingDetailList");
        // Scrolls to the end again on every poll, since the skeletons stand at the bottom and the
        // list may still change its height.
        QTRY_VERIFY([&] {
            QMetaObject::invokeMethod(list, "positionViewAtEnd");
            return QmlWindow::shownNamed(root, u"relatedSkeleton"_qs).size() == 3;
        }());
        // The controller holds a plain pointer to the local `service`, so it has to go before this
        // scope ends; `cleanup()` would be too late.
        Registry::instance().remove<ReadingDetailController>(pageTag, true);
    }

    // Only the middle width gets the broad dialog; the widest and the narrowest share 340.
    void dialogSizeByWindow_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("dialogWidth");
        QTest::addRow("1300: compact") << 1300 << 340;
        QTest::addRow("800: tablet") << 800 << 480;
        QTest::addRow("500: phone") << 500 << 340;
    }
    void dialogSizeByWindow()
    {
        QFETCH(int, width);
        QFETCH(int, dialogWidth);
        useWidth(width);
        putReader(pageArticle(u"Весна"_qs, {u"Весна."_qs}));
        QmlWindow view(window("FontSettingsDialog", width, 900));
        QVERIFY(view.ok());
        // `window()` stretches the tested type over the whole window, so the size the dialog asks
        // for is read from `implicitWidth`.
        QTRY_COMPARE(int(view.find<QQuickItem>("fontSettingsDialog")->implicitWidth()), dialogWidth);
    }

    void dialogChoices()
    {
        useWidth(500);
        ReadingDetailController *reader = putReader(pageArticle(u"Весна"_qs, {u"Весна."_qs}));
        QmlWindow view(window("FontSettingsDialog", 340, 700));
        QVERIFY(view.ok());
        QQuickItem *root = view.window()->contentItem();
        QTRY_VERIFY(shown(root, u"fontSizeLabel"_qs));
        // The size starts at 14, while the reset further down gives 18, so the reset has a visible
        // change to make.
        QCOMPARE(shown(root, u"fontSizeLabel"_qs)->property("text").toString(), u"14"_qs);

        // "紫色" stores the primary colour of its moment.
        const QColor before = DesignTokens::primary();
        view.click(shown(root, u"fontColor_3"_qs));
        QTRY_COMPARE(reader->fontSettings().fontColor, before);
        QVERIFY(shown(root, u"fontColor_3"_qs)->property("selected").toBool());
        const QStringList schemes = ColorSchemes::names();
        // Picks a scheme other than purple: the second if purple is first in the list, otherwise
        // the first.
        m_fixture->theme()->setThemeColorScheme(schemes.at(schemes.indexOf(u"purple"_qs) == 0 ? 1 : 0));
        QTRY_VERIFY(DesignTokens::primary() != before);
        // The stored colour is a copy and does not follow the theme. The swatch now stands for the
        // new primary colour, so it no longer matches and loses its selection.
        QCOMPARE(reader->fontSettings().fontColor, before);
        QTRY_VERIFY(!shown(root, u"fontColor_3"_qs)->property("selected").toBool());

        // Reset: 18, default family and colours; the translation switch stays off.
        view.click(shown(root, u"background_3"_qs));
        // Changes the background, and then the translation switch, so that the reset has one value
        // to undo and one to leave alone.
        QTRY_COMPARE(reader->fontSettings().backgroundColor, QColor(u"#37474F"_qs));
        QCOMPARE(reader->fontSettings().fontColor, before);
        // By the keyboard: the switch lies below the fold of the dialog's body.
        QQuickItem *translations = shown(root, u"translationSwitch"_qs);
        translations->forceActiveFocus();
        QTest::keyClick(view.window(), Qt::Key_Space);
        QTRY_VERIFY(!reader->showTranslation());
        view.click(shown(root, u"fontSettingsReset"_qs));
        QTRY_COMPARE(reader->fontSettings().fontSize, 18.0);
        QCOMPARE(shown(root, u"fontSizeLabel"_qs)->property("text").toString(), u"18"_qs);
        QCOMPARE(reader->fontSettings().fontColor, QColor(Qt::black));
        QCOMPARE(reader->fontSettings().backgroundColor, QColor(Qt::white));
        QVERIFY(!reader->showTranslation());
    }
};

// The class is declared with `Q_OBJECT` in a .cpp, so the generated .moc has to be included after
// it.
QY_REGISTER_TEST(TestReadingDetailPage);
#include "tst_reading_detail_page.moc"
