#pragma once

#include "base/bean/user_info_bean.h"
#include "base/model/json_fields.h"
#include "framework/record_literal.h"
#include "domain/account/user_gender.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The three figures of the learning statistics that the Me tab shows; all
// zero when the statistics were not asked for or could not be had.
struct LearningStatisticsSummary
{
    Q_GADGET
    Q_PROPERTY(qint64 wordsLearned MEMBER wordsLearned CONSTANT)
    Q_PROPERTY(qint64 wordsToReview MEMBER wordsToReview CONSTANT)
    Q_PROPERTY(qint64 consecutiveDays MEMBER consecutiveDays CONSTANT)

public:
    qint64 wordsLearned = 0;
    qint64 wordsToReview = 0;
    qint64 consecutiveDays = 0;

    Json toJson() const;
    bool operator==(const LearningStatisticsSummary &) const = default;
};

// The fields a profile edit may replace; an absent one keeps the old value.
struct UserProfileChanges
{
    std::optional<QString> avatar;
    std::optional<QString> email;
    std::optional<UserGender> gender;
    std::optional<QString> phone;
    std::optional<QString> username;
};

// The signed-in user as the Me tab shows them, made from the session's user
// record. Absent texts stay absent (null in JSON); bio, location and
// birthday are never filled, the unread counts are always 0.
struct UserProfile
{
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString username MEMBER username CONSTANT)
    Q_PROPERTY(QString avatar READ avatarText CONSTANT)
    Q_PROPERTY(QString email READ emailText CONSTANT)
    Q_PROPERTY(QString phone READ phoneText CONSTANT)
    Q_PROPERTY(UserGenders::UserGender gender MEMBER gender CONSTANT)
    Q_PROPERTY(LearningStatisticsSummary learningStatistics MEMBER learningStatistics CONSTANT)
    Q_PROPERTY(qint64 continuousLearning MEMBER continuousLearning CONSTANT)
    Q_PROPERTY(QString inviteCode READ inviteCodeText CONSTANT)
    Q_PROPERTY(bool isWxBound MEMBER isWxBound CONSTANT)

public:
    QString id;
    QString username;
    std::optional<QString> avatar; // a full address or a path on the application server
    std::optional<QString> email;
    std::optional<QString> phone;
    UserGender gender = UserGender::unknown;
    std::optional<QString> bio;
    std::optional<QString> location;
    std::optional<QDate> birthday;
    LearningStatisticsSummary learningStatistics;
    qint64 unreadMessages = 0;
    qint64 unreadNotifications = 0;
    qint64 continuousLearning = 0;
    std::optional<QString> inviteCode;
    bool isWxBound = false;
    std::optional<QString> wxOpenid;
    std::optional<QString> appleUid;

    // The profile of `user`, whose id the caller has checked.
    static UserProfile fromUser(const UserInfoBean &user, const LearningStatisticsSummary &statistics);
    // The fields in the order above; the gender by name.
    Json toJson() const;
    // A copy with each given change; nothing can be cleared this way.
    UserProfile copyWith(const UserProfileChanges &changes) const;
    bool operator==(const UserProfile &) const = default;

    QString avatarText() const { return avatar.value_or(QString()); }
    QString emailText() const { return email.value_or(QString()); }
    QString phoneText() const { return phone.value_or(QString()); }
    QString inviteCodeText() const { return inviteCode.value_or(QString()); }
};

// One entry of the Me tab's feature grid; hidden entries stay out of the grid.
struct FeatureService
{
    Q_GADGET
    QML_VALUE_TYPE(featureService)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString icon MEMBER icon)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(bool isHidden MEMBER isHidden)

public:
    QString id;
    QString title;
    QString icon; // a Material icon name
    QColor color;
    bool isHidden = false;

    bool operator==(const FeatureService &) const = default;
};
QY_RECORD_LITERAL(FeatureService)

// One row of the feature grid.
struct FeatureServiceRow
{
    Q_GADGET
    QML_VALUE_TYPE(featureServiceRow)
    Q_PROPERTY(QList<FeatureService> services MEMBER services CONSTANT)

public:
    QList<FeatureService> services;

    bool operator==(const FeatureServiceRow &) const = default;
};
