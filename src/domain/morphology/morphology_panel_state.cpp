/*
 * Reduces a smart analysis to the flags, table rows and lexeme cards a panel draws, and holds them
 * until the result changes. Both setters store or drop the result first and then call recompute(),
 * which clears the derived members, rebuilds them from the stored result and emits one signal. The
 * words a user opened live in a separate list with its own signal, so recompute() never touches
 * them.
 */
#include "morphology_panel_state.h"

#include "design/theme_service.h"

#include <QHash>

#include <algorithm>

namespace {

// Plain substring test that minds letter case: "npro" is already hit by "pro". Names must be lower
// case, because posText() lowers the text they are looked up in.
bool containsAnyOf(const QString &text, std::initializer_list<const char *> names)
{
    return std::any_of(names.begin(), names.end(), [&](const char *name) { return text.contains(QString::fromUtf8(name)); });
}

constexpr qsizetype morphologyLexemePreviewSize = 6;

} // namespace

MorphologyPanelState::MorphologyPanelState(QObject *parent) : QObject(parent)
{ }

// A value that holds no SmartAnalysisResult clears the panel; when it is already empty, nothing is
// recomputed and no signal goes out.
void MorphologyPanelState::setSmartResult(const QVariant &value)
{
    if (!value.canConvert<SmartAnalysisResult>()) {
        if (!m_result)
            return;
        m_result.reset();
        recompute();
        return;
    }
    setResult(value.value<SmartAnalysisResult>());
}

void MorphologyPanelState::setResult(const SmartAnalysisResult &result)
{
    // Records are shared, never changed: the same analysis object is the same result.
    if (m_result && m_result->analysis == result.analysis && m_result->primaryPos == result.primaryPos)
        return;
    m_result = result;
    recompute();
}

// Joins every source of the word class, so "NOUN", "noun" and one tag "ADJF" give
// "noun,noun,adjf". The comma keeps a name from matching across two neighbouring parts. The
// analysis, its changes and its tagging must not be null.
QString MorphologyPanelState::posText(const SmartAnalysisResult &result)
{
    QStringList parts = {result.primaryPos, result.analysis->comprehensiveChanges->pos};
    for (const PosTag &tag : result.analysis->posTagging->posTags) {
        if (!tag.pos.isEmpty())
            parts.append(tag.pos);
    }
    return parts.join(u',').toLower();
}

QList<MorphologyLexemeView> MorphologyPanelState::lexemeViews(const QList<Lexeme> &lexemes)
{
    // Pointers into the caller's list, which must stay unchanged until the views are built.
    QList<const Lexeme *> kept;
    QHash<QString, qsizetype> placeOf;
    for (const Lexeme &lexeme : lexemes) {
        const auto place = placeOf.constFind(lexeme.word);
        if (place == placeOf.constEnd()) {
            placeOf.insert(lexeme.word, kept.size());
            kept.append(&lexeme);
        } else if (lexeme.lexemeForms.size() > kept[*place]->lexemeForms.size()) {
            // Only the pointer is swapped, so the index in `placeOf` stays right: "a" with 3
            // forms, "b", then "a" with 7 gives the 7-form "a" first and "b" second. On equal
            // counts the earlier one stays.
            kept[*place] = &lexeme;
        }
    }
    QList<MorphologyLexemeView> views;
    for (const Lexeme *lexeme : kept) {
        MorphologyLexemeView view{lexeme->word, {}, {}, {}};
        // Forms that differ only in grammemes share a spelling and count once here: 8 distinct
        // spellings give a preview of 6 and a line that speaks of 2 more.
        for (const LexemeForm &form : lexeme->lexemeForms) {
            if (!view.forms.contains(form.word))
                view.forms.append(form.word);
        }
        view.preview = view.forms.mid(0, morphologyLexemePreviewSize);
        if (view.forms.size() > morphologyLexemePreviewSize)
            view.moreText = QStringLiteral("还有 %1 个词形，点击展开查看全部").arg(view.forms.size() - morphologyLexemePreviewSize);
        views.append(view);
    }
    return views;
}

void MorphologyPanelState::recompute()
{
    const ThemeService *theme = ThemeService::to();
    m_dark = theme && theme->isDarkMode();
    m_hasNoun = m_hasAdjective = m_hasVerb = false;
    m_nounTitle.clear();
    m_nounRows.clear();
    m_adjectiveRows.clear();
    m_verb = {};
    m_lexemes.clear();
    if (m_result) {
        const QString pos = posText(*m_result);
        const bool nounLike = containsAnyOf(pos, {"noun", "名词", "существительное", "subst", "npro", "adpro", "pro", "pron", "местоим"});
        const bool adjectiveLike = containsAnyOf(pos, {"adj", "形容词", "прил", "adjf", "adjs", "comp", "supr"});
        const bool verbLike = containsAnyOf(pos, {"verb", "动词", "глаг", "infn", "prtf", "grnd", "prts"});
        const ComprehensiveChangesData &changes = *m_result->analysis->comprehensiveChanges;
        // Each flag needs both a matching word class and the data for it, and more than one may be
        // set.
        m_hasNoun = nounLike && changes.nounDeclension && !changes.nounDeclension->cells.isEmpty();
        m_hasAdjective = adjectiveLike && changes.adjectiveDeclension && !changes.adjectiveDeclension->cells.isEmpty();
        // No cells are asked for here, because the verb tables are filled from the lexemes; the
        // conjugation record only opens the section.
        m_hasVerb = verbLike && changes.verbConjugation != nullptr;
        const QList<Lexeme> &lexemes = m_result->analysis->stemLexeme->lexemes;
        if (m_hasNoun) {
            m_nounTitle = MorphologyTables::declensionTitle(changes.nounDeclension->pos);
            m_nounRows = MorphologyTables::nounRows(changes.nounDeclension->cells);
        }
        if (m_hasAdjective)
            m_adjectiveRows = MorphologyTables::adjectiveRows(changes.adjectiveDeclension->cells);
        if (m_hasVerb)
            m_verb = MorphologyTables::verbTables(lexemes);
        m_lexemes = lexemeViews(lexemes);
    }
    // Raised before the signal, so a handler that reads the version sees the new one. Clearing the
    // result counts too.
    ++m_cacheVersion;
    Q_EMIT cacheChanged();
}

void MorphologyPanelState::toggleLexeme(const QString &lexeme)
{
    if (!m_expanded.removeOne(lexeme))
        m_expanded.append(lexeme);
    Q_EMIT expandedLexemesChanged();
}

void MorphologyPanelState::expandLexeme(const QString &lexeme)
{
    // Keeps each word in the list once, which is why a single removeOne() in toggleLexeme() is
    // enough to close it.
    if (m_expanded.contains(lexeme))
        return;
    m_expanded.append(lexeme);
    Q_EMIT expandedLexemesChanged();
}
