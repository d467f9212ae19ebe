#pragma once

#include "domain/morphology/morphology_tables.h"
#include "framework/property.h"

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <qqmlintegration.h>

// One lexeme card of the panel: its distinct forms, the first six of them
// for the collapsed card and the line that says how many more there are.
struct MorphologyLexemeView
{
    Q_GADGET
    QML_VALUE_TYPE(morphologyLexemeView)
    Q_PROPERTY(QString word MEMBER word CONSTANT)
    Q_PROPERTY(QStringList forms MEMBER forms CONSTANT)
    Q_PROPERTY(QStringList preview MEMBER preview CONSTANT)
    Q_PROPERTY(QString moreText MEMBER moreText CONSTANT)

public:
    QString word;
    QStringList forms;
    QStringList preview;
    QString moreText; // empty with six forms or fewer
};

// What the morphology panel draws of one smart analysis, made once per result
// object: a host that sets the same result again (a redraw, a theme change)
// recomputes nothing, so the dark flag stays as it was captured. The lexemes
// a user opened stay open for the next result.
class MorphologyPanelState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // A SmartAnalysisResult; a result is the same when it shares its analysis.
    Q_PROPERTY(QVariant smartResult READ smartResult WRITE setSmartResult NOTIFY cacheChanged)
    Q_PROPERTY(bool dark READ dark NOTIFY cacheChanged)
    Q_PROPERTY(bool hasNounDeclension READ hasNounDeclension NOTIFY cacheChanged)
    Q_PROPERTY(bool hasAdjectiveDeclension READ hasAdjectiveDeclension NOTIFY cacheChanged)
    Q_PROPERTY(bool hasVerbConjugation READ hasVerbConjugation NOTIFY cacheChanged)
    Q_PROPERTY(QString nounTitle READ nounTitle NOTIFY cacheChanged)
    Q_PROPERTY(QList<MorphologyTableRow> nounRows READ nounRows NOTIFY cacheChanged)
    Q_PROPERTY(QList<MorphologyTableRow> adjectiveRows READ adjectiveRows NOTIFY cacheChanged)
    Q_PROPERTY(bool hasPresentTable READ hasPresentTable NOTIFY cacheChanged)
    Q_PROPERTY(bool hasPastTable READ hasPastTable NOTIFY cacheChanged)
    Q_PROPERTY(QList<MorphologyTableRow> presentRows READ presentRows NOTIFY cacheChanged)
    Q_PROPERTY(QList<MorphologyTableRow> pastRows READ pastRows NOTIFY cacheChanged)
    Q_PROPERTY(QList<MorphologyVerbCategory> verbCategories READ verbCategories NOTIFY cacheChanged)
    Q_PROPERTY(QList<MorphologyLexemeView> lexemes READ lexemes NOTIFY cacheChanged)
    Q_PROPERTY(QStringList suggestions READ suggestions NOTIFY cacheChanged)
    // How often the cache was made; a redraw with the same result leaves it.
    Q_PROPERTY(int cacheVersion READ cacheVersion NOTIFY cacheChanged)
    Q_PROPERTY(QStringList expandedLexemes READ expandedLexemes NOTIFY expandedLexemesChanged)

public:
    explicit MorphologyPanelState(QObject *parent = nullptr);

    QVariant smartResult() const { return m_result ? QVariant::fromValue(*m_result) : QVariant(); }
    void setSmartResult(const QVariant &value);
    // Same as above, for C++ hosts and tests.
    void setResult(const SmartAnalysisResult &result);

    bool dark() const { return m_dark; }
    bool hasNounDeclension() const { return m_hasNoun; }
    bool hasAdjectiveDeclension() const { return m_hasAdjective; }
    bool hasVerbConjugation() const { return m_hasVerb; }
    QString nounTitle() const { return m_nounTitle; }
    QList<MorphologyTableRow> nounRows() const { return m_nounRows; }
    QList<MorphologyTableRow> adjectiveRows() const { return m_adjectiveRows; }
    bool hasPresentTable() const { return m_verb.hasPresent; }
    bool hasPastTable() const { return m_verb.hasPast; }
    QList<MorphologyTableRow> presentRows() const { return m_verb.present; }
    QList<MorphologyTableRow> pastRows() const { return m_verb.past; }
    QList<MorphologyVerbCategory> verbCategories() const { return m_verb.categories; }
    QList<MorphologyLexemeView> lexemes() const { return m_lexemes; }
    QStringList suggestions() const { return m_result ? m_result->analysis->spellCheck->suggestions : QStringList(); }
    int cacheVersion() const { return m_cacheVersion; }
    QStringList expandedLexemes() const { return m_expanded; }

    Q_INVOKABLE bool isExpanded(const QString &lexeme) const { return m_expanded.contains(lexeme); }
    Q_INVOKABLE void toggleLexeme(const QString &lexeme);
    Q_INVOKABLE void expandLexeme(const QString &lexeme);

    // Lexemes by word, first place kept; a later one with strictly more forms wins.
    static QList<MorphologyLexemeView> lexemeViews(const QList<Lexeme> &lexemes);
    // The lower-cased part-of-speech text the word classes are tested on.
    static QString posText(const SmartAnalysisResult &result);

Q_SIGNALS:
    void cacheChanged();
    void expandedLexemesChanged();

private:
    void recompute();

    std::optional<SmartAnalysisResult> m_result;
    bool m_dark = false;
    bool m_hasNoun = false;
    bool m_hasAdjective = false;
    bool m_hasVerb = false;
    QString m_nounTitle;
    QList<MorphologyTableRow> m_nounRows;
    QList<MorphologyTableRow> m_adjectiveRows;
    MorphologyVerbTables m_verb;
    QList<MorphologyLexemeView> m_lexemes;
    int m_cacheVersion = 0;
    QStringList m_expanded;
};
