/*
 * Looks up the speech service at each call, answers false if there is none, and otherwise awaits
 * its answer.
 */
#include "modules/quest_learning/quest_speech.h"

#include "speech/hybrid_tts_service.h"

#include <QPointer>

QCoro::Task<bool> QuestSpeech::speak(QString text)
{
    QPointer<HybridTtsService> tts = HybridTtsService::to();
    if (!tts)
        co_return false;
    TtsSpeakOptions options;
    options.language = QStringLiteral("ru");
    const bool spoken = co_await tts->speak(text, options);
    co_return spoken;
}
