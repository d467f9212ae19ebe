#pragma once

#include "framework/property.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QSet>
#include <QUrl>
#include <qqmlintegration.h>

#include <functional>
#include <optional>

class QQuickWindow;

// The state and the decisions of one web view page: the load after the first
// frame, the progress overlay, what a link inside the view may do
// (WebLinkPolicy), failed loads, the page's console and the open-in-browser
// button. The page declares one and forwards the view's events to it as plain
// values: this library does not link the web engine, which loads with the
// first web page.
//
// A link leaves for the desktop only from the main frame and only as the
// answer to a click or key press of the user on the view, one per action:
// the engine reports a script's navigation like a clicked link, so the
// user's own input is what tells them apart.
class WebViewPageState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY addressChanged)
    // The view whose clicks and key presses count as the user's.
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    QY_READONLY_PROPERTY(bool, isLoading, setIsLoading, true)
    QY_READONLY_PROPERTY(int, progress, setProgress, 0)
    // The main frame's last load failed: the page shows its own failure view.
    QY_READONLY_PROPERTY(bool, loadFailed, setLoadFailed, false)
    QY_READONLY_PROPERTY(QString, failureText, setFailureText)

public:
    // Hands an address to the desktop; false when nothing opened it.
    using Opener = std::function<bool(const QUrl &)>;

    // The view's load states, numbered as the engine numbers them
    // (WebEngineLoadingInfo.LoadStatus), so the page passes them on as they come.
    enum class LoadStatus { Started, Stopped, Succeeded, Failed };

    using QObject::QObject;

    QString address() const { return m_address; }
    void setAddress(const QString &address);
    QQuickItem *view() const;
    void setView(QQuickItem *view);

    // The desktop opener of every page; an empty one restores the default
    // (QDesktopServices::openUrl). Returns the one it replaces.
    static Opener setExternalOpener(Opener opener);

    // After the next frame, while this object lives and its page is open: loadRequested(address),
    // or the failed-load toast for an address the view must not load.
    Q_INVOKABLE void loadAfterFirstFrame();
    // `errorDomain` numbered as the engine numbers them (WebEngineLoadingInfo.ErrorDomain).
    Q_INVOKABLE void handleLoadingChanged(int status, int errorDomain, int errorCode);
    Q_INVOKABLE void handleProgress(int percent);
    // A message of the page's console (level 0 info, 1 warning, 2 error).
    Q_INVOKABLE void handleConsoleMessage(int level, const QString &message, int lineNumber, const QString &sourceId);
    Q_INVOKABLE void openInExternalBrowser();

    // Whether the view may load `url` (else the page rejects the request);
    // links it may not load are opened outside, passed to the deep-link
    // service, or refused and logged (each kind of refusal once per page).
    // `asLink`: the engine reports a followed link, not a redirect, a form or
    // a reload.
    Q_INVOKABLE bool followLink(const QUrl &url, bool mainFrame = true, bool asLink = true);
    // The user clicked or pressed a key on the view: one link may leave.
    void noteUserAction();
    // A load error as the view reports it: -1 and 0 mean nothing, others are
    // logged, and positive ones (HTTP statuses) shown.
    static void reportResourceError(int code, const QString &description);
    // What the failure view says about a failed load, in Chinese.
    static QString failureDescription(int domain, int code);

    // How long a user's action lets a link leave: the engine's answer to a
    // click takes a few milliseconds, a script may wait as long as it likes.
    static constexpr qint64 userActionWindowMs = 1000;

Q_SIGNALS:
    void addressChanged();
    void viewChanged();
    void loadRequested(const QUrl &url);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The page that declared this state has been closed (it may still be shown).
    bool pageHasLeft() const;
    void watchWindow(QQuickWindow *window);
    bool takeUserAction();
    void logRefusalOnce(const QString &kind, const QString &message);
    static void openOutside(const QUrl &url);
    static void passToDeepLinks(const QUrl &url);

    QString m_address;
    bool m_loadScheduled = false;
    QPointer<QQuickItem> m_view;
    QPointer<QQuickWindow> m_window;
    std::optional<qint64> m_userActionAtMs;
    QSet<QString> m_loggedRefusals;
};
