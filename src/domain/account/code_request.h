#pragma once

#include "base/api_client.h"
#include "base/apis/login_api.h"

#include <QObject>

#include <QCoroTask>

#include <functional>

class CodeCountdown;

// Mails a verification code to an address and, once the server sent it,
// starts the wait before the next one. The forms word their toasts and check
// their inputs; the order of the answer's cases is this one's: no answer,
// sent, refused.
class CodeRequest : public QObject
{
    Q_OBJECT

public:
    struct Texts
    {
        QString sent;
        // No answer from the server.
        QString network;
        // The toast of any other answer.
        std::function<QString(const ApiResult<Ack> &)> refused;
        // Codes of the server that mean a code is on its way already.
        QList<int> alsoSent{};
    };

    // `seconds`: the wait after a code was sent.
    CodeRequest(LoginApi api, int seconds, QObject *parent);

    int seconds() const;
    bool sending() const { return m_sending; }
    // True when the code was sent and the wait runs. Nothing (false) while a
    // request is on its way or after close().
    QCoro::Task<bool> request(QString address, Texts texts);
    // The form closed: the wait stops, and an answer still on its way shows nothing.
    void close();

Q_SIGNALS:
    // The seconds left changed.
    void changed();

private:
    LoginApi m_api;
    int m_waitSeconds;
    CodeCountdown *m_countdown;
    bool m_sending = false;
    bool m_closed = false;
};
