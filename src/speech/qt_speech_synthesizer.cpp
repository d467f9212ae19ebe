/*
 * Speaks text through one QTextToSpeech object that is made on a worker thread and replaced when
 * its server goes. Calls that need speech go through engine(), which returns the object live()
 * finds usable or waits while create() makes one; adopt() then takes it over, looks for a Mandarin
 * voice and connects its signals. The setters, stop and pause use the object that is there and
 * make none. Rate, volume and pitch are stored here and put on each new object. Since live() may
 * delete the object, a pointer got earlier must not be used after a call that runs live().
 */
#include "qt_speech_synthesizer.h"

#include "framework/background_threads.h"
#include "logging/log_utils.h"

#include <QDir>
#include <QLocalSocket>
#include <QLocale>
#include <QTextToSpeech>
#include <QThread>

#include <QCoroThread>

#include <algorithm>
#include <memory>
#include <utility>

namespace {
const QString qtSpeechSynthesizerTag = QStringLiteral("TtsEngineFactory");
// How long closing waits for an object still being made.
constexpr unsigned long closeWaitMs = 2000;
// A local socket answers at once; this only bounds a server that hangs.
constexpr qint64 probeWaitMs = 200;

// Turns QLocale's underscore form into a language tag: "ru_RU" becomes "ru-RU".
QString tagOf(const QLocale &locale)
{
    return locale.name().replace(u'_', u'-');
}

// The prefix test also accepts codes that QLocale does not resolve to Chinese.
bool isChinese(const QString &language)
{
    return QLocale(language).language() == QLocale::Chinese || language.toLower().startsWith(u"zh");
}

// Qt's engine starts in the program's default locale, Chinese, for which the
// server may have no voice (Mandarin is reached by its voice name): that
// leaves a configuration error which a later locale or voice gets over. Only
// other errors mean the object cannot speak.
bool broken(const QTextToSpeech &tts)
{
    return tts.state() == QTextToSpeech::Error && tts.errorReason() != QTextToSpeech::ErrorReason::Configuration;
}
} // namespace

QtSpeechSynthesizer::QtSpeechSynthesizer(QObject *parent) : SystemSpeechSynthesizer(parent) {}

QtSpeechSynthesizer::~QtSpeechSynthesizer()
{
    // The worker hands its object to a coroutine that checks for this one
    // first; a worker that never comes back is left to the end of the process
    // (BackgroundThreads).
    if (m_worker && m_worker->isRunning())
        m_worker->wait(closeWaitMs);
}

// Three outcomes: "unix_socket:/run/a.sock" gives "/run/a.sock"; another non-empty address gives
// an empty path, which makes live() skip its probe; no address gives the default path under the
// runtime folder, or under the cache folder when the runtime folder is unset or empty.
QString QtSpeechSynthesizer::serverSocketPath()
{
    // Where the server's client library looks for it.
    const QString address = qEnvironmentVariable("SPEECHD_ADDRESS");
    if (address.startsWith(u"unix_socket:"))
        return address.mid(int(qstrlen("unix_socket:")));
    if (!address.isEmpty())
        return {};
    QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (base.isEmpty())
        base = qEnvironmentVariable("XDG_CACHE_HOME", QDir::homePath() + u"/.cache");
    return base + u"/speech-dispatcher/speechd.sock";
}

QTextToSpeech *QtSpeechSynthesizer::live()
{
    if (!m_tts)
        return nullptr;
    // An object whose server has gone does not notice, and the next call into
    // it crashes in the client library: look at the server first.
    bool reachable = !broken(*m_tts);
    if (const QString socket = serverSocketPath(); reachable && !socket.isEmpty()) {
        QLocalSocket probe;
        probe.connectToServer(socket);
        // Blocks the calling thread, for up to 200 ms when the server hangs.
        reachable = probe.waitForConnected(int(probeWaitMs));
        probe.abort();
    }
    // Also reached with the server up, when the object itself reports an error other than
    // configuration. The next engine() call makes a new object.
    if (!reachable) {
        LogUtils::printLog(qtSpeechSynthesizerTag, u"系统语音服务已断开，重新连接: " + m_tts->errorString());
        delete std::exchange(m_tts, nullptr);
    }
    return m_tts;
}

QCoro::Task<QTextToSpeech *> QtSpeechSynthesizer::engine()
{
    // This object can be destroyed while the coroutine is suspended, so self is tested after the
    // wait before members are read.
    QPointer self = this;
    if (QTextToSpeech *tts = live())
        co_return tts;
    // One creation serves callers that arrive together: later ones find m_creating set and wait on
    // it. It is set before create() runs, because create() copies it in its first steps.
    if (!m_creating) {
        m_creating = Completion<bool>();
        create();
    }
    // A copy, because create() empties m_creating before it resolves.
    const Completion<bool> creating = *m_creating;
    co_await creating;
    if (!self)
        co_return nullptr;
    // adopt() may have turned the new object down, which leaves m_tts null.
    co_return m_tts && !broken(*m_tts) ? m_tts : nullptr;
}

QCoro::Task<> QtSpeechSynthesizer::create()
{
    QPointer self = this;
    const Completion<bool> creating = *m_creating;
    // Shared with the worker, so the slot outlives whichever side ends first. It is read after the
    // thread has finished.
    auto made = std::make_shared<QTextToSpeech *>(nullptr);
    QThread *home = thread();
    std::unique_ptr<QThread> worker = BackgroundThreads::start([made, home] {
        auto *tts = QTextToSpeech::availableEngines().contains(u"speechd")
                        ? new QTextToSpeech(QStringLiteral("speechd"))
                        : new QTextToSpeech;
        // Qt lets an object be moved only from the thread it lives in, so the worker must do it.
        // adopt() needs the object on the home thread to become its parent.
        tts->moveToThread(home);
        *made = tts;
    });
    // Kept for the destructor's wait. The coroutine owns the thread, so this pointer is cleared
    // before the coroutine ends.
    m_worker = worker.get();
    co_await qCoro(worker.get()).waitForFinished();
    // The new object has no parent yet and would leak if it were not deleted here. Resolving lets
    // the waiting engine() calls end.
    if (!self) {
        delete *made;
        creating.resolve(false);
        co_return;
    }
    m_worker = nullptr;
    // Cleared before the waiters wake, so an engine() call after a failed attempt starts a new
    // one.
    m_creating.reset();
    adopt(*made);
    creating.resolve(m_tts != nullptr);
}

void QtSpeechSynthesizer::adopt(QTextToSpeech *tts)
{
    if (!tts)
        return;
    // A usable object lists at least one locale. A rejected one is deleted here, as nothing else
    // owns it.
    if (broken(*tts) || tts->availableLocales().isEmpty()) {
        LogUtils::printLog(qtSpeechSynthesizerTag, u"系统语音服务不可用: " + tts->errorString());
        delete tts;
        return;
    }
    tts->setParent(this);
    m_tts = tts;
    m_wasSpeaking = false;
    m_saying = false;
    m_hasMandarin = false;
    // availableVoices() gives the voices of the current locale, and the Mandarin ones are looked
    // for under C: switch to C, search, switch back. The signals are connected later, so the
    // search makes this class emit nothing.
    if (tts->availableLocales().contains(QLocale::c())) {
        const QLocale current = tts->locale();
        tts->setLocale(QLocale::c());
        const QList<QVoice> voices = tts->availableVoices();
        // The plain voice before its variants ("…+Adam").
        auto plain = std::find_if(voices.begin(), voices.end(), [](const QVoice &voice) {
            return voice.name().startsWith(u"Chinese (Mandarin") && !voice.name().contains(u'+');
        });
        // With "Chinese (Mandarin)" and "Chinese (Mandarin)+Adam" the first is taken; with the
        // second alone, that one is.
        auto any = std::find_if(voices.begin(), voices.end(),
                                [](const QVoice &voice) { return voice.name().startsWith(u"Chinese (Mandarin"); });
        if (plain != voices.end() || any != voices.end()) {
            m_mandarin = plain != voices.end() ? *plain : *any;
            m_hasMandarin = true;
        }
        tts->setLocale(current);
    }
    // m_wasSpeaking pairs the signals: Speaking, Paused, Speaking, Ready emits started once and
    // completed once, and a Ready with no speech before it emits nothing.
    connect(tts, &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State state) {
        m_saying = false;
        if (state == QTextToSpeech::Speaking && !std::exchange(m_wasSpeaking, true))
            Q_EMIT started();
        else if (state == QTextToSpeech::Ready && std::exchange(m_wasSpeaking, false))
            Q_EMIT completed();
    });
    connect(tts, &QTextToSpeech::errorOccurred, this,
            [this](QTextToSpeech::ErrorReason, const QString &message) { Q_EMIT errorOccurred(message); });
    applyVoiceSettings();
}

// Does nothing without an object; adopt() applies the stored values once there is one. Pitch is
// stored around 1, so 1.0 becomes 0, 1.5 becomes 0.5 and 2.5 is held at 1.0.
void QtSpeechSynthesizer::applyVoiceSettings()
{
    QTextToSpeech *tts = live();
    if (!tts)
        return;
    tts->setRate(std::clamp(m_rate, -1.0, 1.0));
    tts->setVolume(std::clamp(m_volume, 0.0, 1.0));
    // Qt's pitch is an offset around 0.
    tts->setPitch(std::clamp(m_pitch - 1.0, -1.0, 1.0));
}

QCoro::Task<QStringList> QtSpeechSynthesizer::languages()
{
    QTextToSpeech *tts = co_await engine();
    if (!tts)
        co_return QStringList{};
    QStringList tags;
    bool chinese = false;
    for (const QLocale &locale : tts->availableLocales()) {
        if (locale.language() == QLocale::C)
            continue;
        tags.append(tagOf(locale));
        chinese = chinese || locale.language() == QLocale::Chinese;
    }
    // A server that reaches Mandarin by voice name lists no Chinese locale, so the tag is added by
    // hand.
    if (!chinese && m_hasMandarin)
        tags.append(QStringLiteral("zh-CN"));
    co_return tags;
}

QCoro::Task<bool> QtSpeechSynthesizer::isLanguageAvailable(QString language)
{
    QTextToSpeech *tts = co_await engine();
    if (!tts)
        co_return false;
    const QLocale wanted(language);
    if (isChinese(language) && m_hasMandarin)
        co_return true;
    const QList<QLocale> locales = tts->availableLocales();
    // Territory is ignored: "en-AU" is available when the server has en_US. QLocale turns an
    // unknown code into C, so without the C test such a code would match the server's C entry.
    co_return std::any_of(locales.begin(), locales.end(), [&](const QLocale &locale) {
        return locale.language() != QLocale::C && locale.language() == wanted.language();
    });
}

QCoro::Task<bool> QtSpeechSynthesizer::setLanguage(QString language)
{
    QTextToSpeech *tts = co_await engine();
    if (!tts)
        co_return false;
    const QLocale wanted(language);
    const QList<QLocale> locales = tts->availableLocales();
    auto exact = std::find_if(locales.begin(), locales.end(), [&](const QLocale &locale) {
        return locale.language() == wanted.language() && locale.territory() == wanted.territory();
    });
    auto sameLanguage = std::find_if(locales.begin(), locales.end(), [&](const QLocale &locale) {
        return locale.language() != QLocale::C && locale.language() == wanted.language();
    });
    // Order of choice: same language and territory, then the first locale of the same language,
    // then the Mandarin voice. With en_US and en_GB listed, "en-GB" takes en_GB and "en-AU" takes
    // whichever comes first.
    if (exact != locales.end() && wanted.language() != QLocale::C) {
        tts->setLocale(*exact);
    } else if (sameLanguage != locales.end()) {
        tts->setLocale(*sameLanguage);
    } else if (isChinese(language) && m_hasMandarin) {
        // Locale before voice: setting a locale selects a voice of that locale and would replace
        // this one.
        tts->setLocale(QLocale::c());
        tts->setVoice(m_mandarin);
    } else {
        LogUtils::printLog(qtSpeechSynthesizerTag, u"系统TTS不支持该语言: " + language);
        co_return false;
    }
    applyVoiceSettings();
    co_return true;
}

void QtSpeechSynthesizer::setSpeechRate(double rate)
{
    m_rate = rate;
    applyVoiceSettings();
}

void QtSpeechSynthesizer::setVolume(double volume)
{
    m_volume = volume;
    applyVoiceSettings();
}

void QtSpeechSynthesizer::setPitch(double pitch)
{
    m_pitch = pitch;
    applyVoiceSettings();
}

QCoro::Task<int> QtSpeechSynthesizer::speak(QString text)
{
    QTextToSpeech *tts = co_await engine();
    if (!tts)
        co_return 0;
    tts->say(text);
    // Covers the time between say() and the first state change, when the object may still report
    // Ready; release() relies on it.
    m_saying = !broken(*tts);
    co_return m_saying ? 1 : 0;
}

void QtSpeechSynthesizer::stop()
{
    // Cleared even without an object, so a dropped text does not hold back a later release().
    m_saying = false;
    if (QTextToSpeech *tts = live())
        tts->stop();
}

void QtSpeechSynthesizer::pause()
{
    if (QTextToSpeech *tts = live())
        tts->pause();
}

void QtSpeechSynthesizer::release()
{
    // An object being made belongs to create() until adopt() has it.
    if (m_creating || !m_tts)
        return;
    // A word under way is left to end: deleting the object cuts it off.
    const QTextToSpeech::State state = m_tts->state();
    if (m_saying || state == QTextToSpeech::Speaking || state == QTextToSpeech::Paused)
        return;
    delete std::exchange(m_tts, nullptr);
    // m_mandarin keeps its old value; this flag says whether it may be used, and adopt() sets it
    // afresh.
    m_hasMandarin = false;
    m_wasSpeaking = false;
}
