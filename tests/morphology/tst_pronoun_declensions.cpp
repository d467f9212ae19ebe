/*
 * Guards the built-in pronoun table from three sides: the shape of the loaded data, the answers of
 * look-ups, and the decoding of single rows. The table maps a normalised word form to a record
 * with its lemma and six case forms. Look-ups trim and lower the word first, and asking again for
 * the same key returns the same record. Decoding is tried on rows written in the test, apart from
 * the loaded table.
 */
#include "domain/morphology/pronoun_declension_data.h"
#include "test_support.h"

#include <QSet>
#include <QTest>

namespace {
// The order is part of the data's contract: position i here must match cell i of each record,
// which dataFileShape checks.
const QStringList caseCodes{u"nomn"_qs, u"gent"_qs, u"datv"_qs, u"accs"_qs, u"ablt"_qs, u"loct"_qs};

// Keeps the cell order, so the first form is the nominative and the last the prepositional;
// rowsAsWritten reads both ends that way.
QStringList formsOf(const DeclensionResult &record)
{
    QStringList forms;
    for (const DeclensionCell &cell : record.cells)
        forms.append(cell.form);
    return forms;
}
} // namespace

// The built-in pronoun table: the data file's shape and counts, and what a
// look-up finds.
class TestPronounDeclensions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dataFileShape()
    {
        const QHash<QString, Shared<DeclensionResult>> &table = PronounDeclensionData::table();
        // There are 146 keys but 34 lemmas, as several forms lead to one lemma. Both counts have
        // to be updated when pronouns are added to or removed from the data.
        QCOMPARE(table.size(), 146);
        QSet<QString> lemmas;
        for (auto it = table.cbegin(); it != table.cend(); ++it) {
            const DeclensionResult &record = *it.value();
            lemmas.insert(record.normalForm);
            QCOMPARE(record.input, it.key());
            QCOMPARE(record.pos, u"NPRO"_qs);
            // Must come before the loop: QCOMPARE returns from the test on failure, so at(i) below
            // is not reached with too few cells.
            QCOMPARE(record.cells.size(), 6);
            for (int i = 0; i < 6; ++i) {
                QCOMPARE(record.cells.at(i).grammaticalCase, std::optional(caseCodes.at(i)));
                // The number is "sing" throughout, even for a plural pronoun such as они. It is a
                // fixed value, not a statement about the word.
                QCOMPARE(record.cells.at(i).number, std::optional(u"sing"_qs));
                QCOMPARE(record.cells.at(i).gender, std::nullopt);
                QVERIFY(!record.cells.at(i).form.isEmpty());
            }
            // A key is one of its own row's forms, written as it is looked up.
            QVERIFY2(formsOf(record).contains(it.key()), qPrintable(it.key()));
            // A look-up lowers and trims the word before searching, so a key with a capital or an
            // outer space could not be found.
            QCOMPARE(it.key(), it.key().toLower().trimmed());
        }
        QCOMPARE(lemmas.size(), 34);
    }

    // Forms that several lemmas share lead to one of them; the table says which.
    void sharedForms_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("lemma");
        // "его" is also a form of оно, whose row differs from that of он in the nominative. A key
        // can hold one record, so one lemma has to win.
        QTest::addRow("его") << u"его"_qs << u"он"_qs;
        QTest::addRow("ему") << u"ему"_qs << u"он"_qs;
        QTest::addRow("нём") << u"нём"_qs << u"он"_qs;
        // "им" is the instrumental of он and the dative of они; the table settles on они.
        QTest::addRow("им") << u"им"_qs << u"они"_qs;
        QTest::addRow("ей") << u"ей"_qs << u"она"_qs;
        QTest::addRow("всего") << u"всего"_qs << u"весь"_qs;
        QTest::addRow("всём") << u"всём"_qs << u"весь"_qs;
        QTest::addRow("всё") << u"всё"_qs << u"всё"_qs;
        QTest::addRow("другом") << u"другом"_qs << u"друг друга"_qs;
        QTest::addRow("самого") << u"самого"_qs << u"сам"_qs;
        QTest::addRow("самом") << u"самом"_qs << u"сам"_qs;
        QTest::addRow("самый") << u"самый"_qs << u"самый"_qs;
        QTest::addRow("оно") << u"оно"_qs << u"оно"_qs;
        QTest::addRow("кого-нибудь") << u"кого-нибудь"_qs << u"кто-нибудь"_qs;
        QTest::addRow("capitals") << u"ЕЁ"_qs << u"она"_qs;
        QTest::addRow("spaces and a capital") << u"  Её "_qs << u"она"_qs;
        QTest::addRow("меня") << u"Меня"_qs << u"я"_qs;
    }
    void sharedForms()
    {
        QFETCH(QString, word);
        QFETCH(QString, lemma);
        const Shared<DeclensionResult> record = PronounDeclensionData::getDeclension(word);
        // Stops the test when nothing was found; the next lines would otherwise dereference a null
        // pointer.
        QVERIFY(record);
        QCOMPARE(record->normalForm, lemma);
        // The record carries the normalised key, not what was typed: "  Её " gives "её".
        QCOMPARE(record->input, word.trimmed().toLower());
    }

    void notInTheTable_data()
    {
        QTest::addColumn<QString>("word");
        // е is not taken for ё: "её" is a key, while "ее" finds nothing.
        QTest::addRow("е for ё") << u"ее"_qs;
        QTest::addRow("нее") << u"нее"_qs;
        // The lemma "друг друга" is not a key itself. Its single-word forms are, such as "друга"
        // and "другом".
        QTest::addRow("the phrase itself") << u"друг друга"_qs;
        QTest::addRow("particle -либо") << u"кто-либо"_qs;
        // The prepositional of никто and ничто takes its preposition inside: ни о ком, ни о чём.
        QTest::addRow("no word ником") << u"ником"_qs;
        QTest::addRow("no word ничём") << u"ничём"_qs;
        QTest::addRow("empty") << QString();
        // Trimming leaves an empty string, so blanks end like the empty word above.
        QTest::addRow("blank") << u"   "_qs;
    }
    void notInTheTable()
    {
        QFETCH(QString, word);
        QVERIFY(!PronounDeclensionData::getDeclension(word));
    }

    void rowsAsWritten()
    {
        QCOMPARE(formsOf(*PronounDeclensionData::getDeclension(u"меня"_qs)),
                 QStringList({u"я"_qs, u"меня"_qs, u"мне"_qs, u"меня"_qs, u"мной"_qs, u"мне"_qs}));
        // The two rows agree except in the nominative. Replacing "он" by "оно" in the first row
        // must therefore give the second.
        QCOMPARE(formsOf(*PronounDeclensionData::getDeclension(u"оно"_qs)),
                 formsOf(*PronounDeclensionData::getDeclension(u"он"_qs)).replaceInStrings(u"он"_qs, u"оно"_qs));
        // A pronoun without a nominative has "-" in that place. The cell is not left empty, which
        // dataFileShape would reject.
        QCOMPARE(PronounDeclensionData::getDeclension(u"себя"_qs)->cells.first().form, u"-"_qs);
        QCOMPARE(PronounDeclensionData::getDeclension(u"друга"_qs)->cells.first().form, u"-"_qs);
        QCOMPARE(formsOf(*PronounDeclensionData::getDeclension(u"они"_qs)).last(), u"них"_qs);
        // A form may be a phrase. "ни о ком" is shown in the row although "ником" finds nothing.
        QCOMPARE(formsOf(*PronounDeclensionData::getDeclension(u"никем"_qs)).last(), u"ни о ком"_qs);
        QCOMPARE(formsOf(*PronounDeclensionData::getDeclension(u"ничем"_qs)).last(), u"ни о чём"_qs);
    }

    // Every look-up of a key shares its one record; each key has its own.
    void recordsAreShared()
    {
        const Shared<DeclensionResult> first = PronounDeclensionData::getDeclension(u"нас"_qs);
        // Compares addresses, not contents: a fresh copy with equal fields would fail. The space
        // and the capitals show that normalising happens before the record is chosen.
        QCOMPARE(PronounDeclensionData::getDeclension(u" НАС"_qs).get(), first.get());
        const Shared<DeclensionResult> other = PronounDeclensionData::getDeclension(u"нам"_qs);
        QVERIFY(other.get() != first.get());
        // "нас" and "нам" have the same lemma but separate records, since each record stores its
        // own key in input.
        QCOMPARE(other->normalForm, first->normalForm);
        QCOMPARE(other->input, u"нам"_qs);
    }

    // A row of another shape fails to decode (and with it the file, which the
    // content reader then reports by record).
    void badRows_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("decodes");
        QTest::addRow("whole") << uR"({"lemma": "я", "forms": ["я", "меня", "мне", "меня", "мной", "мне"], "keys": ["я"]})"_qs
                               << true;
        QTest::addRow("five forms") << uR"({"lemma": "я", "forms": ["я", "меня", "мне", "меня", "мной"], "keys": ["я"]})"_qs
                                    << false;
        QTest::addRow("no keys") << uR"({"lemma": "я", "forms": ["я", "меня", "мне", "меня", "мной", "мне"]})"_qs
                                 << false;
        QTest::addRow("no lemma") << uR"({"forms": ["я", "меня", "мне", "меня", "мной", "мне"], "keys": ["я"]})"_qs
                                  << false;
        // This row has the right number of forms, so only a check of each element's type can
        // reject it.
        QTest::addRow("a number among the forms")
            << uR"({"lemma": "я", "forms": ["я", "меня", "мне", "меня", "мной", 6], "keys": ["я"]})"_qs << false;
    }
    void badRows()
    {
        QFETCH(QString, row);
        QFETCH(bool, decodes);
        // All the rows are well-formed JSON, so a false result comes from fromJson judging the
        // shape and not from the parser.
        const Json json = Json::parse(row.toStdString());
        QCOMPARE(bool(PronounDeclensionData::Row::fromJson(json)), decodes);
    }
};

QY_REGISTER_TEST(TestPronounDeclensions);
#include "tst_pronoun_declensions.moc"
