/*
 * Supplies the server addresses and ids as settings. Each accessor hands setting() a variable name
 * and a default, and base addresses also lose their trailing slashes, so a path such as
 * "/api/feedback" can follow directly. Accessors read the environment on every call, whereas
 * baseUrl keeps its value until something assigns it.
 */
#include "api.h"

#include <QByteArray>
#include <QUrl>

QString Api::setting(const char *variable, const QString &fallback)
{
    const QByteArray value = qgetenv(variable).trimmed();
    return value.isEmpty() ? fallback : QString::fromUtf8(value);
}

// Filled during static initialization, in no fixed order relative to other source files, so
// another file's static initializer must not rely on it.
QString Api::baseUrl = Api::configuredBaseUrl();

QString Api::configuredBaseUrl()
{
    return withoutTrailingSlash(setting("QUEYAN_API_BASE_URL", "https://api.queyan.example"));
}

QString Api::reachabilityHost()
{
    return setting("QUEYAN_REACHABILITY_HOST", "www.queyan.example");
}

QString Api::updateBaseUrl()
{
    return withoutTrailingSlash(setting("QUEYAN_UPDATE_BASE_URL", "https://www.queyan.example"));
}

QString Api::agreementBaseUrl()
{
    return withoutTrailingSlash(setting("QUEYAN_AGREEMENT_BASE_URL", "https://www.queyan.example"));
}

QString Api::stressBaseUrl()
{
    return withoutTrailingSlash(setting("QUEYAN_STRESS_BASE_URL", "https://stress.queyan.example"));
}

QString Api::voicePackBaseUrl()
{
    return withoutTrailingSlash(setting("QUEYAN_VOICE_PACK_BASE_URL", "https://files.queyan.example"));
}

QString Api::downloadPageUrl()
{
    return setting("QUEYAN_DOWNLOAD_PAGE_URL", "https://www.queyan.example/download");
}

QString Api::storeListingId()
{
    return setting("QUEYAN_STORE_LISTING_ID", "queyan.desktop");
}

QString Api::wechatUniversalLink()
{
    const QString fallback = QUrl(configuredBaseUrl()).host() + u"/wechat";
    return setting("QUEYAN_WECHAT_UNIVERSAL_LINK", fallback);
}

QString Api::wechatHelpHost()
{
    return setting("QUEYAN_WECHAT_HELP_HOST", "help.wechat.com");
}

QString Api::wechatAppId()
{
    return setting("QUEYAN_WECHAT_APP_ID", "wx-queyan-desktop");
}

QString Api::appleSignInPassword()
{
    return setting("QUEYAN_APPLE_SIGNIN_PASSWORD", "oauth_signin_stub_value");
}

QString Api::applePlaceholderMailDomain()
{
    return setting("QUEYAN_APPLE_MAIL_DOMAIN", "apple-signin.invalid");
}

QString Api::ownMailDomain()
{
    return setting("QUEYAN_MAIL_DOMAIN", "queyan.cn");
}

QString Api::withoutTrailingSlash(QString address)
{
    while (address.endsWith(u'/'))
        address.chop(1);
    return address;
}
