/*
 * Defines constructor and destructor where VocabularyApi is complete and can be deleted.
 */
#include "learning_record_sync_service.h"

#include "base/apis/vocabulary_api.h"

LearningRecordSyncService::LearningRecordSyncService(VocabularyApi *api, QObject *parent)
    : Controller(parent), m_api(api)
{
}

LearningRecordSyncService::~LearningRecordSyncService() = default;
