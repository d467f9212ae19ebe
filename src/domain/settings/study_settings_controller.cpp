#include "study_settings_controller.h"

#include "base/session/user_manager.h"
#include "base/sp_service.h"

namespace {
struct Stored
{
    const char *key;
    bool fallback;
};

// In the order of the settings.
constexpr Stored stored[] = {
    {"rootAnalysisEnabled", false},
    {"progressivePreviewTranslationHidden", false},
    {"pronunciationSharingEnabled", true},
    {"morphologyAnalysisEnabled", true},
};

// Only asked with the store open, which the user's record needs.
QString userKey(const char *key)
{
    UserManager *user = UserManager::instance();
    return (user ? user->getUserid() : QString()) + QLatin1StringView(key);
}
} // namespace

StudySettingsController::StudySettingsController(QObject *parent) : Controller(parent)
{
    reloadSettingsForNewUser();
}

void StudySettingsController::reloadSettingsForNewUser()
{
    const SpService *store = SpService::to();
    for (int setting = 0; setting < SettingCount; ++setting) {
        const Stored &entry = stored[setting];
        const bool value = store ? store->getBool(userKey(entry.key), entry.fallback) : entry.fallback;
        if (m_values[setting] == value)
            continue;
        m_values[setting] = value;
        changed(Setting(setting));
    }
}

void StudySettingsController::set(Setting setting, bool value)
{
    if (m_values[setting] == value)
        return;
    m_values[setting] = value;
    if (SpService *store = SpService::to())
        store->setBool(userKey(stored[setting].key), value);
    changed(setting);
}

void StudySettingsController::changed(Setting setting)
{
    switch (setting) {
    case RootAnalysis:
        Q_EMIT isRootAnalysisEnabledChanged();
        break;
    case PreviewTranslationHidden:
        Q_EMIT isProgressivePreviewTranslationHiddenChanged();
        break;
    case PronunciationSharing:
        Q_EMIT isPronunciationSharingEnabledChanged();
        break;
    case MorphologyAnalysis:
        Q_EMIT isMorphologyAnalysisEnabledChanged();
        break;
    case SettingCount:
        break;
    }
}
