#include "listening_training_feature.h"

#include "modules/listening_training/listening_training_controller.h"
#include "modules/listening_training/listening_training_service.h"

Feature listeningTrainingFeature()
{
    Feature feature(QStringLiteral("Queyan.ListeningTraining"));
    feature.routes = {
        feature.route(QStringLiteral("/listening-training"), QStringLiteral("听力训练"), QStringLiteral("ListeningWordbookSelectionPage"),
            {makeBinding({bind::lazy<ListeningTrainingService>(), bind::lazy<ListeningTrainingController>()})}),
    };
    return feature;
}
