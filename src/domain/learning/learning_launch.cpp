/*
 * Turns a launch into a route name with arguments, and a shown route back into a launch. `open()`
 * uses both directions: it builds the name, reads the current route back through `fromRoute()` and
 * pushes only when the two launches differ. Writing and reading must therefore agree on the keys
 * and on what counts as extra.
 */
#include "learning_launch.h"

#include "base/routes.h"
#include "framework/navigation.h"
#include "framework/route_instance.h"
#include "logging/log_utils.h"

namespace {
const QString launchBookKey = QStringLiteral("bookId");
const QString launchReviewKey = QStringLiteral("isReviewMode");
const QString launchSentenceKey = QStringLiteral("isSentenceMode");
const QString launchPathKey = QStringLiteral("vocabularyBookId");

bool launchBookInPath(LearningMode mode)
{
    return mode == LearningMode::progressive;
}

bool launchIsFlashcard(LearningMode mode)
{
    return mode == LearningMode::wordFlashcard || mode == LearningMode::sentenceFlashcard;
}
} // namespace

QString LearningLaunch::routeName() const
{
    switch (mode) {
    case LearningMode::traditional:
        return QStringLiteral("/traditionalLearning");
    case LearningMode::wordFlashcard:
    case LearningMode::sentenceFlashcard:
        return QStringLiteral("/flashcardLearning");
    case LearningMode::progressive:
        return Routes::progressiveLearningWithId(book());
    }
    return {};
}

QVariantMap LearningLaunch::arguments() const
{
    // Starts from `extra`, so the launch's own keys, inserted afterwards, win over an extra of the
    // same name.
    QVariantMap arguments = extra;
    if (!launchBookInPath(mode) && bookId)
        arguments.insert(launchBookKey, *bookId);
    if (launchIsFlashcard(mode))
        arguments.insert(launchSentenceKey, sentence());
    arguments.insert(launchReviewKey, review);
    return arguments;
}

void LearningLaunch::open() const
{
    Navigation &navigation = Navigation::instance();
    const QString name = routeName();
    // The two flashcard modes share one route name, so an equal name is not enough: asking for
    // sentence cards while word cards are shown still leads to a push.
    if (const RouteInstance *shown = navigation.current(); shown && navigation.currentRoute() == name) {
        if (fromRoute(mode, *shown) == *this) {
            LogUtils::printLog(QStringLiteral("LearningLaunch"),
                QStringLiteral("已经在学习页面，且是同一个词书和模式，无需重新加载"));
            return;
        }
    }
    navigation.open(name, arguments(), Navigation::Operation::Push);
}

LearningLaunch LearningLaunch::fromRoute(LearningMode mode, const RouteInstance &route)
{
    LearningLaunch launch;
    // Either flashcard mode may be passed in, as the flag alone decides between them:
    // wordFlashcard with the flag set comes back as sentenceFlashcard.
    launch.mode = launchIsFlashcard(mode) && route.argumentFlag(launchSentenceKey) ? LearningMode::sentenceFlashcard
        : launchIsFlashcard(mode)                                                  ? LearningMode::wordFlashcard
                                                                             : mode;
    if (launchBookInPath(mode)) {
        if (const QString book = route.parameter(launchPathKey); !book.isEmpty())
            launch.bookId = book;
    } else if (const QVariant book = route.argument(launchBookKey); book.isValid() && !book.isNull()) {
        launch.bookId = book.toString();
    }
    launch.review = route.argumentFlag(launchReviewKey);
    if (const QVariantMap all = route.arguments().toMap(); !all.isEmpty()) {
        for (auto it = all.constBegin(); it != all.constEnd(); ++it) {
            // Keys that have fields of their own stay out of `extra`; left in, they would make an
            // otherwise equal launch compare as different.
            if (it.key() != launchBookKey && it.key() != launchReviewKey && it.key() != launchSentenceKey)
                launch.extra.insert(it.key(), it.value());
        }
    }
    return launch;
}
