/*
 * Checks how text is cut into segments with a language each, and how characters are counted and
 * cut as the user sees them. These are plain functions, so no speech services or registry are
 * needed. The tables write expected segments as short "language:text" strings, which parse() turns
 * into the list that buildSegments() is compared with.
 */
#include "modules/tts_text_reader/tts_text_segments.h"
#include "test_support.h"

#include <QTest>

using namespace TtsTextSegments;
using Segments = QList<Segment>;

Q_DECLARE_METATYPE(Segment)

namespace {
// "ru:Привет!|zh:你好。"
Segments parse(const QString &text)
{
    Segments segments;
    // Empty parts are skipped, so an empty string stands for no segments at all. A bar cannot be
    // part of an expected text.
    for (const QString &entry : text.split(u'|', Qt::SkipEmptyParts))
        segments.append({entry.section(u':', 1), entry.section(u':', 0, 0)});
    return segments;
}
} // namespace

class TestTtsTextSegments : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void segments_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("preferred");
        QTest::addColumn<QString>("expected");
        QTest::addRow("mixed runs") << u"你好。Привет! How are you"_qs << QString()
                                    << u"zh:你好。|ru:Привет!|ru:How are you"_qs;
        QTest::addRow("neutral text joins the run before it")
            << u"Привет, мир! 你好，朋友OK"_qs << QString() << u"ru:Привет, мир!|zh:你好，朋友OK"_qs;
        // The digits wait for the first script that follows, here a Chinese character, and become
        // zh with it.
        QTest::addRow("leading neutral text joins the first run") << u"2024年 год"_qs << QString()
                                                                   << u"zh:2024年|ru:год"_qs;
        QTest::addRow("a number is cut after its point") << u"Пи равно 3.14"_qs << QString()
                                                          << u"ru:Пи равно 3.|ru:14"_qs;
        QTest::addRow("commas do not cut") << u"一，二、三, 四"_qs << QString() << u"zh:一，二、三, 四"_qs;
        QTest::addRow("every sentence mark cuts")
            << u"Да! Нет? Да; нет: да.Конец"_qs << QString() << u"ru:Да!|ru:Нет?|ru:Да;|ru:нет:|ru:да.|ru:Конец"_qs;
        QTest::addRow("Chinese marks cut") << u"好！真的？是；对。"_qs << QString()
                                           << u"zh:好！|zh:真的？|zh:是；|zh:对。"_qs;
        QTest::addRow("line breaks cut, blanks fold")
            << u"  Один\t\t два\r\n\r\nтри  "_qs << QString() << u"ru:Один два|ru:три"_qs;
        QTest::addRow("no script: preferred language") << u"Hello world"_qs << u"zh"_qs << u"zh:Hello world"_qs;
        QTest::addRow("no script, no preference: ru") << u"123"_qs << QString() << u"ru:123"_qs;
        QTest::addRow("a script beats the preference") << u"Привет"_qs << u"zh"_qs << u"ru:Привет"_qs;
        QTest::addRow("whitespace only") << u" \n\t "_qs << u"zh"_qs << QString();
        // Each mark ends a segment even with no word before it, so three dots give three segments.
        QTest::addRow("punctuation only") << u"..."_qs << QString() << u"ru:.|ru:.|ru:."_qs;
    }
    void segments()
    {
        QFETCH(QString, text);
        QFETCH(QString, preferred);
        QFETCH(QString, expected);
        QCOMPARE(buildSegments(text, preferred), parse(expected));
    }

    void longPartsAreSlicedBy280Units_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("lengths");
        // Slices are filled from the front: 600 is 280, 280 and the remaining 40.
        QTest::addRow("600 ideographs") << QString(600, QChar(0x4F60)) << QList<int>{280, 280, 40};
        QTest::addRow("exactly 280") << QString(280, QChar(0x0434)) << QList<int>{280};
        QTest::addRow("281") << QString(281, QChar(0x0434)) << QList<int>{280, 1};
        // "Да." is 3 units, as the blank after it is dropped. The slicing starts afresh for the
        // next sentence, so 300 gives 280 and 20.
        QTest::addRow("a sentence before the long part")
            << u"Да. "_qs + QString(300, QChar(0x0434)) << QList<int>{3, 280, 20};
        // 279 letters then an emoji: the pair stays whole in the next slice.
        QTest::addRow("an emoji on the cut") << QString(279, QChar(0x0434)) + u"😀д"_qs << QList<int>{279, 3};
    }
    void longPartsAreSlicedBy280Units()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, lengths);
        QList<int> actual;
        for (const Segment &segment : buildSegments(text, {}))
            actual.append(int(segment.text.size()));
        QCOMPARE(actual, lengths);
    }

    void charactersAreWhatTheUserSees_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("firstTwo");
        QTest::addRow("plain") << u"абв"_qs << 3 << u"аб"_qs;
        QTest::addRow("an emoji of two units") << u"😀😀x"_qs << 3 << u"😀😀"_qs;
        QTest::addRow("a family emoji of many units") << u"👨‍👩‍👧x"_qs << 2 << u"👨‍👩‍👧x"_qs;
        // The accent belongs to the letter before it: six units count as 5 characters, and the
        // first two characters take three units.
        QTest::addRow("a stress mark") << u"за\u0301мок"_qs << 5 << u"за\u0301"_qs;
        QTest::addRow("empty") << QString() << 0 << QString();
    }
    void charactersAreWhatTheUserSees()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        QFETCH(QString, firstTwo);
        QCOMPARE(characterCount(text), count);
        QCOMPARE(leftCharacters(text, 2), firstTwo);
    }
};

QY_REGISTER_TEST(TestTtsTextSegments);
#include "tst_tts_text_segments.moc"
