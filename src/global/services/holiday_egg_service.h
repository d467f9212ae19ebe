#pragma once

#include "framework/controller.h"
#include "framework/registry.h"

#include <QString>

#include <optional>

// One greeting of the day.
struct HolidayInfo
{
    QString name;
    QString greeting;
};

// Holiday greetings. Until greetings are worked out, no day has one, so none
// is ever due.
class HolidayEggService : public Controller, public AppWide<HolidayEggService>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")

public:
    using Controller::Controller;

    const std::optional<HolidayInfo> &currentHoliday() const { return m_currentHoliday; }
    bool shouldShowEgg() const { return false; }

private:
    std::optional<HolidayInfo> m_currentHoliday;
};
