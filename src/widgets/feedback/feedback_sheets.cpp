/*
 * Opens the two feedback sheets through Navigation, both with the same options. Calls from QML
 * arrive with loosely typed values, which are first turned into texts and label-value entries.
 * Every route for a word then ends in the show() that takes WordFeedbackArgs, where the sheet's
 * properties are filled.
 */
#include "feedback_sheets.h"

#include "framework/navigation.h"

#include <QJSValueIterator>

namespace {
const QUrl wordSheet(QStringLiteral("qrc:/qt/qml/Queyan/Widgets/WordFeedbackSheetContent.qml"));
const QUrl wordbookSheet(QStringLiteral("qrc:/qt/qml/Queyan/Widgets/WordbookFeedbackSheetContent.qml"));

BottomSheetOptions sheetOptions()
{
    BottomSheetOptions options;
    options.heightFraction = 0.85;
    options.fitContent = true;
    options.ownBackground = true;
    return options;
}
} // namespace

void WordFeedbackBottomSheet::show(const WordFeedbackArgs &args)
{
    // The keys are the names of properties on the sheet, so a rename has to be made on both sides.
    const QVariantMap properties {{QStringLiteral("word"), args.word},
        {QStringLiteral("translation"), args.translation}, {QStringLiteral("wordId"), args.wordId},
        {QStringLiteral("pronunciation"), args.pronunciation},
        {QStringLiteral("additionalInfo"), QVariant::fromValue(args.additionalInfo)}};
    Navigation::instance().showBottomSheet(wordSheet, properties, sheetOptions());
}

void WordFeedbackBottomSheet::show(const QString &word, const QVariant &translation, const QVariant &wordId,
                                   const QVariant &pronunciation, const QJSValue &additionalInfo)
{
    show(WordFeedbackArgs{word, textOf(translation), textOf(wordId), textOf(pronunciation), infoFrom(additionalInfo)});
}

QString WordFeedbackBottomSheet::textOf(const QVariant &value)
{
    // Undefined and null become an empty text, which counts as absent later; the number 42 becomes
    // "42".
    if (!value.isValid() || value.isNull())
        return {};
    return value.toString();
}

FeedbackInfo WordFeedbackBottomSheet::infoFrom(const QJSValue &object)
{
    FeedbackInfo info;
    // A missing argument or a plain value such as a number gives an empty list.
    if (!object.isObject())
        return info;
    QJSValueIterator it(object);
    while (it.hasNext()) {
        // next() has to come before name() and value(), which read the entry just stepped over.
        it.next();
        info.append({it.name(), it.value().toString()});
    }
    return info;
}

void WordFeedbackUtils::showWordFeedbackDialog(const FeedbackInfo &extra, const QString &meaning,
                                               const QString &word, const QString &pronunciation,
                                               const QString &wordId)
{
    // The struct takes the id before the pronunciation, the reverse of this function's parameters.
    // Both are QString, so a swap would compile unnoticed.
    WordFeedbackBottomSheet::show(WordFeedbackArgs{word, meaning, wordId, pronunciation, extra});
}

void WordFeedbackUtils::showWordFeedbackDialog(const QJSValue &extra, const QString &meaning, const QString &word,
                                               const QVariant &pronunciation, const QVariant &wordId)
{
    // Converting to FeedbackInfo first selects the static overload, so this does not call itself.
    showWordFeedbackDialog(WordFeedbackBottomSheet::infoFrom(extra), meaning, word,
                           WordFeedbackBottomSheet::textOf(pronunciation), WordFeedbackBottomSheet::textOf(wordId));
}

void WordbookFeedbackBottomSheet::show()
{
    Navigation::instance().showBottomSheet(wordbookSheet, {}, sheetOptions());
}
