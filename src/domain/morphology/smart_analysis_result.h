#pragma once

#include "base/model/json_fields.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <qqmlintegration.h>

#include <optional>

// What the morphology server's answers say of one word, as far as the
// program reads them. Values the server leaves out stay absent or empty;
// `raw` keeps the whole answer for the views that show more.

// One tagged word of a smart analysis.
struct PosTag
{
    Q_GADGET
    QML_VALUE_TYPE(posTag)
    Q_PROPERTY(QString word MEMBER word CONSTANT)
    Q_PROPERTY(QStringList grammemes MEMBER grammemes CONSTANT)

public:
    QString word;
    QStringList grammemes;
    bool operator==(const PosTag &) const = default;
};

// One form of a declension table; case, number and gender may be missing.
struct DeclensionCell
{
    std::optional<QString> grammaticalCase;
    std::optional<QString> number;
    std::optional<QString> gender;
    QString form;
    bool operator==(const DeclensionCell &) const = default;
};

struct ConjugationCell
{
    std::optional<QString> tense;
    std::optional<QString> person;
    std::optional<QString> number;
    std::optional<QString> gender;
    QString form;
    bool operator==(const ConjugationCell &) const = default;
};

struct Lexeme
{
    QString word;
    QStringList lexemeForms;
    bool operator==(const Lexeme &) const = default;
};

struct SmartAnalysisResult
{
    Q_GADGET
    QML_VALUE_TYPE(smartAnalysisResult)
    Q_PROPERTY(QString primaryPos MEMBER primaryPos CONSTANT)
    Q_PROPERTY(QStringList normalForms MEMBER normalForms CONSTANT)
    Q_PROPERTY(QList<PosTag> posTags MEMBER posTags CONSTANT)

public:
    QString primaryPos; // an OpenCorpora tag such as "VERB"; "" when missing
    QStringList normalForms;
    QList<PosTag> posTags;
    std::optional<QList<DeclensionCell>> nounDeclension;
    std::optional<QList<DeclensionCell>> adjectiveDeclension;
    std::optional<QList<ConjugationCell>> verbConjugation;
    QList<Lexeme> lexemes;
    Json raw;

    static SmartAnalysisResult fromJson(const Json &json);
    bool operator==(const SmartAnalysisResult &) const = default;
};

// One top-level text or number of the root and aspect answer.
struct AnalysisField
{
    Q_GADGET
    QML_VALUE_TYPE(analysisField)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)

public:
    QString name;
    QString value; // a number as a script would print it
    bool operator==(const AnalysisField &) const = default;
};

// The root and aspect analysis of a word, kept whole.
struct RootAspectAnalysisResult
{
    Q_GADGET
    QML_VALUE_TYPE(rootAspectAnalysisResult)
    // The answer's top-level texts and numbers by name, for a plain listing.
    Q_PROPERTY(QList<AnalysisField> fields READ fields CONSTANT)

public:
    Json raw;

    QList<AnalysisField> fields() const;
    bool operator==(const RootAspectAnalysisResult &) const = default;
};

struct SpellCheckResult
{
    bool isKnown = false;
    QStringList suggestions;
};

struct StressResult
{
    bool success = false;
    bool hasStress = false;
    QString stressedWord; // the stress is U+0301 after the stressed vowel
};
