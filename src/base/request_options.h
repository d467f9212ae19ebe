#pragma once

#include <QString>

// Per-request options of HttpUtils::post.
struct RequestOptions
{
    // Base address for this request only; empty: the application server.
    QString baseUrl;
    // Set by the paged list requests. Every response line already goes to
    // the log file only, so the flag changes nothing further; it is never sent.
    bool onlyWriteLogging = false;
    // A request that creates or sends something (a record, a mail, a count):
    // once the server may have received it, a failure is not tried again, or
    // a server that stored the first try stores three. It is still tried
    // again when it surely never left (the connection was refused, the host
    // not found).
    bool sendOnce = false;
};
