#pragma once

#include "base/http_response.h"
#include "framework/result.h"
#include "platform/host_lookup.h"

#include <QNetworkReply>
#include <QString>

#include <QCoroTask>

// The network check and the texts for failed requests.
class NetworkUtils
{
public:
    // Resolves the reachability host, with no time-out of its own. A failed
    // lookup gives false; any other failure is passed on.
    static QCoro::Task<Result<bool>> isNetworkAvailable();
    static QCoro::Task<Result<bool>> isNetworkAvailable(HostLookup lookup, QString host);

    // The check before a retry: any failure counts as "down" and is logged
    // under `tag`.
    static QCoro::Task<bool> checkNetwork(HostLookup lookup, QString host, QString tag);

    static QString getNetworkErrorMessage(NetworkErrorKind kind);
    static NetworkErrorKind errorKindOf(QNetworkReply::NetworkError error);
};
