/*
 * Small rules behind the walkman page, its dialog and its picker, called from QML as static
 * functions that keep no state. Playback and word lookup go through the controller they are
 * handed, and the record's measures come from RecordGeometry.
 */
#include "walkman_views.h"

#include "domain/dictionary/word_query_bottom_sheet_manager.h"
#include "logging/log_utils.h"
#include "modules/walkman/walkman_controller.h"
#include "modules/walkman/widgets/record_player_painters.h"
#include "platform/app_fonts.h"

#include <algorithm>
#include <cmath>

WalkmanPageLayout WalkmanViews::page(bool tablet, bool desktop, qreal windowWidth, qreal windowHeight)
{
    // Width must be strictly greater: an 800 by 800 tablet window stays in one column but is
    // large, while an upright desktop window gets one column at the small size.
    if ((tablet || desktop) && windowWidth > windowHeight)
        return {true, true};
    return {false, tablet};
}

int WalkmanViews::swipeStep(qreal velocity)
{
    // Upward drags are negative, so -620 steps forward. Both tests are strict: exactly 500 or -500
    // changes nothing.
    if (velocity < -swipeVelocity)
        return 1;
    if (velocity > swipeVelocity)
        return -1;
    return 0;
}

void WalkmanViews::togglePlayback(WalkmanController *controller)
{
    if (!controller)
        return;
    if (controller->isPlaying())
        controller->pausePlayback();
    else if (controller->isPaused())
        controller->resumePlayback();
    else
        controller->startPlayback();
}

void WalkmanViews::lookUpCurrentWord(WalkmanController *controller)
{
    // A null controller and a list without a current word end the same way, with no sheet opened.
    const std::optional<WalkmanWord> word = controller ? controller->currentWord() : std::nullopt;
    if (!word)
        return;
    LogUtils::printLog(QStringLiteral("WalkmanPage"), u"点击查询单词: " + word->word);
    WordQueryBottomSheetManager::openWordQueryBottomSheet(word->word);
}

WalkmanConfig WalkmanViews::configWith(const WalkmanConfig &config, const QString &name, const QVariant &value)
{
    WalkmanConfig changed = config;
    // Truncation goes towards zero, so 2.9 is stored as 2.
    if (name == u"repeatCount")
        changed.repeatCount = int(std::trunc(value.toDouble()));
    else if (name == u"wordInterval")
        changed.wordInterval = int(std::trunc(value.toDouble()));
    else if (name == u"playbackSpeed")
        changed.playbackSpeed = value.toDouble();
    else if (name == u"autoPlayNext")
        changed.autoPlayNext = value.toBool();
    else if (name == u"spellLettersEnabled")
        changed.spellLettersEnabled = value.toBool();
    else if (name == u"skipExamples")
        changed.skipExamples = value.toBool();
    else if (name == u"onlyPlayWord")
        changed.onlyPlayWord = value.toBool();
    return changed;
}

QString WalkmanViews::speedLabel(double speed)
{
    // Tenths rounded half up; the small nudge keeps 1.25 from reading 1.2
    // where the double falls a hair below it.
    const double tenths = std::floor(speed * 10 + 0.5 + 1e-9);
    // The value already sits on a tenth, so formatting does not round it again; 1 reads "1.0x".
    return QString::number(tenths / 10, 'f', 1) + u'x';
}

QFont WalkmanViews::pronunciationFont(qreal pixelSize)
{
    QFont font;
    font.setFamilies(QStringList {QString::fromLatin1(AppFonts::marckScript)} + AppFonts::uiFamilies());
    // Qt refuses a pixel size of zero or less, so 0.3, which rounds to 0, becomes 1.
    font.setPixelSize(std::max(1, qRound(pixelSize)));
    return font;
}

qreal WalkmanViews::recordSize(bool large)
{
    return RecordGeometry::recordSize(large);
}

qreal WalkmanViews::armAngle(bool playing)
{
    return RecordGeometry::armAngle(playing);
}

