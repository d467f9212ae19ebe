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
};
