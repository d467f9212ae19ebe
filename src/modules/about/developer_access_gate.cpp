/*
 * Counts wrong codes and works out from that count and the clock whether the next try must wait.
 */
#include "developer_access_gate.h"

#include "framework/clock.h"

#include <algorithm>

DeveloperAccessGate &DeveloperAccessGate::forRun()
{
    static DeveloperAccessGate gate;
    return gate;
}

// The third wrong code costs 1000 ms, the fourth 2000 and the eighth 32000; the ninth would cost
// 64000 and is capped at 60000. The limit of 16 doublings keeps the shift from overflowing.
qint64 DeveloperAccessGate::waitAfter(int wrongTries)
{
    if (wrongTries <= freeWrongTries)
        return 0;
    const int doublings = std::min(wrongTries - freeWrongTries - 1, 16);
    return std::min(longestWaitMs, qint64(1000) << doublings);
}

QString DeveloperAccessGate::refusal() const
{
    if (locked())
        return QStringLiteral("密码错误次数过多，开发者入口已锁定，请重新启动雀言坊后再试");
    // The seconds shown are rounded up, so 1 ms left reads as 1 and not 0.
    const qint64 left = m_nextTryAtMs - Clock::current().nowMs();
    if (left > 0)
        return QStringLiteral("尝试过于频繁，请 %1 秒后再试").arg((left + 999) / 1000);
    return {};
}

void DeveloperAccessGate::wrongTry()
{
    ++m_wrongTries;
    m_nextTryAtMs = Clock::current().nowMs() + waitAfter(m_wrongTries);
}
