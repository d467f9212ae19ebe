#include "listening_training_feature.h"

#include "domain/settings/study_settings_controller.h"
#include "modules/listening_training/listening_training_controller.h"
#include "modules/listening_training/listening_training_service.h"

Feature listeningTrainingFeature()
{
    Feature feature(QStringLiteral("Queyan.ListeningTraining"));
    // The service first: the controller takes it from the registry when it is made.
    feature.routes = {
        feature.route(QStringLiteral("/listening-training"), QStringLiteral("听力训练"),
            QStringLiteral("ListeningWordbookSelectionPage"),
            {makeBinding({bind::put<StudySettingsController>(), bind::lazy<ListeningTrainingService>(),
                bind::lazy<ListeningTrainingController>()})}),
    };
    return feature;
}
