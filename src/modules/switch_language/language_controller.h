#pragma once

#include "base/base_controller.h"
#include "framework/language_type.h"

// The language page's controller. It starts on English as the table says; the
// page that reads the current locale comes with the language switch.
class LanguageController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")

public:
    using BaseController::BaseController;

    LanguageType selectedLanguage() const { return m_selectedLanguage; }
    QString languageAtOpen() const { return m_languageAtOpen; }

private:
    LanguageType m_selectedLanguage = LanguageType::en;
    QString m_languageAtOpen = languageTypeName(LanguageType::en);
};
