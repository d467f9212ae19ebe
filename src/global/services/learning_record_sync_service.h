/*
 * Ties the lifetime of a VocabularyApi to the service that holds it.
 */
#pragma once

#include "framework/controller.h"
#include "framework/registry.h"

#include <memory>

class VocabularyApi;

// Sends learning records that could not be sent yet.
class LearningRecordSyncService : public Controller, public AppWide<LearningRecordSyncService>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")

public:
    // Takes ownership of api, so the caller must not delete it.
    explicit LearningRecordSyncService(VocabularyApi *api, QObject *parent = nullptr);
    // Defined out of line because unique_ptr cannot delete the forward-declared type here.
    ~LearningRecordSyncService() override;

private:
    std::unique_ptr<VocabularyApi> m_api;
};
