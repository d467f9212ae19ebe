#pragma once

#include <functional>

#include "framework/controller.h"
#include "framework/property.h"
#include "framework/registry.h"

#include <QPointer>
#include <QVariant>

#include <optional>

class DeepLinkChannel;

// Turns links of the schemes "queyan" and "russian" and text shared to the
// program into a dictionary lookup: the home shell, then "/dictionary" with
// the word. Links and text come through the link channel (the command line
// of this start, later starts over the local socket), the not-found page and
// the web view. WeChat sign-in callbacks are left alone.
//
// A lookup that arrives before "/home" can take it (the root not built yet,
// the splash, the terms agreement) waits for "/home" and runs once there.
class DeepLinkService : public Controller, public AppWide<DeepLinkService>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")
    // The last link taken for parsing; the home shell and the not-found page clear it.
    QY_READONLY_PROPERTY(QString, pendingLink, setPendingLink)

public:
    struct Options
    {
        // nullptr: the process's channel.
        DeepLinkChannel *channel = nullptr;
        // Empty: the settings (Api).
        QString wechatUniversalLink;
        QString wechatHelpHost;
    };

    // What a link asks for; the host plays no part.
    struct Target
    {
        enum class Kind { UnsupportedScheme, UnknownPath, Dictionary };
        Kind kind = Kind::UnsupportedScheme;
        QString scheme; // lower case
        QString host;
        QString path;
        // The word to look up; empty: the dictionary page without one.
        QString word;
    };

    explicit DeepLinkService(QObject *parent = nullptr);
    explicit DeepLinkService(Options options, QObject *parent = nullptr);
    ~DeepLinkService() override;

    static Target parse(const QString &link);
    bool isWeChatCallback(const QString &link) const;

    // Handles one link (the not-found page and the web view call it).
    Q_INVOKABLE void handleDeepLink(const QString &link);
    Q_INVOKABLE void clearPendingLink() { setPendingLink(QString()); }

    // How the page of "/dictionary", when it is on top, looks a word up itself
    // (false: it could not); set by the dictionary once. Without it each
    // look-up opens a page of its own.
    static void setOnTopLookUp(std::function<bool(const QString &)> lookUp);

    bool isListening() const { return m_listening; }
    // Whether a lookup waits for "/home".
    bool hasDeferredLookup() const { return m_deferred.has_value(); }

    static constexpr int listenerDelayMs = 100;
    static constexpr int initialLinkDelayMs = 300;
    static constexpr int initialLinkHandleDelayMs = 500;
    static constexpr int initialLinkRetryMs = 1000;
    // The stand-in channel answers at once; a channel that keeps failing is
    // asked this often, then no more.
    static constexpr int initialLinkAttempts = 5;
    static constexpr int routeSettleMs = 500;
    static constexpr int onTopDelayMs = 200;
    static constexpr int afterHomeDelayMs = 500;
    static constexpr int afterLinkRouteDelayMs = 300;

protected:
    void onInit() override;
    void onClose() override;

private:
    void initializeListener();
    void handleInitialLink(int attempt);
    void handleMethodCall(const QString &method, const QVariant &argument);
    void handleSharedText(const QString &text);
    void navigateToDictionary(const QString &word);
    void navigateToDictionaryPage();
    void openDictionary(const QString &word);
    bool lookUpOnTop(const QString &word);
    void routeChanged();
    void debugRecord(const QString &location, const QString &message, const QVariantMap &data) const;

    Options m_options;
    QPointer<DeepLinkChannel> m_channel;
    bool m_listening = false;
    // The word of a lookup waiting for "/home" ("" for the page without a word).
    std::optional<QString> m_deferred;
};
