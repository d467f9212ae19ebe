/*
 * Turns the records of a morphology analysis into plain text, one function per kind of record. The
 * three paradigm functions hand their cells to the template `paradigmText` and differ only in the
 * label they build for a cell. The smart analysis and the comprehensive changes write their own
 * head first and then reuse those functions for whichever paradigms are set, so a change to the
 * paradigm layout shows in them too. Nothing is kept between calls.
 */
#include "morphology_copy_text.h"

#include <QList>
#include <QStringList>

namespace {

// Every value other than "perf" gives the word for imperfective, an empty or unknown tag included.
QString aspectWord(const QString &aspect)
{
    return aspect == QLatin1String("perf") ? QStringLiteral("完成体") : QStringLiteral("未完成体");
}

QString yesNo(bool value)
{
    return value ? QStringLiteral("是") : QStringLiteral("否");
}

// "原形"/"词性", a blank line, then one line per group of cells in the order
// each group first came: its label, ": ", its forms joined by ", ".
template<class Cell, class Label>
QString paradigmText(const QString &normalForm, const QString &pos, const QList<Cell> &cells, Label label)
{
    QString text = u"原形: " + normalForm + u"\n词性: " + pos + u"\n\n";
    // The two lists run in parallel: index i in one belongs to index i in the other, so they must
    // grow together. Cells labelled a, b, a with forms 1, 2, 3 give the lines "a: 1, 3" and "b:
    // 2".
    QStringList labels;
    QList<QStringList> forms;
    for (const Cell &cell : cells) {
        const QString key = label(cell);
        qsizetype index = labels.indexOf(key);
        if (index < 0) {
            index = labels.size();
            labels.append(key);
            forms.append(QStringList());
        }
        forms[index].append(cell.form);
    }
    for (qsizetype i = 0; i < labels.size(); ++i)
        text += labels[i] + u": " + forms[i].join(QStringLiteral(", ")) + u'\n';
    return text;
}

// A missing tag becomes empty text while the brackets around it stay, so a noun cell without a
// number is labelled with its case and "()".
QString tag(const std::optional<QString> &value)
{
    return value.value_or(QString());
}

} // namespace

namespace MorphologyCopyText {

QString declension(const DeclensionResult &result)
{
    return paradigmText(result.normalForm, result.pos, result.cells, [](const DeclensionCell &cell) -> QString {
        return tag(cell.grammaticalCase) + u" (" + tag(cell.number) + u')';
    });
}

QString adjectiveDeclension(const AdjectiveDeclensionResult &result)
{
    return paradigmText(result.normalForm, result.pos, result.cells, [](const DeclensionCell &cell) -> QString {
        return tag(cell.grammaticalCase) + u" (" + tag(cell.number) + u", " + tag(cell.gender) + u')';
    });
}

QString verbConjugation(const VerbConjugationResult &result)
{
    return paradigmText(result.normalForm, result.pos, result.cells, [](const ConjugationCell &cell) -> QString {
        return tag(cell.tense) + u" (" + tag(cell.person) + u')';
    });
}

QString smartAnalysis(const SmartAnalysisResult &result)
{
    QString text = u"=== 形态学分析结果 ===\n输入: " + result.input + u"\n主要词性: " + result.primaryPos
        + u"\n是否已知: " + yesNo(result.isKnown) + u"\n\n";
    const ComprehensiveChangesData &changes = *result.analysis->comprehensiveChanges;
    // Paradigm text already ends in a line feed; the extra one leaves a blank line after each
    // section.
    if (changes.nounDeclension)
        text += u"名词变格:\n" + declension(*changes.nounDeclension) + u'\n';
    if (changes.adjectiveDeclension)
        text += u"形容词变格:\n" + adjectiveDeclension(*changes.adjectiveDeclension) + u'\n';
    if (changes.verbConjugation)
        text += u"动词变位:\n" + verbConjugation(*changes.verbConjugation) + u'\n';
    return text;
}

QString rootAspect(const RootAspectAnalysisResult &result)
{
    QString text = u"=== 词根和动词体分析 ===\n输入: " + result.input + u"\n是否已知: " + yesNo(result.isKnown) + u"\n\n";
    for (const RootAspectAnalysis &reading : result.rootAnalysis) {
        text += u"单词: " + reading.word + u"\n原形: " + reading.normalForm + u"\n词性: " + reading.pos + u"\n词根: "
            + reading.root + u"\n词干: " + reading.stem + u'\n';
        // The pair is looked at only when the reading has an aspect of its own; a pair without one
        // is not printed.
        if (reading.aspect) {
            text += u"动词体: " + aspectWord(*reading.aspect) + u'\n';
            if (reading.aspectPair)
                text += u"配对体: " + aspectWord(reading.aspectPair->aspect) + u" - " + reading.aspectPair->word + u'\n';
        }
        if (!reading.grammemes.isEmpty())
            text += u"语法特征: " + reading.grammemes.join(QStringLiteral(", ")) + u'\n';
        text += u'\n';
    }
    return text;
}

QString comprehensiveChanges(const ComprehensiveChangesResult &result)
{
    QString text = u"原形: " + result.normalForm + u"\n词性: " + result.pos + u"\n\n";
    // Each nested paradigm brings its own head, so base form and part of speech appear again under
    // the ones written above.
    if (result.nounDeclension)
        text += declension(*result.nounDeclension) + u"\n\n";
    if (result.adjectiveDeclension)
        text += adjectiveDeclension(*result.adjectiveDeclension) + u"\n\n";
    if (result.verbConjugation)
        text += verbConjugation(*result.verbConjugation) + u'\n';
    return text;
}

} // namespace MorphologyCopyText
