/*
 * Feeds MorphologyTables with small hand-written paradigms and compares the rows it builds. The
 * helpers translate both ways: compact strings become declension cells or a lexeme, and the
 * resulting rows are flattened to strings, so a failure prints a readable row. The declension
 * tests go through the cell helpers; the verb tests build a lexeme from tagged forms and also look
 * at the flags saying whether a table shows. Nothing is shared between tests, so rows can be added
 * or reordered freely.
 */
#include "domain/morphology/morphology_tables.h"
#include "test_support.h"

#include <QTest>

namespace {

// "case/number/gender=form", "~" for a missing tag: "gent/sing/~=стола".
DeclensionCell tablesCell(const QString &spec)
{
    // "gent/sing/~=стола" splits into "gent/sing/~" and "стола". A spec without "=" gives an empty
    // form, as value(1) past the end returns an empty string.
    const QStringList sides = spec.split(u'=');
    const QStringList tags = sides.first().split(u'/');
    // Only "~" becomes a missing tag. An empty piece, as in "gent/sing/=пустой", stays a present
    // tag with empty text, and adjectiveColumns relies on that difference.
    const auto tag = [&](int i) { return tags.value(i) == u"~" ? std::nullopt : std::optional<QString>(tags.value(i)); };
    return {tag(0), tag(1), tag(2), sides.value(1)};
}

// Keeps the order of the specs, which matters: several tests check sorting, or which of two cells
// for one slot wins.
QList<DeclensionCell> tablesCells(const QStringList &specs)
{
    QList<DeclensionCell> cells;
    for (const QString &spec : specs)
        cells.append(tablesCell(spec));
    return cells;
}

// A row as "label: a | b", a tappable form as it is, an inert one in brackets.
QStringList tablesShown(const QList<MorphologyTableRow> &rows)
{
    QStringList shown;
    for (const MorphologyTableRow &row : rows) {
        QStringList cells;
        // Brackets keep an inert cell apart from a tappable one with the same text: "[-]" is a
        // gap, "[]" an inert cell whose text is empty.
        for (const MorphologyFormCell &cell : row.cells)
            cells.append(cell.tappable ? cell.text : u'[' + cell.text + u']');
        shown.append(row.label + u": " + cells.join(u" | "));
    }
    return shown;
}

// One lexeme whose forms are "word:TAG,TAG".
QList<Lexeme> tablesVerb(const QStringList &forms)
{
    // The lemma is fixed because the tests look at the forms and their tags; no expected row
    // contains it as a lemma.
    Lexeme lexeme{u"делать"_qs, {}};
    for (const QString &form : forms) {
        const QStringList parts = form.split(u':');
        // "делаю:VERB,sing" gives the word "делаю" with the tags VERB and sing, in the written
        // order. A form without a colon would get a single empty tag.
        lexeme.lexemeForms.append({parts.first(), parts.value(1).split(u',')});
    }
    return {lexeme};
}

} // namespace

// The paradigm tables of the morphology panel and the result card, made from
// the server's cells: row order, columns, inert gaps and the verb categories.
class TestMorphologyTables : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nounRows_data()
    {
        // In the expected rows the first cell is the singular and the second the plural; a slot no
        // cell fills reads "[-]".
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QStringList>("rows");
        QTest::addRow("cases in the server's order are sorted")
            << QStringList{u"loct/sing/~=столе"_qs, u"nomn/sing/~=стол"_qs, u"gent/sing/~=стола"_qs}
            << QStringList{u"一格: стол | [-]"_qs, u"二格: стола | [-]"_qs, u"六格: столе | [-]"_qs};
        // The three cases outside the main order keep their order of arrival: x, мам, чаю. The
        // nominative, though third in the input, moves to the front. A cell with no case gets an
        // empty label, hence the row starting with a colon.
        QTest::addRow("no case and voct sort last, first seen first")
            << QStringList{u"~/sing/~=x"_qs, u"voct/sing/~=мам"_qs, u"nomn/plur/~=мамы"_qs, u"gen2/sing/~=чаю"_qs}
            << QStringList{u"一格: [-] | мамы"_qs, u": x | [-]"_qs, u"呼格: мам | [-]"_qs, u"二格(第二形式): чаю | [-]"_qs};
        // Both cells aim at nominative singular, since gender plays no part here, so "b"
        // overwrites "a" instead of adding a row.
        QTest::addRow("a later cell replaces, gender ignored")
            << QStringList{u"nomn/sing/masc=a"_qs, u"nomn/sing/femn=b"_qs}
            << QStringList{u"一格: b | [-]"_qs};
        QTest::addRow("an empty form shows nothing and is inert")
            << QStringList{u"datv/sing/~="_qs, u"datv/plur/~=столам"_qs}
            << QStringList{u"三格: [] | столам"_qs};
        // The cell still creates its case row, but without a number its form has no column, so
        // both slots stay gaps.
        QTest::addRow("no number reads in no column") << QStringList{u"nomn/~/~=стол"_qs}
                                                      << QStringList{u"一格: [-] | [-]"_qs};
    }
    void nounRows()
    {
        // QFETCH finds a column by the variable's name, so the names and types here must match the
        // addColumn calls in nounRows_data.
        QFETCH(QStringList, cells);
        QFETCH(QStringList, rows);
        QCOMPARE(tablesShown(MorphologyTables::nounRows(tablesCells(cells))), rows);
    }

    void declensionTitle_data()
    {
        QTest::addColumn<QString>("pos");
        QTest::addColumn<QString>("title");
        QTest::addRow("PRON") << u"PRON"_qs << u"代词变格"_qs;
        QTest::addRow("代词") << u"代词"_qs << u"代词变格"_qs;
        QTest::addRow("Ruzezon name") << u"Местоимение"_qs << u"代词变格"_qs;
        // The letters N-P-R-O do not contain "PRON", so the noun title is expected.
        // MorphologyWordRules::isPronoun does accept NPRO; the two rules are separate, and a
        // change to one does not carry over to the other.
        QTest::addRow("NPRO holds no pron") << u"NPRO"_qs << u"名词变格"_qs;
        QTest::addRow("NOUN") << u"NOUN"_qs << u"名词变格"_qs;
    }
    void declensionTitle()
    {
        QFETCH(QString, pos);
        QFETCH(QString, title);
        QCOMPARE(MorphologyTables::declensionTitle(pos), title);
    }

    void adjectiveColumns()
    {
        // The four columns are masculine, feminine, neuter and plural. The genitive cell has an
        // empty gender, so its row appears with four gaps: the case alone is enough to make a row.
        const QList<DeclensionCell> cells = tablesCells({u"nomn/sing/masc=красивый"_qs, u"nomn/sing/femn=красивая"_qs,
                                                         u"nomn/sing/neut=красивое"_qs, u"nomn/plur/masc=лишний"_qs,
                                                         u"nomn/plur/~=красивые"_qs, u"gent/sing/=пустой"_qs});
        // A plural with a gender lands under a key no column shows; an empty
        // gender counts as none, so that form shows nowhere either.
        QCOMPARE(tablesShown(MorphologyTables::adjectiveRows(cells)),
                 (QStringList{u"一格: красивый | красивая | красивое | красивые"_qs, u"二格: [-] | [-] | [-] | [-]"_qs}));
    }

    void verbTables_data()
    {
        // An empty list under "present" or "past" means the table is hidden, not that it has blank
        // rows. A shown table with nothing in it is written out in full, as emptyPresent does.
        QTest::addColumn<QStringList>("forms");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("past");
        QTest::addColumn<QStringList>("categories");
        const QStringList emptyPresent = {u"第一人称: [-] | [-]"_qs, u"第二人称: [-] | [-]"_qs, u"第三人称: [-] | [-]"_qs};
        QTest::addRow("infinitive and future show nowhere")
            << QStringList{u"делать:INFN,impf"_qs, u"сделаю:VERB,perf,sing,1per,futr,indc"_qs} << QStringList()
            << QStringList() << QStringList();
        // Present rows go by person with singular and plural columns. Past rows have one column,
        // three genders and then the plural, so "делали", which has no gender, lands in the last
        // row.
        QTest::addRow("present and past fill their fixed rows")
            << QStringList{u"делаю:VERB,sing,1per,pres"_qs, u"делают:VERB,plur,3per,pres"_qs, u"делал:VERB,masc,sing,past"_qs,
                           u"делали:VERB,plur,past"_qs}
            << QStringList{u"第一人称: делаю | [-]"_qs, u"第二人称: [-] | [-]"_qs, u"第三人称: [-] | делают"_qs}
            << QStringList{u"阳性: делал"_qs, u"阴性: [-]"_qs, u"中性: [-]"_qs, u"复数: делали"_qs} << QStringList();
        // Gender decides before number: the form carries both masc and plur, yet the plural row
        // stays a gap.
        QTest::addRow("masc with plur goes under masc")
            << QStringList{u"делал:VERB,masc,plur,past"_qs} << QStringList()
            << QStringList{u"阳性: делал"_qs, u"阴性: [-]"_qs, u"中性: [-]"_qs, u"复数: [-]"_qs} << QStringList();
        // The categories come out in a fixed order, not that of the input: the imperative is first
        // although a participle leads the list. The repeated "делай" is listed twice, so
        // duplicates are kept.
        QTest::addRow("a present participle is a participle, not a present form")
            << QStringList{u"делающий:PRTF,pres,actv,VERB"_qs, u"делай:VERB,impr,sing"_qs, u"делай:VERB,impr,sing"_qs,
                           u"делая:GRND,pres"_qs, u"сделан:PRTS,perf"_qs, u"делаемый:PRTF,pres,pssv"_qs}
            << QStringList() << QStringList()
            << QStringList{u"命令式: делай, делай"_qs, u"现在时主动形动词: делающий"_qs, u"现在时被动形动词: делаемый"_qs,
                           u"副动词: делая"_qs, u"短形动词: сделан"_qs};
        QTest::addRow("a present form without a person keeps the table, rows empty")
            << QStringList{u"делаю:VERB,sing,pres"_qs} << emptyPresent << QStringList() << QStringList();
        QTest::addRow("past participles by voice")
            << QStringList{u"делавший:PRTF,past,actv"_qs, u"сделанный:PRTF,past,pssv"_qs} << QStringList() << QStringList()
            << QStringList{u"过去时主动形动词: делавший"_qs, u"过去时被动形动词: сделанный"_qs};
    }
    void verbTables()
    {
        QFETCH(QStringList, forms);
        QFETCH(QStringList, present);
        QFETCH(QStringList, past);
        QFETCH(QStringList, categories);
        const MorphologyVerbTables tables = MorphologyTables::verbTables(tablesVerb(forms));
        // The tables always have three and four rows; they show only with forms.
        QCOMPARE(tables.present.size(), 3);
        QCOMPARE(tables.past.size(), 4);
        // The expected list doubles as the expected flag. QCOMPARE leaves the function on a
        // mismatch, so the conditional row checks below cannot skip over a wrong flag.
        QCOMPARE(tables.hasPresent, !present.isEmpty());
        QCOMPARE(tables.hasPast, !past.isEmpty());
        if (tables.hasPresent)
            QCOMPARE(tablesShown(tables.present), present);
        if (tables.hasPast)
            QCOMPARE(tablesShown(tables.past), past);
        QStringList shownCategories;
        for (const MorphologyVerbCategory &category : tables.categories)
            shownCategories.append(category.name + u": " + category.forms.join(u", "));
        QCOMPARE(shownCategories, categories);
    }

    void onlyTheFirstLexemeConjugates()
    {
        // The first lexeme is a noun and the second holds a present form. If later lexemes were
        // read too, "пеку" would switch the present table on.
        QList<Lexeme> lexemes = {Lexeme{u"печь"_qs, {{u"печь"_qs, {u"NOUN"_qs, u"sing"_qs, u"nomn"_qs}}}}};
        lexemes += tablesVerb({u"пеку:VERB,sing,1per,pres"_qs});
        const MorphologyVerbTables tables = MorphologyTables::verbTables(lexemes);
        QVERIFY(!tables.hasPresent);
        QVERIFY(tables.categories.isEmpty());
        QVERIFY(!MorphologyTables::verbTables({}).hasPresent);
        // With no lexeme the table has no rows at all, unlike the three rows verbTables expects
        // for any lexeme. Code that reads rows by index must allow for this.
        QCOMPARE(MorphologyTables::verbTables({}).present.size(), 0);
    }

    void cardRows_data()
    {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QStringList>("rows");
        QTest::addRow("nominative before genitive")
            << QStringList{u"gent/sing/~=книги"_qs, u"gent/plur/~=книг"_qs, u"nomn/sing/~=книга"_qs, u"nomn/plur/~=книги"_qs}
            << QStringList{u"一格: книга | книги"_qs, u"二格: книги | книг"_qs};
        QTest::addRow("no number: both columns empty") << QStringList{u"nomn/~/~=книга"_qs}
                                                       << QStringList{u"一格: [-] | [-]"_qs};
        // The same missing case gives an empty label in nounRows but 未知 here.
        QTest::addRow("no case: 未知 after the known cases")
            << QStringList{u"~/sing/~=x"_qs, u"loct/sing/~=книге"_qs} << QStringList{u"六格: книге | [-]"_qs, u"未知: x | [-]"_qs};
        // "b" and "c" both belong in the plural column, and "b" stays although "c" comes later.
        // nounRows expects the opposite for two cells in one slot.
        QTest::addRow("long and Chinese number names")
            << QStringList{u"nomn/singular/~=a"_qs, u"nomn/复数/~=b"_qs, u"nomn/plur/~=c"_qs} << QStringList{u"一格: a | b"_qs};
    }
    void cardRows()
    {
        QFETCH(QStringList, cells);
        QFETCH(QStringList, rows);
        QCOMPARE(tablesShown(MorphologyTables::cardRows(tablesCells(cells))), rows);
    }
};

// The .moc include below is needed because a class with Q_OBJECT is declared in a .cpp; without it
// the meta-object code would be missing at link time.
QY_REGISTER_TEST(TestMorphologyTables);
#include "tst_morphology_tables.moc"
