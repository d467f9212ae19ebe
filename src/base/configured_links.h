#pragma once

#include <QString>

// The program's outward links, the names of its accounts on other services,
// the support address and the developer access code. Each is a setting of
// the build: an environment variable overrides the placeholder default (see
// the README's settings table).
class ConfiguredLinks
{
public:
    // QUEYAN_OFFICIAL_WEBSITE_URL
    static QString officialWebsiteUrl();
    // QUEYAN_USER_AGREEMENT_URL; by default the agreement page of the sign-in forms.
    static QString userAgreementUrl();
    // QUEYAN_PRIVACY_POLICY_URL; by default the privacy page of the sign-in forms.
    static QString privacyPolicyUrl();
    // QUEYAN_FILING_NUMBER: the first line of the filing card.
    static QString filingNumber();
    // QUEYAN_FILING_AUTHORITY_TEXT: the second line of the filing card.
    static QString filingAuthorityText();
    // QUEYAN_FILING_LOOKUP_URL: where the filing can be looked up.
    static QString filingLookupUrl();
    // QUEYAN_XIAOHONGSHU_URL
    static QString xiaohongshuUrl();
    // QUEYAN_DOUYIN_URL
    static QString douyinUrl();
    // QUEYAN_DOUYIN_ACCOUNT_TITLE: the account's display title.
    static QString douyinAccountTitle();
    // QUEYAN_BILIBILI_URL
    static QString bilibiliUrl();
    // QUEYAN_BILIBILI_SPACE_TITLE: the space's display title.
    static QString bilibiliSpaceTitle();
    // QUEYAN_QQ_GROUP_URL: the group's invitation link.
    static QString qqGroupUrl();
    // QUEYAN_QQ_GROUP_NAME
    static QString qqGroupName();
    // QUEYAN_CUSTOMER_SERVICE_URL: the one customer-service chat of the program.
    static QString customerServiceUrl();
    // QUEYAN_SUPPORT_EMAIL
    static QString supportEmail();
    // QUEYAN_DEVELOPER_ACCESS_CODE: six decimal digits; none by default.
    static QString developerAccessCode();

    // Whether `code` opens the developer page: only the configured code does,
    // so while none (or none of six digits) is set, nothing does.
    static bool acceptsDeveloperAccessCode(const QString &code);
};
