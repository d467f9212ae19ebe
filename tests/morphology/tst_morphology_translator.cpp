/*
 * Checks the text rules around a morphology look-up: turning tags into Chinese labels, ranking
 * cases, filtering what is typed into the word field, and sorting words and parts of speech into
 * kinds. Each test is a table of rows run through one function, except that the label test picks
 * its function by a "kind" column and the part-of-speech test asks four predicates at once. The
 * functions are called as statics or free functions, and the tests share no state.
 */
#include "domain/morphology/morphology_input_formatter.h"
#include "domain/morphology/morphology_translator.h"
#include "domain/morphology/morphology_word_rules.h"
#include "test_support.h"

#include <QTest>

// The Chinese labels of the server's tags, the case order, the word field's
// filter and the part-of-speech tests.
class TestMorphologyTranslator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void labels_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("label");
        // The tag's letter case does not matter for a known tag: "GENT", "Plur" and "Supr" all
        // find their labels.
        QTest::addRow("case, upper case") << u"case"_qs << u"GENT"_qs << u"二格"_qs;
        QTest::addRow("number, mixed case") << u"number"_qs << u"Plur"_qs << u"复数"_qs;
        QTest::addRow("second form") << u"case"_qs << u"loc2"_qs << u"六格(第二形式)"_qs;
        QTest::addRow("person") << u"person"_qs << u"3per"_qs << u"第三人称"_qs;
        QTest::addRow("tense") << u"tense"_qs << u"futr"_qs << u"将来时"_qs;
        QTest::addRow("gender") << u"gender"_qs << u"neut"_qs << u"中性"_qs;
        QTest::addRow("animacy") << u"grammeme"_qs << u"inan"_qs << u"非动物性"_qs;
        QTest::addRow("mood") << u"grammeme"_qs << u"cndi"_qs << u"假定式"_qs;
        QTest::addRow("superlative") << u"grammeme"_qs << u"Supr"_qs << u"最高级"_qs;
        QTest::addRow("unknown kept") << u"grammeme"_qs << u"xyz"_qs << u"xyz"_qs;
        // The fallback hands back the tag exactly as given; returning a lowered copy used for
        // matching would turn this into "v-ey".
        QTest::addRow("mixed-case tag kept as given") << u"grammeme"_qs << u"V-ey"_qs << u"V-ey"_qs;
        QTest::addRow("pos, lower case") << u"pos"_qs << u"adjf"_qs << u"形容词（全尾）"_qs;
        QTest::addRow("pos, mixed case") << u"pos"_qs << u"Noun"_qs << u"名词"_qs;
        QTest::addRow("pos, participle") << u"pos"_qs << u"PRTS"_qs << u"形动词（短尾）"_qs;
        QTest::addRow("pos, predicative") << u"pos"_qs << u"PRED"_qs << u"谓语词"_qs;
        // UNKN is a known code with a label of its own. An unknown tag would come back unchanged,
        // as "xyz" does above.
        QTest::addRow("pos, unknown") << u"pos"_qs << u"UNKN"_qs << u"未知"_qs;
        // The tag is matched as a whole. "ADJF,Qual" is not split at the comma, so the part before
        // it is not translated alone.
        QTest::addRow("pos with grammemes kept") << u"pos"_qs << u"ADJF,Qual"_qs << u"ADJF,Qual"_qs;
    }
    void labels()
    {
        QFETCH(QString, kind);
        QFETCH(QString, tag);
        QFETCH(QString, label);
        using T = MorphologyTranslator;
        // Any kind not named here falls through to translateGrammeme, so a misspelt kind in a row
        // would test the wrong function without a warning.
        const QString shown = kind == u"pos"      ? T::translatePos(tag)
                            : kind == u"case"     ? T::translateCase(tag)
                            : kind == u"number"   ? T::translateNumber(tag)
                            : kind == u"gender"   ? T::translateGender(tag)
                            : kind == u"tense"    ? T::translateTense(tag)
                            : kind == u"person"   ? T::translatePerson(tag)
                                                  : T::translateGrammeme(tag);
        QCOMPARE(shown, label);
    }

    void caseOrder_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("rank");
        QTest::addRow("nomn") << u"nomn"_qs << 1;
        QTest::addRow("ACCS") << u"ACCS"_qs << 4;
        QTest::addRow("LOCT") << u"LOCT"_qs << 6;
        // A second form does not take the rank of its base case: loct is 6, but loc2 gets the same
        // 99 as voct and an empty code.
        QTest::addRow("loc2") << u"loc2"_qs << 99;
        QTest::addRow("voct") << u"voct"_qs << 99;
        QTest::addRow("empty") << QString() << 99;
    }
    void caseOrder()
    {
        QFETCH(QString, code);
        QFETCH(int, rank);
        QCOMPARE(MorphologyTranslator::getCaseOrder(code), rank);
    }

    // (text, cursor) before → after; a cursor of -1 is no selection.
    void inputFilter_data()
    {
        // Cursors count UTF-16 units, as QString does. The new cursor is the number of kept units
        // that stood before the old one.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<bool>("composing");
        QTest::addColumn<QString>("filtered");
        QTest::addColumn<int>("filteredCursor");
        QTest::addColumn<bool>("stillComposing");
        QTest::addRow("a digit typed at the end") << u"дом1"_qs << 4 << false << u"дом"_qs << 3 << false;
        // The combining stress mark is a unit of its own, so the text has four units and the
        // cursor 4 is its end. Dropping the mark leaves three units and the cursor 3.
        QTest::addRow("pasted with a stress mark") << u"до\u0301м"_qs << 4 << false << u"дом"_qs << 3 << false;
        QTest::addRow("a space inside") << u"кни га"_qs << 4 << false << u"книга"_qs << 3 << false;
        // When nothing is removed, the cursor and the composing flag both pass through untouched.
        QTest::addRow("hyphenated, unchanged") << u"кто-нибудь"_qs << 2 << true << u"кто-нибудь"_qs << 2 << true;
        QTest::addRow("Ёлка, unchanged") << u"Ёлка"_qs << 4 << false << u"Ёлка"_qs << 4 << false;
        QTest::addRow("Ukrainian ї, unchanged") << u"їжак"_qs << 1 << false << u"їжак"_qs << 1 << false;
        // The emoji takes two units. The cursor 4 stands just behind it, and only the two letters
        // before it are kept, so it becomes 2. Removing half of the pair would leave a broken
        // character.
        QTest::addRow("an emoji goes whole") << u"да\U0001F600нет"_qs << 4 << false << u"данет"_qs << 2 << false;
        // The removed part lies behind the cursor, which therefore stays at 3. Composing still
        // ends, because the text has changed.
        QTest::addRow("Latin and Chinese") << u"домhouse房子"_qs << 3 << true << u"дом"_qs << 3 << false;
        // A filtered text always gets a real cursor here: -1 turns into 0.
        QTest::addRow("no selection") << u"1дом"_qs << -1 << false << u"дом"_qs << 0 << false;
        // A cursor beyond the text counts as its end: "д1" keeps one letter, so 9 becomes 1.
        QTest::addRow("cursor past the end") << u"д1"_qs << 9 << false << u"д"_qs << 1 << false;
        QTest::addRow("nothing kept") << u"123"_qs << 2 << false << QString() << 0 << false;
        // Empty text is unchanged text, so composing stays on, unlike the row above, where
        // filtering emptied the field.
        QTest::addRow("empty") << QString() << 0 << true << QString() << 0 << true;
    }
    void inputFilter()
    {
        QFETCH(QString, text);
        QFETCH(int, cursor);
        QFETCH(bool, composing);
        QFETCH(QString, filtered);
        QFETCH(int, filteredCursor);
        QFETCH(bool, stillComposing);
        // No row expects these values together, so a result taken from the old value instead of
        // the new one would fail.
        const TextEditValue before{u"ignored"_qs, 1, false};
        const TextEditValue after = MorphologyInputFormatter::formatEditUpdate(before, {text, cursor, composing});
        QCOMPARE(after, (TextEditValue{filtered, filteredCursor, stillComposing}));
    }

    void partOfSpeechTests_data()
    {
        QTest::addColumn<QString>("pos");
        // One letter also asserts that the other three predicates say no; an empty string asserts
        // that all four do.
        QTest::addColumn<QString>("kinds"); // n: noun, p: pronoun, a: adjective, v: verb
        QTest::addRow("NOUN") << u"NOUN"_qs << u"n"_qs;
        QTest::addRow("Chinese noun") << u"阴性名词"_qs << u"n"_qs;
        QTest::addRow("Ruzezon noun") << u"существительное"_qs << u"n"_qs;
        QTest::addRow("NPRO") << u"NPRO"_qs << u"p"_qs;
        // Containing "PRO" is enough, so PROPN counts as a pronoun and not as a noun.
        QTest::addRow("any PRO") << u"PROPN"_qs << u"p"_qs;
        QTest::addRow("Chinese pronoun") << u"代词"_qs << u"p"_qs;
        QTest::addRow("COMP") << u"COMP"_qs << u"a"_qs;
        QTest::addRow("Chinese adjective") << u"形容词"_qs << u"a"_qs;
        QTest::addRow("PRTF") << u"PRTF"_qs << u"v"_qs;
        QTest::addRow("GRND") << u"GRND"_qs << u"v"_qs;
        QTest::addRow("Ruzezon verb") << u"глагол"_qs << u"v"_qs;
        // Unlike the translator's labels, these tests are case-sensitive, so codes must arrive in
        // capitals.
        QTest::addRow("case matters") << u"noun"_qs << QString();
        QTest::addRow("ADVB") << u"ADVB"_qs << QString();
        QTest::addRow("empty") << QString() << QString();
    }
    void partOfSpeechTests()
    {
        QFETCH(QString, pos);
        QFETCH(QString, kinds);
        using namespace MorphologyWordRules;
        // The letters are added in the fixed order n, p, a, v. A row expecting several kinds would
        // have to list them in that order.
        QString found;
        if (isNoun(pos))
            found += u'n';
        if (isPronoun(pos))
            found += u'p';
        if (isAdjective(pos))
            found += u'a';
        if (isVerb(pos))
            found += u'v';
        QCOMPARE(found, kinds);
    }

    void ruzezonWords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("word");
        QTest::addRow("plain") << u"Дом"_qs << true;
        QTest::addRow("hyphen") << u"кто-то"_qs << true;
        QTest::addRow("ё") << u"ёж"_qs << true;
        QTest::addRow("two words") << u"добрый вечер"_qs << false;
        // Narrower than the input filter: "їжак" passes the filter unchanged but is no word here,
        // so text left by the filter still needs this test.
        QTest::addRow("Ukrainian") << u"їжак"_qs << false;
        QTest::addRow("stress mark") << u"до\u0301м"_qs << false;
        QTest::addRow("empty") << QString() << false;
    }
    void ruzezonWords()
    {
        QFETCH(QString, text);
        QFETCH(bool, word);
        QCOMPARE(MorphologyWordRules::isRuzezonWord(text), word);
    }
};

QY_REGISTER_TEST(TestMorphologyTranslator);
#include "tst_morphology_translator.moc"
