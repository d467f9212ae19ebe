#pragma once

#include "base/model/json_fields.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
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
    Q_PROPERTY(QVariantList posTags READ posTagList CONSTANT)

public:
    QString primaryPos; // an OpenCorpora tag such as "VERB"; "" when missing
    QStringList normalForms;
    QList<PosTag> posTags;
    std::optional<QList<DeclensionCell>> nounDeclension;
    std::optional<QList<DeclensionCell>> adjectiveDeclension;
    std::optional<QList<ConjugationCell>> verbConjugation;
    QList<Lexeme> lexemes;
    Json raw;

    QVariantList posTagList() const;
    static SmartAnalysisResult fromJson(const Json &json);
    bool operator==(const SmartAnalysisResult &) const = default;
};

// The root and aspect analysis of a word, kept whole.
struct RootAspectAnalysisResult
{
    Q_GADGET
    QML_VALUE_TYPE(rootAspectAnalysisResult)
    // The answer's top-level texts and numbers, for a plain listing.
    Q_PROPERTY(QVariantMap fields READ fields CONSTANT)

public:
    Json raw;

    QVariantMap fields() const;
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
