#pragma once

#include <QString>
#include <QtGlobal>

// How often the developer access code may be tried in one run: a couple of
// typos are free, then each wrong code makes the next try wait longer, and
// after `maxWrongTries` the door stays shut until the program starts again.
// A right code clears the count. The gate never sees the typed code.
class DeveloperAccessGate
{
public:
    static constexpr int freeWrongTries = 2;
    static constexpr int maxWrongTries = 10;
    static constexpr qint64 longestWaitMs = 60'000;

    // The gate of this run: every visit of About shares it.
    static DeveloperAccessGate &forRun();

    // Why a try is refused before the code is looked at; empty when it may go.
    QString refusal() const;
    void wrongTry();
    void rightTry() { m_wrongTries = 0; m_nextTryAtMs = 0; }
    bool locked() const { return m_wrongTries >= maxWrongTries; }
    int wrongTries() const { return m_wrongTries; }
    // The wait after the `wrongTries`-th wrong code.
    static qint64 waitAfter(int wrongTries);

private:
    int m_wrongTries = 0;
    qint64 m_nextTryAtMs = 0;
};
