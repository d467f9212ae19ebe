#pragma once

#include "base/model/json_fields.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <qqmlintegration.h>

// The stress server's answer for one word, also the record its cache keeps.
// Decoding is strict about kinds (a wrong one fails the answer) and lenient
// about absence (every field has its default). The server's "source" is
// never read: a decoded answer names the program itself.
struct StressResult
{
    Q_GADGET
    QML_VALUE_TYPE(stressResult)
    Q_PROPERTY(bool success MEMBER success CONSTANT)
    Q_PROPERTY(QString originalWord MEMBER originalWord CONSTANT)
    Q_PROPERTY(QString stressedWord MEMBER stressedWord CONSTANT)
    Q_PROPERTY(bool hasStress MEMBER hasStress CONSTANT)
    Q_PROPERTY(double confidence MEMBER confidence CONSTANT)
    Q_PROPERTY(QString source MEMBER source CONSTANT)
    Q_PROPERTY(QStringList alternatives MEMBER alternatives CONSTANT)

public:
    static inline const QString ownSource = QStringLiteral("雀言坊");

    bool success = false;
    QString originalWord;
    QString stressedWord; // as the server marked it, shown unchanged
    bool hasStress = false;
    double confidence = 0.0;
    QString source;
    QStringList alternatives;
    std::optional<QString> error;

    static Result<StressResult> fromJson(const Json &json);
    // A failure for `word` exactly as given.
    static StressResult failure(const QString &word, const QString &message);
    // The cache's form: every field but the error, in the server's order.
    Json toJson() const;

    // Successful and with a stress: what the views and the page show.
    bool isStressed() const { return success && hasStress; }

    bool operator==(const StressResult &) const = default;
};

// The answer for a list of words. Its counts are checked (integers when
// present) but not kept.
struct BatchStressResult
{
    bool success = false;
    QList<StressResult> results;
    std::optional<QString> error;

    static Result<BatchStressResult> fromJson(const Json &json);
    static BatchStressResult failure(const QString &message);
};

// How sure the server is of a stress, by the thresholds every stress view
// shares: "高" from 0.7, "中" from 0.4, below that "低" for a word with a
// stress and none for one without.
namespace StressConfidence {
enum class Level { High, Medium, Low, None };
Level of(double confidence, bool hasStress);
// "高", "中", "低"; `none` for Level::None (the views say it differently).
QString label(Level level, const QString &none);
} // namespace StressConfidence
