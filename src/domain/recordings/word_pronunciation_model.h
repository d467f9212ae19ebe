#pragma once

#include "base/model/json_fields.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

// One user's recording of one word. The server spells its keys several
// ways: each field is read from the first of its keys that holds a value,
// the uploader's fields then from the "user" object; a value of another kind
// fails the record, but an upload time that is no date is only absent.
struct WordPronunciationModel
{
    Q_GADGET
    QML_VALUE_TYPE(wordPronunciation)
    // Absent values read as null in QML.
    Q_PROPERTY(QVariant id READ idValue)
    Q_PROPERTY(QString wordId MEMBER wordId)
    Q_PROPERTY(QVariant userAvatar READ userAvatarValue)
    Q_PROPERTY(QString userId READ userIdValue)
    Q_PROPERTY(QString audioUrl MEMBER audioUrl)
    Q_PROPERTY(QVariant duration READ durationValue)
    Q_PROPERTY(QString displayName READ displayName)
    // "MM-dd HH:mm" in the zone the time was sent in; empty when absent.
    Q_PROPERTY(QString uploadTimeText READ uploadTimeText)
    Q_PROPERTY(bool isMine READ isMineValue)
    // The word itself when the server named it; null otherwise.
    Q_PROPERTY(QVariant wordText READ wordTextValue)

public:
    std::optional<qint64> id;
    QString wordId;
    std::optional<QString> userId;
    std::optional<QString> userName;
    std::optional<QString> userNickname;
    std::optional<QString> userAvatar;
    QString audioUrl;
    std::optional<qint64> duration; // whole seconds
    std::optional<QDateTime> uploadTime;
    std::optional<bool> isApproved;
    std::optional<bool> isMine;
    std::optional<QString> wordText;

    static Result<WordPronunciationModel> fromJson(const Json &json);
    Json toJson() const;
    // Absent arguments keep the record's values.
    WordPronunciationModel copyWith(const std::optional<QString> &userName, const std::optional<QString> &userNickname,
                                    const std::optional<QString> &userAvatar, std::optional<bool> isMine) const;
    // The nickname, else the user name (neither empty), else "匿名用户".
    QString displayName() const;
    QString uploadTimeText() const;

    bool operator==(const WordPronunciationModel &) const = default;

private:
    QVariant idValue() const { return id ? QVariant(*id) : QVariant::fromValue(nullptr); }
    QString userIdValue() const { return userId.value_or(QString()); }
    QVariant userAvatarValue() const { return userAvatar ? QVariant(*userAvatar) : QVariant::fromValue(nullptr); }
    QVariant durationValue() const { return duration ? QVariant(*duration) : QVariant::fromValue(nullptr); }
    bool isMineValue() const { return isMine.value_or(false); }
    QVariant wordTextValue() const { return wordText ? QVariant(*wordText) : QVariant::fromValue(nullptr); }
};

// The records of one list answer, in the server's order.
struct WordPronunciationListResponse
{
    QList<WordPronunciationModel> pronunciations;
    // The server's total when it sends one, else the number of records.
    qint64 totalCount = 0;

    // A list is the records; an object's "data" holds them (a list, or an
    // object with "pronunciations" or "list" and the total); anything else is
    // no records. A record that cannot be read fails the whole list.
    static Result<WordPronunciationListResponse> fromJson(const Json &json);
    // The "data" object of an envelope: the same as fromJson, and when it has
    // no "data" of its own, the records under its "pronunciations" or "list".
    static Result<WordPronunciationListResponse> fromDataObject(const Json &object);
};
