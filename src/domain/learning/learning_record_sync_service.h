#pragma once

#include "framework/controller.h"
#include "framework/registry.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QStringList>

#include <memory>

class LearningRecordSaveService;
class VocabularyApi;

// Sends the results of a finished flashcard session to the server through
// the record saver, which outlives the session and keeps a batch the server
// left unanswered for the next start.
class LearningRecordSyncService : public Controller, public AppWide<LearningRecordSyncService>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")

public:
    explicit LearningRecordSyncService(VocabularyApi *api, QObject *parent = nullptr);
    ~LearningRecordSyncService() override;

    // Entry i of `correctList` says whether the learner knew word i. True
    // when the server stored the records; no ids sends nothing.
    QCoro::Task<bool> saveLearningRecordLocally(QString wordbookId, QList<bool> correctList, bool review,
                                                QString learningMode, QStringList wordIds);
    // The app-wide saver, else one of this service's own.
    QPointer<LearningRecordSaveService> saver();

private:
    std::unique_ptr<VocabularyApi> m_api;
    LearningRecordSaveService *m_ownSaver = nullptr;
};
