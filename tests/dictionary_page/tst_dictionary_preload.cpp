/*
 * Checks which clips an entry makes the preloader fetch, in what language, priority and order.
 * Each data row pairs an entry with its expected fetches; the test runs the preloader's task
 * against a fake speech object, turns the recorded fetches into strings and compares the two
 * lists. A last test runs the task with an emptied registry and no speech object passed in.
 */
#include "../speech_facade/fake_speech.h"
#include "modules/dictionary/dictionary_audio_preloader.h"
#include "test_support.h"

#include <QCoroTask>
#include <QTest>

namespace {
using Call = QString; // text|language|priority

QString callOf(const QString &text, const QString &language, TtsPreloadPriority priority)
{
    return text + u'|' + language + u'|' + QString::number(int(priority));
}

DictionaryData preloadedEntryOf(const QString &word, const QString &translation, const QStringList &examples)
{
    DictionaryData entry;
    entry.query = word;
    entry.originalForm = word;
    entry.translation = translation;
    // With no examples, usage stays unset instead of holding an empty list, so the "word only" row
    // covers an entry without any usage.
    if (!examples.isEmpty()) {
        Usage usage;
        for (const QString &example : examples)
            usage.examples.append(Example{example, {}});
        entry.usage = usage;
    }
    return entry;
}
} // namespace

// The clips of an entry go to the speech preloader: the word first and
// awaited as critical, then the translation and the first example.
class TestDictionaryAudioPreload : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void calls_data()
    {
        QTest::addColumn<DictionaryData>("entry");
        QTest::addColumn<QStringList>("calls");
        // callOf writes the priority as a number, so the expected strings need the same int cast
        // to match.
        const QString critical = QString::number(int(TtsPreloadPriority::critical));
        const QString high = QString::number(int(TtsPreloadPriority::high));
        const QString normal = QString::number(int(TtsPreloadPriority::normal));
        // Two examples go in but "Твой дом." has no expected call, so fetching every example would
        // fail this row.
        QTest::addRow("full entry") << preloadedEntryOf(u"дом"_qs, u"房子"_qs, {u"Мой дом."_qs, u"Твой дом."_qs})
                                    << QStringList {u"дом|ru|"_qs + critical, u"房子|zh|"_qs + high,
                                           u"Мой дом.|ru|"_qs + normal};
        QTest::addRow("word only") << preloadedEntryOf(u"дом"_qs, {}, {}) << QStringList {u"дом|ru|"_qs + critical};
        QTest::addRow("Chinese query without a Ruzezon word")
            << preloadedEntryOf({}, u"房子"_qs, {}) << QStringList {u"房子|zh|"_qs + high};
    }
    void calls()
    {
        QFETCH(DictionaryData, entry);
        QFETCH(QStringList, calls);
        const auto speech = std::make_shared<FakeSpeech>();
        const auto made = [&speech] {
            QStringList made;
            for (const FakeSpeech::Fetch &fetch : std::as_const(speech->fetched))
                made.append(callOf(fetch.text, fetch.language, fetch.priority));
            return made;
        };
        DictionaryAudioPreloader preloader(speech);
        QCoro::waitFor(preloader.preloadAudioForResult(entry));
        // The task awaits the word's clip, and the later ones may be recorded after it returns, so
        // the comparison retries. It compares lists, so order counts too.
        QTRY_COMPARE(made(), calls);
    }

    // Without a registered speech preloader nothing is fetched and nothing fails.
    void withoutThePreloader()
    {
        TestSupport::resetRegistry();
        DictionaryAudioPreloader preloader;
        QCoro::waitFor(preloader.preloadAudioForResult(preloadedEntryOf(u"дом"_qs, u"房子"_qs, {u"Мой дом."_qs})));
    }
};

QY_REGISTER_TEST(TestDictionaryAudioPreload);
#include "tst_dictionary_preload.moc"
