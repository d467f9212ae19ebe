/*
 * Checks through Qt Test how typed answers are judged, how a session adds them up, which sentences
 * are built around a word, and how books and word batches become lists and questions. The judging
 * and sentence tests call the service directly, while the tests that fetch build a new Fixture,
 * script its fake server and then run the request. No state passes from one test function to
 * another, so they can run in any order. Where a fetch can fail, the result is an optional: an
 * empty list means the server had nothing, no value means the fetch failed.
 */
#include "listening_fixture.h"
#include "test_support.h"
#include "domain/learning/study_plan_api.h"

using namespace Listening::Testing;

// The judge, the answer's accuracy, the session's figures and the books the
// learner can train on; the questions of a book over the fake server.
class TestListeningScoring : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs this slot with judging() by the _data suffix and runs that once per row. The
    // values of a row are streamed in the order of the columns and must have exactly their types,
    // and each QFETCH must repeat a column's name.
    void judging_data()
    {
        QTest::addColumn<QString>("correct");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<double>("accuracy");
        // Accuracy and verdict are worked out apart. The correct text has 8 characters and the
        // answer lacks only the question mark, so the accuracy is 1 - 1/8 = 0.875; a counted
        // capital would make it 0.75. The verdict drops the mark first and sees equal texts.
        QTest::addRow("marks and case are ignored, the accuracy counts them") << u"Где дом?"_qs << u"где дом"_qs << true << 0.875;
        // With the next row this brackets the acceptance limit: one wrong letter of five (0.8) is
        // refused, one of ten (0.9) is accepted. A limit moved to 0.8 or lower, or above 0.9,
        // breaks one of the two rows.
        QTest::addRow("one letter of five") << u"книга"_qs << u"книги"_qs << false << 0.8;
        QTest::addRow("one letter of ten") << u"библиотека"_qs << u"библиотеко"_qs << true << 0.9;
        QTest::addRow("capitals and spaces around") << u"книга"_qs << u"  КНИГА "_qs << true << 1.0;
        QTest::addRow("a sentence's full stop") << u"Это книга."_qs << u"это книга"_qs << true << 0.9;
        QTest::addRow("another closing mark") << u"Это книга."_qs << u"Это книга!"_qs << true << 0.9;
        // The accuracy still counts the extra space, and divides by the 10 characters of the
        // correct text, not by the 11 typed: 1 - 1/10 = 0.9.
        QTest::addRow("spaces inside collapse") << u"я вижу дом"_qs << u"я  вижу дом"_qs << true << 0.9;
        QTest::addRow("a typed е stands for the answer's ё") << u"ёлка"_qs << u"елка"_qs << true << 0.75;
        // Folding goes one way. A learner may leave out the dots of ё, but typing them where the
        // answer has е is a real mistake, and one letter of three is far too much to be forgiven.
        // The expected value is written as a division because the comparison of doubles is too
        // fine for a rounded 0.67.
        QTest::addRow("a typed ё is no е") << u"все"_qs << u"всё"_qs << false << 2.0 / 3;
        QTest::addRow("the answer's stress mark is folded") << u"до\u0301м"_qs << u"дом"_qs << true << 0.75;
        // The combining mark is a character of its own, so the typed text has 7 and the correct
        // one 6. One edit over the correct length gives 5/6; dividing by the longer text would
        // give 6/7.
        QTest::addRow("a typed stress mark is folded") << u"молоко"_qs << u"молоко\u0301"_qs << true << 5.0 / 6;
        QTest::addRow("an empty answer") << u"дом"_qs << QString() << false << 0.0;
        // Two empty texts count as equal, hence accepted, while the accuracy has no length to
        // divide by and is 0. An accepted answer can thus have an accuracy of 0.
        QTest::addRow("an empty question") << QString() << QString() << true << 0.0;
    }
    void judging()
    {
        QFETCH(QString, correct);
        QFETCH(QString, answer);
        QFETCH(bool, accepted);
        QFETCH(double, accuracy);
        // Judging needs neither server nor clock set up here, so a plain service without a Fixture
        // will do.
        const ListeningTrainingService service;
        // The typed answer comes before the correct one. Both are strings, so swapping them still
        // compiles, but it changes the divisor of the accuracy and the direction in which ё is
        // folded.
        const ListeningAnswer recorded = service.recordAnswer(u"q"_qs, answer, correct, 3, 1);
        QCOMPARE(recorded.status == ListeningAnswerStatus::correct, accepted);
        QCOMPARE(recorded.accuracy(), accuracy);
        QCOMPARE(recorded.answerTime, 3);
        QCOMPARE(recorded.playCount, 1);
    }

    void normalisationKeepsWhatItShould()
    {
        // The hyphen goes without leaving a space, so Кто-то becomes one word, ктото. The dash
        // stands between two spaces, and these must collapse to one after it is removed; the
        // spaces at both ends go too.
        QCOMPARE(ListeningTrainingService::normalizeAnswer(u" «Кто-то» — (там); [а] {б} <в>: \"г\" "_qs),
                 u"ктото там а б в г"_qs);
        // Apostrophes, typographic quotes, digits and Latin letters stay.
        QCOMPARE(ListeningTrainingService::normalizeAnswer(u"O'Neil “2” Ъ"_qs), u"o'neil “2” ъ"_qs);
        // Two empty texts are alike by definition, which also avoids 0/0; against an empty text
        // nothing matches.
        QCOMPARE(ListeningTrainingService::calculateSimilarity({}, {}), 1.0);
        QCOMPARE(ListeningTrainingService::calculateSimilarity(u"а"_qs, {}), 0.0);
        // After the shared кот, ёнок becomes ик by replacing ё with и and deleting н and о: three
        // edits.
        QCOMPARE(Listening::levenshteinDistance(u"котёнок"_qs, u"котик"_qs), 3);
    }

    // The five sentence templates in their order, each with the gap it takes.
    void sentenceTemplates()
    {
        // Id and finished sentence are joined into one string, so a single comparison covers the
        // ids, the wording, the closing marks and the order.
        QStringList made;
        for (const ListeningSentenceTemplate &t : ListeningTrainingService::sentenceTemplates())
            made.append(t.id + u':' + t.around(u"окно"_qs));
        QCOMPARE(made, (QStringList{u"this:Это окно."_qs, u"see:Я вижу окно."_qs, u"like:Мне нравится окно."_qs,
                                    u"have:У меня есть окно."_qs, u"where:Где окно?"_qs}));
    }

    // The word goes into a template unchanged, so a template takes only the
    // words whose given form its gap needs; every sentence made is
    // grammatical, and a word no template fits is asked alone.
    void sentencesOfAWord_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("partOfSpeech");
        QTest::addColumn<QStringList>("sentences");
        // These three templates ask only for the nominative and have no verb that must agree in
        // number, so they suit plurals as well.
        const auto nominative = [](const QString &w) {
            return QStringList{u"Это " + w + u'.', u"У меня есть " + w + u'.', u"Где " + w + u'?'};
        };
        // Adds "Я вижу", which needs an accusative equal to the nominative, and "Мне нравится",
        // which needs a singular.
        const auto all = [](const QString &w) {
            return QStringList{u"Это " + w + u'.', u"Я вижу " + w + u'.', u"Мне нравится " + w + u'.',
                               u"У меня есть " + w + u'.', u"Где " + w + u'?'};
        };
        // брата, книгу: the accusative differs, so no "Я вижу".
        QTest::addRow("masculine, animate or not") << u"брат"_qs << u"名词"_qs
            << QStringList{u"Это брат."_qs, u"Мне нравится брат."_qs, u"У меня есть брат."_qs, u"Где брат?"_qs};
        // The part of speech may be labelled in Chinese, as an English word or as an abbreviation;
        // this row and the next cover the English forms.
        QTest::addRow("feminine in -а") << u"книга"_qs << u"noun"_qs
            << QStringList{u"Это книга."_qs, u"Мне нравится книга."_qs, u"У меня есть книга."_qs, u"Где книга?"_qs};
        QTest::addRow("neuter") << u"окно"_qs << u"n."_qs << all(u"окно"_qs);
        // The stress mark must not hide the neuter ending, and it stays in the sentences, since
        // the word is inserted as given.
        QTest::addRow("neuter with a stress mark") << u"зда\u0301ние"_qs << u"名词"_qs << all(u"зда\u0301ние"_qs);
        QTest::addRow("neuter in -мя") << u"время"_qs << u"名词"_qs << all(u"время"_qs);
        // Unlike other words in -ь, a noun in -чь is feminine, and its accusative equals the
        // nominative, so all five templates fit.
        QTest::addRow("feminine in -чь") << u"ночь"_qs << u"名词"_qs << all(u"ночь"_qs);
        QTest::addRow("indeclinable") << u"кофе"_qs << u"名词"_qs << all(u"кофе"_qs);
        // учитель → учителя, but тетрадь → тетрадь: -ь leaves the gender open.
        QTest::addRow("-ь after another consonant") << u"учитель"_qs << u"名词"_qs
            << QStringList{u"Это учитель."_qs, u"Мне нравится учитель."_qs, u"У меня есть учитель."_qs,
                           u"Где учитель?"_qs};
        // "Мне нравится книги" would want нравятся.
        QTest::addRow("plural") << u"книги"_qs << u"名词"_qs << nominative(u"книги"_qs);
        // The final -е is also that of neuters such as море, so the longer ending has to be
        // recognised before the word is taken for a singular.
        QTest::addRow("plural of -анин") << u"граждане"_qs << u"名词"_qs << nominative(u"граждане"_qs);
        // взрослых, рабочих: not the neuters здание and мнение.
        QTest::addRow("plural declined as an adjective") << u"взрослые"_qs << u"名词"_qs << nominative(u"взрослые"_qs);
        QTest::addRow("plural in -ие declined as an adjective") << u"рабочие"_qs << u"名词"_qs
                                                                << nominative(u"рабочие"_qs);
        // By its ending this would pass for a feminine singular like книга, yet it needs нравятся.
        QTest::addRow("plural only, in -а") << u"ворота"_qs << u"名词"_qs << nominative(u"ворота"_qs);
        // друзья is plural, семья singular: -ья leaves the number open.
        QTest::addRow("plural in -ья") << u"друзья"_qs << u"名词"_qs << nominative(u"друзья"_qs);
        QTest::addRow("verb") << u"читать"_qs << u"动词"_qs << QStringList();
        QTest::addRow("adjective") << u"новый"_qs << u"形容词"_qs << QStringList();
        QTest::addRow("adverb") << u"быстро"_qs << u"adv."_qs << QStringList();
        // A search for "noun" anywhere in the label would let this through, and the final -о would
        // then give it all the sentences of a neuter.
        QTest::addRow("pronoun, whose label holds noun") << u"оно"_qs << u"pronoun"_qs << QStringList();
        // The word itself would fit several templates; without a label nothing says that it is a
        // noun, so none is used.
        QTest::addRow("no label") << u"дом"_qs << QString() << QStringList();
        QTest::addRow("a phrase") << u"железная дорога"_qs << u"名词"_qs << QStringList();
        QTest::addRow("Latin letters") << u"Wi-Fi"_qs << u"名词"_qs << QStringList();
    }
    void sentencesOfAWord()
    {
        QFETCH(QString, word);
        QFETCH(QString, partOfSpeech);
        QFETCH(QStringList, sentences);
        QCOMPARE(ListeningTrainingService::sentencesFor(word, partOfSpeech), sentences);
    }

    // Wrong, retried, right: two answers of one question; the third recorded
    // answer of a three-question session ends it, later ones keep that end.
    void sessionFigures()
    {
        // The Fixture's clock moves only when the test advances it, so the session id and the end
        // time can be compared exactly.
        Fixture fx;
        ListeningTrainingService &service = *fx.service;
        QList<ListeningQuestion> questions;
        for (const char *text : {"дом", "кот", "сад"})
            questions.append({QString::fromUtf8(text), ListeningQuestionType::word, QString::fromUtf8(text), {}});
        // A new session has no answers, and its averages must come out as 0 instead of dividing by
        // zero.
        ListeningTrainingSession session = service.createSession(u"b1"_qs, u"基础词汇"_qs, ListeningQuestionType::word, questions);
        QCOMPARE(session.accuracy(), 0.0);
        QCOMPARE(session.averageAnswerTime(), 0.0);
        QCOMPARE(session.progress(), 0.0);
        QVERIFY(session.sessionId.startsWith(u"session_" + QString::number(fx.clock.nowMs()) + u'_'));

        // The updated session is the return value and has to be assigned back, or the answer is
        // lost to the next step.
        session = service.updateSessionProgress(session, service.recordAnswer(u"дом"_qs, u"дым"_qs, u"дом"_qs, 4, 2));
        session = service.updateSessionProgress(session, service.recordAnswer(u"дом"_qs, u"дом"_qs, u"дом"_qs, 2, 3));
        QCOMPARE(session.answers.size(), 2);
        QCOMPARE(session.correctCount(), 1);
        QCOMPARE(session.accuracy(), 0.5);
        QCOMPARE(session.totalPlayCount(), 5);
        QCOMPARE(session.averageAnswerTime(), 3.0);
        // Progress counts recorded answers, not different questions: both answers so far are to
        // дом, yet it stands at 2 of 3.
        QCOMPARE(session.progress(), 2.0 / 3.0);
        QVERIFY(!session.endTime);

        fx.clock.advance(5000);
        // Taken after the clock has moved and before the third answer is recorded, so it is the
        // very moment the session must end with.
        const QDateTime third = fx.clock.now();
        session = service.updateSessionProgress(session, service.recordAnswer(u"кот"_qs, u"кот"_qs, u"кот"_qs, 1, 1));
        QCOMPARE(session.endTime, third);
        fx.clock.advance(5000);
        session = service.updateSessionProgress(session, service.recordAnswer(u"сад"_qs, u"сад"_qs, u"сад"_qs, 1, 1));
        QCOMPARE(session.endTime, third);
        // Neither the index nor the progress is capped at the number of questions: four answers to
        // three questions give 4/3, shown as 133.3%.
        QCOMPARE(session.currentIndex, 4);
        QCOMPARE(session.toString(), u"ListeningTrainingSession(sessionId: " + session.sessionId
                 + u", dictionary: 基础词汇, progress: 133.3%)");
        QCOMPARE(session.answers.first().toString(),
                 u"ListeningAnswer(questionId: дом, status: ListeningAnswerStatus.incorrect, accuracy: 0.67)"_qs);
    }

    // The books of the four-choice records, in the server's order; a record
    // without a book is passed over; a refusal or a failure is no list at
    // all, which the page tells from a learner without books.
    void wordBooks_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("books");
        QTest::addColumn<bool>("failed");
        const Json list = Json::array({
            bookRecord("b2", "商务俄语"),
            Json{{"wordbookId", "b9"}, {"learningMode", "traditional"}},
            Json{{"wordbookId", "b3"}, {"wordbook", Json::object()}},
            Json{{"wordbook", {{"wordbookId", "b1"}, {"title", "入门"}, {"wordCount", 12.7}, {"description", "说明"}}}},
        });
        // The second record has no book and disappears. The third has an empty one, so its id
        // comes from the record and the rest from defaults. The fourth has its id only inside the
        // book, and its word count of 12.7 is cut to 12, not rounded to 13.
        QTest::addRow("records") << records(list).body << 200
                                 << QStringList{u"b2|商务俄语|基础俄语|12"_qs, u"|未知词书|其它|0"_qs, u"b1|入门|其它|12"_qs}
                                 << false;
        // The HTTP status is 200 and the records are all there; the code in the body alone makes
        // this a failure.
        QTest::addRow("refused") << records(list, 4001).body << 200 << QStringList{} << true;
        // A successful reply whose data is null means a learner without books, so the result is an
        // empty list and not a missing one.
        QTest::addRow("no data") << QByteArray(R"({"success":true,"code":2000,"data":null})") << 200 << QStringList{}
                                 << false;
        QTest::addRow("server error") << QByteArray("oops") << 500 << QStringList{} << true;
    }
    void wordBooks()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, status);
        QFETCH(QStringList, books);
        QFETCH(bool, failed);
        Fixture fx;
        fx.fake.server.setReply(recordsPath, FakeHttpServer::Reply::json(reply, status));
        const std::optional<QList<UserWordbook>> found = QCoro::waitFor(fx.service->getUserWordbooks());
        // Must be checked apart from the books: further down a missing list is replaced by an
        // empty one, and the two would look the same.
        QCOMPARE(!found.has_value(), failed);
        QStringList shown;
        for (const UserWordbook &book : found.value_or(QList<UserWordbook>{}))
            shown.append(book.id + u'|' + book.title + u'|' + book.category + u'|' + QString::number(book.wordCount));
        QCOMPARE(shown, books);
        QCOMPARE(fx.fake.lastBody(recordsPath)["learningMode"].get<std::string>(), std::string("traditional"));
    }

    // The daily goal is the batch size, 20 when it is below 1.
    void pageSize_data()
    {
        QTest::addColumn<int>("goal");
        QTest::addColumn<int>("sent");
        QTest::addRow("goal 0") << 0 << 20;
        QTest::addRow("goal below 0") << -5 << 20;
        QTest::addRow("goal 35") << 35 << 35;
    }
    void pageSize()
    {
        QFETCH(int, goal);
        QFETCH(int, sent);
        Fixture fx;
        // The goal has to be stored before the questions are asked for, as it goes out in that
        // request.
        fx.store->setInt(u"daily_learning_goal"_qs, goal);
        fx.fake.server.setReply(wordsPath, batch(numberedWords(3)));
        const QList<ListeningQuestion> questions = fx.questions(ListeningQuestionType::word, true);
        QCOMPARE(questions.size(), 3);
        const Json body = fx.fake.lastBody(wordsPath);
        QCOMPARE(body["learningGoal"].get<int>(), sent);
        QCOMPARE(body["review"].get<bool>(), true);
        QCOMPARE(body["learningMode"].get<std::string>(), std::string("traditional"));
        QCOMPARE(body["wordbookId"].get<std::string>(), std::string("b1"));
    }

    // A server that sends its batch again ends the collecting: one question
    // per word, two requests.
    void repeatingServer()
    {
        Fixture fx;
        // The same 20 words answer every request while a total of 100 is claimed. Trusting the
        // total alone would take five requests and give each word five times; the second batch
        // brings nothing new and must end the loop.
        fx.fake.server.setReply(wordsPath, batch(numberedWords(20), 100));
        const QList<ListeningQuestion> questions = fx.questions(ListeningQuestionType::word);
        QCOMPARE(questions.size(), 20);
        QCOMPARE(fx.fake.server.requestsTo(wordsPath).size(), 2);
        QSet<QString> texts;
        for (const ListeningQuestion &q : questions)
            texts.insert(q.text);
        QCOMPARE(texts.size(), 20);
    }

    // A server whose total is never reached, each batch new words: the
    // collecting stops at its bound in requests, or in words held.
    void endlessServer_data()
    {
        QTest::addColumn<int>("batchSize");
        QTest::addColumn<int>("requests");
        QTest::addColumn<int>("held");
        QTest::addRow("small batches: the request bound") << 5 << StudyPlan::maxBatches << 5 * StudyPlan::maxBatches;
        // Holds while the word bound is above 700, so that a second request is made, and at most
        // 1400, so that this one reaches it. The number held is the bound itself, whatever the
        // last batch brought beyond it.
        QTest::addRow("large batches: the word bound") << 700 << 2 << StudyPlan::maxWords;
    }
    void endlessServer()
    {
        QFETCH(int, batchSize);
        QFETCH(int, requests);
        QFETCH(int, held);
        Fixture fx;
        int sent = 0;
        fx.fake.server.setResponder(wordsPath, [&](const FakeHttpServer::Request &) {
            // Counted up first, so the start of this batch is the sum less its own size: 0, 5, 10
            // for batches of 5. Overlapping starts would repeat words and end the collecting as a
            // repeating server does. The counter is captured by reference and must outlive the
            // requests.
            sent += batchSize;
            return batch(numberedWords(batchSize, sent - batchSize), 1'000'000);
        });
        const QList<ListeningQuestion> questions = fx.questions(ListeningQuestionType::word);
        QCOMPARE(fx.fake.server.requestsTo(wordsPath).size(), requests);
        QCOMPARE(questions.size(), held);
    }

    // Batches follow one another while the total is not reached.
    void batchesUpToTheTotal()
    {
        Fixture fx;
        // The second batch starts at word 2, so its words are new. After it 2 + 2 reaches the
        // total of 4, and no third request may follow.
        fx.fake.server.setReplies(wordsPath, {batch(numberedWords(2), 4), batch(numberedWords(2, 2), 4)});
        const QList<ListeningQuestion> questions = fx.questions(ListeningQuestionType::word);
        QCOMPARE(questions.size(), 4);
        QCOMPARE(fx.fake.server.requestsTo(wordsPath).size(), 2);
    }

    // An empty batch is nothing to train; a batch that never came (no
    // answer, an HTTP error, an unreadable body) is no list at all.
    void nothingDelivered_data()
    {
        QTest::addColumn<FakeHttpServer::Reply>("reply");
        QTest::addColumn<bool>("failed");
        // The claimed total of 40 must not keep the collecting going once a batch comes back
        // empty.
        QTest::addRow("empty batch") << batch(Json::array(), 40) << false;
        QTest::addRow("server error") << FakeHttpServer::Reply::json("{}", 500) << true;
        QTest::addRow("unreadable") << FakeHttpServer::Reply::json("<html>") << true;
        QTest::addRow("unreachable") << FakeHttpServer::Reply{.drop = true} << true;
    }
    void nothingDelivered()
    {
        QFETCH(FakeHttpServer::Reply, reply);
        QFETCH(bool, failed);
        Fixture fx;
        fx.fake.server.setReply(wordsPath, reply);
        // Calls the service itself, since the Fixture's helper returns a plain list and would hide
        // whether a value was there.
        const std::optional<QList<ListeningQuestion>> questions = QCoro::waitFor(
            fx.service->generateQuestionsFromLearningWords(u"b1"_qs, ListeningQuestionType::sentence, false));
        QCOMPARE(!questions.has_value(), failed);
        QVERIFY(questions.value_or(QList<ListeningQuestion>{}).isEmpty());
        // One request in every row: neither an empty batch nor a failed one is asked for again.
        QCOMPARE(fx.fake.server.requestsTo(wordsPath).size(), 1);
    }

    // Word questions are the words, empty ones too; sentence questions the
    // example, else a template the word fits with an empty meaning, else the
    // word alone, and none for an empty word, whose position is used up all
    // the same.
    void questionTexts()
    {
        Json noun = word("w2", "дом", "房子");
        noun["partOfSpeech"] = "名词";
        Json verb = word("w4", "читать", "读");
        verb["partOfSpeech"] = "动词";
        const Json words = Json::array({
            word("w1", "книга", "书", "Это интересная книга.", "这是一本有趣的书。"),
            noun,
            word("w3", "", "空"),
            verb,
        });
        QList<ListeningQuestion> byWord;
        QList<ListeningQuestion> bySentence;
        for (ListeningQuestionType type : {ListeningQuestionType::word, ListeningQuestionType::sentence}) {
            // A new Fixture for each run starts the shuffle from the same seed; sharing one would
            // let the first run's draws change the order of the second.
            Fixture fx;
            fx.fake.server.setReply(wordsPath, batch(words));
            (type == ListeningQuestionType::word ? byWord : bySentence) = fx.questions(type);
        }
        QCOMPARE(byWord.size(), 4);
        // The same seed shuffles alike: a word's position is its place in the word run.
        QHash<QString, QString> positionOf;
        for (const ListeningQuestion &q : byWord) {
            // The id is split at underscores into book, word, a part not checked here, and
            // position. Book and word ids used in this test must therefore contain no underscore.
            const QStringList parts = q.id.split(u'_');
            QCOMPARE(parts.size(), 4);
            QCOMPARE(parts.at(0), u"b1"_qs);
            positionOf.insert(parts.at(1), parts.at(3));
            QCOMPARE(q.type, ListeningQuestionType::word);
            const QHash<QString, QString> meanings{{u"w1"_qs, u"书"_qs}, {u"w2"_qs, u"房子"_qs}, {u"w3"_qs, u"空"_qs},
                                                   {u"w4"_qs, u"读"_qs}};
            QCOMPARE(q.translation.value_or(u"<none>"_qs), meanings.value(parts.at(1)));
        }
        // A word asked twice would overwrite its own entry and leave fewer than four.
        QCOMPARE(positionOf.size(), 4);

        // The empty w3 gives no sentence question, but the others keep the positions they had in
        // the word run, so its number is simply missing from the ids.
        QCOMPARE(bySentence.size(), 3);
        // "Я вижу дом" would be correct, but it is not offered: by its ending дом could be animate
        // like брат, whose accusative differs. Which of the four is drawn is left open, so only
        // membership is checked.
        const QStringList templates{u"Это дом."_qs, u"Мне нравится дом."_qs, u"У меня есть дом."_qs, u"Где дом?"_qs};
        for (const ListeningQuestion &q : bySentence) {
            const QStringList parts = q.id.split(u'_');
            QCOMPARE(parts.at(3), positionOf.value(parts.at(1)));
            QCOMPARE(q.type, ListeningQuestionType::sentence);
            if (parts.at(1) == u"w1") {
                QCOMPARE(q.text, u"Это интересная книга."_qs);
                QCOMPARE(q.translation, std::optional<QString>(u"这是一本有趣的书。"_qs));
            } else if (parts.at(1) == u"w4") {
                QCOMPARE(q.text, u"читать"_qs);
                // The translation is present but empty, which differs from having none: the
                // meaning belongs to the word, not to an example sentence.
                QCOMPARE(q.translation, std::optional<QString>(QString()));
            } else {
                QCOMPARE(parts.at(1), u"w2"_qs);
                QVERIFY2(templates.contains(q.text), qPrintable(q.text));
                QCOMPARE(q.translation, std::optional<QString>(QString()));
            }
        }
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included after it;
// without that the meta-object code for its slots would be missing at link time.
QY_REGISTER_TEST(TestListeningScoring);
#include "tst_listening_scoring.moc"
