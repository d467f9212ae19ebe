#pragma once

#include "framework/result.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

class SingleInstance;

// The program's link channel "com.arbor7.russian/deep_link" on the desktop. The
// desktop entry registers the schemes "queyan" and "russian" and starts
// `queyan <link>`:
//   "getInitialLink"  the link of this start's command line ("" when none)
//   "onDeepLink"      a link of a later start, handed over by SingleInstance
//   "onSharedText"    text of a later start (`queyan --shared-text <text>`), or
//                     of this one
// A later start with a link or text gives it to the running program, which
// comes to the front, and ends; a later start with neither only brings it to
// the front ("raise", never delivered).
class DeepLinkChannel : public QObject
{
    Q_OBJECT

public:
    using MethodCallHandler = std::function<void(const QString &method, const QVariant &argument)>;

    // What one start asks for, from its command line (the program's name first).
    struct Launch
    {
        QString link;
        QString sharedText;

        bool isEmpty() const { return link.isEmpty() && sharedText.isEmpty(); }
        static Launch fromArguments(const QStringList &arguments);
    };

    static constexpr QLatin1StringView channelName{"com.arbor7.russian/deep_link"};
    static constexpr qsizetype maxWaitingCalls = 16;

    // The process's channel.
    static DeepLinkChannel &instance();

    explicit DeepLinkChannel(QObject *parent = nullptr);
    ~DeepLinkChannel() override;

    // "getInitialLink". Answers at once; fails only where the other side
    // cannot answer.
    virtual Result<QString> getInitialLink();
    // Calls that arrive before a handler is set wait for it.
    void setMethodCallHandler(MethodCallHandler handler);
    // One call from the other side.
    void deliver(const QString &method, const QVariant &argument);

    enum class HandOver {
        Delivered,    // the running program took it
        TooLong,      // a program runs there, but the call is longer than one message may be
        NotDelivered, // nobody took it
    };
    // Gives `launch` to a program that runs on `socketPath`; an empty launch
    // only brings that program to the front.
    static HandOver handOver(const Launch &launch, const QString &socketPath);
    // Keeps the launch and receives the calls of later starts on `socketPath`.
    void listen(const Launch &launch, const QString &socketPath);
    // A non-empty launch that a running program took: true, this start is
    // done; otherwise `listen`.
    bool handOverOrListen(const Launch &launch, const QString &socketPath);

    // One call as a line: {"method": …, "argument": …}.
    static QByteArray encode(const QString &method, const QVariant &argument);
    static std::optional<QPair<QString, QVariant>> decode(const QByteArray &message);

private:
    void receive(const QByteArray &message);

    QString m_initialLink;
    MethodCallHandler m_handler;
    QList<QPair<QString, QVariant>> m_waiting;
    QPointer<SingleInstance> m_instance;
};
