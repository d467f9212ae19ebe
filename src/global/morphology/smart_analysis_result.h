#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What the morphology server's smart analysis says of one word, as far as the
// dictionary reads it. Values the server leaves out stay absent or empty.

struct PosTag
{
    QString word;
    QStringList grammemes;
};

// One form of a declension table; case, number and gender may be missing.
struct DeclensionCell
{
    std::optional<QString> grammaticalCase;
    std::optional<QString> number;
    std::optional<QString> gender;
    QString form;
};

struct ConjugationCell
{
    std::optional<QString> tense;
    std::optional<QString> person;
    std::optional<QString> number;
    std::optional<QString> gender;
    QString form;
};

struct Lexeme
{
    QString word;
    QStringList lexemeForms;
};

struct SmartAnalysisResult
{
    QString primaryPos; // an OpenCorpora tag such as "VERB"; "" when missing
    QStringList normalForms;
    QList<PosTag> posTags;
    std::optional<QList<DeclensionCell>> nounDeclension;
    std::optional<QList<DeclensionCell>> adjectiveDeclension;
    std::optional<QList<ConjugationCell>> verbConjugation;
    QList<Lexeme> lexemes;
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
