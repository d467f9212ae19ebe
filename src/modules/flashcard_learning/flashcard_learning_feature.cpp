#include "flashcard_learning_feature.h"

#include "domain/learning/learning_launch.h"
#include "modules/flashcard_learning/flashcard_controller.h"

Feature flashcardLearningFeature()
{
    Feature feature(QStringLiteral("Queyan.FlashcardLearning"));
    // The route's launch (the book "" when absent); every opening gets a
    // controller of its own, which makes its session parts.
    const BindingPtr binding = makeBinding({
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
