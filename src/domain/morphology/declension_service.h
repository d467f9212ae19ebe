#pragma once

#include "base/model/json_fields.h"
#include "framework/result.h"

#include <QCoroTask>
#include <QString>
#include <qqmlintegration.h>

// The six case forms of a word as the morphology server's "/api/analyze"
// answers them; a form it leaves out is "".
struct Cases
{
    Q_GADGET
    QML_VALUE_TYPE(declensionCases)
    Q_PROPERTY(QString nominative MEMBER nominative CONSTANT)
    Q_PROPERTY(QString genitive MEMBER genitive CONSTANT)
    Q_PROPERTY(QString dative MEMBER dative CONSTANT)
    Q_PROPERTY(QString accusative MEMBER accusative CONSTANT)
    Q_PROPERTY(QString instrumental MEMBER instrumental CONSTANT)
    Q_PROPERTY(QString prepositional MEMBER prepositional CONSTANT)

public:
    QString nominative;
    QString genitive;
    QString dative;
    QString accusative;
    QString instrumental;
    QString prepositional;

    bool operator==(const Cases &) const = default;
    // Every key text or none; another kind fails.
    static Result<Cases> fromJson(const Json &json);
};

// One word's declension: base form, part of speech, cases, gender and
// number, each as the server wrote it ("" when it gave none).
struct AnalysisData
{
    Q_GADGET
    QML_VALUE_TYPE(analysisData)
    Q_PROPERTY(QString normalForm MEMBER normalForm CONSTANT)
    Q_PROPERTY(QString pos MEMBER pos CONSTANT)
    Q_PROPERTY(Cases cases MEMBER cases CONSTANT)
    Q_PROPERTY(QString gender MEMBER gender CONSTANT)
    Q_PROPERTY(QString number MEMBER number CONSTANT)

public:
    QString normalForm;
    QString pos;
    Cases cases;
    QString gender;
    QString number;

    bool operator==(const AnalysisData &) const = default;
    // "cases" must be an object; "original" and "word" are checked, not kept.
    static Result<AnalysisData> fromJson(const Json &json);
};

// What the declension query page asks: the word cleaned, checked and posted
// to "/api/analyze" on the morphology server (no session headers, no
// retries, 10 s for the whole exchange on the program's clock). Two answer
// shapes are read, {success, data, error} and the flat record. When the
// server cannot help, the built-in pronoun table answers. A refused word
// fails at once; every other failure is logged, falls back to the table and
// otherwise shows the toast "变格查询异常: " before it fails the result.
// Calls share nothing, so they may overlap.
class DeclensionService
{
public:
    static DeclensionService &instance();

    static constexpr qint64 timeoutMs = 10000;
    static constexpr int maxWordLength = 50;

    QCoro::Task<Result<AnalysisData>> analyze(QString word) const;

    // The morphology server's base address (MorphologyService::baseUrl).
    static QString baseUrl();
    // Trimmed, stress marks, quotes and punctuation removed, then the first
    // run of Ruzezon letters and hyphens; "" when there is none.
    static QString sanitizeWord(const QString &word);
    // A text for the log: past 500 characters, its head and full length.
    static QString truncate(const QString &text);
};
