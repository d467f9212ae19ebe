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
    // lookup gives false; any other failure is passed on. Callers that ask
    // about a host while a lookup of it runs share that lookup's answer (a
    // page of word views opening together asks the resolver once).
    static QCoro::Task<Result<bool>> isNetworkAvailable();
    static QCoro::Task<Result<bool>> isNetworkAvailable(HostLookup lookup, QString host);

    // The check before a retry: any failure counts as "down" and is logged
    // under `tag`.
    static QCoro::Task<bool> checkNetwork(HostLookup lookup, QString host, QString tag);

    // The text to show for a failed request; "" for the program's own cancel,
    // which shows nothing.
    static QString getNetworkErrorMessage(NetworkErrorKind kind);
    // `errorText` tells a socket the system refused (no permission) from
    // other socket failures, which Qt reports under one code.
    static NetworkErrorKind errorKindOf(QNetworkReply::NetworkError error, const QString &errorText = {});
};
