/*
 * Compares ShownText::clip with an expected string for a table of texts and budgets. Each row of
 * clip_data feeds one run of clip, which calls the function once, so a new case needs only a new
 * row. The rows fix two limits at once: how many letters fit, and how many emoji fit before an
 * ellipsis takes the place of the rest.
 */
#include "design/shown_text.h"
#include "test_support.h"

#include <QTest>

// What a card lays out of a server's text: plain text whole, emoji bounded,
// no character the user sees cut in two.
class TestShownText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void clip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("budget");
        QTest::addColumn<QString>("shown");
        const QString letters = QString(ShownText::paragraph, u'д');
        QTest::addRow("a word") << u"мама"_qs << int(ShownText::word) << u"мама"_qs;
        // Exactly at the limit nothing is cut; the next row adds one letter, which goes, and the
        // ellipsis comes on top of the full budget.
        QTest::addRow("a paragraph of letters, whole") << letters << int(ShownText::paragraph) << letters;
        QTest::addRow("one letter more") << letters + u'д' << int(ShownText::paragraph) << letters + u'…';
        QTest::addRow("one emoji with Cyrillic") << u"мама😀"_qs << int(ShownText::word) << u"мама😀"_qs;
        QTest::addRow("the fourth emoji of a word goes") << u"😀😀😀😀"_qs << int(ShownText::word) << u"😀😀😀…"_qs;
        QTest::addRow("a flag stays whole") << u"🇷🇺🇷🇺🇷🇺🇷🇺"_qs << int(ShownText::word) << u"🇷🇺🇷🇺🇷🇺…"_qs;
        QTest::addRow("a family stays whole")
            << u"👨‍👩‍👧‍👦👨‍👩‍👧‍👦👨‍👩‍👧‍👦👨‍👩‍👧‍👦"_qs << int(ShownText::word) << u"👨‍👩‍👧‍👦👨‍👩‍👧‍👦👨‍👩‍👧‍👦…"_qs;
        QTest::addRow("a skin tone stays with its hand") << u"👍🏽👍🏽👍🏽👍🏽"_qs << int(ShownText::word) << u"👍🏽👍🏽👍🏽…"_qs;
        QTest::addRow("a text symbol asked for as emoji") << u"☀️☀️☀️☀️"_qs << int(ShownText::word) << u"☀️☀️☀️…"_qs;
        // The combining mark costs nothing: 29 pairs spend 58 of the 59, and the lone м takes the
        // last one.
        QTest::addRow("a stress mark stays on its vowel")
            << QString(u"ма́"_qs).repeated(30) << 59 << QString(u"ма́"_qs).repeated(29) + u"м…"_qs;
        QTest::addRow("no budget: as it is") << u"😀😀😀😀"_qs << 0 << u"😀😀😀😀"_qs;
        QTest::addRow("empty") << QString() << int(ShownText::word) << QString();
    }
    void clip()
    {
        QFETCH(QString, text);
        QFETCH(int, budget);
        QFETCH(QString, shown);
        QCOMPARE(ShownText::clip(text, budget), shown);
    }
};

QY_REGISTER_TEST(TestShownText);
#include "tst_shown_text.moc"
