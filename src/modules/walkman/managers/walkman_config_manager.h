#pragma once

#include "base/stored_entry.h"
#include "modules/walkman/models/walkman_models.h"

#include <QObject>

// The walkman's settings as one value, kept in the device-wide store under
// "walkman_config" (not per user).
class WalkmanConfigManager : public QObject
{
    Q_OBJECT

public:
    static inline const StoredRecord<WalkmanConfig> stored{"walkman_config"};

    using QObject::QObject;

    const WalkmanConfig &config() const { return m_config; }
    // A stored value that cannot be read is kept aside; the defaults hold.
    void loadConfig();
    bool saveConfig();
    // Takes the value, stores it and says so with a toast.
    void updateConfig(const WalkmanConfig &config);

Q_SIGNALS:
    void configChanged();

private:
    WalkmanConfig m_config;
};
