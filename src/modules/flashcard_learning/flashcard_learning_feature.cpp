#include "flashcard_learning_feature.h"

#include "domain/learning/learning_launch.h"
#include "modules/flashcard_learning/flashcard_audio_service.h"
#include "modules/flashcard_learning/flashcard_brainwash_service.h"
#include "modules/flashcard_learning/flashcard_controller.h"
#include "modules/flashcard_learning/flashcard_learning_stats_service.h"

Feature flashcardLearningFeature()
{
    Feature feature(QStringLiteral("Queyan.FlashcardLearning"));
    // The route's launch (the book "" when absent); every opening gets a
    // controller of its own.
    const BindingPtr binding = makeBinding({
        bind::lazy<FlashcardBrainwashService>(),
        bind::lazy<FlashcardAudioService>(),
        bind::lazy<FlashcardLearningStatsService>(),
        bind::fresh<FlashcardController>([](const RouteInstance &route) {
            const LearningLaunch launch = LearningLaunch::fromRoute(LearningMode::wordFlashcard, route);
            return new FlashcardController(launch.review, launch.sentence(), launch.book());
        }),
    });
    feature.routes = {
        feature.route(QStringLiteral("/flashcardLearning"), QStringLiteral("闪卡学习"), QStringLiteral("FlashcardLearningPage"), {binding}),
    };
    return feature;
}
