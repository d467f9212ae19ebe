#pragma once

#include "framework/property.h"

#include <QObject>
#include <QUrl>
#include <qqmlintegration.h>

#include <functional>

// The state and the decisions of one web view page: the load after the first
// frame, the progress overlay, what a link inside the view may do
// (WebLinkPolicy), resource errors and the open-in-browser button. The page
// declares one and forwards the view's events to it as plain values: this
// library does not link the web engine, which loads with the first web page.
class WebViewPageState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY addressChanged)
    QY_READONLY_PROPERTY(bool, isLoading, setIsLoading, true)
    QY_READONLY_PROPERTY(int, progress, setProgress, 0)

public:
    // Hands an address to the desktop; false when nothing opened it.
    using Opener = std::function<bool(const QUrl &)>;

    // The view's load states, numbered as the engine numbers them
    // (WebEngineLoadingInfo.LoadStatus), so the page passes them on as they come.
    enum class LoadStatus { Started, Stopped, Succeeded, Failed };

    using QObject::QObject;

    QString address() const { return m_address; }
    void setAddress(const QString &address);

    // The desktop opener of every page; an empty one restores the default
    // (QDesktopServices::openUrl). Returns the one it replaces.
    static Opener setExternalOpener(Opener opener);

    // After the next frame, while this object lives and its page is open: loadRequested(address),
    // or the failed-load toast for an address the view must not load.
    Q_INVOKABLE void loadAfterFirstFrame();
    Q_INVOKABLE void handleLoadingChanged(int status, int errorCode, const QString &errorString);
    Q_INVOKABLE void handleProgress(int percent);
    Q_INVOKABLE void openInExternalBrowser();

    // Whether the view may load `url` (else the page rejects the request);
    // links it may not load are opened outside, passed to the deep-link
    // service, or refused and logged.
    Q_INVOKABLE bool followLink(const QUrl &url);
    // A load error as the view reports it: -1 and 0 mean nothing, others are
    // logged, and positive ones (HTTP statuses) shown.
    static void reportResourceError(int code, const QString &description);

Q_SIGNALS:
    void addressChanged();
    void loadRequested(const QUrl &url);

private:
    // The page that declared this state has been closed (it may still be shown).
    bool pageHasLeft() const;
    static void openOutside(const QUrl &url);
    static void passToDeepLinks(const QUrl &url);

    QString m_address;
    bool m_loadScheduled = false;
};
