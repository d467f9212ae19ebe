/*
 * Plays a word as a sequence of single letters, taking a recording where the alphabet has one and
 * speech synthesis where it has none. A sequence filters the word down to its letters, makes sure
 * the alphabet is cached, then plays one letter after another, each awaited before the next. A
 * ticket identifies the sequence: stop() or a newer sequence makes it stale, and the loop checks
 * this before each letter. The alphabet and the player are kept between sequences until dispose().
 */
#include "walkman_letter_spelling.h"

#include "domain/alphabet/alphabet_controller.h"
#include "framework/completion.h"
#include "framework/registry.h"
#include "logging/log_utils.h"
#include "speech/asset_player.h"

#include <QPointer>

namespace {
const QString walkmanSpellingTag = QStringLiteral("WalkmanLetterSpellingService");

void spellingLog(const QString &message)
{
    LogUtils::printLog(walkmanSpellingTag, message);
}

// Both forms of ё are tested on their own because Unicode places them outside the contiguous
// ranges а–я and А–Я.
bool isRuzezonLetter(QChar c)
{
    return (c >= u'а' && c <= u'я') || (c >= u'А' && c <= u'Я') || c == u'ё' || c == u'Ё';
}
} // namespace

WalkmanLetterSpellingService::WalkmanLetterSpellingService(std::shared_ptr<QueueSpeech> speech, PlayerFactory players,
                                                           QObject *parent)
    : QObject(parent), m_speech(std::move(speech)), m_players(std::move(players))
{
    if (!m_players)
        m_players = [] { return std::make_unique<MediaAssetPlayer>(); };
}

WalkmanLetterSpellingService::~WalkmanLetterSpellingService() = default;

QString WalkmanLetterSpellingService::cyrillicLetters(const QString &word)
{
    QString letters;
    for (const QChar c : word) {
        if (isRuzezonLetter(c))
            letters.append(c);
    }
    return letters;
}

QString WalkmanLetterSpellingService::buildRuzezonLetterSpelling(const QString &word)
{
    const QString letters = cyrillicLetters(word);
    QString spelled;
    // For n letters the result needs n letters and n - 1 spaces, so twice the count always
    // suffices: six letters give eleven characters.
    spelled.reserve(letters.size() * 2);
    for (const QChar c : letters) {
        if (!spelled.isEmpty())
            spelled.append(u' ');
        spelled.append(c);
    }
    return spelled;
}

// Once letters and kind are cached, the registry is not asked again, so a later change of the
// recording kind takes effect only after dispose(). A failed or empty load is tried again on the
// next call, since an empty letter list does not count as cached.
bool WalkmanLetterSpellingService::ensureAlphabetResources()
{
    if (!m_letters.isEmpty() && m_pronunciationType)
        return true;
    // The route's lazy binding creates it on this look-up when nobody did.
    const AlphabetController *alphabet = Registry::instance().find<AlphabetController>();
    if (!alphabet) {
        spellingLog(QStringLiteral("加载字母表资源失败: 没有字母表控制器"));
        return false;
    }
    m_letters = alphabet->letterList();
    m_pronunciationType = alphabet->pronunciationType();
    if (m_letters.isEmpty()) {
        spellingLog(QStringLiteral(" 字母表资源为空"));
        return false;
    }
    spellingLog(u" 字母表资源已加载: " + QString::number(m_letters.size()) + u" 个字母");
    return true;
}

QString WalkmanLetterSpellingService::findLetterAudioAsset(const QString &letter) const
{
    if (m_letters.isEmpty()) {
        spellingLog(QStringLiteral("字母表缓存为空"));
        return {};
    }
    for (const RuzezonLetter &entry : m_letters) {
        if (entry.upperCase == letter || entry.lowerCase == letter)
            return RuzezonLetters::recordingFor(entry, m_pronunciationType.value_or(RuzezonLetters::humanType));
    }
    spellingLog(u"未找到字母: " + letter);
    return {};
}

QCoro::Task<bool> WalkmanLetterSpellingService::playLetterSpellingSequence(QString word, double rate)
{
    // The three checks up to the player come before a ticket is taken, so a call that cannot play
    // leaves a running sequence alone.
    if (word.isEmpty()) {
        spellingLog(QStringLiteral("单词为空"));
        co_return false;
    }
    const QString letters = cyrillicLetters(word);
    if (letters.isEmpty()) {
        spellingLog(u"清理后单词为空: " + word);
        co_return false;
    }
    if (!ensureAlphabetResources()) {
        spellingLog(QStringLiteral("字母表资源未就绪"));
        co_return false;
    }
    if (!m_player)
        m_player = m_players();
    spellingLog(u"开始播放字母序列: " + letters + u" (" + QString::number(letters.size()) + u" 个字母)");
    // Taking a ticket makes any earlier sequence stale; that one ends at its next check, not in
    // the middle of a letter.
    const NewestWins::Ticket run = m_runs.next();
    QPointer self = this;
    // The coroutine holds its own reference because the service may be destroyed during an await,
    // after which no member may be touched.
    const std::shared_ptr<QueueSpeech> speech = m_speech;
    int successes = 0;
    int failures = 0;
    for (const QChar c : letters) {
        // Checked on each round because the await before it may have outlived the service or the
        // run. Letters heard so far still decide the result: stopped after two of six gives true.
        if (!self || !m_runs.isCurrent(run))
            co_return successes > 0;
        const QString letter(c);
        const QString asset = findLetterAudioAsset(letter);
        if (asset.isEmpty()) {
            spellingLog(u"字母 " + letter + u" 无音频，使用TTS");
            if (co_await speech->speak(letter, QStringLiteral("ru"), rate)) {
                // The wait is bounded, and its outcome is not looked at: a letter counts as heard
                // once speech has started.
                co_await speech->waitForCompletion(completionTimeoutMs);
                ++successes;
            } else {
                ++failures;
            }
            continue;
        }
        QPointer<AssetPlayer> player = m_player.get();
        // Armed once this clip plays, so the end of the clip before it does not count.
        const auto armed = std::make_shared<bool>(false);
        const Completion<bool> ended;
        // Connected before play() so that an end arriving right after the start is not missed. The
        // reason for the end is ignored, so a clip that is cut short also lets the loop go on.
        const QMetaObject::Connection connection =
            connect(player, &AssetPlayer::ended, player, [armed, ended](const QString &, AssetEnd) {
                if (*armed)
                    ended.resolve(true);
            });
        const Status started = co_await player->play(asset);
        if (started && player) {
            *armed = true;
            co_await ended;
            ++successes;
        } else {
            spellingLog(u"播放字母 " + letter + u" 失败: " + started.error());
            ++failures;
        }
        // The player is reused for the next letter, so without this the handlers would pile up
        // with each clip.
        QObject::disconnect(connection);
    }
    if (self)
        spellingLog(u"字母序列播放完成: 成功=" + QString::number(successes) + u", 失败=" + QString::number(failures));
    co_return successes > 0;
}

void WalkmanLetterSpellingService::stop()
{
    // The ticket goes first: when the end of the clip wakes the loop, it must already find its run
    // stale, or it would start the next letter.
    m_runs.drop();
    if (m_player)
        m_player->stop();
}

void WalkmanLetterSpellingService::dispose()
{
    // Must come before the reset, while there is still a player to stop. A later sequence creates
    // a new player and reads the alphabet again.
    stop();
    m_player.reset();
    m_letters.clear();
    m_pronunciationType.reset();
    spellingLog(QStringLiteral("资源已清理"));
}
