#pragma once

#include <QCoroTask>
#include <QString>

// How a level speaks its Ruzezon: the app-wide speech service in "ru"; tests
// put a recording stand-in in its place.
class QuestSpeech
{
public:
    virtual ~QuestSpeech() = default;
    // True when the speech service took the text; false also without one.
    virtual QCoro::Task<bool> speak(QString text);
};
