/*
 * Switches the program between Chinese and English and keeps the page's selection in step. Opening
 * reads the stored locale and remembers it; a change updates the texts, the translation service
 * and the stored value together; closing compares the selection with the remembered one.
 */
#include "language_controller.h"

#include "base/services/app_config_service.h"
#include "base/program_settings.h"
#include "base/sp_service.h"
#include "framework/app_strings.h"
#include "framework/translation_service.h"

void LanguageController::onInit()
{
    BaseController::onInit();
    // The stored choice, as the root applied it at start: English only when
    // chosen, else Chinese, whatever the desktop's locale.
    const bool english = ProgramSettings::locale.read(SpService::to()) == languageTypeName(LanguageType::en);
    m_selectedLanguage = english ? LanguageType::en : LanguageType::cn;
    m_languageAtOpen = languageTypeName(m_selectedLanguage);
    Q_EMIT selectedLanguageChanged();
}

QString LanguageController::title() const
{
    QString text = Strings::s().switchLanguage;
    if (!text.isEmpty())
        text[0] = text.at(0).toUpper();
    return text;
}

void LanguageController::changeLanguage(const QVariant &language)
{
    // An invalid or null value would convert to 0, the number of Chinese, so it is ruled out
    // first: 0 gives Chinese, 1 or no value English.
    const bool chinese = language.isValid() && !language.isNull() && language.toInt() == int(LanguageType::cn);
    changeLanguage(chinese ? LanguageType::cn : LanguageType::en);
}

void LanguageController::changeLanguage(LanguageType language)
{
    m_selectedLanguage = language;
    // Built again in the new language at the next use.
    Strings::reset();
    const bool chinese = language == LanguageType::cn;
    TranslationService::instance().setLocale(chinese ? AppLocale(QStringLiteral("zh"), QStringLiteral("CN"))
                                                     : AppLocale(QStringLiteral("en")));
    ProgramSettings::locale.write(SpService::to(), languageTypeName(language));
    // The title is announced by this signal too, so it comes after the texts were reset and the
    // locale set.
    Q_EMIT selectedLanguageChanged();
}

void LanguageController::onClose()
{
    BaseController::onClose();
    // Switching away and back before closing ends equal to the start and requests nothing.
    if (languageTypeName(m_selectedLanguage) == m_languageAtOpen)
        return;
    if (AppConfigService *config = AppConfigService::to())
        config->requestAppConfig();
}
