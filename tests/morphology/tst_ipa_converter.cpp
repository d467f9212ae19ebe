/*
 * Checks, row by row, that a spelling comes out of the converter as the expected bracketed IPA.
 * The data method fills rows of spelling and transcription, and Qt Test runs the check once for
 * each row, so a new case needs a row and no code. Rows are compared exactly, brackets and
 * punctuation included, so a changed letter rule shows up in the rows that use that letter.
 */
#include "domain/morphology/ruzezon_to_ipa_converter.h"
#include "test_support.h"

#include <QTest>

// Ruzezon spelling to IPA by rule: the letter tables, palatalisation before a
// softening letter, the stress marks dropped, a transcription left as it is.
class TestIpaConverter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void convert_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("ipa");
        QTest::addRow("мама") << u"мама"_qs << u"[mama]"_qs;
        QTest::addRow("Москва") << u"Москва"_qs << u"[moskva]"_qs;
        // The letter р takes ʲ because и follows it, and в because е does; е itself still gives
        // je, so the pair ве comes out as vʲje.
        QTest::addRow("привет") << u"привет"_qs << u"[prʲivʲjet]"_qs;
        QTest::addRow("нет") << u"нет"_qs << u"[nʲjet]"_qs;
        QTest::addRow("день") << u"день"_qs << u"[dʲjenʲ]"_qs;
        QTest::addRow("семья") << u"семья"_qs << u"[sʲjemʲja]"_qs;
        QTest::addRow("объём: no softening before the hard sign") << u"объём"_qs << u"[objom]"_qs;
        QTest::addRow("жизнь") << u"жизнь"_qs << u"[ʐiznʲ]"_qs;
        QTest::addRow("ночь") << u"ночь"_qs << u"[notɕ]"_qs;
        QTest::addRow("щи") << u"щи"_qs << u"[ɕːi]"_qs;
        QTest::addRow("чай: й kept") << u"чай"_qs << u"[tɕaй]"_qs;
        QTest::addRow("молоко with an acute accent") << u"молоко\u0301"_qs << u"[moloko]"_qs;
        QTest::addRow("phrase with punctuation") << u"Привет, мир!"_qs << u"[prʲivʲjet, mʲir!]"_qs;
        QTest::addRow("empty") << QString() << QString();
        // Empty input stays empty and gets no brackets, but input whose signs are all dropped
        // still gets them.
        QTest::addRow("only apostrophes") << u"''"_qs << u"[]"_qs;
        QTest::addRow("a transcription already") << u"[PRI'VET]"_qs << u"[privet]"_qs;
        QTest::addRow("upper case as lower case") << u"ДЕНЬ"_qs << u"[dʲjenʲ]"_qs;
        QTest::addRow("г is the Latin g") << u"книга"_qs << u"[knʲiga]"_qs;
        QTest::addRow("yo and soft sign") << u"Ёлка ель"_qs << u"[jolka jelʲ]"_qs;
        QTest::addRow("apostrophe stress and Latin kept") << u"мо'ре kniga 书"_qs << u"[morʲje kniga 书]"_qs;
        QTest::addRow("ж ц ч ш щ stay hard") << u"жецешещечё"_qs << u"[ʐjetsjeʂjeɕːjetɕjo]"_qs;
        QTest::addRow("final consonant hard") << u"брат"_qs << u"[brat]"_qs;
    }
    void convert()
    {
        QFETCH(QString, text);
        QFETCH(QString, ipa);
        QCOMPARE(RuzezonToIpaConverter::convertToIpa(text), ipa);
    }
};

QY_REGISTER_TEST(TestIpaConverter);
#include "tst_ipa_converter.moc"
