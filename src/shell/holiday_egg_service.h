#pragma once

#include "base/stored_entry.h"
#include "framework/controller.h"
#include "framework/property.h"
#include "framework/registry.h"

#include <QColor>
#include <QDateTime>
#include <QPointer>
#include <QString>

#include <optional>

class UserManager;

// One greeting of the day, as the holiday banner shows it.
struct HolidayInfo
{
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString greeting MEMBER greeting)
    Q_PROPERTY(QString emoji MEMBER emoji)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(int durationMs MEMBER durationMs)

public:
    QString name;
    QString greeting;
    QString emoji;
    QColor color;
    int durationMs = 3000;

    QString toString() const;
    bool operator==(const HolidayInfo &) const = default;
};

// Whether today deserves a greeting (a holiday, a festival of the lunar
// calendar, a learning milestone or a special date), decided once per start,
// and whether today's greeting has been shown: at most once a day.
class HolidayEggService : public Controller, public AppWide<HolidayEggService>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")
    QY_READONLY_PROPERTY(bool, enabled, setEnabledValue, true)
    QY_READONLY_PROPERTY(bool, hasShownToday, setHasShownToday, false)

public:
    // `users` gives the start date of milestones; null: the program's session.
    explicit HolidayEggService(UserManager *users = nullptr, QObject *parent = nullptr);

    const std::optional<HolidayInfo> &currentHoliday() const { return m_currentHoliday; }
    bool shouldShowEgg() const { return enabled() && !hasShownToday() && m_currentHoliday.has_value(); }
    Q_INVOKABLE void markEggAsShown();

    // The greeting of the local date of `now` for a user who started learning
    // at `startDate`.
    static std::optional<HolidayInfo> holidayFor(const QDateTime &now, const std::optional<QDateTime> &startDate);
    // year-month-day without leading zeros, e.g. 2025-1-5.
    static QString dateKey(QDate day);

    static inline const StoredValue<bool> storedEnabled{"holiday_egg_enabled", true};
    static inline const StoredValue<QString> storedLastShownDate{"holiday_egg_last_shown_date"};
    static inline const StoredValue<bool> storedShownToday{"holiday_egg_has_shown_today", false};

Q_SIGNALS:
    void currentHolidayChanged();

protected:
    void onInit() override;

private:
    static std::optional<HolidayInfo> specialDate(const QDateTime &now, const std::optional<QDateTime> &startDate);
    static std::optional<HolidayInfo> learningMilestone(const QDateTime &now, const std::optional<QDateTime> &startDate);

    QPointer<UserManager> m_users;
    bool m_sharedUsers;
    std::optional<HolidayInfo> m_currentHoliday;
};
