/*
 * Cuts text into tappable words and plain stretches and checks the result twice: as lists of
 * TextRun, and on screen through mouse clicks. The split gives each word an index, the label's
 * markup uses that index as a link, and a tap on the link reports the word. The screen tests load
 * a small QML window, look items up by objectName once ok() holds, and collect the reported words
 * in a `taps` array on the window.
 */
#include "../widgets/widget_test.h"
#include "widgets/clickable_words.h"

#include <QTextDocument>

namespace {
using Runs = QList<TextRun>;

// Leaves the index at its default. The tests take a run for a word when `word >= 0`, so that
// default has to be negative.
TextRun plain(const QString &text)
{
    return {text};
}
// The index counts words, not runs: in "Привет, мир!" the word мир is the third run but has index
// 1.
TextRun word(const QString &text, int index)
{
    return {text, index};
}

// Taps the label where its layout puts the link `link`.
bool tapLink(const QmlWindow &w, QQuickItem *label, const QString &link)
{
    // The scan runs along the middle of the label's height, so it suits a text laid out on one
    // line, as the callers' short texts are.
    const qreal y = label->height() / 2;
    for (qreal x = 0; x < label->width(); x += 2) {
        QString at;
        // QQuickItem itself has no linkAt, so the label's is called by name. If the call fails,
        // `at` stays empty and matches no index.
        QMetaObject::invokeMethod(label, "linkAt", Q_RETURN_ARG(QString, at), Q_ARG(qreal, x), Q_ARG(qreal, y));
        if (at == link) {
            // One pixel further in than the first match, so that rounding to whole pixels does not
            // put the click left of the word.
            QTest::mouseClick(w.window(), Qt::LeftButton, {}, label->mapToScene({x + 1, y}).toPoint());
            return true;
        }
    }
    // The callers wrap the result in QVERIFY, so a link found nowhere on the line fails the test
    // there.
    return false;
}
} // namespace

class TestClickableText : public WidgetTest
{
    Q_OBJECT

private Q_SLOTS:
    // The mode decides what can be a word: "Я люблю 中文!" gives Я and люблю in one mode and 中文 in
    // the other. Everything else is plain, and neighbouring plain characters share one run.
    void wordRuns_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isRuzezon");
        QTest::addColumn<Runs>("runs");
        QTest::addRow("greeting") << u"Привет, мир!"_qs << true
                                  << Runs {word(u"Привет"_qs, 0), plain(u", "_qs), word(u"мир"_qs, 1), plain(u"!"_qs)};
        QTest::addRow("stress accent at a word's end")
            << u"молоко\u0301 тут"_qs << true << Runs {word(u"молоко\u0301"_qs, 0), plain(u" "_qs), word(u"тут"_qs, 1)};
        // If the mark ended a word, заво and д would be two words and a tap would look up half of
        // one.
        QTest::addRow("accent mid-word") << u"заво\u0301д"_qs << true << Runs {word(u"заво\u0301д"_qs, 0)};
        // A mark joins a word only when it follows a letter. The first one here has nothing before
        // it, and the last follows a space and shares that space's plain run.
        QTest::addRow("a lone accent is plain")
            << u"\u0301да \u0301"_qs << true << Runs {plain(u"\u0301"_qs), word(u"да"_qs, 0), plain(u" \u0301"_qs)};
        QTest::addRow("accent in Chinese mode is plain")
            << u"好\u0301"_qs << false << Runs {word(u"好"_qs, 0), plain(u"\u0301"_qs)};
        // Ё and ё lie outside the ranges А–Я and а–я in Unicode, so a test by range alone would
        // miss them. The hyphen ends a word, which makes ёж word 1.
        QTest::addRow("capital Ё, hyphen, digit, Latin")
            << u"ЁЖИК-ёж 5x"_qs << true
            << Runs {word(u"ЁЖИК"_qs, 0), plain(u"-"_qs), word(u"ёж"_qs, 1), plain(u" 5x"_qs)};
        QTest::addRow("Cyrillic outside а–я ends a word")
            << u"хлібу"_qs << true << Runs {word(u"хл"_qs, 0), plain(u"і"_qs), word(u"бу"_qs, 1)};
        QTest::addRow("chinese") << u"你好，世界"_qs << false
                                 << Runs {word(u"你好"_qs, 0), plain(u"，"_qs), word(u"世界"_qs, 1)};
        QTest::addRow("mixed, Ruzezon mode")
            << u"Я люблю 中文!"_qs << true
            << Runs {word(u"Я"_qs, 0), plain(u" "_qs), word(u"люблю"_qs, 1), plain(u" 中文!"_qs)};
        QTest::addRow("mixed, Chinese mode")
            << u"Я люблю 中文!"_qs << false << Runs {plain(u"Я люблю "_qs), word(u"中文"_qs, 0), plain(u"!"_qs)};
        QTest::addRow("latin and digits only") << u"abc 123"_qs << true << Runs {plain(u"abc 123"_qs)};
        // No text gives no runs, not one empty run.
        QTest::addRow("empty") << QString() << false << Runs {};
    }
    void wordRuns()
    {
        QFETCH(QString, text);
        QFETCH(bool, isRuzezon);
        QFETCH(Runs, runs);
        QCOMPARE(ClickableRuns::split(text, isRuzezon), runs);
        // Derived from the expected runs: those with an index are the words, in order, and all of
        // them joined must give the text back, so the split loses and adds nothing.
        QStringList words;
        QString joined;
        for (const TextRun &run : runs) {
            joined += run.text;
            if (run.word >= 0)
                words.append(run.text);
        }
        QCOMPARE(ClickableRuns::extractWords(text, isRuzezon), words);
        QCOMPARE(joined, text);
    }

    // Text from outside never becomes markup: tags, entities and quotes come
    // out as text, and the only links are word indexes.
    void richTextEscapes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("mustNotContain");
        QTest::addRow("image") << u"<img src=\"http://127.0.0.1:1/x.png\">слово"_qs << u"<img"_qs;
        // The check further down looks for links in double quotes, so the single quote here tells
        // the text's own tag from a word's link.
        QTest::addRow("link") << u"<a href='http://x'>да</a>"_qs << u"<a href='"_qs;
        // Text that already looks like an entity needs its ampersand escaped again, or the label
        // would show <b> where the text says &lt;b&gt;.
        QTest::addRow("entity") << u"&lt;b&gt; да"_qs << u"&lt;b"_qs;
        QTest::addRow("quote in a word run") << u"да\"><img src=x>"_qs << u"<img"_qs;
    }
    void richTextEscapes()
    {
        QFETCH(QString, text);
        QFETCH(QString, mustNotContain);
        const QString html = ClickableRuns::richText(ClickableRuns::split(text, true), Qt::red);
        QVERIFY2(!html.contains(mustNotContain), qPrintable(html));
        // Captures what stands between the quotes of each link. Digits alone may stand there, so
        // an address taken over from the text fails.
        static const QRegularExpression href(u"href=\"([^\"]*)\""_qs);
        for (const QRegularExpressionMatch &m : href.globalMatch(html))
            QVERIFY2(QRegularExpression(u"^[0-9]+$"_qs).match(m.captured(1)).hasMatch(), qPrintable(html));

        // What the label shows is the text itself, markup characters included.
        QmlWindow w("Window { width: 600; height: 80; ClickableText { objectName: \"ct\"; width: parent.width } }");
        QVERIFY(w.ok());
        QQuickItem *ct = w.find("ct");
        // Set as a property and not written into the QML source, where the double quotes in some
        // rows would end the string.
        ct->setProperty("text", text);
        auto *label = w.find("clickableTextLabel");
        // Reads the label's markup as rich text and gives back the visible characters. A tag left
        // unescaped would vanish here and the comparison with the text would fail.
        QTextDocument doc;
        doc.setHtml(label->property("text").toString());
        QCOMPARE(doc.toPlainText(), text);
    }

    // The second word is tapped first, so the report has to follow the link and not the order of
    // the text.
    void tappingAWordReportsIt()
    {
        QmlWindow w(R"(
Window {
    width: 600; height: 80
    property var taps: []
    ClickableText {
        objectName: "ct"
        width: parent.width
        text: "Привет, мир!"
        font.pixelSize: 24
        onWordTap: word => taps.push(word)
    }
}
)");
        QVERIFY(w.ok());
        auto *label = w.find("clickableTextLabel");
        // The links that tapLink looks for exist only in rich text.
        QCOMPARE(label->property("textFormat").toInt(), int(Qt::RichText));
        QVERIFY(tapLink(w, label, u"1"_qs));
        QCOMPARE(w.property("taps").toStringList(), QStringList {u"мир"_qs});
        QVERIFY(tapLink(w, label, u"0"_qs));
        // `taps` is not cleared in between, so both reports are there in the order of the taps.
        // The outer parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(w.property("taps").toStringList(), (QStringList {u"мир"_qs, u"Привет"_qs}));
    }

    // A stressed word is one word to tap, and is looked up without its marks.
    void stressedWordIsOneWord_data()
    {
        QTest::addColumn<QString>("text");
        // `shown` is the run with its marks, `looked` the same word without them.
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("looked");
        QTest::addRow("го́род") << u"го\u0301род"_qs << u"го\u0301род"_qs << u"город"_qs;
        QTest::addRow("stress on the last vowel") << u"рука\u0301!"_qs << u"рука\u0301"_qs << u"рука"_qs;
        QTest::addRow("capital first vowel") << u"И\u0301менно!"_qs << u"И\u0301менно"_qs << u"Именно"_qs;
        // Both marks go but ё stays ё: its dots belong to the letter, and stripping them too would
        // look up елка.
        QTest::addRow("ё and a second mark") << u"ёлка\u0301\u0301"_qs << u"ёлка\u0301\u0301"_qs << u"ёлка"_qs;
        QTest::addRow("in a transcription") << u"[малако\u0301]"_qs << u"малако\u0301"_qs << u"малако"_qs;
        QTest::addRow("unstressed") << u"дом"_qs << u"дом"_qs << u"дом"_qs;
    }
    void stressedWordIsOneWord()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QFETCH(QString, looked);
        const QList<TextRun> runs = ClickableRuns::split(text, true);
        QList<TextRun> words;
        std::copy_if(runs.begin(), runs.end(), std::back_inserter(words), [](const TextRun &r) { return r.word >= 0; });
        // Exactly one word, with index 0; a mark that split it would give two.
        QCOMPARE(words, (QList<TextRun> {word(shown, 0)}));
        const ClickableLayout layout = ClickableLayout::of(text, true, u"text-decoration:underline"_qs);
        QCOMPARE(layout.words, QStringList {looked});

        // Tapping the word on screen reports the look-up form.
        QmlWindow w(R"(
Window {
    width: 600; height: 80
    property var taps: []
    ClickableText { objectName: "ct"; width: parent.width; font.pixelSize: 24; onWordTap: word => taps.push(word) }
    ClickableWord { objectName: "cw"; y: 40; onTap: word => taps.push(word) }
}
)");
        QVERIFY(w.ok());
        w.find("ct")->setProperty("text", text);
        QVERIFY(tapLink(w, w.find("clickableTextLabel"), u"0"_qs));
        QQuickItem *cw = w.find("cw");
        // ClickableWord gets the marked form too, so it has to drop the marks by itself.
        cw->setProperty("word", shown);
        QTest::mouseClick(w.window(), Qt::LeftButton, {}, cw->mapToScene({2, 2}).toPoint());
        QCOMPARE(w.property("taps").toStringList(), (QStringList {looked, looked}));
    }

    // The text holds no Chinese character, so in this mode it has no words and no links. The label
    // then uses plain text, where the <b> tags show as typed.
    void textWithoutWordsIsPlain()
    {
        QmlWindow w(R"(
Window {
    width: 600; height: 80
    ClickableText { objectName: "ct"; width: parent.width; isRuzezon: false; text: "abc <b>1</b>"; textAlign: Text.AlignRight }
}
)");
        QVERIFY(w.ok());
        auto *label = w.find("clickableTextLabel");
        QCOMPARE(label->property("textFormat").toInt(), int(Qt::PlainText));
        QCOMPARE(label->property("text").toString(), u"abc <b>1</b>"_qs);
        QCOMPARE(label->property("horizontalAlignment").toInt(), int(Qt::AlignLeft));
    }

    // The word is taken as text and not as markup, so it is reported with its tags.
    void clickableWordReportsItsWord()
    {
        QmlWindow w(R"(
Window {
    width: 300; height: 80
    property var taps: []
    ClickableWord { objectName: "cw"; word: "<i>кот</i>"; onTap: word => taps.push(word) }
    ClickableWord { objectName: "centred"; y: 40; word: "да"; textAlign: Text.AlignHCenter }
}
)");
        QVERIFY(w.ok());
        QQuickItem *cw = w.find("cw");
        QTest::mouseClick(w.window(), Qt::LeftButton, {}, cw->mapToScene({2, 2}).toPoint());
        QCOMPARE(w.property("taps").toStringList(), QStringList {u"<i>кот</i>"_qs});
        // A centred word is as wide as the window, which gives it room to be centred in; one
        // without textAlign stays narrower.
        QCOMPARE(w.find("centred")->width(), 300.0);
        QVERIFY(cw->width() < 300);
    }
};

// The .moc include after this holds the code that moc writes for a Q_OBJECT class declared in a
// .cpp file; without it the class does not link.
QY_REGISTER_TEST(TestClickableText);
#include "tst_clickable_text.moc"
