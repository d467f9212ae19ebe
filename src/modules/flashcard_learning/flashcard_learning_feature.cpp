#include "flashcard_learning_feature.h"

#include "modules/flashcard_learning/flashcard_audio_service.h"
#include "modules/flashcard_learning/flashcard_brainwash_service.h"
#include "modules/flashcard_learning/flashcard_controller.h"
#include "modules/flashcard_learning/flashcard_learning_stats_service.h"

Feature flashcardLearningFeature()
{
    Feature feature(QStringLiteral("Queyan.FlashcardLearning"));
    // "bookId" ("" when absent), "isReviewMode", "isSentenceMode"; every
    // opening gets a controller of its own.
    const BindingPtr binding = makeBinding({
        bind::lazy<FlashcardBrainwashService>(),
        bind::lazy<FlashcardAudioService>(),
        bind::lazy<FlashcardLearningStatsService>(),
        bind::fresh<FlashcardController>([](const RouteInstance &route) {
            return new FlashcardController(route.argumentFlag(QStringLiteral("isReviewMode")),
                route.argumentFlag(QStringLiteral("isSentenceMode")), route.argumentText(QStringLiteral("bookId")));
        }),
    });
    feature.routes = {
        feature.route(QStringLiteral("/flashcardLearning"), QStringLiteral("闪卡学习"), QStringLiteral("FlashcardLearningPage"), {binding}),
    };
    return feature;
}
