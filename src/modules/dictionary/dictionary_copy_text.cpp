/*
 * Turns a dictionary entry, with its morphology analysis and stressed headword when there are any,
 * into one labelled Chinese text. build walks the entry from headword to explanation and collects
 * lines in a single list, skipping sections whose data is missing; it then adds the output of
 * morphologyLines and joins the list at the end. morphologyLines groups noun and adjective forms
 * by case, verb forms by tense and stem words by lexeme, through the helpers in the unnamed
 * namespace. Nothing is kept between calls. Cases and tenses are ordered by their translated
 * labels, so that order depends on the wording MorphologyTranslator returns.
 */
#include "dictionary_copy_text.h"

#include "domain/dictionary/dictionary_result_cards.h"
#include "domain/morphology/morphology_translator.h"

#include <QMap>
#include <QSet>

#include <algorithm>


namespace {

// A missing code goes to the translator as an empty string, so the callers below test a value
// before they ask for its label.
QString label(const std::optional<QString> &code)
{
    return MorphologyTranslator::translateGrammeme(code.value_or(QString()));
}

// Forms grouped by key, keys in the order of their first form.
struct Groups
{
    QStringList keys;
    QMap<QString, QStringList> forms;

    void add(const QString &key, const QString &form)
    {
        // The test has to come before operator[] below, which creates the entry: the other way
        // round every key would look known and none would reach the list.
        if (!forms.contains(key))
            keys.append(key);
        forms[key].append(form);
    }
};

// The case rank of a group key: its first word mapped back to a case code.
int caseRank(const QString &key)
{
    // These names must equal the case labels the translator gives, because the group keys are
    // built from those labels.
    static const QList<std::pair<QString, QString>> codes{{u"一格"_qs, u"nomn"_qs}, {u"二格"_qs, u"gent"_qs},
                                                          {u"三格"_qs, u"datv"_qs}, {u"四格"_qs, u"accs"_qs},
                                                          {u"五格"_qs, u"ablt"_qs}};
    const QString first = key.section(u' ', 0, 0);
    // A first word outside the table keeps this code. The key "二格 复数" has the first word "二格" and
    // so becomes "gent", while a name not listed ranks as "loct".
    QString code = u"loct"_qs;
    for (const auto &[name, caseCode] : codes)
        if (first == name)
            code = caseCode;
    return MorphologyTranslator::getCaseOrder(code);
}

// Takes the groups by value, so sorting the keys leaves the caller's copy as it was.
void appendCaseGroups(QStringList &lines, Groups groups)
{
    // The sort must be stable: keys that share a case, such as its singular and plural, have equal
    // rank and keep the order in which their forms arrived.
    std::stable_sort(groups.keys.begin(), groups.keys.end(),
                     [](const QString &a, const QString &b) { return caseRank(a) < caseRank(b); });
    for (const QString &key : groups.keys)
        lines.append(u"  " + key + u": " + groups.forms.value(key).join(u", "));
}

bool filled(const std::optional<QString> &value)
{
    return value && !value->isEmpty();
}

// Prints the cells under one heading per tense. Cells are first collected by tense label, then the
// labels are sorted, so cells of a tense need not be adjacent in the input and keep their input
// order.
void appendConjugation(QStringList &lines, const QList<ConjugationCell> &cells)
{
    QStringList keys;
    QMap<QString, QList<const ConjugationCell *>> byTense;
    // The map holds pointers into `cells`, which stays unchanged and alive for the whole call, so
    // no cell is copied.
    for (const ConjugationCell &cell : cells) {
        const QString key = cell.tense ? label(cell.tense) : u"其他"_qs;
        if (!byTense.contains(key))
            keys.append(key);
        byTense[key].append(&cell);
    }
    static const QStringList fixed{u"现在时"_qs, u"过去时"_qs, u"将来时"_qs, u"其他"_qs};
    // Labels in the fixed list come first, in list order. One outside it counts as 4, the list's
    // size, against a listed one, so it follows even "其他" at 3; two outside it compare as plain
    // strings.
    std::stable_sort(keys.begin(), keys.end(), [](const QString &a, const QString &b) {
        const qsizetype ra = fixed.indexOf(a), rb = fixed.indexOf(b);
        if (ra >= 0 || rb >= 0)
            return (ra < 0 ? fixed.size() : ra) < (rb < 0 ? fixed.size() : rb);
        return a < b;
    });
    for (const QString &key : keys) {
        lines.append(u"  " + key + u':');
        for (const ConjugationCell *cell : byTense.value(key)) {
            if (cell->form.isEmpty())
                continue;
            QString description;
            // The most specific label wins: person with number, then person alone, then number
            // alone. Gender labels a form only when neither person nor number is filled, and a
            // form with none of them is printed bare.
            if (filled(cell->person) && filled(cell->number))
                description = label(cell->person) + u' ' + label(cell->number);
            else if (filled(cell->person))
                description = label(cell->person);
            else if (filled(cell->number))
                description = label(cell->number);
            else if (filled(cell->gender))
                description = label(cell->gender);
            lines.append(u"    " + (description.isEmpty() ? QString() : description + u": ") + cell->form);
        }
    }
}

// Prints each distinct lexeme once with its distinct forms.
void appendLexemes(QStringList &lines, const QList<Lexeme> &lexemes)
{
    QList<Lexeme> kept;
    for (const Lexeme &lexeme : lexemes) {
        // Of lexemes with the same word the one with the longer form list stays, and on a tie the
        // first. With lists of 4, 7 and 7 forms the second wins, but it takes the place of the
        // first, so the order of words does not shift.
        auto same = std::find_if(kept.begin(), kept.end(), [&](const Lexeme &k) { return k.word == lexeme.word; });
        if (same == kept.end())
            kept.append(lexeme);
        else if (lexeme.lexemeForms.size() > same->lexemeForms.size())
            *same = lexeme;
    }
    for (const Lexeme &lexeme : kept) {
        QStringList forms;
        QSet<QString> seen;
        for (const LexemeForm &form : lexeme.lexemeForms)
            if (!form.word.isEmpty() && !seen.contains(form.word)) {
                seen.insert(form.word);
                forms.append(form.word);
            }
        // The heading is added only after this test, so a lexeme without a usable form leaves no
        // empty heading behind.
        if (forms.isEmpty())
            continue;
        // QString's own comparison goes by UTF-16 code units, not by a language's alphabet, so "ё"
        // sorts after "я".
        std::sort(forms.begin(), forms.end());
        lines.append(u"  " + lexeme.word + u':');
        // Ten forms to a line: 23 forms give lines of 10, 10 and 3, as mid stops at the end of the
        // list.
        for (qsizetype i = 0; i < forms.size(); i += 10)
            lines.append(u"    " + forms.mid(i, 10).join(u", "));
    }
}

// Closes each example with an empty line, so the section needs no extra one from build. An empty
// list prints nothing, not even the header.
void appendExamples(QStringList &lines, const QString &header, const QList<Example> &examples)
{
    if (examples.isEmpty())
        return;
    lines.append(header);
    for (const Example &example : examples)
        lines << u"俄语: " + example.russian << u"中文: " + example.chinese << QString();
}

} // namespace

namespace DictionaryCopyText {

// The analysis inside must be present along with its comprehensiveChanges and stemLexeme, since
// both are dereferenced below; the declension and conjugation parts may be missing and are tested
// one by one.
QStringList morphologyLines(const SmartAnalysisResult &analysis)
{
    QStringList lines;
    if (!analysis.primaryPos.isEmpty())
        lines.append(u"词性: " + MorphologyTranslator::translatePos(analysis.primaryPos));
    const QStringList normalForms = analysis.normalForms();
    if (!normalForms.isEmpty())
        lines.append(u"原形: " + normalForms.join(u", "));
    const QList<PosTag> posTags = analysis.posTags();
    if (!posTags.isEmpty()) {
        lines.append(u"词性标注:"_qs);
        for (const PosTag &posTag : posTags) {
            QStringList labels;
            for (const QString &grammeme : posTag.grammemes)
                labels.append(MorphologyTranslator::translateGrammeme(grammeme));
            lines.append(u"  " + posTag.word + (labels.isEmpty() ? QString() : u" (" + labels.join(u", ") + u')'));
        }
    }
    const ComprehensiveChangesData &changes = *analysis.analysis->comprehensiveChanges;
    if (changes.nounDeclension && !changes.nounDeclension->cells.isEmpty()) {
        lines.append(u"名词变格:"_qs);
        Groups groups;
        // A noun form needs both case and number, because the two together make its key; the case
        // must stand first, where caseRank reads it.
        for (const DeclensionCell &cell : changes.nounDeclension->cells)
            if (filled(cell.grammaticalCase) && filled(cell.number) && !cell.form.isEmpty())
                groups.add(label(cell.grammaticalCase) + u' ' + label(cell.number), cell.form);
        appendCaseGroups(lines, groups);
    }
    if (changes.adjectiveDeclension && !changes.adjectiveDeclension->cells.isEmpty()) {
        lines.append(u"形容词变格:"_qs);
        Groups groups;
        for (const DeclensionCell &cell : changes.adjectiveDeclension->cells) {
            if (!filled(cell.grammaticalCase) || cell.form.isEmpty())
                continue;
            // The case alone is enough for an adjective. Gender and number extend the key only as
            // a pair, so a form with a number but no gender is grouped under the bare case.
            QString key = label(cell.grammaticalCase);
            if (filled(cell.gender) && filled(cell.number))
                key += u' ' + label(cell.gender) + u' ' + label(cell.number);
            groups.add(key, cell.form);
        }
        appendCaseGroups(lines, groups);
    }
    if (changes.verbConjugation && !changes.verbConjugation->cells.isEmpty()) {
        lines.append(u"动词变位:"_qs);
        appendConjugation(lines, changes.verbConjugation->cells);
    }
    const QList<Lexeme> &lexemes = analysis.analysis->stemLexeme->lexemes;
    if (!lexemes.isEmpty()) {
        lines.append(u"词干词族:"_qs);
        appendLexemes(lines, lexemes);
    }
    return lines;
}

// Each section adds its own closing empty line, so any of them can drop out without disturbing the
// spacing of the others.
QString build(const DictionaryData &entry, const Shared<SmartAnalysisResult> &analysis,
              const std::optional<QString> &stressedWord)
{
    QStringList lines{u"=== 雀言坊词典 ==="_qs, QString()};
    lines.append(u"单词: " + DictionaryResultCards::headword(entry));
    if (!entry.pronunciation.transcription.isEmpty())
        lines.append(u"音标: " + entry.pronunciation.transcription);
    lines << u"翻译: " + entry.translation << QString();
    if (stressedWord)
        lines << u"重音标注: " + *stressedWord << QString();

    const Grammar &grammar = entry.grammar;
    if (grammar.partOfSpeech || grammar.gender || grammar.grammaticalCase) {
        lines.append(u"=== 语法信息 ==="_qs);
        if (grammar.partOfSpeech)
            lines.append(u"词性: " + *grammar.partOfSpeech);
        if (grammar.gender)
            lines.append(u"性别: " + *grammar.gender);
        if (grammar.grammaticalCase)
            lines.append(u"格: " + *grammar.grammaticalCase);
        lines.append(QString());
    }
    if (entry.tables && !entry.tables->isEmpty()) {
        lines.append(u"=== 变格变位 ==="_qs);
        for (const TableData &table : *entry.tables) {
            lines.append(table.title + u':');
            // The first two cells of a row become name and value. Shorter rows are skipped, which
            // also keeps at(1) within range, and further cells are not printed.
            for (const QStringList &row : table.rows)
                if (row.size() >= 2)
                    lines.append(u"  " + row.at(0) + u": " + row.at(1));
            lines.append(QString());
        }
    }
    if (entry.usage) {
        appendExamples(lines, u"=== 用法示例 ==="_qs, entry.usage->examples);
        appendExamples(lines, u"=== 常用表达 ==="_qs, entry.usage->expressions);
        appendExamples(lines, u"=== 使用场景 ==="_qs, entry.usage->contexts);
    }
    // The type is tested as well, so sentence data attached to an entry of another type is not
    // printed.
    if (entry.type == u"sentence" && entry.sentenceAnalysis) {
        const SentenceAnalysis &analysisOfSentence = *entry.sentenceAnalysis;
        lines.append(u"=== 句子分析 ==="_qs);
        if (!analysisOfSentence.structure.isEmpty())
            lines.append(u"句子结构: " + analysisOfSentence.structure);
        if (!analysisOfSentence.grammarAnalysis.isEmpty())
            lines.append(u"语法分析: " + analysisOfSentence.grammarAnalysis);
        if (!analysisOfSentence.directTranslation.isEmpty())
            lines.append(u"直译: " + analysisOfSentence.directTranslation);
        if (!analysisOfSentence.idiomsExplained.isEmpty())
            lines.append(u"惯用表达: " + analysisOfSentence.idiomsExplained.join(u", "));
        lines.append(QString());
    }
    // hasAnyWords guards the header; the three lists are then tested singly, because one may be
    // filled while the others are empty.
    if (entry.relatedWords && entry.relatedWords->hasAnyWords()) {
        lines.append(u"=== 相关词汇 ==="_qs);
        if (!entry.relatedWords->synonyms.isEmpty())
            lines.append(u"近义词: " + entry.relatedWords->synonyms.join(u", "));
        if (!entry.relatedWords->antonyms.isEmpty())
            lines.append(u"反义词: " + entry.relatedWords->antonyms.join(u", "));
        if (!entry.relatedWords->wordFamily.isEmpty())
            lines.append(u"同源词: " + entry.relatedWords->wordFamily.join(u", "));
        lines.append(QString());
    }
    if (entry.etymology && !entry.etymology->isEmpty())
        lines << u"=== 词源信息 ==="_qs << *entry.etymology << QString();
    if (entry.culturalNotes && !entry.culturalNotes->isEmpty())
        lines << u"=== 文化背景 ==="_qs << *entry.culturalNotes << QString();
    if (entry.aiExplanation) {
        const AIExplanation &explanation = *entry.aiExplanation;
        lines.append(u"=== 详细解释 ==="_qs);
        // Drops the whole line, label included, when its text is empty.
        const auto add = [&](const QString &name, const QString &text) {
            if (!text.isEmpty())
                lines.append(name + text);
        };
        add(u"详细含义: "_qs, explanation.detailedMeaning);
        add(u"使用指南: "_qs, explanation.usageGuide);
        add(u"学习技巧: "_qs, explanation.learningTips);
        add(u"常见错误: "_qs, explanation.commonMistakes);
        lines.append(QString());
    }
    // A null analysis means there is none to print, and the section is left out.
    if (analysis) {
        lines.append(u"=== 形态学分析 ==="_qs);
        lines.append(morphologyLines(*analysis));
        lines.append(QString());
    }
    QString text;
    // The line feed is appended to each line instead of joining with it, so the last line gets one
    // too.
    for (const QString &line : lines)
        text += line + u'\n';
    return text;
}

} // namespace DictionaryCopyText
