/*
 * Keeps the alphabet's current letter, its filter, the opened letters and the sound settings in
 * step with the models and the settings store. onInit() fills both models from the letter table
 * and then reads the stored settings; onClose() drops the player, which later sound code takes as
 * the sign to stop. Picks and swipes meet in moveTo(), which records the letter as opened,
 * announces it and schedules its sound. Sound goes through a recording first and falls back to
 * Russian speech when there is none or it fails to play.
 */
#include "alphabet_controller.h"

#include "base/sp_service.h"
#include "speech/speech_port.h"
#include "logging/log_utils.h"
#include "speech/asset_player.h"

#include <QPointer>

namespace {
const QString alphabetControllerTag = QStringLiteral("AlphabetController");
} // namespace

AlphabetController::AlphabetController(QObject *parent)
    : AlphabetController(std::make_unique<MediaAssetPlayer>(), SpeechPort::app(), parent)
{
}

AlphabetController::AlphabetController(std::unique_ptr<AssetPlayer> player, std::shared_ptr<SpeechPort> speech,
                                       QObject *parent)
    : BaseController(parent),
      m_letters(new GadgetListModel<RuzezonLetter>(this)),
      m_filtered(new GadgetListModel<RuzezonLetter>(this)),
      m_player(std::move(player)),
      m_speech(std::move(speech))
{
}

AlphabetController::~AlphabetController() = default;

void AlphabetController::onInit()
{
    BaseController::onInit();
    const QList<RuzezonLetter> table = RuzezonLetters::table();
    m_letters->setItems(table);
    m_filtered->setItems(table);
    // Must follow the filling of the models: letterCount and vowelCount share this signal, so
    // bindings read them again here.
    Q_EMIT currentLetterChanged();
    loadSettings();
}

void AlphabetController::onClose()
{
    // A delay still pending finds no player and plays nothing.
    m_player.reset();
    BaseController::onClose();
}

void AlphabetController::loadSettings()
{
    const SpService *store = SpService::to();
    // Without a store the properties keep their defaults and no letter counts as opened.
    if (!store)
        return;
    // Taken as stored: a type other than "human" plays as the machine.
    const QString type = RuzezonLetters::storedPronunciationType.read(store);
    const QString font = RuzezonLetters::storedHandwritingFont.read(store);
    setPronunciationTypeValue(type.isEmpty() ? RuzezonLetters::humanType : type);
    setHandwritingFontValue(font.isEmpty() ? RuzezonLetters::defaultFont : font);
    m_opened = RuzezonLetters::storedOpenedLetters.read(store);
    Q_EMIT openedChanged();
}

// Counts over the table rather than over m_opened, so a capital stored twice counts once and the
// share stays within 1.
int AlphabetController::openedCount() const
{
    // A stored capital the table no longer has counts for nothing.
    return int(std::count_if(letterList().cbegin(), letterList().cend(),
                             [this](const RuzezonLetter &l) { return m_opened.contains(l.upperCase); }));
}

double AlphabetController::openedFraction() const
{
    // 3 opened of 12 letters give 0.25; an empty table gives 0.0 instead of a division by zero.
    return letterCount() > 0 ? double(openedCount()) / letterCount() : 0.0;
}

// `index` must lie within the table. Opened letters are kept by capital, not by position, so a
// reordered table still matches them; a repeated visit neither writes nor signals.
void AlphabetController::markOpened(int index)
{
    const QString capital = letterList().at(index).upperCase;
    if (m_opened.contains(capital))
        return;
    m_opened.append(capital);
    RuzezonLetters::storedOpenedLetters.write(SpService::to(), m_opened);
    Q_EMIT openedChanged();
}

RuzezonLetter AlphabetController::currentLetter() const
{
    const int index = currentIndex();
    // An index outside the table gives an empty letter, which playCurrentLetter() recognises by
    // its empty capital.
    return index >= 0 && index < letterCount() ? letterList().at(index) : RuzezonLetter{};
}

int AlphabetController::vowelCount() const
{
    return int(std::count_if(letterList().cbegin(), letterList().cend(), [](const RuzezonLetter &l) { return l.isVowel; }));
}

int AlphabetController::indexOfLetter(const QString &upperCase) const
{
    for (int i = 0; i < letterCount(); ++i) {
        if (letterList().at(i).upperCase == upperCase)
            return i;
    }
    return -1;
}

// Callers check the range first. The index is set before the signal because currentLetter() is
// worked out from it.
void AlphabetController::moveTo(int index)
{
    markOpened(index);
    setCurrentIndexValue(index);
    Q_EMIT currentLetterChanged();
    update();
    autoPlayLetter();
}

void AlphabetController::setCurrentIndex(int index)
{
    if (index < 0 || index >= letterCount())
        return;
    moveTo(index);
    // Comes after moveTo(), since it reads the letter that is current by then.
    preloadCurrentLetterExamples();
}

void AlphabetController::nextLetter()
{
    if (currentIndex() < letterCount() - 1)
        moveTo(currentIndex() + 1);
}

void AlphabetController::previousLetter()
{
    if (currentIndex() > 0)
        moveTo(currentIndex() - 1);
}

// Moves at 0, 100 and 200 ms come due at 300, 400 and 500 ms, and all three play the letter
// reached at 200 ms.
void AlphabetController::autoPlayLetter()
{
    // Never cancelled: each plays the letter current when it comes due.
    Timers::after(autoPlayDelayMs, this, [this] {
        if (m_player)
            playCurrentLetter();
    });
}

void AlphabetController::setFilter(const QString &filter)
{
    setCurrentFilterValue(filter);
    // One flag serves both filters: "vowel" keeps letters whose isVowel is true, "consonant" those
    // where it is false, so a letter that is neither shows among the consonants.
    const bool vowels = filter == u"vowel";
    if (vowels || filter == u"consonant") {
        QList<RuzezonLetter> kept;
        for (const RuzezonLetter &letter : letterList()) {
            if (letter.isVowel == vowels)
                kept.append(letter);
        }
        m_filtered->setItems(kept);
    } else {
        m_filtered->setItems(letterList());
    }
    update();
}

void AlphabetController::setHandwritingFont(const QString &font)
{
    setHandwritingFontValue(font);
    RuzezonLetters::storedHandwritingFont.write(SpService::to(), font);
}

void AlphabetController::setPronunciationType(const QString &type)
{
    setPronunciationTypeValue(type);
    RuzezonLetters::storedPronunciationType.write(SpService::to(), type);
}

QCoro::Task<> AlphabetController::playCurrentLetter()
{
    // A copy, so a swipe during playback doesn't change which letter the fallback speaks.
    const RuzezonLetter letter = currentLetter();
    if (!m_player || letter.upperCase.isEmpty())
        co_return;
    // The human recording when asked for and there, else the machine's.
    const QString path = pronunciationType() == RuzezonLetters::humanType && !letter.humanAudioPath.isEmpty()
                             ? letter.humanAudioPath
                             : letter.machineAudioPath;
    // Reached whenever the machine recording is missing, unless the human one was chosen; machine
    // mode doesn't borrow a human recording.
    if (path.isEmpty()) {
        LogUtils::printLog(alphabetControllerTag, u"本地音频文件不存在，使用TTS播放: " + letter.letter);
        co_await speakLetter(letter.letter);
        co_return;
    }
    LogUtils::printLog(alphabetControllerTag, u"播放字母发音: " + letter.letter + u", 音频路径: " + path);
    // The controller may be deleted while the player is awaited, so `self` is tested before any
    // member is read.
    QPointer self = this;
    const Status played = co_await m_player->play(path);
    // Closed meanwhile: its player went, and nothing more is said.
    if (!self || !m_player)
        co_return;
    if (played) {
        LogUtils::printLog(alphabetControllerTag, u"本地音频播放启动: " + path);
        co_return;
    }
    LogUtils::printErrorStack(played.error(), {}, QStringLiteral("AlphabetController playLetterPronunciation"));
    LogUtils::printLog(alphabetControllerTag, u"本地音频播放失败，使用TTS备选: " + letter.letter);
    co_await speakLetter(letter.letter);
}

QCoro::Task<> AlphabetController::speakLetter(QString letter)
{
    // The local pointer keeps the speech service alive until the awaited call ends, even if the
    // controller goes first.
    const std::shared_ptr<SpeechPort> speech = m_speech;
    if (!speech)
        co_return;
    // Whether the speech started is not this sound's concern: nothing waits for it.
    co_await speech->speak(letter, QStringLiteral("ru"));
}

QCoro::Task<> AlphabetController::playWord(QString word)
{
    const std::shared_ptr<SpeechPort> speech = m_speech;
    if (!speech)
        co_return;
    LogUtils::printLog(alphabetControllerTag, u"播放单词发音: " + word);
    const bool started = co_await speech->speak(word, QStringLiteral("ru"));
    // Uses only the coroutine's own values, so it holds after the controller is gone.
    LogUtils::printLog(alphabetControllerTag, (started ? u"单词发音播放成功: " : u"单词发音播放失败: ") + word);
}

QCoro::Task<> AlphabetController::preloadCurrentLetterExamples()
{
    const RuzezonLetter letter = currentLetter();
    const std::shared_ptr<SpeechPort> speech = m_speech;
    if (letter.examples.isEmpty() || !speech)
        co_return;
    LogUtils::printLog(alphabetControllerTag, u"预加载字母 " + letter.letter + u" 的例词");
    QStringList words;
    for (const QString &example : letter.examples)
        words.append(RuzezonLetters::exampleWord(example));
    co_await speech->preloadBatch(words);
}
