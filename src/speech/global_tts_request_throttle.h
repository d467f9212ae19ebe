#pragma once

#include "framework/controller.h"
#include "framework/property.h"
#include "framework/registry.h"
#include "speech/tts_types.h"

#include <QDateTime>
#include <QList>

#include <QCoroTask>

// Limits the requests the preloader sends to the speech services: at most 160
// grants in any 60 s, a pause of one second before a grant when three came
// within the last second, and for critical requests a short wait for room
// instead of a refusal. Non-critical requests are never queued.
class GlobalTtsRequestThrottle : public Controller, public AppWide<GlobalTtsRequestThrottle>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")
    QY_READONLY_PROPERTY(int, activeTokens, setActiveTokens, 0)
    QY_READONLY_PROPERTY(int, requestsInWindow, setRequestsInWindow, 0)
    QY_READONLY_PROPERTY(bool, isThrottled, setIsThrottled, false)
    // When the oldest grant leaves the window; invalid for none.
    QY_READONLY_PROPERTY(QDateTime, estimatedRecoveryTime, setEstimatedRecoveryTime)

public:
    using Controller::Controller;

    static constexpr qint64 windowMs = 60'000;
    static constexpr int maxRequestsPerWindow = 160;
    static constexpr int maxRequestsPerSecond = 3;
    static constexpr qint64 criticalWaitMs = 10'000;
    static constexpr qint64 criticalPollMs = 100;

    // True when the request may be sent; the caller then calls releaseToken once.
    QCoro::Task<bool> requestToken(Tts::TtsRequestPriority priority);
    void releaseToken();

    int totalRequests() const { return m_totalRequests; }
    int rejectedRequests() const { return m_rejectedRequests; }

private:
    void cleanUp();
    void grant();
    // The window is full: a critical request waits for room, others are refused.
    QCoro::Task<bool> refuseOrWait(Tts::TtsRequestPriority priority);
    QCoro::Task<bool> waitForToken();

    QList<qint64> m_requestTimestamps;
    int m_totalRequests = 0;
    int m_rejectedRequests = 0;
};
