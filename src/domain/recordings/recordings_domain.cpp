/*
 * Declares the feature that registers the word pronunciation controller as a lazily made service.
 */
#include "recordings_domain.h"

#include "domain/recordings/word_pronunciation_controller.h"

Feature recordingsDomain()
{
    Feature domain(QStringLiteral("Queyan.Domain.Recordings"));
    domain.services = {AppService::lazy<WordPronunciationController>(StartupSlot::root(35))};
    return domain;
}
