#pragma once

#include "modules/invite/invite_records.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QRandomGenerator>
#include <QString>
#include <QVariant>
#include <qqmlintegration.h>

// One dot of the invite page's background; every field is fixed when it is made.
struct InviteParticle
{
    Q_GADGET
    QML_VALUE_TYPE(inviteParticle)
    Q_PROPERTY(double x MEMBER x)
    Q_PROPERTY(double y MEMBER y)
    Q_PROPERTY(double size MEMBER size)
    Q_PROPERTY(double speed MEMBER speed)
    Q_PROPERTY(double opacity MEMBER opacity)

public:
    double x = 0; // fraction of the width, 0 to 1
    double y = 0; // starting fraction of the height, 0 to 1
    double size = 2; // radius, 2 to 6
    double speed = 0.2; // upward travel per loop, as a fraction of the height, 0.2 to 0.7
    double opacity = 0.1; // 0.1 to 0.4
};

// What the invite views draw, as plain functions of their inputs: the QML
// items only bind to them with one animation value each.
namespace InviteViewRules {

inline const QString headline = QStringLiteral("邀请好友，一起赢奖励");
inline const QString rewardLine = QStringLiteral("每邀请一位好友注册，你和好友都可获得邀请奖励");
inline const QString rewardCaption = QStringLiteral("双方各得奖励");

// "?" for an empty name; the first user-perceived character of a name with
// any character from U+4E00 to U+9FA5; else the first two, upper-cased.
QString initials(const QString &name);
// The nickname, else the e-mail address.
QString displayName(const InviteRecord &record);
// The reward tag: the type, " +" and the value.
QString rewardTag(const InviteRecord &record);
// `value` × `progress` to the nearest integer, halves away from zero.
qint64 countUp(qint64 value, double progress);
// Star `index`'s opacity at the shimmer value `shimmer`.
double twinkleOpacity(double shimmer, int index);
// Where a particle's centre stands at `progress`, as fractions of the area:
// it rises by `speed` a loop and comes back at the bottom, swaying by at most 2 % of the width.
QPointF particleAt(const InviteParticle &particle, double progress);
QList<InviteParticle> makeParticles(int count, QRandomGenerator &random);
// The two-column arrangement: wider than 700 and wider than high.
bool landscape(double width, double height);

} // namespace InviteViewRules

// The rules for QML.
class InviteViews : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString headline READ headline CONSTANT)
    Q_PROPERTY(QString rewardLine READ rewardLine CONSTANT)
    Q_PROPERTY(QString rewardCaption READ rewardCaption CONSTANT)

public:
    using QObject::QObject;

    static QString headline() { return InviteViewRules::headline; }
    static QString rewardLine() { return InviteViewRules::rewardLine; }
    static QString rewardCaption() { return InviteViewRules::rewardCaption; }

    Q_INVOKABLE static QString initials(const QString &name) { return InviteViewRules::initials(name); }
    Q_INVOKABLE static QString displayName(const InviteRecord &record) { return InviteViewRules::displayName(record); }
    Q_INVOKABLE static QString rewardTag(const InviteRecord &record) { return InviteViewRules::rewardTag(record); }
    Q_INVOKABLE static double twinkleOpacity(double shimmer, int index)
    {
        return InviteViewRules::twinkleOpacity(shimmer, index);
    }
    Q_INVOKABLE static QPointF particleAt(const InviteParticle &particle, double progress)
    {
        return InviteViewRules::particleAt(particle, progress);
    }
    Q_INVOKABLE static bool landscape(double width, double height) { return InviteViewRules::landscape(width, height); }
    // 20 particles from the process's random source.
    Q_INVOKABLE static QList<InviteParticle> particles();
};

// The statistics section's count: the three numbers shown at `progress` (0
// to 1, animated by the view). A statistics object that is not the one held
// (another answer, even with equal numbers) restarts the count from 0.
class InviteCountUp : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant stats READ stats WRITE setStats NOTIFY statsChanged)
    Q_PROPERTY(double progress READ progress WRITE setProgress NOTIFY shownChanged)
    Q_PROPERTY(qint64 total READ total NOTIFY shownChanged)
    Q_PROPERTY(qint64 today READ today NOTIFY shownChanged)
    Q_PROPERTY(qint64 month READ month NOTIFY shownChanged)

public:
    using QObject::QObject;

    QVariant stats() const { return m_held ? QVariant::fromValue(*m_held) : QVariant(); }
    void setStats(const QVariant &stats);
    double progress() const { return m_progress; }
    void setProgress(double progress);
    qint64 total() const { return InviteViewRules::countUp(m_held ? m_held->totalInvites : 0, m_progress); }
    qint64 today() const { return InviteViewRules::countUp(m_held ? m_held->todayInvites : 0, m_progress); }
    qint64 month() const { return InviteViewRules::countUp(m_held ? m_held->monthInvites : 0, m_progress); }

Q_SIGNALS:
    void statsChanged();
    void shownChanged();
    // A new object came: the view runs the count from 0 again.
    void restarted();

private:
    std::optional<InviteStats> m_held;
    double m_progress = 0;
};
