/*
 * Answers whether a host can be resolved and sorts failed requests into kinds with a text to show.
 * The two checks differ in how they treat failure: isNetworkAvailable passes an unexpected one on
 * and shares a running lookup, while checkNetwork starts its own lookup and turns every error into
 * false. errorKindOf maps Qt's code and text to a kind, which getNetworkErrorMessage maps to the
 * message.
 */
#include "network_utils.h"

#include "base/api.h"
#include "framework/completion.h"
#include "logging/log_utils.h"

#include <QHash>

#include <chrono>

namespace {
constexpr std::chrono::milliseconds noTimeout{-1};
}

QCoro::Task<Result<bool>> NetworkUtils::isNetworkAvailable()
{
    co_return co_await isNetworkAvailable(&HostLookups::system, Api::reachabilityHost());
}

QCoro::Task<Result<bool>> NetworkUtils::isNetworkAvailable(HostLookup lookup, QString host)
{
    // An entry lives here just while its lookup runs, so finished answers are not cached. The key
    // is the host alone: a second caller joins the running lookup even if it passed another
    // `lookup`. The map has no lock, so callers must share one thread.
    static QHash<QString, Completion<Result<bool>>> running;
    if (const auto found = running.constFind(host); found != running.cend()) {
        // Copied before waiting, because the entry is removed from the map while this caller is
        // suspended and the iterator would then dangle.
        const Completion<Result<bool>> shared = *found;
        co_return co_await shared;
    }
    const Completion<Result<bool>> mine;
    // Inserted before the first suspension, so that a call arriving during the lookup finds it.
    running.insert(host, mine);
    const HostLookupResult result = co_await lookup(host, noTimeout);
    // Removed before `mine` is resolved, so a waiter that asks again on waking starts a new lookup
    // instead of joining a finished one.
    running.remove(host);
    Result<bool> available = result.error.isEmpty() ? Result<bool>(result.reachable())
                             : result.notFound      ? Result<bool>(false)
                                                    : Result<bool>::failure(result.error);
    mine.resolve(available);
    co_return available;
}

QCoro::Task<bool> NetworkUtils::checkNetwork(HostLookup lookup, QString host, QString tag)
{
    // An unknown host carries no special weight here: any error text is logged and gives false.
    const HostLookupResult result = co_await lookup(host, noTimeout);
    if (!result.error.isEmpty()) {
        LogUtils::printLog(tag, u"网络连接检测失败: " + result.error);
        co_return false;
    }
    co_return result.reachable();
}

QString NetworkUtils::getNetworkErrorMessage(NetworkErrorKind kind)
{
    switch (kind) {
    case NetworkErrorKind::ConnectionFailed:
        return QStringLiteral("网络或者服务器连接失败，请检查网络设置或稍后重试");
    case NetworkErrorKind::Permission:
        return QStringLiteral("网络权限不足，请检查应用权限设置");
    case NetworkErrorKind::Socket:
        return QStringLiteral("网络连接异常，请稍后重试");
    case NetworkErrorKind::Timeout:
        return QStringLiteral("请求超时，请检查网络速度");
    case NetworkErrorKind::Tls:
        return QStringLiteral("SSL连接失败，请检查网络安全设置");
    case NetworkErrorKind::Protocol:
    case NetworkErrorKind::RefusedRedirect:
    case NetworkErrorKind::TooLarge:
        return QStringLiteral("HTTP请求失败，请稍后重试");
    case NetworkErrorKind::Cancelled:
        return {};
    // These two leave the switch for the general text below it.
    case NetworkErrorKind::None:
    case NetworkErrorKind::Other:
        break;
    }
    return QStringLiteral("网络错误，请检查网络连接");
}

NetworkErrorKind NetworkUtils::errorKindOf(QNetworkReply::NetworkError error, const QString &errorText)
{
    // EPERM and EACCES of a socket (a firewall, a sandbox) reach the reply as
    // an unspecified network error carrying the system's text.
    if (errorText.contains(u"Operation not permitted", Qt::CaseInsensitive)
        || errorText.contains(u"Permission denied", Qt::CaseInsensitive))
        return NetworkErrorKind::Permission;
    // The text is checked first and wins over the code: UnknownNetworkError with "Permission
    // denied" gives Permission, without it Socket.
    switch (error) {
    case QNetworkReply::NoError:
        return NetworkErrorKind::None;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ContentReSendError: // the connection dropped and a post is never sent twice
        return NetworkErrorKind::ConnectionFailed;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError:
        return NetworkErrorKind::Timeout;
    case QNetworkReply::OperationCanceledError: // abort(); a time-out of ours is marked by the caller
        return NetworkErrorKind::Cancelled;
    case QNetworkReply::SslHandshakeFailedError:
        return NetworkErrorKind::Tls;
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
    case QNetworkReply::UnknownNetworkError:
        return NetworkErrorKind::Socket;
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolInvalidOperationError:
    case QNetworkReply::ProtocolFailure:
    case QNetworkReply::TooManyRedirectsError:
        return NetworkErrorKind::Protocol;
    case QNetworkReply::InsecureRedirectError:
        return NetworkErrorKind::RefusedRedirect;
    // Codes for HTTP error statuses, such as ContentNotFoundError, end up here.
    default:
        return NetworkErrorKind::Other;
    }
}
