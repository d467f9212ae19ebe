/*
 * Checks the shipped letter table as plain data, then drives AlphabetController over a fake player
 * and fake speech. The table tests call the RuzezonLetters functions directly and need no setup.
 * For the controller, init() builds a fresh preference store and a fresh Log before each test, and
 * started() registers a controller over them. A test then acts on the controller, often steps a
 * FakeClock through the delay before a sound, and reads from the Log what was played, fetched or
 * spoken. Whatever a controller should find stored has to be written before started() is called.
 */
#include "alphabet_fakes.h"
#include "base/model/content_reader.h"
#include "base/sp_service.h"
#include "domain/alphabet/ruzezon_letter.h"
#include "fake_clock.h"
#include "framework/registry.h"
#include "started_task.h"
#include "test_support.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace AlphabetFakes;

// The letter table as it ships: counts, rows and the recordings' paths.
class TestAlphabetTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Gathers the capitals into strings while walking the table, so one comparison checks which
    // letters are in a group, how many there are and their order.
    void counts()
    {
        const QList<RuzezonLetter> table = RuzezonLetters::table();
        QCOMPARE(table.size(), 33);
        QString vowels;
        QString sixExamples;
        for (const RuzezonLetter &row : table) {
            if (row.isVowel)
                vowels += row.upperCase;
            // A row has six examples or two, nothing between. The 11 letters gathered in
            // sixExamples have six, so the other 22 have two.
            QVERIFY2(row.examples.size() == 6 || row.examples.size() == 2, qPrintable(row.upperCase));
            if (row.examples.size() == 6)
                sixExamples += row.upperCase;
            QCOMPARE(row.letter, row.upperCase);
            QVERIFY(!row.pronunciationTip.isEmpty());
        }
        QCOMPARE(vowels, u"АЕЁИОУЫЭЮЯ"_qs);
        // Each capital is a single QChar, so the string's length is the number of vowels: 33 - 10
        // = 23. Ъ and Ь are not vowels here and fall among the 23.
        QCOMPARE(table.size() - vowels.size(), 23);
        QCOMPARE(sixExamples, u"АБВГДЕИКМСШ"_qs);
    }

    // Every row's letters, transcription and kind in table order, and the
    // texts of rows that hold quotation marks, a long tip or a repeat.
    void rowsVerbatim()
    {
        const QList<RuzezonLetter> table = RuzezonLetters::table();
        QStringList rows;
        // Packs a row into one token, such as "Аа[a]+" for a vowel and "Бб[b]-" for any other
        // letter, so a swapped, missing or altered row shows up in a single string comparison.
        for (const RuzezonLetter &row : table)
            rows.append(row.upperCase + row.lowerCase + row.ipa + (row.isVowel ? u"+" : u"-"));
        QCOMPARE(rows.join(u' '),
                 u"Аа[a]+ Бб[b]- Вв[v]- Гг[g]- Дд[d]- Ее[je]+ Ёё[jo]+ Жж[ʐ]- Зз[z]- Ии[i]+ Йй[j]- Кк[k]- Лл[l]- "
                 u"Мм[m]- Нн[n]- Оо[o]+ Пп[p]- Рр[r]- Сс[s]- Тт[t]- Уу[u]+ Фф[f]- Хх[x]- Цц[ts]- Чч[ʨ]- Шш[ʂ]- "
                 u"Щщ[ɕː]- Ъъ[∅]- Ыы[ɨ]+ Ьь[ʲ]- Ээ[e]+ Юю[ju]+ Яя[ja]+"_qs);
        // The positions from here on count from 0 in the order of the string above: 0 is А, 5 is
        // Е, 17 is Р, 28 is Ы, 32 is Я. A row added or moved in the table shifts them, and the
        // controller tests use the same indexes.
        QCOMPARE(table.at(0).pronunciationTip, u"发音类似中文的\"啊\"，嘴巴张大，舌头平放"_qs);
        QCOMPARE(table.at(0).examples, (QStringList{u"мама (妈妈)"_qs, u"папа (爸爸)"_qs, u"самолёт (飞机)"_qs,
                                                     u"салат (沙拉)"_qs, u"сахар (糖)"_qs, u"сапоги (靴子)"_qs}));
        QCOMPARE(table.at(5).examples.at(3), u"Европа (欧洲)"_qs);
        // Е glides from a short 衣 to 诶, not to the 啊 of Я; Ы is no short 衣, Р no Chinese r.
        QCOMPARE(table.at(5).pronunciationTip, u"发音类似中文的“耶”，先发短促的“衣”音，再发“诶”音"_qs);
        QCOMPARE(table.at(28).pronunciationTip,
                 u"汉语中没有这个音，听起来介于“衣”和“乌”之间，嘴巴微张，双唇不圆，舌头后缩，舌中部抬起"_qs);
        QCOMPARE(table.at(17).pronunciationTip, u"舌尖颤音，汉语中没有这个音，舌尖抬起靠近上齿龈，气流冲出使舌尖快速颤动"_qs);
        QCOMPARE(table.at(26).pronunciationTip, u"发音类似拉长的汉语拼音x（“西”的声母），是长的软辅音，舌面抬向硬腭，舌尖不卷起，气流从舌面通过"_qs);
        QCOMPARE(table.at(26).examples, (QStringList{u"щука (狗鱼)"_qs, u"щи (菜汤)"_qs}));
        QCOMPARE(table.at(29).pronunciationTip, u"软音符号，不发音，用于软化前面的辅音"_qs);
        // В and З have no Chinese match: 乌 is a vowel and 兹 an affricate.
        QCOMPARE(table.at(2).pronunciationTip, u"汉语中没有这个音，发音部位同ф，上齿轻触下唇，气流从缝隙通过，同时声带振动"_qs);
        QCOMPARE(table.at(8).pronunciationTip,
                 u"汉语中没有这个音，发音部位同с，舌尖抵住下齿，舌前部靠近上齿龈，气流从缝隙通过，同时声带振动"_qs);
        QCOMPARE(table.at(32).examples, (QStringList{u"я (我)"_qs, u"яблоко (苹果)"_qs}));
    }

    // The paths follow the rule: the capital, or the names of Ё and Й; no
    // person's recording of Ъ and Ь.
    void pathsByRule()
    {
        for (const RuzezonLetter &row : RuzezonLetters::table()) {
            // Recordings are named after the capital itself, except for two letters: Ё gives
            // "audio/zimump3/E_diaeresis.mp3" and Й gives "audio/zimump3/J_short.mp3".
            const QString name = row.upperCase == u"Ё" ? u"E_diaeresis"_qs
                                 : row.upperCase == u"Й" ? u"J_short"_qs
                                                         : row.upperCase;
            const bool human = row.upperCase != u"Ъ" && row.upperCase != u"Ь";
            // For the two signs the human path has to be empty, not a path to a file that does not
            // exist. The lookup below skips empty paths for that reason, and recordingFor() turns
            // to the machine's recording for them.
            QCOMPARE(row.humanAudioPath, human ? u"audio/fayingtwo/"_qs + name + u".m4a" : QString());
            QCOMPARE(row.machineAudioPath, u"audio/zimump3/"_qs + name + u".mp3");
            // Every path the table names ships.
            for (const QString &path : {row.humanAudioPath, row.machineAudioPath}) {
                if (!path.isEmpty())
                    QVERIFY2(QFile::exists(u":/assets/"_qs + path), qPrintable(path));
            }
        }
        // The small letter gives the same name as its capital, so callers need not change the case
        // first.
        QCOMPARE(RuzezonLetters::recordingName(u"ё"_qs), u"E_diaeresis"_qs);
    }

    // The recording the walkman and the letter playback take for a setting.
    void recordingFor_data()
    {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("path");
        const QList<std::pair<QString, QString>> letters{
            {u"А"_qs, u"А"_qs}, {u"Ё"_qs, u"E_diaeresis"_qs}, {u"Й"_qs, u"J_short"_qs}, {u"Ъ"_qs, u"Ъ"_qs}, {u"Ь"_qs, u"Ь"_qs}};
        // Five letters with four settings each make 20 rows: a plain letter, the two with special
        // names and the two signs without a human recording.
        for (const auto &[letter, name] : letters) {
            const bool human = letter != u"Ъ" && letter != u"Ь";
            const QString machinePath = u"audio/zimump3/"_qs + name + u".mp3";
            const QString humanPath = human ? u"audio/fayingtwo/"_qs + name + u".m4a" : machinePath;
            QTest::addRow("%s human", qPrintable(letter)) << letter << u"human"_qs << humanPath;
            QTest::addRow("%s machine", qPrintable(letter)) << letter << u"machine"_qs << machinePath;
            // The setting is matched exactly. "Human" with a capital is not "human", so it takes
            // the machine's recording, as an empty setting does.
            QTest::addRow("%s another value", qPrintable(letter)) << letter << u"Human"_qs << machinePath;
            QTest::addRow("%s empty setting", qPrintable(letter)) << letter << QString() << machinePath;
        }
    }
    void recordingFor()
    {
        QFETCH(QString, letter);
        QFETCH(QString, type);
        const QList<RuzezonLetter> table = RuzezonLetters::table();
        const auto row = std::find_if(table.cbegin(), table.cend(), [&](const RuzezonLetter &l) { return l.upperCase == letter; });
        // Has to come before the iterator is used: a letter the table lacks leaves it at the end,
        // where reading it would be undefined.
        QVERIFY(row != table.cend());
        QTEST(RuzezonLetters::recordingFor(*row, type), "path");
    }

    // An example is stored as one text, "word (meaning)", and two functions take it apart.
    void examples_data()
    {
        QTest::addColumn<QString>("example");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("meaning");
        QTest::addRow("word and meaning") << u"щи (汤)"_qs << u"щи"_qs << u"汤"_qs;
        QTest::addRow("word alone") << u"щи"_qs << u"щи"_qs << QString();
        // The blank before the parenthesis is part of the separator. Without it the whole text
        // counts as the word and the meaning is empty.
        QTest::addRow("parenthesis without a blank") << u"щи(汤)"_qs << u"щи(汤)"_qs << QString();
        // With two meanings the word ends at the first blank and parenthesis, and only the first
        // meaning is returned: "дом (房子) (家)" gives "дом" and "房子".
        QTest::addRow("two meanings") << u"дом (房子) (家)"_qs << u"дом"_qs << u"房子"_qs;
    }
    void examples()
    {
        QFETCH(QString, example);
        QTEST(RuzezonLetters::exampleWord(example), "word");
        QTEST(RuzezonLetters::exampleMeaning(example), "meaning");
    }

    // A row that is not a pair of single letters fails the file.
    void badRow_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addRow("two letters") << uR"({"upperCase": "АБ", "lowerCase": "аб"})"_qs;
        QTest::addRow("cases apart") << uR"({"upperCase": "А", "lowerCase": "б"})"_qs;
        QTest::addRow("no lower case") << uR"({"upperCase": "А"})"_qs;
        // The letters of this row are a valid pair, so only the tip, a number where text belongs,
        // can make it fail.
        QTest::addRow("tip of another kind") << uR"({"upperCase": "А", "lowerCase": "а", "pronunciationTip": 1})"_qs;
    }
    void badRow()
    {
        QFETCH(QString, row);
        const QByteArray file = "{\"records\": [" + row.toUtf8() + "]}";
        const Result<QList<Json>> objects = Content::parseRecords(u"letters.json"_qs, file);
        // The wrapped row is well-formed JSON and has to parse. This pins the failure checked next
        // on decoding the row, not on reading the file.
        QVERIFY(objects);
        QVERIFY(!Content::decode<RuzezonLetter>(u"letters.json"_qs, objects.value()));
    }
};

// The controller over a fake player and speech: the letters, the filter,
// moving, the delayed sound, the settings.
class TestAlphabetController : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    SpService *m_store = nullptr;
    // Shared with the fake player, so what was recorded can still be read after the controller and
    // its player are gone, as closeWithDelayPending() does.
    std::shared_ptr<Log> m_log;

    // Registers the controller by its type, which is how openedLetters() and
    // closeWithDelayPending() later remove it. The pointer returned is for use only while that
    // registration lasts.
    AlphabetController *started()
    {
        AlphabetController *controller = controllerOver(m_log);
        Registry::instance().put<AlphabetController>(controller);
        return controller;
    }

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_store = Registry::instance().put<SpService>(new SpService(m_dir->filePath(u"preferences.sqlite"_qs)));
        QVERIFY(m_store->init());
        m_log = std::make_shared<Log>();
    }
    void cleanup()
    {
        // The registry goes first because it holds the store, whose database file lies in m_dir.
        // The directory is deleted only after that.
        TestSupport::resetRegistry();
        m_dir.reset();
    }

    void filters_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::addRow("vowel") << u"vowel"_qs << 10 << u"А"_qs;
        QTest::addRow("consonant") << u"consonant"_qs << 23 << u"Б"_qs;
        QTest::addRow("all") << u"all"_qs << 33 << u"А"_qs;
        // An unknown filter hides nothing: "vowels" is not "vowel", so all 33 letters are shown.
        QTest::addRow("another value") << u"vowels"_qs << 33 << u"А"_qs;
    }
    // The filter picks the shown letters and leaves the letters and the
    // current one alone.
    void filters()
    {
        QFETCH(QString, filter);
        QFETCH(int, count);
        AlphabetController *controller = started();
        // Ы is a vowel, so the consonant filter hides the current letter. It still has to stay
        // current, which the checks at the end confirm.
        controller->setCurrentIndex(28);
        // Made after the move above, which sends an update of its own. The single update counted
        // is therefore the filter's.
        QSignalSpy updates(controller, &Controller::updated);
        controller->setFilter(filter);
        QCOMPARE(updates.size(), 1);
        QCOMPARE(controller->currentFilter(), filter);
        const GadgetListModel<RuzezonLetter> *shown = controller->filteredModel();
        QCOMPARE(shown->count(), count);
        QTEST(shown->at(0).upperCase, "first");
        QCOMPARE(controller->letterCount(), 33);
        QCOMPARE(controller->currentLetter().upperCase, u"Ы"_qs);
        // The index is the place in the whole table, not in the filtered list, where Ы would stand
        // elsewhere or be missing.
        QCOMPARE(controller->indexOfLetter(u"Ы"_qs), 28);
    }

    // A fresh store has learned nothing; each letter opened (a card or a
    // swipe) counts once and stays counted in the next visit's controller;
    // a stored capital the table lacks, or a letter out of range, counts for nothing.
    void openedLetters()
    {
        AlphabetController *first = started();
        // А is current from the start but does not count as opened. Only a move to a letter counts
        // it.
        QCOMPARE(first->openedCount(), 0);
        QCOMPARE(first->openedFraction(), 0.0);
        // The moves go to Ы, Ь, Ы, Ы again and then out of range at 40. Two different letters
        // remain, so the count is 2 and the fraction 2 / 33.
        first->setCurrentIndex(28);
        first->nextLetter();
        first->previousLetter();
        first->setCurrentIndex(28);
        first->setCurrentIndex(40);
        QCOMPARE(first->openedCount(), 2);
        QCOMPARE(first->openedFraction(), 2.0 / 33);
        QCOMPARE(m_store->getList(RuzezonLetters::storedOpenedLetters.key()), (QStringList{u"Ы"_qs, u"Ь"_qs}));
        Registry::instance().remove<AlphabetController>();

        // Adds a letter outside the table and an empty text to the two real ones. The next
        // controller still has to report 2, so its count cannot simply be the length of the stored
        // list.
        m_store->setList(RuzezonLetters::storedOpenedLetters.key(), {u"Ы"_qs, u"Ь"_qs, u"Q"_qs, QString()});
        AlphabetController *next = started();
        QCOMPARE(next->openedCount(), 2);
        // The opened letters survive into the new controller, but the position does not: it begins
        // at А again.
        QCOMPARE(next->currentIndex(), 0);
        // Opens all 33 letters, including the two already counted. The count ends at exactly 33,
        // so neither repeats nor the unknown entries push the fraction past 1.
        for (int i = 0; i < next->letterCount(); ++i)
            next->setCurrentIndex(i);
        QCOMPARE(next->openedCount(), 33);
        QCOMPARE(next->openedFraction(), 1.0);
    }

    // Out of range changes nothing; the current index again updates, plays
    // 300 ms later and fetches the examples ahead.
    void setCurrentIndex_data()
    {
        // The list of played paths also serves as a count: its size, 0 or 1, is the expected
        // number of updates and of example batches too.
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("current");
        QTest::addColumn<QStringList>("played");
        QTest::addRow("-1") << -1 << 0 << QStringList();
        QTest::addRow("33") << 33 << 0 << QStringList();
        QTest::addRow("current") << 0 << 0 << QStringList{u"audio/fayingtwo/А.m4a"_qs};
        QTest::addRow("Я") << 32 << 32 << QStringList{u"audio/fayingtwo/Я.m4a"_qs};
    }
    void setCurrentIndex()
    {
        QFETCH(int, index);
        QFETCH(QStringList, played);
        FakeClock clock;
        AlphabetController *controller = started();
        QSignalSpy updates(controller, &Controller::updated);
        controller->setCurrentIndex(index);
        QTEST(controller->currentIndex(), "current");
        QCOMPARE(updates.size(), played.size());
        QCOMPARE(m_log->speech->batches.size(), played.size());
        // Stops one millisecond short of the delay, at 299 of 300, to show that nothing plays
        // early. The next step of 1 makes the sound due.
        clock.advance(AlphabetController::autoPlayDelayMs - 1);
        QVERIFY(m_log->played.isEmpty());
        clock.advance(1);
        // Playing is a coroutine and may need turns of the event loop after the clock has moved,
        // so the check waits for the result.
        QTRY_COMPARE(m_log->played, played);
    }

    // No move past А or Я: no update, no sound; moves play but fetch nothing ahead.
    void moves()
    {
        FakeClock clock;
        AlphabetController *controller = started();
        QSignalSpy updates(controller, &Controller::updated);
        // Already at А, so this does nothing. The jump to Я that follows accounts for the first
        // update, the first sound and the only batch of examples.
        controller->previousLetter();
        controller->setCurrentIndex(32);
        clock.advance(AlphabetController::autoPlayDelayMs);
        QTRY_COMPARE(m_log->played.size(), 1);
        controller->nextLetter();
        clock.advance(AlphabetController::autoPlayDelayMs);
        QCOMPARE(controller->currentIndex(), 32);
        QCOMPARE(updates.size(), 1);
        // From Я at 32 to Ю at 31: a second update and a second sound, while the number of batches
        // stays at 1.
        controller->previousLetter();
        clock.advance(AlphabetController::autoPlayDelayMs);
        QTRY_COMPARE(m_log->played.size(), 2);
        QCOMPARE(m_log->played.last(), u"audio/fayingtwo/Ю.m4a"_qs);
        QCOMPARE(m_log->speech->batches.size(), 1);
        QCOMPARE(updates.size(), 2);
    }

    // Two changes within 300 ms: two sounds, both of the letter current
    // when they come due.
    void quickChanges()
    {
        FakeClock clock;
        AlphabetController *controller = started();
        // At 0 ms the letter becomes Б with a sound due at 300, and at 100 ms it becomes В with
        // one due at 400. The last step reaches 400, when both are due. A new move does not cancel
        // the earlier delay, and each sound looks up the letter only when it plays, so В is heard
        // twice and Б never.
        controller->nextLetter();
        clock.advance(100);
        controller->nextLetter();
        clock.advance(AlphabetController::autoPlayDelayMs);
        QTRY_COMPARE(m_log->played, (QStringList{u"audio/fayingtwo/В.m4a"_qs, u"audio/fayingtwo/В.m4a"_qs}));
    }

    // A delay still pending when the route closes plays nothing.
    void closeWithDelayPending()
    {
        FakeClock clock;
        AlphabetController *controller = started();
        controller->nextLetter();
        controller->previousLetter();
        Registry::instance().remove<AlphabetController>();
        // One comes due closed, before the controller goes; the other never.
        clock.advance(AlphabetController::autoPlayDelayMs);
        // Removal leaves the object alive until the deferred deletes are flushed on the next line,
        // so this call still reaches it and starts one more delay. After the flush the pointer
        // must not be used.
        controller->nextLetter();
        TestSupport::flushDeferredDeletes();
        clock.advance(AlphabetController::autoPlayDelayMs);
        QCOMPARE(clock.pendingTimers(), 0);
        QVERIFY(m_log->played.isEmpty());
        // Speech is checked as well, because a sound that fails to play falls back to speaking the
        // letter, which the list of played paths would not show.
        QVERIFY(m_log->speech->spoken().isEmpty());
    }

    // Which recording plays for the stored type and the letter, and the
    // spoken fallback when the recording cannot play.
    void letterSound_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("played");
        QTest::addColumn<QString>("spoken");
        QTest::addRow("human Ё") << u"human"_qs << u"Ё"_qs << false << u"audio/fayingtwo/E_diaeresis.m4a"_qs << QString();
        QTest::addRow("human Ъ: the machine's") << u"human"_qs << u"Ъ"_qs << false << u"audio/zimump3/Ъ.mp3"_qs << QString();
        QTest::addRow("machine Й") << u"machine"_qs << u"Й"_qs << false << u"audio/zimump3/J_short.mp3"_qs << QString();
        QTest::addRow("unknown type: the machine's") << u"robot"_qs << u"А"_qs << false << u"audio/zimump3/А.mp3"_qs << QString();
        // An empty text in this column means that nothing is stored. A missing setting gives the
        // human recording, whereas an unknown one, like "robot" above, gives the machine's.
        QTest::addRow("nothing stored: human") << QString() << u"Я"_qs << false << u"audio/fayingtwo/Я.m4a"_qs << QString();
        QTest::addRow("unplayable: spoken") << u"human"_qs << u"Щ"_qs << true << QString() << u"Щ"_qs;
    }
    void letterSound()
    {
        QFETCH(QString, stored);
        QFETCH(QString, letter);
        QFETCH(QString, played);
        QFETCH(QString, spoken);
        if (!stored.isEmpty())
            m_store->setString(RuzezonLetters::storedPronunciationType.key(), stored);
        QFETCH(bool, fails);
        // Makes the fake player refuse this path. A refused start is not logged as played, so the
        // row expects no path and the letter Щ spoken instead.
        if (fails)
            m_log->unplayable = {RuzezonLetters::humanPath(letter)};
        AlphabetController *controller = started();
        QCOMPARE(controller->pronunciationType(), stored.isEmpty() ? u"human"_qs : stored);
        controller->setCurrentIndex(controller->indexOfLetter(letter));
        // The result has to be true for the spoken fallback too, not only for a recording that
        // started.
        QVERIFY(*TestSupport::started(controller->playCurrentLetter()));
        // Exactly one path is expected, so the delayed sound set off by setCurrentIndex() must not
        // have come due by now.
        QCOMPARE(m_log->played, played.isEmpty() ? QStringList() : QStringList{played});
        QCOMPARE(m_log->speech->spoken(), spoken.isEmpty() ? QStringList() : QStringList{spoken});
    }

    // The examples fetched ahead are the words without their meanings, in order.
    void preloadsExampleWords()
    {
        AlphabetController *controller = started();
        controller->setCurrentIndex(controller->indexOfLetter(u"Щ"_qs));
        controller->setCurrentIndex(controller->indexOfLetter(u"А"_qs));
        QTRY_COMPARE(m_log->speech->batches.size(), 2);
        QCOMPARE(m_log->speech->batches.at(0), (QStringList{u"щука"_qs, u"щи"_qs}));
        QCOMPARE(m_log->speech->batches.at(1).size(), 6);
        // A word played on request shows up in spoken(), while the words fetched ahead appear only
        // in batches. That is why "щи" is the only one spoken.
        QVERIFY(*TestSupport::started(controller->playWord(u"щи"_qs)));
        QCOMPARE(m_log->speech->spoken(), QStringList{u"щи"_qs});
    }

    // Stored settings are taken as they are; the setters store without a check.
    void settings()
    {
        m_store->setString(RuzezonLetters::storedHandwritingFont.key(), u"Comic"_qs);
        AlphabetController *controller = started();
        QCOMPARE(controller->handwritingFont(), u"Comic"_qs);
        QCOMPARE(controller->pronunciationType(), u"human"_qs);
        QSignalSpy updates(controller, &Controller::updated);
        controller->setHandwritingFont(u"GreatVibes"_qs);
        // Kept and returned as given, though no such type exists. When a recording is chosen, an
        // unknown type counts as the machine's.
        controller->setPronunciationType(u"anything"_qs);
        QCOMPARE(controller->handwritingFont(), u"GreatVibes"_qs);
        QCOMPARE(controller->pronunciationType(), u"anything"_qs);
        QCOMPARE(m_store->getString(RuzezonLetters::storedHandwritingFont.key()), u"GreatVibes"_qs);
        QCOMPARE(m_store->getString(RuzezonLetters::storedPronunciationType.key()), u"anything"_qs);
        // Neither setter sends updated(), so whoever changes a setting cannot rely on that signal
        // to refresh what is shown.
        QCOMPARE(updates.size(), 0);
    }
};

// Both classes declare Q_OBJECT in a .cpp file, so the .moc include has to stay at the end, after
// their definitions.
QY_REGISTER_TEST(TestAlphabetTable);
QY_REGISTER_TEST(TestAlphabetController);
#include "tst_alphabet.moc"
