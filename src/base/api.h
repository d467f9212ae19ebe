#pragma once

#include <QString>

// Server addresses. Each is a setting: an environment variable overrides the
// built-in default (see the README's settings table).
class Api
{
public:
    // The application server's base address (scheme and host, no trailing
    // "/"). Starts at the setting; the developer tools may switch it.
    static QString baseUrl;

    // QUEYAN_API_BASE_URL
    static QString configuredBaseUrl();
    // QUEYAN_REACHABILITY_HOST: the host whose name resolution tells whether the network is up.
    static QString reachabilityHost();
    // QUEYAN_UPDATE_BASE_URL: the web site that publishes "/gx.json".
    static QString updateBaseUrl();
    // QUEYAN_AGREEMENT_BASE_URL: the web site of the agreement pages.
    static QString agreementBaseUrl();
    // QUEYAN_STRESS_BASE_URL: the stress server, reached through the shared
    // client, which sends it the session and device headers too.
    static QString stressBaseUrl();
    // QUEYAN_VOICE_PACK_BASE_URL: the file host of the offline voice packs.
    static QString voicePackBaseUrl();
    // QUEYAN_DOWNLOAD_PAGE_URL: the program's download page; the share texts
    // end with it and the posters print its host.
    static QString downloadPageUrl();
    // QUEYAN_STORE_LISTING_ID: the program's id in the software centre.
    static QString storeListingId();

    // QUEYAN_WECHAT_UNIVERSAL_LINK: the WeChat sign-in's universal link, by
    // default the application server's host followed by "/wechat".
    static QString wechatUniversalLink();
    // QUEYAN_WECHAT_HELP_HOST: the host of WeChat's help site.
    static QString wechatHelpHost();
    // QUEYAN_WECHAT_APP_ID: the program's id with WeChat.
    static QString wechatAppId();

    // QUEYAN_APPLE_SIGNIN_PASSWORD: the password field of an Apple sign-in,
    // which the server ignores for that kind.
    static QString appleSignInPassword();
    // QUEYAN_APPLE_MAIL_DOMAIN: the domain of the address made up for an
    // Apple account that shares no e-mail; no mail server serves it.
    static QString applePlaceholderMailDomain();
    // QUEYAN_MAIL_DOMAIN: the program's own mail domain, offered by e-mail fields.
    static QString ownMailDomain();

    // The environment variable `variable` without surrounding blanks; `fallback` when unset or blank.
    static QString setting(const char *variable, const QString &fallback);

    // "https://a.b/" → "https://a.b".
    static QString withoutTrailingSlash(QString address);
};
