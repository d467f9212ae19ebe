/*
 * Checks the signed-in state from its storage upwards: the keyring that holds the token, the user
 * data in the local store, and the service that reports whether somebody is signed in. Each test
 * gets its own session, and restarting it stands for a new start of the program on the same data.
 * Tests about a keyring that is slow to answer build their own on a fake secret store, which they
 * can hold back and release. The rest covers the generated ids and the device description sent
 * along with requests and feedback.
 */
#include "app/app_features.h"
#include "base/session/auth_service.h"
#include "base/session/device_info_service.h"
#include "base/session/device_info_utils.h"
#include "base/session/uuid_util.h"
#include "domain/settings/study_settings_controller.h"
#include "framework/registry.h"
#include "logging/log_write_utils.h"
#include "modules/favorites/favorite_words_controller.h"
#include "modules/learning_record/learning_record_controller.h"
#include "modules/statistics/learning_statistics_controller.h"
#include "network_fixture.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

using namespace NetworkFixture;

class TestSession : public QObject
{
    Q_OBJECT

    std::unique_ptr<Session> m_session;

    // Carries a token on purpose: saving the record must leave it out of the store. The text is
    // distinctive, so that searching the store's bytes and the log for it is meaningful.
    UserInfoBean signedInUser() const
    {
        UserInfoBean user;
        user.userId = QStringLiteral("u-7");
        user.nickname = QStringLiteral("小雀");
        user.phone = QStringLiteral("13800000000");
        user.sessionToken = QStringLiteral("tok-SECRET-7");
        return user;
    }

private Q_SLOTS:
    void initTestCase() { withoutSecretService(); }
    void init() { m_session = std::make_unique<Session>(QString::fromLatin1(QTest::currentTestFunction())); }
    void cleanup()
    {
        // The registry goes first, because services registered there were given pointers to
        // objects the session owns.
        TestSupport::resetRegistry();
        m_session.reset();
    }

    void keyringFallsBackToAUserOnlyFile()
    {
        Keyring &keyring = *m_session->keyring;
        QVERIFY(QCoro::waitFor(keyring.write(QStringLiteral("sessionToken"), QStringLiteral("tok-1"))));
        QVERIFY(keyring.usesFallback()); // no Secret Service here
        const QFileInfo file(keyring.fallbackFile());
        QVERIFY(file.exists());
        // Qt reports the rights of the current user in addition to those of the owner, so these
        // bits are masked out. What remains must be exactly read and write for the owner; a single
        // group or other bit fails the comparison.
        QCOMPARE(file.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(QCoro::waitFor(keyring.read(QStringLiteral("sessionToken"))).value, u"tok-1"_qs);
        QVERIFY(QCoro::waitFor(keyring.remove(QStringLiteral("sessionToken"))));
        // A missing entry reads as no value, which is different from an empty text.
        QCOMPARE(QCoro::waitFor(keyring.read(QStringLiteral("sessionToken"))).value, std::nullopt);
        QVERIFY(!TestSupport::readFile(keyring.fallbackFile()).contains(u"tok-1"_qs));
    }

    void keyringKeepsCallOrder()
    {
        // Not awaited in between: the removal must not overtake the writes.
        Keyring &keyring = *m_session->keyring;
        auto first = keyring.write(QStringLiteral("k"), QStringLiteral("a"));
        auto second = keyring.write(QStringLiteral("k"), QStringLiteral("b"));
        auto removal = keyring.remove(QStringLiteral("k"));
        auto third = keyring.write(QStringLiteral("k"), QStringLiteral("c"));
        // Only the last call is awaited at first. If it is done, the three queued before it should
        // be too, and their results are checked at the end.
        QCoro::waitFor(third);
        // A removal that ran after the third write would leave nothing here, and a late second
        // write would leave "b".
        QCOMPARE(QCoro::waitFor(keyring.read(QStringLiteral("k"))).value, u"c"_qs);
        QVERIFY(QCoro::waitFor(first) && QCoro::waitFor(second) && QCoro::waitFor(removal));
    }

    void slowKeyringIsAskedAgainAndNeverReplacedByTheFile()
    {
        // The keyring takes ownership in the next line. The plain pointer is kept only to steer
        // the fake, and is valid as long as the keyring is.
        auto *service = new FakeSecretStore;
        Keyring keyring(std::unique_ptr<SecretStore>(service), m_session->dir + u"/slow.json", std::chrono::milliseconds(100));
        const QString key = QStringLiteral("sessionToken");
        service->entries.insert(key, QStringLiteral("tok-1"));
        service->answering = false; // a locked keyring sits on its prompt

        // A missing answer is reported separately from a missing entry. The token does exist here,
        // so reading this as "no token" would sign the user out.
        QVERIFY(!QCoro::waitFor(keyring.read(key)).answered); // no answer in time
        // Slow is not the same as absent: a time-out must not switch to the file, or the token
        // would end up in two places.
        QVERIFY(!keyring.usesFallback());
        // While that call is out, a read fails at once and starts no call of its own.
        QVERIFY(!QCoro::waitFor(keyring.read(key)).answered);
        QCOMPARE(service->calls, 1);
        // A write meanwhile is kept, read back as written, and never put in the file.
        QVERIFY(!QCoro::waitFor(keyring.write(key, QStringLiteral("tok-2"))));
        QCOMPARE(QCoro::waitFor(keyring.read(key)).value, u"tok-2"_qs);

        // The service answers at last: the write is made there.
        service->answering = true;
        // Answering is switched on before the held call is released, so the calls that follow from
        // it are answered as well.
        service->answerHeld();
        // Polled, because the kept write goes out only after the held call has come back.
        QTRY_COMPARE(service->entries.value(key), u"tok-2"_qs);
        QCOMPARE(QCoro::waitFor(keyring.read(key)).value, u"tok-2"_qs);
        QVERIFY(!QFile::exists(keyring.fallbackFile()));
        QVERIFY(!keyring.usesFallback());
    }

    void removalNeverOvertakesAWriteStillOut()
    {
        auto *service = new FakeSecretStore;
        Keyring keyring(std::unique_ptr<SecretStore>(service), m_session->dir + u"/order.json", std::chrono::milliseconds(50));
        const QString key = QStringLiteral("sessionToken");
        service->answering = false;
        QVERIFY(!QCoro::waitFor(keyring.write(key, QStringLiteral("tok-1")))); // sign-in
        QVERIFY(!QCoro::waitFor(keyring.remove(key)));                         // sign-out
        // Reads follow the latest request, not the state of the service: the write is still out,
        // but the removal came after it.
        QCOMPARE(QCoro::waitFor(keyring.read(key)).value, std::nullopt);
        QCOMPARE(service->heldCount(), 1); // the removal waited for the write, starting nothing

        // The write lands late; the removal follows it.
        service->answering = true;
        service->answerHeld();
        // Had the two calls been sent together, the late write could land last and bring the token
        // back after sign-out.
        QTRY_VERIFY(!service->entries.contains(key));
        QCOMPARE(QCoro::waitFor(keyring.read(key)).value, std::nullopt);
    }

    void sessionRestoredWhenTheKeyringAnswersLate()
    {
        auto *service = new FakeSecretStore;
        Keyring keyring(std::unique_ptr<SecretStore>(service), m_session->dir + u"/late.json", std::chrono::milliseconds(100));
        service->entries.insert(QStringLiteral("sessionToken"), QStringLiteral("tok-7"));
        service->answering = false;
        UserManager users(m_session->sp.get(), &keyring);
        auto *auth = new AuthService(&users);
        // Attached before the service is registered, so that the signal can't be missed.
        QSignalSpy restored(auth, &AuthService::loginStateRestored);
        Registry::instance().put<AuthService>(auth);
        // The signal arrives although the keyring gave no answer. It says that the attempt is
        // over, not that it found a session, so the login state is tested separately.
        QTRY_COMPARE(restored.count(), 1);
        QVERIFY(!auth->isLoggedIn());

        // The next need of the token asks again, and the session comes back.
        service->answering = true;
        service->answerHeld();
        // Asking for the token is enough: the manager reads the keyring again, and the service's
        // login state follows without a sign-in.
        QCOMPARE(QCoro::waitFor(users.getSessionToken()), u"tok-7"_qs);
        QVERIFY(auth->isLoggedIn());
        QVERIFY(!QFile::exists(keyring.fallbackFile()));
    }

    void sessionSurvivesARestart()
    {
        QString uuid;
        {
            // The reference is confined to this block, and the manager is fetched again after the
            // restart.
            UserManager &users = *m_session->users;
            users.setSessionToken(QStringLiteral("tok-SECRET-7"));
            QCoro::waitFor(users.saveLoginUserInfo(signedInUser()));
            uuid = users.getUuid();
            QCOMPARE(users.getUserid(), u"u-7"_qs);
        }
        m_session->restart();
        UserManager &users = *m_session->users;
        QCOMPARE(QCoro::waitFor(users.getSessionToken()), u"tok-SECRET-7"_qs);
        QCOMPARE(users.userInfo().nickname, u"小雀"_qs);
        QCOMPARE(users.userInfo().phone, u"13800000000"_qs);
        QVERIFY(!users.userInfo().sessionToken); // stored without it
        QCOMPARE(users.getUuid(), uuid);

        // The token is in neither the store's files nor the log.
        QVERIFY(!m_session->storeBytes().isEmpty());
        QVERIFY(!m_session->storeBytes().contains("tok-SECRET-7"));
        QVERIFY(!TestSupport::readFile(LogWriteUtils::getIns().logFilePath()).contains(u"tok-SECRET-7"_qs));
    }

    void oldPlainTokenIsMovedToTheKeyring()
    {
        // Puts the token into the plain store under the key the keyring uses too.
        m_session->sp->setString(QStringLiteral("sessionToken"), QStringLiteral("tok-old"));
        m_session->restart();
        // Confirms the starting point: the token is readable in the store's bytes before the move,
        // so its absence at the end proves something.
        QVERIFY(m_session->storeBytes().contains("tok-old"));
        // Reading the token is what triggers the move. The caller gets the old value, the store
        // loses the key and the keyring gains it.
        QCOMPARE(QCoro::waitFor(m_session->users->getSessionToken()), u"tok-old"_qs);
        QVERIFY(!m_session->sp->contains(QStringLiteral("sessionToken")));
        QCOMPARE(m_session->storedToken(), u"tok-old"_qs);
        // Moved, and checkpointed at once: the log keeps no copy of it.
        QVERIFY(!TestSupport::readFile(m_session->sp->databasePath() + u"-wal").contains(u"tok-old"_qs));
        // Nor left readable in the store's free pages.
        m_session->restart();
        QVERIFY(!m_session->storeBytes().contains("tok-old"));
    }

    void signOutClearsEveryUserBoundValue()
    {
        // What the features clear comes from their descriptors.
        AppFeatures::installSessionHooks();
        Registry &registry = Registry::instance();
        auto *auth = registry.put<AuthService>(new AuthService(m_session->users.get()));
        auth->login(QStringLiteral("tok-SECRET-7"));
        QCoro::waitFor(m_session->users->saveLoginUserInfo(signedInUser()));
        const QString uuid = m_session->users->getUuid();
        registry.put<StudySettingsController>(new StudySettingsController);
        registry.put<LearningRecordController>(new LearningRecordController);
        registry.put<FavoriteWordsController>(new FavoriteWordsController);
        registry.put<LearningStatisticsController>(new LearningStatisticsController);
        // Attached after the sign-in, so the one change counted below is the sign-out.
        QSignalSpy loggedIn(auth, &AuthService::isLoggedInChanged);

        auth->signOut();
        QCOMPARE(loggedIn.count(), 1);
        QVERIFY(!auth->isLoggedIn());
        for (const char *gone : {"StudySettingsController", "LearningRecordController", "FavoriteWordsController"})
            QVERIFY2(!registry.contains(QString::fromLatin1(gone)), gone);
        // An open statistics page stays and clears itself.
        QVERIFY(registry.contains(QStringLiteral("LearningStatisticsController")));
        // Visible at once, before the stores have finished.
        QVERIFY(m_session->users->userInfo().isEmpty());
        QVERIFY(!m_session->sp->contains(QStringLiteral("userInfo")));
        QCOMPARE(QCoro::waitFor(m_session->users->getSessionToken()), QString());
        // Without a signed-in user the id falls back to the device's uuid, which sign-out must
        // leave alone.
        QCOMPARE(m_session->users->getUserid(), uuid);
        QCOMPARE(m_session->storedToken(), std::nullopt);

        // Repeats the checks on what was really stored, since the values seen before could have
        // come from memory.
        m_session->restart();
        QCOMPARE(QCoro::waitFor(m_session->users->getSessionToken()), QString());
        QVERIFY(m_session->users->userInfo().isEmpty());
        QCOMPARE(m_session->users->getUuid(), uuid);
    }

    void startHookFollowsTheStoredToken_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addRow("token stored") << u"tok-1"_qs;
        QTest::addRow("no token") << QString();
    }

    void startHookFollowsTheStoredToken()
    {
        QFETCH(QString, token);
        // For the empty row nothing is written, so the entry is missing rather than empty.
        if (!token.isEmpty())
            QVERIFY(QCoro::waitFor(m_session->keyring->write(QStringLiteral("sessionToken"), token)));
        auto *auth = new AuthService(m_session->users.get());
        QSignalSpy restored(auth, &AuthService::loginStateRestored);
        Registry::instance().put<AuthService>(auth);
        QTRY_COMPARE(restored.count(), 1);
        // The signal comes in both rows, and only the login state tells them apart.
        QCOMPARE(auth->isLoggedIn(), !token.isEmpty());
    }

    void storedUserRecord_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("nickname");
        // Valid JSON but no object. Like the truncated text and the wrong kind below, it must lead
        // to an empty nickname rather than a failed start.
        QTest::addRow("the text null") << u"null"_qs << QString();
        QTest::addRow("damaged JSON") << u"{\"nickname\":"_qs << QString();
        QTest::addRow("wrong kind") << u"{\"nickname\":5}"_qs << QString();
        QTest::addRow("a record") << u"{\"nickname\":\"小雀\"}"_qs << u"小雀"_qs;
    }

    void storedUserRecord()
    {
        QFETCH(QString, stored);
        QFETCH(QString, nickname);
        // Written past the user manager, straight into the store, and then loaded by the restart.
        m_session->sp->setString(QStringLiteral("userInfo"), stored);
        m_session->restart();
        QCOMPARE(m_session->users->getNickname(), nickname);
    }

    void configurationUserPartMerges()
    {
        UserManager &users = *m_session->users;
        users.setSessionToken(QStringLiteral("tok-1"));
        QCoro::waitFor(users.saveLoginUserInfo(signedInUser()));
        // Taken after the sign-in, as the value that a change without a new token must leave
        // untouched.
        const quint64 epoch = users.sessionEpoch();

        UserDto nicknameOnly;
        nicknameOnly.nickname = QStringLiteral("新名字");
        nicknameOnly.phone = QStringLiteral("999"); // the phone is not taken from here
        users.updateUserInfoFromUserDto(nicknameOnly);
        // The expected record still has its old phone and its own token field. That field is
        // separate from the session token, which is "tok-1" here.
        UserInfoBean expected = signedInUser();
        expected.nickname = QStringLiteral("新名字");
        QCOMPARE(users.userInfo(), expected);
        QCOMPARE(QCoro::waitFor(users.getSessionToken()), u"tok-1"_qs);
        QCOMPARE(users.sessionEpoch(), epoch);

        UserDto withToken;
        withToken.sessionToken = QStringLiteral("tok-2");
        users.updateUserInfoFromUserDto(withToken);
        QCOMPARE(QCoro::waitFor(users.getSessionToken()), u"tok-2"_qs);
        QCOMPARE(m_session->storedToken(), u"tok-2"_qs);
        // A new token must move the epoch on, while the nickname change above did not.
        QVERIFY(users.sessionEpoch() > epoch);
        m_session->restart();
        // The second update had no nickname. The name from the first one is still there, so
        // missing fields do not erase earlier values.
        QCOMPARE(m_session->users->getNickname(), u"新名字"_qs);
    }

    void useridFallsBackToAStableUuid()
    {
        UserManager &users = *m_session->users;
        const QString first = users.getUserid();
        // 32 hex digits and 4 dashes make 36 characters.
        QCOMPARE(first.size(), 36);
        QCOMPARE(users.getUserid(), first);
        QCOMPARE(m_session->sp->getString(QStringLiteral("uuid")), first);
        UserInfoBean emptyId;
        // Sets the id to an empty text, which is not the same as leaving it unset: only an unset
        // id falls back to the uuid.
        emptyId.userId = QString();
        users.updateLoginUserInfo(emptyId);
        QCOMPARE(users.getUserid(), QString()); // an empty id of a signed-in record is kept
    }

    void uuidFormat()
    {
        // A fixed seed makes the 50 ids the same in every run, so a failure can be repeated.
        QRandomGenerator random(7);
        for (int i = 0; i < 50; ++i) {
            const QString uuid = UuidUtil::generateUuid(random);
            QCOMPARE(uuid.size(), 36);
            // The dashes split the text into groups of 8, 4, 4, 4 and 12: the first is at 8, the
            // next at 8+1+4 = 13, then 18 and 23.
            for (int dash : {8, 13, 18, 23})
                QCOMPARE(uuid.at(dash), u'-');
            // The first digit of the third group is the version, 4 for random ids. The first digit
            // of the fourth group holds the variant, whose two top bits are 10, which leaves 8, 9,
            // a and b.
            QCOMPARE(uuid.at(14), u'4');
            QVERIFY(QStringLiteral("89ab").contains(uuid.at(19)));
            QCOMPARE(uuid, uuid.toLower());
        }
    }

    void deviceDescription_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("encoded");
        // A space becomes %20 and not a plus sign, which is the form-encoding style.
        QTest::addRow("blank") << u"Unknown Device"_qs << u"Unknown%20Device"_qs;
        QTest::addRow("kept marks") << u"a-b_c.d!e~f*g'h(i)"_qs << u"a-b_c.d!e~f*g'h(i)"_qs;
        QTest::addRow("reserved") << u"a/b?c&d=e+f,g"_qs << u"a%2Fb%3Fc%26d%3De%2Bf%2Cg"_qs;
        // Each UTF-8 byte is encoded on its own: the first character has three bytes (E5 AE B6)
        // and the second has two (C3 A9).
        QTest::addRow("UTF-8, upper-case hex") << u"家é"_qs << u"%E5%AE%B6%C3%A9"_qs;
    }

    void deviceDescription()
    {
        QFETCH(QString, text);
        QFETCH(QString, encoded);
        QCOMPARE(DeviceInfoUtils::encodeUriComponent(text), encoded);
    }

    void deviceQueryAskedOnceAndFallsBack()
    {
        int asked = 0;
        // Stands for a platform query that finds nothing, and counts how often it is asked.
        DeviceInfoUtils failing([&asked] {
            ++asked;
            return std::optional<PlatformDeviceInfo>();
        });
        const QHash<QString, QString> headers = failing.getDeviceInfoHeaders();
        failing.getDeviceInfo();
        // Two calls, one query: a failed answer is remembered too, and is not asked for again.
        QCOMPARE(asked, 1);
        // Header values are percent-encoded, so the default name has its space replaced. The other
        // two defaults have nothing to encode.
        QCOMPARE(headers.value(u"deviceName"_qs), u"Unknown%20Device"_qs);
        QCOMPARE(headers.value(u"systemVersion"_qs), u"Unknown"_qs);
        QCOMPARE(headers.value(u"deviceModel"_qs), u"Unknown"_qs);
    }

    // Feedback names the system the program runs on, not the one the
    // server's header value names.
    void feedbackNamesTheSystem_data()
    {
        QTest::addColumn<QString>("systemVersion");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("deviceModel");
        QTest::addRow("a distribution") << u"Debian GNU/Linux 12 (bookworm)"_qs << u"ThinkPad X1"_qs
                                        << u"Linux (Debian GNU/Linux 12 (bookworm))"_qs << u"ThinkPad X1"_qs;
        // The word "Unknown" is not passed on: the version in brackets is dropped and the model
        // gets a general name.
        QTest::addRow("nothing known") << u"Unknown"_qs << u"Unknown"_qs << u"Linux"_qs << u"Linux Device"_qs;
    }
    void feedbackNamesTheSystem()
    {
        QFETCH(QString, systemVersion);
        QFETCH(QString, model);
        QFETCH(QString, platform);
        QFETCH(QString, deviceModel);
        // The values are passed in, so the wording can be tested without asking the machine.
        const DeviceInfo info = DeviceInfo::of({u"pc"_qs, systemVersion, model}, u"1.2.3"_qs);
        QCOMPARE(info.platform, platform);
        QCOMPARE(info.deviceModel, deviceModel);
        QCOMPARE(info.appVersion, u"1.2.3"_qs);
        // The real service describes whatever machine runs the test, so only the start of the text
        // can be fixed.
        DeviceInfoService service;
        QVERIFY(service.getDeviceInfo().platform.startsWith(u"Linux"_qs));
    }
};

QY_REGISTER_TEST(TestSession);
#include "tst_session.moc"
