/*
 * Passes links and shared text from one start of the program to another that is already running. A
 * start parses its command line and tries to hand the result over as one JSON message; if nobody
 * takes it, this process listens itself. Messages received later are decoded, bring the window
 * forward and go to the handler, or wait in a short queue until a handler is set.
 */
#include "deep_link_channel.h"

#include "platform/single_instance.h"

#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QWindow>

Q_LOGGING_CATEGORY(lcDeepLinkChannel, "queyan.DeepLinkChannel")

namespace {
const QString sharedTextOption = QStringLiteral("--shared-text");
// What a later start without a link sends: only the window comes forward.
const QString raiseMethod = QStringLiteral("raise");

// The program comes to the front when a later start hands it something.
void raiseWindow()
{
    // Only the first visible window is raised; with none visible nothing happens.
    const QList<QWindow *> windows = QGuiApplication::topLevelWindows();
    for (QWindow *window : windows) {
        if (!window->isVisible())
            continue;
        if (window->windowStates() & Qt::WindowMinimized)
            window->showNormal();
        window->raise();
        window->requestActivate();
        return;
    }
}
} // namespace

DeepLinkChannel::Launch DeepLinkChannel::Launch::fromArguments(const QStringList &arguments)
{
    Launch launch;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == sharedTextOption) {
            // The next argument is taken as the text even when it starts with a dash, and the
            // increment keeps it from being read as a link. Without a next argument the option is
            // ignored.
            if (i + 1 < arguments.size())
                launch.sharedText = arguments.at(++i);
        } else if (argument.startsWith(sharedTextOption + u'=')) {
            launch.sharedText = argument.mid(sharedTextOption.size() + 1);
        } else if (!argument.startsWith(u'-') && launch.link.isEmpty()) {
            launch.link = argument;
        }
    }
    return launch;
}

DeepLinkChannel &DeepLinkChannel::instance()
{
    // Allocated and never deleted, so the channel is not torn down during static destruction at
    // exit.
    static DeepLinkChannel *channel = new DeepLinkChannel;
    return *channel;
}

DeepLinkChannel::DeepLinkChannel(QObject *parent) : QObject(parent) {}

DeepLinkChannel::~DeepLinkChannel() = default;

Result<QString> DeepLinkChannel::getInitialLink()
{
    return m_initialLink;
}

void DeepLinkChannel::setMethodCallHandler(MethodCallHandler handler)
{
    m_handler = std::move(handler);
    if (!m_handler)
        return;
    // The queue is emptied before the calls are replayed. If the handler clears itself during the
    // loop, deliver puts the remaining calls back in the same order.
    const QList<QPair<QString, QVariant>> waiting = std::exchange(m_waiting, {});
    for (const auto &[method, argument] : waiting)
        deliver(method, argument);
}

void DeepLinkChannel::deliver(const QString &method, const QVariant &argument)
{
    // With 16 calls waiting, a 17th pushes out the oldest.
    if (!m_handler) {
        // Only the last few: nothing else bounds what other starts send.
        if (m_waiting.size() >= maxWaitingCalls)
            m_waiting.removeFirst();
        m_waiting.append({method, argument});
        return;
    }
    // A handler may replace itself while it runs.
    const MethodCallHandler handler = m_handler;
    handler(method, argument);
}

DeepLinkChannel::HandOver DeepLinkChannel::handOver(const Launch &launch, const QString &socketPath)
{
    // One message carries one call, and a link takes precedence over text.
    const QByteArray message = !launch.link.isEmpty()      ? encode(QStringLiteral("onDeepLink"), launch.link)
                               : !launch.sharedText.isEmpty() ? encode(QStringLiteral("onSharedText"), launch.sharedText)
                                                               : encode(raiseMethod, QVariant());
    if (SingleInstance::send(socketPath, message))
        return HandOver::Delivered;
    // Reached only after sending failed. Size alone is not enough: without a receiver on the
    // socket the answer is NotDelivered, however long the message.
    if (message.size() > SingleInstance::maxMessageBytes && SingleInstance::isReceiving(socketPath))
        return HandOver::TooLong;
    return HandOver::NotDelivered;
}

void DeepLinkChannel::listen(const Launch &launch, const QString &socketPath)
{
    m_initialLink = launch.link;
    if (!launch.sharedText.isEmpty())
        deliver(QStringLiteral("onSharedText"), launch.sharedText);
    // Created once, so a repeated call keeps the first socket path and only asks the same instance
    // to listen again.
    if (!m_instance) {
        m_instance = new SingleInstance(socketPath, this);
        connect(m_instance, &SingleInstance::messageReceived, this, &DeepLinkChannel::receive);
    }
    if (!m_instance->listen())
        qCInfo(lcDeepLinkChannel) << "本程序不接收之后启动的链接";
}

bool DeepLinkChannel::handOverOrListen(const Launch &launch, const QString &socketPath)
{
    // An empty launch is not offered to a running program here. A call that was too long or not
    // taken also falls through to listening.
    if (!launch.isEmpty() && handOver(launch, socketPath) == HandOver::Delivered)
        return true;
    listen(launch, socketPath);
    return false;
}

QByteArray DeepLinkChannel::encode(const QString &method, const QVariant &argument)
{
    const QJsonObject call{{QStringLiteral("method"), method}, {QStringLiteral("argument"), QJsonValue::fromVariant(argument)}};
    return QJsonDocument(call).toJson(QJsonDocument::Compact);
}

std::optional<QPair<QString, QVariant>> DeepLinkChannel::decode(const QByteArray &message)
{
    const QJsonDocument document = QJsonDocument::fromJson(message);
    const QJsonValue method = document.object().value(QStringLiteral("method"));
    // Malformed JSON parses to a null document, whose object is empty, so it is rejected here
    // together with a method that is not a string.
    if (!document.isObject() || !method.isString())
        return std::nullopt;
    return QPair<QString, QVariant>{method.toString(), document.object().value(QStringLiteral("argument")).toVariant()};
}

void DeepLinkChannel::receive(const QByteArray &message)
{
    const std::optional<QPair<QString, QVariant>> call = decode(message);
    if (!call) {
        qCWarning(lcDeepLinkChannel) << "无法读取的消息，已忽略";
        return;
    }
    // Raised before the call is delivered, and only for a message that could be decoded.
    raiseWindow();
    if (call->first != raiseMethod)
        deliver(call->first, call->second);
}
