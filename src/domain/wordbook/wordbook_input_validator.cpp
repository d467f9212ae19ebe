/*
 * Classifies search text by the scripts found in it, with each check scanning the text anew and
 * keeping no state. Latin letters have their own check and do not affect the input type: "abc"
 * contains English, yet its type is "invalid".
 */
#include "wordbook_input_validator.h"

#include "base/text_script.h"

#include <QQmlEngine>

#include <algorithm>

WordbookInputValidator *WordbookInputValidator::create(QQmlEngine *engine, QJSEngine *)
{
    return new WordbookInputValidator(engine);
}

bool WordbookInputValidator::containsEnglish(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return TextScript::isLatinLetter(c.unicode()); });
}

QString WordbookInputValidator::getInputType(const QString &text)
{
    const bool chinese = TextScript::containsBasicIdeograph(text);
    const bool ruzezon = TextScript::containsRuzezonLetter(text);
    if (chinese && ruzezon)
        return QStringLiteral("mixed");
    if (chinese)
        return QStringLiteral("chinese");
    if (ruzezon)
        return QStringLiteral("russian");
    return QStringLiteral("invalid");
}

// Other characters do not spoil the input: "abc я" passes because of its one Ruzezon letter.
bool WordbookInputValidator::isValidInput(const QString &text)
{
    if (text.trimmed().isEmpty())
        return false;
    return TextScript::containsBasicIdeograph(text) || TextScript::containsRuzezonLetter(text);
}
