#pragma once

#include "base/stored_entry.h"
#include "design/font_size_service.h"

#include <QObject>
#include <QString>
#include <qqmlintegration.h>

class StudySettingsController;

// What the study settings tiles do beyond their controller: the two switches
// that keep their flag in the store themselves, the card tilt's own toast and
// the texts built from numbers.
class StudySettingsTiles : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Stored and shown only: nothing else reads it.
    static inline const StoredValue<bool> storedGreetingBanner{"greetingBannerEnabled", true};

    Q_INVOKABLE static bool isGreetingBannerEnabled();
    // False when the store refused the write.
    Q_INVOKABLE static bool setGreetingBannerEnabled(bool enabled);
    // The key the marketing poster service reads before it offers a poster.
    Q_INVOKABLE static bool isMarketingPosterEnabled();
    // Stores, then confirms with a toast; a refused write shows none.
    Q_INVOKABLE static bool setMarketingPosterEnabled(bool enabled);

    // Flips the card tilt, then confirms the new state under "设置已更新".
    Q_INVOKABLE static void toggleCardTilt(StudySettingsController *settings);

    // "提醒时间：07:05".
    Q_INVOKABLE static QString reminderTimeText(int hour, int minute);
    // The factor in whole percent, cut: 85 for 0.85.
    Q_INVOKABLE static int percentOf(FontSizeScale::Value step);
    // "当前：标准 (100%)".
    Q_INVOKABLE static QString currentScaleText(FontSizeScale::Value step);
};
