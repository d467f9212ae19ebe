/*
 * Holds the translated interface texts in one lazily built object, which s() creates on demand and
 * reset() discards.
 */
#include "app_strings.h"

#include "framework/translation_service.h"

#include <memory>

namespace {
// Being local to the function, the pointer is initialised at its first use, whatever the order of
// other static objects.
std::unique_ptr<Strings> &current()
{
    static std::unique_ptr<Strings> strings;
    return strings;
}
} // namespace

Strings::Strings()
{
    const TranslationService &translations = TranslationService::instance();
    editProfile = translations.tr(QStringLiteral("edit profile"));
    logOut = translations.tr(QStringLiteral("log out"));
    signIn = translations.tr(QStringLiteral("sign in"));
    setting = translations.tr(QStringLiteral("setting"));
    switchLanguage = translations.tr(QStringLiteral("switchLanguage"));
}

const Strings &Strings::s()
{
    std::unique_ptr<Strings> &strings = current();
    if (!strings)
        strings.reset(new Strings);
    return *strings;
}

// Destroys the texts, so a reference obtained from s() must not be used past this call.
void Strings::reset()
{
    current().reset();
}
