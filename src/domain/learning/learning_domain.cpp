/*
 * Describes the learning feature to the app's start-up: the completion flag and the services that
 * sync and save learning records.
 */
#include "learning_domain.h"

#include "base/http_utils.h"
#include "domain/learning/learning_completion.h"
#include "domain/learning/learning_record_save_service.h"
#include "domain/learning/learning_record_sync_service.h"
#include "domain/learning/vocabulary_api.h"
#include "framework/observable.h"

Feature learningDomain()
{
    Feature domain(QStringLiteral("Queyan.Domain.Learning"));
    domain.services = {
        AppService::call(StartupSlot::core(140),
                         [] {
                             // The type and tag must match what
                             // LearningCompletion::markCompleted() looks up, or raising the flag
                             // does nothing. It starts as false, with no run completed yet.
                             Registry::instance().put<ObservableBool>(
                                 new ObservableBool(false), {.tag = QLatin1String(LearningCompletion::flagTag)});
                         }),
        AppService::putOrFind<LearningRecordSyncService>(
            StartupSlot::nonCritical(90),
            [] { return new LearningRecordSyncService(new VocabularyApi(HttpUtils::instance())); }),
        AppService::putOrFind<LearningRecordSaveService>(StartupSlot::nonCritical(100)),
    };
    return domain;
}
