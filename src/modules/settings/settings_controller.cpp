/*
 * Logs the controller's start and builds the settings page's texts from the current translations,
 * the package information and simple capitalisation. The texts are computed at each call and
 * nothing is cached.
 */
#include "settings_controller.h"

#include "framework/app_strings.h"
#include "logging/log_utils.h"
#include "platform/package_info.h"

namespace {
const QString settingsControllerTag = QStringLiteral("SettingsController");
} // namespace

void SettingsController::onInit()
{
    BaseController::onInit();
    LogUtils::printLog(settingsControllerTag, QStringLiteral("加载设置"));
}

QString SettingsPageTexts::title()
{
    QString text = Strings::s().setting;
    // Indexing the first character needs a non-empty string, so an empty translation is returned
    // unchanged.
    if (!text.isEmpty())
        text[0] = text.at(0).toUpper();
    return text;
}

QString SettingsPageTexts::editProfile()
{
    return capitalizeWords(Strings::s().editProfile);
}

QString SettingsPageTexts::switchLanguage()
{
    return capitalizeWords(Strings::s().switchLanguage);
}

QString SettingsPageTexts::signInButton(bool signedIn)
{
    return capitalizeWords(signedIn ? Strings::s().logOut : Strings::s().signIn);
}

QString SettingsPageTexts::versionLine()
{
    const PackageInfo &package = PackageInfo::app();
    return u'V' + package.version + u"  " + package.buildNumber;
}

// Only white space starts a new word: "log OUT" becomes "Log Out", while "sign-in" becomes
// "Sign-in". The spaces themselves are kept as they are.
QString SettingsPageTexts::capitalizeWords(const QString &text)
{
    QString result = text;
    bool wordStart = true;
    for (QChar &c : result) {
        if (c.isSpace()) {
            wordStart = true;
            continue;
        }
        c = wordStart ? c.toUpper() : c.toLower();
        wordStart = false;
    }
    return result;
}
