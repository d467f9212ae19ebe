#pragma once

#include "base/base_controller.h"
#include "framework/language_type.h"

#include <QVariant>

// The language page: English or Simplified Chinese for the program's own
// texts. A choice applies at once and is stored under "locale"; leaving the
// page in another language than it opened with fetches the configuration again.
class LanguageController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    // A LanguageType: 0 Chinese, 1 English.
    Q_PROPERTY(int selectedLanguage READ selectedLanguageIndex NOTIFY selectedLanguageChanged)
    // The translated "switchLanguage", its first letter upper case.
    Q_PROPERTY(QString title READ title NOTIFY selectedLanguageChanged)

public:
    using BaseController::BaseController;

    LanguageType selectedLanguage() const { return m_selectedLanguage; }
    int selectedLanguageIndex() const { return int(m_selectedLanguage); }
    QString languageAtOpen() const { return m_languageAtOpen; }
    QString title() const;

    void changeLanguage(LanguageType language);
    // A LanguageType value; no value chooses English.
    Q_INVOKABLE void changeLanguage(const QVariant &language);

Q_SIGNALS:
    void selectedLanguageChanged();

protected:
    void onInit() override;
    void onClose() override;

private:
    LanguageType m_selectedLanguage = LanguageType::cn;
    QString m_languageAtOpen = languageTypeName(LanguageType::cn);
};
