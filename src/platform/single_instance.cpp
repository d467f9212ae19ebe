/*
 * Passes one line of text from a later start of the program to the one already running. The
 * receiving side probes the path, takes it over and then serves connections by signals: each
 * gathers bytes in a property of its socket until a line break, is answered and is closed. The
 * sending side runs without an event loop and blocks until it has the answer or its time is up.
 */
#include "single_instance.h"

#include "framework/clock.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcSingleInstance, "queyan.SingleInstance")

namespace {
const char *bufferProperty = "queyanBuffer";
}

SingleInstance::SingleInstance(QString socketPath, QObject *parent) : QObject(parent), m_path(std::move(socketPath)) {}

SingleInstance::~SingleInstance()
{
    if (m_server)
        m_server->close();
}

bool SingleInstance::isListening() const
{
    return m_server && m_server->isListening();
}

bool SingleInstance::isReceiving(const QString &socketPath, int timeoutMs)
{
    // Connects and sends nothing; the receiver just sees a client that leaves without a line.
    QLocalSocket probe;
    probe.connectToServer(socketPath);
    const bool answered = probe.waitForConnected(timeoutMs);
    probe.abort();
    return answered;
}

bool SingleInstance::listen()
{
    if (isListening())
        return true;
    if (isReceiving(m_path)) {
        qCInfo(lcSingleInstance).noquote() << "已有程序在接收链接:" << m_path;
        return false;
    }
    // The probe has to come first: removing the socket below would also take the path from a live
    // receiver.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    // Left behind by a program that ended without closing it.
    QLocalServer::removeServer(m_path);
    if (!m_server) {
        m_server = new QLocalServer(this);
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        m_server->setMaxPendingConnections(8);
        connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptPending);
    }
    if (!m_server->listen(m_path)) {
        qCWarning(lcSingleInstance).noquote() << "无法接收链接:" << m_server->errorString();
        return false;
    }
    return true;
}

void SingleInstance::acceptPending()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { read(socket); });
        // The time runs from acceptance; bytes that arrive later do not restart it.
        Timers::after(idleClientMs, socket, [socket] { socket->abort(); });
        // Bytes that came before readyRead was connected may raise no further signal, so they are
        // read here.
        if (socket->bytesAvailable() > 0)
            read(socket);
    }
}

void SingleInstance::read(QLocalSocket *socket)
{
    QByteArray buffer = socket->property(bufferProperty).toByteArray() + socket->readAll();
    const qsizetype end = buffer.indexOf('\n');
    if (end < 0) {
        if (buffer.size() > maxMessageBytes) {
            qCWarning(lcSingleInstance) << "消息过长，已断开";
            socket->abort();
            return;
        }
        socket->setProperty(bufferProperty, buffer);
        return;
    }
    socket->setProperty(bufferProperty, QByteArray());
    // One connection gives one message: whatever follows the first line break is ignored.
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    socket->write("ok\n");
    socket->flush();
    socket->disconnectFromServer();
    if (end <= maxMessageBytes)
        Q_EMIT messageReceived(buffer.left(end));
}

bool SingleInstance::send(const QString &socketPath, const QByteArray &message, int timeoutMs)
{
    // A line break inside would end the message early at the receiver.
    if (message.contains('\n') || message.size() > maxMessageBytes)
        return false;
    // The waits share this deadline: if connecting takes 500 of 2000 ms, 1500 remain for writing
    // and the reply.
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(int(deadline.remainingTime())))
        return false;
    socket.write(message + '\n');
    if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
        return false;
    QByteArray reply;
    while (!reply.contains('\n')) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(int(deadline.remainingTime())))
            return false;
        reply += socket.readAll();
    }
    return reply.startsWith("ok\n");
}
