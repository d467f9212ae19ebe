#include "tts_settings_manager.h"

QCoro::Task<Status> TtsSettingsManager::loadSettings()
{
    co_return Status::success();
}
