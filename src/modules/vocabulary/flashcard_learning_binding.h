/*
 * Reads the route's arguments and registers three services and the flashcard controller through
 * lazy(), the controller with a factory that carries the arguments.
 */
#pragma once

#include "framework/binding.h"
#include "modules/vocabulary/flashcard_audio_service.h"
#include "modules/vocabulary/flashcard_brainwash_service.h"
#include "modules/vocabulary/flashcard_controller.h"
#include "modules/vocabulary/flashcard_learning_stats_service.h"

// "/flashcardLearning": arguments "bookId" ("" when absent), "isReviewMode" and
// "isSentenceMode" (false when absent).
class FlashcardLearningBinding : public Binding
{
public:
    void dependencies(const RouteInstance &route) override
    {
        const QString bookId = route.argumentText(QStringLiteral("bookId"));
        const bool review = route.argumentFlag(QStringLiteral("isReviewMode"));
        const bool sentence = route.argumentFlag(QStringLiteral("isSentenceMode"));
        lazy<FlashcardBrainwashService>();
        lazy<FlashcardAudioService>();
        lazy<FlashcardLearningStatsService>();
        // The capture copies the three values, so the factory does not need the route reference
        // when it runs. The constructor takes both flags before the id.
        lazy<FlashcardController>([=] { return new FlashcardController(review, sentence, bookId); });
    }
};
