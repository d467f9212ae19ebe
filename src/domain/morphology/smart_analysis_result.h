#pragma once

#include "base/model/json_fields.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <qqmlintegration.h>

#include <memory>
#include <optional>
#include <stdexcept>

// The morphology server's answers as immutable records. A record is built
// once by its reader and then only shared (`Shared<T>`): a changed copy is a
// new record that keeps the untouched parts as the same objects, so views can
// tell a new result from the one they show by identity alone.
//
// Readers are strict about types and lenient about absence: a missing or null
// key gives the default (a part gives an empty record, so every part exists),
// a value of the wrong kind throws `MorphologyReadError` and fails the whole
// answer. Keys the program does not keep are still checked.

template<class T>
using Shared = std::shared_ptr<const T>;

struct MorphologyReadError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

namespace MorphologyRecords {
// One empty record per type, shared by every default-built record.
template<class T>
const Shared<T> &empty()
{
    static const Shared<T> instance = std::make_shared<const T>();
    return instance;
}
} // namespace MorphologyRecords

struct PosTag
{
    Q_GADGET
    QML_VALUE_TYPE(posTag)
    Q_PROPERTY(QString word MEMBER word CONSTANT)
    Q_PROPERTY(QString pos MEMBER pos CONSTANT)
    Q_PROPERTY(QStringList grammemes MEMBER grammemes CONSTANT)

public:
    QString word;
    QString pos;
    QStringList grammemes;

    static PosTag fromJson(const Json &json);
};

struct PosTaggingData
{
    QList<PosTag> posTags;
    static PosTaggingData fromJson(const Json &json);
};

// One form of a declension table; case ("case" on the wire), number and
// gender may be missing.
struct DeclensionCell
{
    std::optional<QString> grammaticalCase;
    std::optional<QString> number;
    std::optional<QString> gender;
    QString form;

    static DeclensionCell fromJson(const Json &json);
};

struct ConjugationCell
{
    std::optional<QString> tense;
    std::optional<QString> person;
    std::optional<QString> number;
    std::optional<QString> gender;
    QString form;

    static ConjugationCell fromJson(const Json &json);
};

// The fields a noun and an adjective table share; each is its own type.
struct DeclensionTable
{
    QString input;
    QString normalForm;
    QString pos;
    QList<DeclensionCell> cells;
};

struct DeclensionResult : DeclensionTable
{
    static DeclensionResult fromJson(const Json &json);
};

struct AdjectiveDeclensionResult : DeclensionTable
{
    static AdjectiveDeclensionResult fromJson(const Json &json);
};

struct VerbConjugationResult
{
    QString input;
    QString normalForm;
    QString pos;
    QList<ConjugationCell> cells;

    static VerbConjugationResult fromJson(const Json &json);
};

// The paradigms inside a smart analysis; each may be absent.
struct ComprehensiveChangesData
{
    QString input;
    QString language = QStringLiteral("ru");
    QString normalForm;
    QString pos;
    Shared<DeclensionResult> nounDeclension;
    Shared<AdjectiveDeclensionResult> adjectiveDeclension;
    Shared<VerbConjugationResult> verbConjugation;

    static ComprehensiveChangesData fromJson(const Json &json);
};

struct LexemeForm
{
    QString word;
    QStringList grammemes;

    static LexemeForm fromJson(const Json &json);
};

struct Lexeme
{
    QString word;
    QList<LexemeForm> lexemeForms;

    static Lexeme fromJson(const Json &json);
};

struct StemLexemeData
{
    QList<Lexeme> lexemes;
    static StemLexemeData fromJson(const Json &json);
};

struct NormalFormsData
{
    QStringList normalForms;
    static NormalFormsData fromJson(const Json &json);
};

struct SpellCheckData
{
    QStringList suggestions;
    static SpellCheckData fromJson(const Json &json);
};

struct SmartAnalysisData
{
    Shared<PosTaggingData> posTagging = MorphologyRecords::empty<PosTaggingData>();
    Shared<ComprehensiveChangesData> comprehensiveChanges = MorphologyRecords::empty<ComprehensiveChangesData>();
    Shared<StemLexemeData> stemLexeme = MorphologyRecords::empty<StemLexemeData>();
    Shared<NormalFormsData> normalForms = MorphologyRecords::empty<NormalFormsData>();
    Shared<SpellCheckData> spellCheck = MorphologyRecords::empty<SpellCheckData>();

    static SmartAnalysisData fromJson(const Json &json);
};

// The answer of "/smart-analysis". In QML a value whose lists read through
// to its parts.
struct SmartAnalysisResult
{
    Q_GADGET
    QML_VALUE_TYPE(smartAnalysisResult)
    Q_PROPERTY(QString input MEMBER input CONSTANT)
    Q_PROPERTY(bool isKnown MEMBER isKnown CONSTANT)
    Q_PROPERTY(QString primaryPos MEMBER primaryPos CONSTANT)
    Q_PROPERTY(double confidence MEMBER confidence CONSTANT)
    Q_PROPERTY(QStringList normalForms READ normalForms CONSTANT)
    Q_PROPERTY(QList<PosTag> posTags READ posTags CONSTANT)

public:
    QString input;
    QString language = QStringLiteral("ru");
    bool isKnown = false;
    QString primaryPos; // a tag such as "VERB"; "" when missing
    double confidence = 0.0;
    Shared<SmartAnalysisData> analysis = MorphologyRecords::empty<SmartAnalysisData>();

    QStringList normalForms() const { return analysis->normalForms->normalForms; }
    QList<PosTag> posTags() const { return analysis->posTagging->posTags; }

    static SmartAnalysisResult fromJson(const Json &json);
};

namespace MorphologyRecords {
// `result` with one change to its comprehensive changes: a new record whose
// other parts, and whose changes' other paradigms, are the same objects.
template<class Edit>
Shared<SmartAnalysisResult> withChanges(const SmartAnalysisResult &result, Edit edit)
{
    ComprehensiveChangesData changes = *result.analysis->comprehensiveChanges;
    edit(changes);
    SmartAnalysisData analysis = *result.analysis;
    analysis.comprehensiveChanges = std::make_shared<const ComprehensiveChangesData>(std::move(changes));
    SmartAnalysisResult copy = result;
    copy.analysis = std::make_shared<const SmartAnalysisData>(std::move(analysis));
    return std::make_shared<const SmartAnalysisResult>(std::move(copy));
}
} // namespace MorphologyRecords

struct AspectPair
{
    QString aspect;
    QString word;

    static AspectPair fromJson(const Json &json);
};

// One reading of the root and aspect answer.
struct RootAspectAnalysis
{
    Q_GADGET
    QML_VALUE_TYPE(rootAspectAnalysis)
    Q_PROPERTY(QString word MEMBER word CONSTANT)
    Q_PROPERTY(QString normalForm MEMBER normalForm CONSTANT)
    Q_PROPERTY(QString pos MEMBER pos CONSTANT)
    Q_PROPERTY(QString root MEMBER root CONSTANT)
    Q_PROPERTY(QString stem MEMBER stem CONSTANT)
    Q_PROPERTY(QString aspectLabel READ aspectLabel CONSTANT)
    Q_PROPERTY(QString aspectPairWord READ aspectPairWord CONSTANT)
    Q_PROPERTY(bool hasAspectPair READ hasAspectPair CONSTANT)
    // "完成体" when the partner is perfective, else "未完成体".
    Q_PROPERTY(QString aspectPairLabel READ aspectPairLabel CONSTANT)
    Q_PROPERTY(QStringList grammemes MEMBER grammemes CONSTANT)

public:
    QString word;
    QString normalForm;
    QString pos;
    QString root;
    QString stem;
    std::optional<QString> aspect;
    std::optional<AspectPair> aspectPair;
    QStringList grammemes;

    // None without an aspect; "完成体" for "perf", "未完成体" for any other.
    std::optional<QString> aspectName() const;
    QString aspectLabel() const { return aspectName().value_or(QString()); }
    QString aspectPairWord() const { return aspectPair ? aspectPair->word : QString(); }
    bool hasAspectPair() const { return aspectPair.has_value(); }
    QString aspectPairLabel() const;

    static RootAspectAnalysis fromJson(const Json &json);
};

// The answer of "/root-aspect-analysis".
struct RootAspectAnalysisResult
{
    Q_GADGET
    QML_VALUE_TYPE(rootAspectAnalysisResult)
    Q_PROPERTY(QString input MEMBER input CONSTANT)
    Q_PROPERTY(bool isKnown MEMBER isKnown CONSTANT)
    Q_PROPERTY(QList<RootAspectAnalysis> rootAnalysis MEMBER rootAnalysis CONSTANT)

public:
    QString input;
    bool isKnown = false;
    QList<RootAspectAnalysis> rootAnalysis;

    static RootAspectAnalysisResult fromJson(const Json &json);
};

// The answer of "/comprehensive-changes".
struct ComprehensiveChangesResult
{
    QString input;
    QString normalForm;
    QString pos;
    Shared<DeclensionResult> nounDeclension;
    Shared<AdjectiveDeclensionResult> adjectiveDeclension;
    Shared<VerbConjugationResult> verbConjugation;

    static ComprehensiveChangesResult fromJson(const Json &json);
};

// The answer of "/spell-check".
struct SpellCheckResult
{
    bool isKnown = false;
    QStringList suggestions;

    static SpellCheckResult fromJson(const Json &json);
};
