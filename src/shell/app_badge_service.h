#pragma once

#include "base/stored_entry.h"
#include "framework/controller.h"
#include "framework/property.h"
#include "framework/registry.h"

#include <QCoroTask>
#include <QVariantMap>

// The number of words due for review on the program's launcher icon, with the
// user's switch to turn it off. It also asks for the notification permission
// at most once per process (the terms agreement page asks through it).
class AppBadgeService : public Controller, public AppWide<AppBadgeService>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")
    QY_READONLY_PROPERTY(bool, badgeEnabled, setBadgeEnabledValue, true)
    // The last count accepted for display (not stored).
    QY_READONLY_PROPERTY(qint64, reviewWordsCount, setReviewWordsCountValue, 0)

public:
    using Controller::Controller;

    // Shows min(count, 99) unless the switch is off, badges are not supported
    // or notifications are not permitted. Never fails.
    QCoro::Task<> updateBadge(qint64 count, bool silentUpdate = false);
    // The split by word book is accepted and not used.
    QCoro::Task<> setReviewWordsCount(qint64 count, bool silentUpdate = false, const QVariantMap &byWordbook = {});
    QCoro::Task<> clearBadge() { return updateBadge(0); }
    // Off removes the badge whatever else holds; on shows the last count again.
    QCoro::Task<> setBadgeEnabled(bool enabled);
    QCoro::Task<bool> ensureNotificationPermission();

    static constexpr qint64 maxShown = 99;
    static inline const StoredValue<bool> storedEnabled{"badgeEnabled", true};

protected:
    void onInit() override;

private:
    bool checkBadgeSupport();
    QCoro::Task<bool> checkPermissionStatus();

    bool m_badgeSupported = false;
    bool m_supportAsked = false;
    bool m_permissionAsked = false;
};
