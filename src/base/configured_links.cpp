/*
 * Looks up outward links, account names and support texts by setting name through Api::setting,
 * handing over the default to use when none is set. No getter keeps its result, so each call asks
 * again. Only acceptsDeveloperAccessCode judges a value instead of passing it on.
 */
#include "configured_links.h"

#include "base/api.h"

#include <QRegularExpression>

QString ConfiguredLinks::officialWebsiteUrl()
{
    return Api::setting("QUEYAN_OFFICIAL_WEBSITE_URL", QStringLiteral("https://www.queyan.example"));
}

QString ConfiguredLinks::userAgreementUrl()
{
    // A configured value replaces the whole link, not only its path. The default is put together
    // on each call, so it follows the current Api::agreementBaseUrl().
    return Api::setting("QUEYAN_USER_AGREEMENT_URL", Api::agreementBaseUrl() + u"/xy/yhxy.html");
}

QString ConfiguredLinks::privacyPolicyUrl()
{
    return Api::setting("QUEYAN_PRIVACY_POLICY_URL", Api::agreementBaseUrl() + u"/xy/ysxy.html");
}

QString ConfiguredLinks::filingNumber()
{
    // The default is itself a text to show, saying that no number is configured.
    return Api::setting("QUEYAN_FILING_NUMBER", QStringLiteral("ICP备案号：未配置"));
}

QString ConfiguredLinks::filingAuthorityText()
{
    return Api::setting("QUEYAN_FILING_AUTHORITY_TEXT", QStringLiteral("备案信息可在备案查询网站核验"));
}

QString ConfiguredLinks::filingLookupUrl()
{
    return Api::setting("QUEYAN_FILING_LOOKUP_URL", QStringLiteral("https://beian.queyan.example"));
}

QString ConfiguredLinks::xiaohongshuUrl()
{
    return Api::setting("QUEYAN_XIAOHONGSHU_URL", QStringLiteral("https://www.queyan.example/xiaohongshu"));
}

QString ConfiguredLinks::douyinUrl()
{
    return Api::setting("QUEYAN_DOUYIN_URL", QStringLiteral("https://www.queyan.example/douyin"));
}

QString ConfiguredLinks::douyinAccountTitle()
{
    return Api::setting("QUEYAN_DOUYIN_ACCOUNT_TITLE", QStringLiteral("雀言坊官方号"));
}

QString ConfiguredLinks::bilibiliUrl()
{
    return Api::setting("QUEYAN_BILIBILI_URL", QStringLiteral("https://www.queyan.example/bilibili"));
}

QString ConfiguredLinks::bilibiliSpaceTitle()
{
    return Api::setting("QUEYAN_BILIBILI_SPACE_TITLE", QStringLiteral("雀言坊学习空间"));
}

QString ConfiguredLinks::qqGroupUrl()
{
    return Api::setting("QUEYAN_QQ_GROUP_URL", QStringLiteral("https://www.queyan.example/qq-group"));
}

QString ConfiguredLinks::qqGroupName()
{
    return Api::setting("QUEYAN_QQ_GROUP_NAME", QStringLiteral("雀言坊学习交流群"));
}

QString ConfiguredLinks::customerServiceUrl()
{
    return Api::setting("QUEYAN_CUSTOMER_SERVICE_URL", QStringLiteral("https://support.queyan.example/chat"));
}

QString ConfiguredLinks::supportEmail()
{
    return Api::setting("QUEYAN_SUPPORT_EMAIL", QStringLiteral("support@queyan.example"));
}

QString ConfiguredLinks::developerAccessCode()
{
    return Api::setting("QUEYAN_DEVELOPER_ACCESS_CODE", QString());
}

bool ConfiguredLinks::acceptsDeveloperAccessCode(const QString &code)
{
    static const QRegularExpression sixDigits(QStringLiteral("^[0-9]{6}$"));
    const QString configured = developerAccessCode();
    // The form of the configured value is tested, not that of the typed one: if "12345" is
    // configured, typing "12345" is still refused. The comparison is between texts, so a leading
    // zero counts: with "012345" configured, "12345" does not open the page.
    return sixDigits.match(configured).hasMatch() && code == configured;
}
