/*
 * Pins down the plain text that copying a dictionary entry produces, first straight from the text
 * builder and then through the clipboard. The table-driven tests build entries and analyses in
 * memory, hand them to DictionaryCopyText and compare whole texts or line lists, so order, labels
 * and blank lines all count. The last test drives a DictionaryController with a fake server and
 * scripted morphology and stress services, and reads the application's clipboard after each copy.
 * The helpers ahead of the class shorten the building of nested, shared, read-only analysis data.
 */
#include "dictionary_page_fixture.h"
#include "modules/dictionary/dictionary_controller.h"
#include "modules/dictionary/dictionary_copy_text.h"
#include "test_support.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <QCoroTask>

using namespace DictionaryPageFixture;

// Test columns travel through QVariant, which needs the type declared to Qt's meta-type system.
// The macro has to stand at global scope, hence its place ahead of the unnamed namespace.
Q_DECLARE_METATYPE(SmartAnalysisResult)

namespace {

// Ends each line with a newline, the last one too, which a join would leave out. An empty last
// item therefore gives a blank closing line: {"a", ""} becomes "a\n\n".
QString lines(const QStringList &list)
{
    QString text;
    for (const QString &line : list)
        text += line + u'\n';
    return text;
}

// Query and headword get the same text. A row that needs them to differ changes the query
// afterwards.
DictionaryData wordEntry(const QString &russian, const QString &translation)
{
    DictionaryData entry;
    entry.type = u"word"_qs;
    entry.query = russian;
    entry.russian = russian;
    entry.translation = translation;
    return entry;
}

// Fixed to singular without a gender; rows that need another number or a gender build the cell
// directly.
DeclensionCell nounCell(const QString &grammaticalCase, const QString &form)
{
    return DeclensionCell{grammaticalCase, u"sing"_qs, std::nullopt, form};
}

// Tense, person and number are optional because a missing one changes the label or the group the
// form is printed in. The member after them stays unset.
ConjugationCell verbCell(std::optional<QString> tense, std::optional<QString> person, std::optional<QString> number,
                         const QString &form)
{
    return ConjugationCell{std::move(tense), std::move(person), std::move(number), std::nullopt, form};
}

// An analysis of the given parts; the others stay empty.
struct AnalysisParts
{
    // The empty defaults let a test name just the parts it needs with designated initialisers,
    // which must follow the order of declaration.
    QString primaryPos = {};
    QStringList normalForms = {};
    QList<PosTag> posTags = {};
    ComprehensiveChangesData changes = {};
    QList<Lexeme> lexemes = {};
};

// Each of the four parts gets a non-null pointer even when nothing was given, so the formatter
// meets empty lists here and has to leave out their headings itself.
SmartAnalysisResult analysisOf(AnalysisParts parts)
{
    SmartAnalysisData data;
    data.normalForms = std::make_shared<const NormalFormsData>(NormalFormsData{parts.normalForms});
    data.posTagging = std::make_shared<const PosTaggingData>(PosTaggingData{parts.posTags});
    data.comprehensiveChanges = std::make_shared<const ComprehensiveChangesData>(parts.changes);
    data.stemLexeme = std::make_shared<const StemLexemeData>(StemLexemeData{parts.lexemes});
    SmartAnalysisResult result;
    result.primaryPos = parts.primaryPos;
    result.analysis = std::make_shared<const SmartAnalysisData>(std::move(data));
    return result;
}

// Table appears in no parameter, so callers must name it. They name Cell as well, since it can't
// be deduced from a braced list.
template<class Table, class Cell>
std::shared_ptr<const Table> tableOf(QList<Cell> cells)
{
    Table table;
    table.cells = std::move(cells);
    return std::make_shared<const Table>(std::move(table));
}

QList<LexemeForm> formsOf(const QStringList &words)
{
    QList<LexemeForm> forms;
    for (const QString &word : words)
        forms.append({word, {}});
    return forms;
}

} // namespace

// The clipboard text of an entry, line for line.
class TestDictionaryCopyText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void golden_data()
    {
        QTest::addColumn<DictionaryData>("entry");
        QTest::addColumn<QString>("stressed"); // "" when no stress was found
        QTest::addColumn<QString>("expected");

        // The translation is empty, yet its label is still expected. The stress forms a block of
        // its own, closed by a blank line.
        DictionaryData bare = wordEntry(u"мама"_qs, QString());
        QTest::addRow("headword only, with stress") << bare << u"ма\u0301ма"_qs
            << lines({u"=== 雀言坊词典 ==="_qs, "", u"单词: мама"_qs, u"翻译: "_qs, "", u"重音标注: ма\u0301ма"_qs, ""});

        // With an empty headword the line "单词" falls back to the query. The transcription goes
        // between headword and translation, and no stress block appears.
        DictionaryData queryOnly = wordEntry(QString(), u"你好"_qs);
        queryOnly.query = u"привет"_qs;
        queryOnly.pronunciation.transcription = u"prʲɪˈvʲet"_qs;
        QTest::addRow("no word: the query") << queryOnly << ""
            << lines({u"=== 雀言坊词典 ==="_qs, "", u"单词: привет"_qs, u"音标: prʲɪˈvʲet"_qs, u"翻译: 你好"_qs, ""});

        // Mixes filled, empty and unset members to show which blocks survive. The grammatical case
        // is set but empty and still prints "格: ", while grammar members left alone print no line.
        DictionaryData full = wordEntry(u"дом"_qs, u"房子"_qs);
        full.grammar.partOfSpeech = u"名词"_qs;
        full.grammar.grammaticalCase = QString();
        // The row with a single cell gives no line, and the third cell of the other row is
        // dropped, which leaves "  二格: дома".
        full.tables = QList<TableData>{TableData{u"变格"_qs, {{u"一格"_qs}, {u"二格"_qs, u"дома"_qs, u"多余"_qs}}}};
        full.usage = Usage{{Example{u"Мой дом."_qs, u"我的家。"_qs}}, {}, {Example{u"дома"_qs, u"在家"_qs}}};
        // Set here although the entry is a word: the expected text has no such block, so the type
        // decides whether it is printed.
        full.sentenceAnalysis = SentenceAnalysis{u"直译"_qs, QString(), u"主谓"_qs, {}};
        full.relatedWords = RelatedWords{{u"жилище"_qs, u"здание"_qs}, {}, {u"домик"_qs}};
        full.etymology = u"古斯拉夫语"_qs;
        // An empty cultural note leaves out its whole block, whereas the empty explanation below
        // still prints its heading followed by a blank line.
        full.culturalNotes = QString();
        full.aiExplanation = AIExplanation{};
        QTest::addRow("every block of a word") << full << ""
            << lines({u"=== 雀言坊词典 ==="_qs, "", u"单词: дом"_qs, u"翻译: 房子"_qs, "",
                      u"=== 语法信息 ==="_qs, u"词性: 名词"_qs, u"格: "_qs, "",
                      u"=== 变格变位 ==="_qs, u"变格:"_qs, u"  二格: дома"_qs, "",
                      u"=== 用法示例 ==="_qs, u"俄语: Мой дом."_qs, u"中文: 我的家。"_qs, "",
                      u"=== 使用场景 ==="_qs, u"俄语: дома"_qs, u"中文: 在家"_qs, "",
                      u"=== 相关词汇 ==="_qs, u"近义词: жилище, здание"_qs, u"同源词: домик"_qs, "",
                      u"=== 词源信息 ==="_qs, u"古斯拉夫语"_qs, "",
                      u"=== 详细解释 ==="_qs, ""});

        // Starts from the word entry and changes the type, so the sentence analysis that was
        // ignored there is now printed. The word blocks are reset to keep the expected text short.
        DictionaryData sentence = full;
        sentence.type = u"sentence"_qs;
        sentence.grammar = Grammar();
        sentence.tables.reset();
        sentence.usage.reset();
        sentence.relatedWords.reset();
        sentence.etymology.reset();
        // Two of the four explanations are empty and give no line, so the meaning is followed
        // directly by the common mistakes.
        sentence.aiExplanation = AIExplanation{u"住所"_qs, QString(), QString(), u"性别"_qs};
        sentence.sentenceAnalysis->idiomsExplained = {u"у себя"_qs, u"дома"_qs};
        QTest::addRow("a sentence") << sentence << ""
            << lines({u"=== 雀言坊词典 ==="_qs, "", u"单词: дом"_qs, u"翻译: 房子"_qs, "",
                      u"=== 句子分析 ==="_qs, u"句子结构: 主谓"_qs, u"直译: 直译"_qs, u"惯用表达: у себя, дома"_qs, "",
                      u"=== 详细解释 ==="_qs, u"详细含义: 住所"_qs, u"常见错误: 性别"_qs, ""});
    }
    void golden()
    {
        QFETCH(DictionaryData, entry);
        QFETCH(QString, stressed);
        QFETCH(QString, expected);
        // The null analysis keeps the morphology section out of these texts. An empty column is
        // turned into "no stress", because a missing value and an empty stressed word are
        // different arguments.
        const QString text = DictionaryCopyText::build(entry, nullptr,
                                                       stressed.isEmpty() ? std::nullopt : std::optional(stressed));
        QCOMPARE(text, expected);
    }

    void morphology_data()
    {
        QTest::addColumn<SmartAnalysisResult>("analysis");
        QTest::addColumn<QStringList>("expected");

        // The cells are shuffled on purpose. Present, past and future come out in that order, then
        // the form without a tense under "其他", then unknown tenses sorted by key, "aaa" before
        // "zzz". The cell with an empty form is left out.
        ComprehensiveChangesData verbChanges;
        verbChanges.verbConjugation = tableOf<VerbConjugationResult, ConjugationCell>({
            verbCell(u"past"_qs, std::nullopt, u"sing"_qs, u"думал"_qs),
            verbCell(std::nullopt, std::nullopt, std::nullopt, u"думай"_qs),
            verbCell(u"zzz"_qs, std::nullopt, std::nullopt, u"думавши"_qs),
            verbCell(u"futr"_qs, u"1per"_qs, std::nullopt, u"буду думать"_qs),
            verbCell(u"pres"_qs, u"1per"_qs, u"sing"_qs, u"думаю"_qs),
            verbCell(u"pres"_qs, u"3per"_qs, u"plur"_qs, QString()),
            verbCell(u"aaa"_qs, std::nullopt, std::nullopt, u"думано"_qs),
        });
        // Known tags are translated and listed in brackets after the word; a word without tags
        // gets no brackets.
        const SmartAnalysisResult verb = analysisOf(
            {.primaryPos = u"VERB"_qs,
             .normalForms = {u"думать"_qs},
             .posTags = {PosTag{u"думаю"_qs, {}, {u"VERB"_qs, u"1per"_qs, u"sing"_qs}}, PosTag{u"думать"_qs, {}, {}}},
             .changes = verbChanges});
        QTest::addRow("verb: tense order") << verb << QStringList{
            u"词性: 动词"_qs, u"原形: думать"_qs, u"词性标注:"_qs, u"  думаю (VERB, 第一人称, 单数)"_qs, u"  думать"_qs,
            u"动词变位:"_qs, u"  现在时:"_qs, u"    第一人称 单数: думаю"_qs, u"  过去时:"_qs, u"    单数: думал"_qs,
            u"  将来时:"_qs, u"    第一人称: буду думать"_qs, u"  其他:"_qs, u"    думай"_qs,
            u"  aaa:"_qs, u"    думано"_qs, u"  zzz:"_qs, u"    думавши"_qs};

        // Cases follow their rank, not the order of the cells. The two genitive singular forms
        // share one line, "дома, дому", and the cell without a number is left out.
        ComprehensiveChangesData nounChanges;
        nounChanges.nounDeclension = tableOf<DeclensionResult, DeclensionCell>(
            {nounCell(u"gent"_qs, u"дома"_qs), nounCell(u"nomn"_qs, u"дом"_qs), nounCell(u"loct"_qs, u"доме"_qs),
             nounCell(u"gent"_qs, u"дому"_qs), DeclensionCell{u"datv"_qs, std::nullopt, std::nullopt, u"дому"_qs}});
        const SmartAnalysisResult noun = analysisOf({.changes = nounChanges});
        QTest::addRow("noun: case ranks") << noun << QStringList{
            u"名词变格:"_qs, u"  一格 单数: дом"_qs, u"  二格 单数: дома, дому"_qs, u"  六格 单数: доме"_qs};

        // A label is built from case, gender and number, skipping what is unset. Unlike in the
        // noun table, a cell with neither gender nor number is kept, as "呼格: новый" shows.
        ComprehensiveChangesData adjectiveChanges;
        adjectiveChanges.adjectiveDeclension = tableOf<AdjectiveDeclensionResult, DeclensionCell>(
            {DeclensionCell{u"gent"_qs, u"sing"_qs, u"masc"_qs, u"нового"_qs},
             DeclensionCell{u"nomn"_qs, u"plur"_qs, std::nullopt, u"новые"_qs},
             DeclensionCell{u"voct"_qs, std::nullopt, std::nullopt, u"новый"_qs}});
        const SmartAnalysisResult adjective = analysisOf({.changes = adjectiveChanges});
        QTest::addRow("adjective: keys and ranks") << adjective << QStringList{
            u"形容词变格:"_qs, u"  一格: новые"_qs, u"  二格 阳性 单数: нового"_qs, u"  呼格: новый"_qs};

        // Builds 23 different forms, "фa" to "фw", enough for two full lines of ten and a rest of
        // three.
        QStringList forms;
        for (int i = 0; i < 23; ++i)
            forms.append(u"ф"_qs + QString(QChar(u'a' + i)));
        // The repeated first form and the empty one must not count, or the last line would hold
        // more than three. "пусто" has just an empty form and gets no heading. Of the three
        // lexemes named "дом", the one with 23 forms is the one printed.
        const SmartAnalysisResult lexemes = analysisOf(
            {.lexemes = {Lexeme{u"дом"_qs, formsOf({u"дом"_qs})}, Lexeme{u"пусто"_qs, formsOf({QString()})},
                         Lexeme{u"дом"_qs, formsOf(forms + QStringList{forms.first(), QString()})},
                         Lexeme{u"дом"_qs, formsOf({u"один"_qs})}}});
        QTest::addRow("lexeme: 23 forms in runs of ten") << lexemes << QStringList{
            u"词干词族:"_qs, u"  дом:"_qs, u"    "_qs + forms.mid(0, 10).join(u", "),
            u"    "_qs + forms.mid(10, 10).join(u", "), u"    "_qs + forms.mid(20).join(u", ")};
    }
    void morphology()
    {
        QFETCH(SmartAnalysisResult, analysis);
        QFETCH(QStringList, expected);
        QCOMPARE(DictionaryCopyText::morphologyLines(analysis), expected);
    }

    // The controller copies what it has at the moment: the morphology
    // section only once the analysis has arrived.
    void copiesToClipboard()
    {
        FakeClock clock(nextStart());
        clock.passEveryWait();
        FakeAppServer fake;
        fake.server.setReply(searchPath, listReply({u"дом"_qs}));
        DictionaryController controller(fake.http.get());
        auto morphology = std::make_unique<ScriptedMorphology>();
        // The service is moved into the manager next, so this pointer is kept to script an answer
        // later. It stays valid as long as the manager holds the service.
        ScriptedMorphology *scripted = morphology.get();
        controller.morphologyManager().setService(std::move(morphology));
        auto stress = std::make_unique<ScriptedStress>();
        stress->result.success = true;
        stress->result.hasStress = true;
        stress->result.stressedWord = u"до\u0301м"_qs;
        controller.setStressService(std::move(stress));
        ToastLog toasts;

        // With no entry looked up, copying ends in a message.
        QCoro::waitFor(controller.copyAllContent());
        QCOMPARE(toasts.messages(), QStringList{u"没有可复制的内容"_qs});

        QCoro::waitFor(controller.queryContent(u"дом"_qs));
        QCoro::waitFor(controller.copyAllContent());
        const QString before = QGuiApplication::clipboard()->text();
        QVERIFY(before.contains(u"重音标注: до\u0301м\n"_qs));
        QVERIFY(!before.contains(u"=== 形态学分析 ==="_qs));

        // The scripted analysis was null until now, which is why the first copy had no morphology
        // section. It is requested explicitly for the entry already on screen.
        SmartAnalysisResult analysis;
        analysis.primaryPos = u"NOUN"_qs;
        scripted->analysis = std::make_shared<const SmartAnalysisResult>(analysis);
        QCoro::waitFor(controller.morphologyManager().analyzeMorphology(controller.dictionaryData()));
        clock.advance(6000); // past the rule that shows the same toast once in 5 s
        QCoro::waitFor(controller.copyAllContent());
        // Checks the end of the text, so the morphology section has to come last and close with a
        // blank line.
        QVERIFY(QGuiApplication::clipboard()->text().endsWith(u"=== 形态学分析 ===\n词性: 名词\n\n"_qs));
        // Counted rather than compared as a whole, because the log still holds the message from
        // the copy without an entry.
        QCOMPARE(toasts.messages().count(u"已复制所有内容到剪贴板"_qs), 2);
    }
};

QY_REGISTER_TEST(TestDictionaryCopyText);
#include "tst_dictionary_copy.moc"
