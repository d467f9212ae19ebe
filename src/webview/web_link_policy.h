#pragma once

#include <QUrl>

// What a link inside the web view may do, by its scheme alone (compared in
// lower case). Web pages stay inside; mail and phone links go to the desktop;
// the program's own schemes go to the deep-link service; every other scheme
// (file:, data:, javascript:, unknown ones) is refused, so a page can neither
// read local files nor start arbitrary handlers of the desktop.
class WebLinkPolicy
{
public:
    enum class Decision { LoadInside, OpenOutside, DeepLink, Refuse };

    static Decision decide(const QUrl &url);
    // http or https with a host: what the view loads and the browser button opens.
    static bool isWebAddress(const QUrl &url);
};
