#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

// One program per user receives what later starts hand over: the first start
// listens on a local socket that only the user can reach; a later start sends
// its message there and ends. A message is one line; the receiver confirms it
// with "ok".
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    explicit SingleInstance(QString socketPath, QObject *parent = nullptr);
    ~SingleInstance() override;

    // Becomes the receiver. False when a program already receives there (its
    // socket answers) or the socket cannot be made; a socket left behind by a
    // program that ended is replaced.
    bool listen();
    bool isListening() const;
    QString socketPath() const { return m_path; }

    // Hands `message` (no line break) to the receiver; true once it confirmed.
    // Blocks for at most `timeoutMs`: only a start that ends right after calls it.
    static bool send(const QString &socketPath, const QByteArray &message, int timeoutMs = 2000);
    // Whether a receiver answers on `socketPath`.
    static bool isReceiving(const QString &socketPath, int timeoutMs = 300);

    static constexpr qsizetype maxMessageBytes = 64 * 1024;
    // A sender that says nothing for this long is dropped.
    static constexpr int idleClientMs = 5000;

Q_SIGNALS:
    void messageReceived(const QByteArray &message);

private:
    void acceptPending();
    void read(QLocalSocket *socket);

    QString m_path;
    QLocalServer *m_server = nullptr;
};
