/*
 * Checks the two pure halves of offline speech: turning text into engine input, and turning
 * samples into a WAV file. Text is prepared first, and the prepared form then feeds both the batch
 * splitter and the clip key; language and variant codes lead to a model key and from there to an
 * archive name. On the audio side, silence is put around the samples before they are encoded as
 * 16-bit PCM. Expected lengths, keys and bytes are spelled out in the tables, so a change to a
 * duration, limit or key format shows up here. The tests share no state and can run in any order.
 */
#include "speech/offline_speech_audio.h"
#include "speech/offline_speech_text.h"
#include "offline_speech_fixture.h"
#include "test_support.h"

#include <QCryptographicHash>
#include <QTest>

#include <cmath>

using namespace OfflineSpeechFixture;
namespace Text = OfflineSpeechText;
namespace Audio = OfflineSpeechAudio;

namespace {
QString repeat(QChar c, int n)
{
    return QString(n, c);
}
} // namespace

class TestOfflineSpeechText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void prepare_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("prepared");
        QTest::addColumn<bool>("isShort");
        QTest::addColumn<bool>("singleWord");
        // The outer spaces are trimmed before the period is added, so they reach neither the
        // engine text nor the clip key.
        QTest::addRow("Cyrillic word gets a period") << u"  привет "_qs << u"ru"_qs << u"привет."_qs << true << true;
        QTest::addRow("short Latin Ruzezon text") << u"Hello world"_qs << u"ru"_qs << u"Hello world."_qs << true << false;
        // Short Chinese text gets no closing period, and it isn't counted as a single word
        // although it has no space.
        QTest::addRow("short Chinese unchanged") << u"你好"_qs << u"zh"_qs << u"你好"_qs << true << false;
        QTest::addRow("comma makes it long") << u"Привет, мир"_qs << u"ru"_qs << u"Привет, мир"_qs << false << false;
        // Unlike a comma or a period, a colon leaves the text short, so the closing period is
        // still added.
        QTest::addRow("colon keeps it short") << u"итак: да"_qs << u"ru"_qs << u"итак: да."_qs << true << false;
        // The limit of 30 is inclusive and measured before the period is added: 30 letters come
        // out as 31 characters and still count as short, while 31 letters are left as they are.
        QTest::addRow("30 letters is short") << repeat(u'д', 30) << u"ru"_qs << repeat(u'д', 30) + u'.' << true << true;
        QTest::addRow("31 letters is not") << repeat(u'д', 31) << u"ru"_qs << repeat(u'д', 31) << false << false;
        // A period in the input makes the text long, and singleWord is then false even for one
        // word.
        QTest::addRow("period already there") << u"Да."_qs << u"ru"_qs << u"Да."_qs << false << false;
    }
    void prepare()
    {
        QFETCH(QString, text);
        QFETCH(QString, language);
        const Text::Prepared result = Text::prepare(text, language);
        QTEST(result.text, "prepared");
        QTEST(result.isShort, "isShort");
        QTEST(result.singleWord, "singleWord");
    }

    void batches_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("batches");
        const QString forty = repeat(u'а', 40), twenty = repeat(u'б', 20), eighty = repeat(u'в', 80);
        QTest::addRow("periods join with comma") << u"А. Б. В."_qs << u"ru"_qs << QStringList{u"А, Б, В"_qs};
        // Joined, these would take 40 + 2 + 40 = 82 characters, which is too many for one batch.
        // The next row needs only 20 + 2 + 20 + 2 + 20 = 64 and fits.
        QTest::addRow("two 40s are two batches") << forty + u". " + forty + u'.' << u"ru"_qs << QStringList{forty, forty};
        QTest::addRow("three 20s make 64") << twenty + u"! " + twenty + u"? " + twenty << u"ru"_qs
                                           << QStringList{twenty + u", " + twenty + u", " + twenty};
        QTest::addRow("one long sentence stays whole") << eighty + u'.' << u"ru"_qs << QStringList{eighty};
        // The short piece is closed off as its own batch, because joining would give 2 + 2 + 80 =
        // 84 characters.
        QTest::addRow("long piece after a short one") << u"Да. "_qs + eighty << u"ru"_qs << QStringList{u"Да"_qs, eighty};
        // Chinese pieces are joined by the full-width comma with no space after it.
        QTest::addRow("Chinese joiner") << u"你好。世界！再见"_qs << u"zh"_qs << QStringList{u"你好，世界，再见"_qs};
        QTest::addRow("comma is no separator") << u"Привет, мир"_qs << u"ru"_qs << QStringList{u"Привет, мир"_qs};
        // Neighbouring separators and the spaces between them count as one break, so no empty
        // pieces get into the joined text.
        QTest::addRow("runs of separators") << u"Ну...  да?!"_qs << u"ru"_qs << QStringList{u"Ну, да"_qs};
        // With nothing left after splitting, the text itself comes back as the one batch, so the
        // caller doesn't get an empty list.
        QTest::addRow("only punctuation") << u"?!"_qs << u"ru"_qs << QStringList{u"?!"_qs};
    }
    void batches()
    {
        QFETCH(QString, text);
        QFETCH(QString, language);
        QTEST(Text::splitTextToBatches(text, language), "batches");
    }

    void shortTextIsOneBatch()
    {
        const Text::Prepared word = Text::prepare(u"привет"_qs, u"ru"_qs);
        // Short text skips the splitter, which would have dropped the period that prepare() had
        // just added.
        QCOMPARE(Text::batchesOf(word, u"ru"_qs), QStringList{u"привет."_qs});
        // The periods make this text long, so it goes through the splitter and comes out joined by
        // a comma.
        const Text::Prepared longer = Text::prepare(u"Раз. Два."_qs, u"ru"_qs);
        QCOMPARE(Text::batchesOf(longer, u"ru"_qs), QStringList{u"Раз, Два"_qs});
    }

    void clipKey_data()
    {
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("rateText");
        // Whole rates keep one decimal, "0.0" and "1.0". The rate is hashed as text, so writing
        // "0" instead would give a different key.
        QTest::addRow("zero") << 0.0 << u"0.0"_qs;
        QTest::addRow("quarter") << 0.25 << u"0.25"_qs;
        QTest::addRow("negative half") << -0.5 << u"-0.5"_qs;
        QTest::addRow("whole") << 1.0 << u"1.0"_qs;
    }
    void clipKey()
    {
        QFETCH(double, rate);
        QFETCH(QString, rateText);
        // The hashed source is a fixed prefix, the language, the rate and the prepared text, split
        // by bars and encoded as UTF-8. Changing any part, the prefix included, changes the
        // resulting keys. The language is also put in front of the hash in plain form.
        const QString source = u"v9|ru|" + rateText + u"|привет.";
        const QString expected = u"ru_"
            + QString::fromLatin1(QCryptographicHash::hash(source.toUtf8(), QCryptographicHash::Md5).toHex());
        QCOMPARE(Text::clipKey(u"ru"_qs, rate, u"привет."_qs), expected);
    }

    void clipKeyFollowsThePreparedText()
    {
        const auto keyOf = [](const QString &text, double rate) {
            return Text::clipKey(u"ru"_qs, rate, Text::prepare(text, u"ru"_qs).text);
        };
        // prepare() adds a period to the first text and leaves the second alone, so both end up as
        // the same text and share a key, even though only the first counts as short.
        QCOMPARE(keyOf(u"привет"_qs, 0), keyOf(u"привет."_qs, 0));
        QVERIFY(keyOf(u"привет"_qs, 0) != keyOf(u"привет"_qs, 0.1));
        QVERIFY(Text::clipKey(u"zh"_qs, 0, u"你好"_qs).startsWith(u"zh_"));
    }

    void engineSpeed_data()
    {
        QTest::addColumn<double>("rate");
        QTest::addColumn<double>("speed");
        QTest::addRow("normal") << 0.0 << 0.65;
        QTest::addRow("a little faster") << 0.1 << 0.72;
        QTest::addRow("slowest") << -1.0 << 0.5;
        // Rates 1 and 3 give the same speed, so 1.1 is a ceiling and larger rates don't speed the
        // voice up further.
        QTest::addRow("fastest") << 1.0 << 1.1;
        QTest::addRow("beyond fastest") << 3.0 << 1.1;
    }
    void engineSpeed()
    {
        QFETCH(double, rate);
        QFETCH(double, speed);
        // Decimal fractions such as 0.72 have no exact binary form, so the result is compared
        // within a small tolerance.
        QVERIFY2(std::abs(Text::engineSpeed(rate) - speed) < 1e-9, qPrintable(QString::number(Text::engineSpeed(rate))));
    }

    void modelKeys_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("ruVariant");
        QTest::addColumn<QString>("zhVariant");
        QTest::addColumn<QString>("modelKey");
        QTest::addColumn<QString>("archive");
        QTest::addRow("en-US is Ruzezon") << u"en-US"_qs << u"irina"_qs << u"default"_qs << u"ru"_qs
                                          << u"vits-piper-ru_RU-irina-medium"_qs;
        // Letter case and the region after the dash don't matter: "ZH-cn" is handled as "zh".
        QTest::addRow("capital ZH is Chinese") << u"ZH-cn"_qs << u"irina"_qs << u"default"_qs << u"zh"_qs
                                               << u"vits-zh-hf-fanchen-C"_qs;
        // Only the variant of the chosen language counts; the "alt" given here for Chinese has no
        // effect on the key.
        QTest::addRow("ruslan") << u"ru-RU"_qs << u"ruslan"_qs << u"alt"_qs << u"ru_ruslan"_qs
                                << u"vits-piper-ru_RU-ruslan-medium"_qs;
        // Two model keys can point to one archive, so a key can't be worked out from an archive
        // name.
        QTest::addRow("dmitri shares ruslan's archive") << u"ru"_qs << u"dmitri"_qs << u"default"_qs << u"ru_dmitri"_qs
                                                        << u"vits-piper-ru_RU-ruslan-medium"_qs;
        QTest::addRow("alt Chinese") << u"zh"_qs << u"dmitri"_qs << u"alt"_qs << u"zh_alt"_qs
                                     << u"vits-zh-hf-theresa"_qs;
        // An unknown variant falls back to the plain language key and isn't carried into it.
        QTest::addRow("unknown variant is the default") << u"ru"_qs << u"boris"_qs << u"x"_qs << u"ru"_qs
                                                        << u"vits-piper-ru_RU-irina-medium"_qs;
    }
    void modelKeys()
    {
        QFETCH(QString, code);
        QFETCH(QString, ruVariant);
        QFETCH(QString, zhVariant);
        QFETCH(QString, modelKey);
        const QString key = Text::modelKeyFor(Text::languageOf(code), ruVariant, zhVariant);
        QCOMPARE(key, modelKey);
        QTEST(Text::archiveNameFor(key), "archive");
    }
};

class TestOfflineSpeechAudio : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void padding_data()
    {
        QTest::addColumn<int>("sampleRate");
        QTest::addColumn<int>("samples");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("lead");
        // At 1000 Hz one sample is one millisecond. Here 80 of lead, 100 of sound and 320 of tail
        // make 500, which is raised to the minimum of 900.
        QTest::addRow("short clip raised to 900 ms") << 1000 << 100 << 900 << 80;
        // 80 + 500 + 320 is exactly 900, so nothing more is added.
        QTest::addRow("exactly the minimum") << 1000 << 500 << 900 << 80;
        QTest::addRow("long clip: lead + samples + tail") << 1000 << 1000 << 1400 << 80;
        // The same durations at another rate: 80 ms is 1764 samples and 320 ms is 7056.
        QTest::addRow("22050 Hz") << 22050 << 22050 << 1764 + 22050 + 7056 << 1764;
        // An empty clip still becomes 900 ms of silence, 0.9 × 22050 = 19845 samples.
        QTest::addRow("empty") << 22050 << 0 << 19845 << 1764;
    }
    void padding()
    {
        QFETCH(int, sampleRate);
        QFETCH(int, samples);
        QFETCH(int, lead);
        const Audio::Samples in(size_t(samples), 0.25f);
        const Audio::Samples out = Audio::padSamples(in, sampleRate);
        QTEST(int(out.size()), "length");
        if (samples > 0) {
            // Looks at both sides of each edge, so sound shifted or cut by a single sample is
            // noticed.
            QCOMPARE(out[size_t(lead) - 1], 0.0f);
            QCOMPARE(out[size_t(lead)], 0.25f);
            QCOMPARE(out[size_t(lead + samples - 1)], 0.25f);
            QCOMPARE(out[size_t(lead + samples)], 0.0f);
        }
        QCOMPARE(out.back(), 0.0f);
    }

    void firstBatch_data()
    {
        QTest::addColumn<int>("soundAt");  // -1: silence only
        QTest::addColumn<int>("leadMs");
        QTest::addRow("speech at once") << 0 << 500;
        QTest::addRow("speech within 200 ms") << 199 << 500;
        // The border belongs to the late side: sound at 199 ms gets a 500 ms lead, sound at 200 ms
        // gets 600. Pure silence is treated like a late start.
        QTest::addRow("speech at 200 ms") << 200 << 600;
        QTest::addRow("speech late") << 250 << 600;
        QTest::addRow("silence") << -1 << 600;
    }
    void firstBatch()
    {
        QFETCH(int, soundAt);
        QFETCH(int, leadMs);
        const int rate = 1000;
        Audio::Samples samples(400, 0.004f); // below the threshold
        if (soundAt >= 0)
            samples[size_t(soundAt)] = -0.3f;
        const Audio::FirstBatchReport report = Audio::protectFirstBatch(samples, rate);
        QCOMPARE(report.leadMs, leadMs);
        // The position refers to the samples before the lead was put in: a sound at 250 is
        // reported as 250, not 850. Silence gives -1.
        QCOMPARE(report.firstSound, qsizetype(soundAt));
        // The peak is an absolute value, so the sample of -0.3 is reported as 0.3.
        QCOMPARE(report.peak, soundAt >= 0 && soundAt < 300 ? 0.3f : 0.004f);
        QCOMPARE(int(samples.size()), 400 + leadMs);
        QCOMPARE(samples[size_t(leadMs) - 1], 0.0f);
    }

    void oneWordClipLasts1300ms()
    {
        // 0.2 s of speech from the first sample: 80 + 500 + 200 + 200 + 320 ms.
        const int rate = 22050;
        Audio::Samples speech(size_t(rate / 5));
        // The 0.2 offset makes the first sample about 0.1. A plain sine would start at exactly
        // zero, and the sound would then begin one sample later.
        for (size_t i = 0; i < speech.size(); ++i)
            speech[i] = 0.5f * float(std::sin(double(i) * 0.1 + 0.2));
        Audio::protectFirstBatch(speech, rate);
        // This pause of 200 ms is added by the test. The 80 ms in front and 320 ms behind come
        // from the encoder's default padding.
        speech.insert(speech.end(), size_t(Audio::silenceLength(rate, 200)), 0.0f);
        const QByteArray wav = Audio::encodeWavFromChunks({speech}, rate);
        QCOMPARE(le32(wav, 40) / 2, quint32(std::lround(1.3 * rate)));
    }

    void wavHeaderAndSamples()
    {
        const Audio::Samples samples{0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 2.0f, -3.0f, 0.25f, std::nanf("")};
        const QByteArray wav = Audio::encodeWavPcm16(samples, 16000);
        QCOMPARE(wav.size(), 44 + 2 * int(samples.size()));
        QCOMPARE(wav.left(4), QByteArray("RIFF"));
        // The RIFF size leaves out its own first 8 bytes: nine samples give 36 + 18 = 54 in a file
        // of 62 bytes.
        QCOMPARE(le32(wav, 4), quint32(36 + 2 * samples.size()));
        QCOMPARE(wav.mid(8, 8), QByteArray("WAVEfmt "));
        QCOMPARE(le32(wav, 16), 16u);
        QCOMPARE(le16(wav, 20), quint16(1));
        QCOMPARE(le16(wav, 22), quint16(1));
        QCOMPARE(le32(wav, 24), 16000u);
        // Bytes per second: 16000 samples of 2 bytes on one channel.
        QCOMPARE(le32(wav, 28), 32000u);
        QCOMPARE(le16(wav, 32), quint16(2));
        QCOMPARE(le16(wav, 34), quint16(16));
        QCOMPARE(wav.mid(36, 4), QByteArray("data"));
        QCOMPARE(le32(wav, 40), quint32(2 * samples.size()));
        // 0.5 × 32767 = 16383.5 rounds away from zero; out-of-range values clamp.
        const QList<qint16> expected{0, 16384, -16384, 32767, -32767, 32767, -32767, 8192, 0};
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(qint16(le16(wav, 44 + 2 * i)), expected[i]);
    }

    void chunksJoinInOrder()
    {
        // At 1000 Hz a lead and tail of 1 ms are one sample each. The padding goes once around the
        // joined chunks, not around each of them, and the empty chunk adds nothing: 1 + 2 + 0 + 1
        // + 1 = 5 samples.
        const QByteArray wav = Audio::encodeWavFromChunks({{0.1f, 0.2f}, {}, {0.3f}}, 1000, {.minimumMs = 0, .leadMs = 1, .tailMs = 1});
        QCOMPARE(le32(wav, 40), 2u * 5u);
        const QList<qint16> expected{0, 3277, 6553, 9830, 0};
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(qint16(le16(wav, 44 + 2 * i)), expected[i]);
    }
};

QY_REGISTER_TEST(TestOfflineSpeechText);
QY_REGISTER_TEST(TestOfflineSpeechAudio);
#include "tst_offline_speech_text.moc"
