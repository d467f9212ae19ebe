#include "base/session/user_manager.h"
#include "base/sp_service.h"
#include "domain/settings/study_settings_controller.h"
#include "framework/registry.h"
#include "test_support.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The study switches that several features read: their defaults, and each
// stored under the user id followed by its key.
class TestStudySettings : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    SpService *m_store = nullptr;

    QString key(const char *name) const { return UserManager::instance()->getUserid() + QLatin1StringView(name); }

private Q_SLOTS:
    void init()
    {
        m_store = new SpService(m_dir.filePath(QStringLiteral("settings.sqlite")));
        QVERIFY(m_store->init());
        Registry::instance().put<SpService>(m_store);
        for (const char *name : {"rootAnalysisEnabled", "progressivePreviewTranslationHidden",
                                 "pronunciationSharingEnabled", "morphologyAnalysisEnabled"})
            m_store->remove(key(name));
    }
    void cleanup() { TestSupport::resetRegistry(); }

    void defaults()
    {
        const StudySettingsController settings;
        QCOMPARE(settings.isRootAnalysisEnabled(), false);
        QCOMPARE(settings.isProgressivePreviewTranslationHidden(), false);
        QCOMPARE(settings.isPronunciationSharingEnabled(), true);
        QCOMPARE(settings.isMorphologyAnalysisEnabled(), true);
    }

    void storedPerUser()
    {
        StudySettingsController settings;
        QSignalSpy rootChanged(&settings, &StudySettingsController::isRootAnalysisEnabledChanged);
        settings.setRootAnalysisEnabled(true);
        settings.setRootAnalysisEnabled(true);
        settings.setMorphologyAnalysisEnabled(false);
        QCOMPARE(rootChanged.count(), 1);
        QCOMPARE(m_store->getBool(key("rootAnalysisEnabled"), false), true);
        QCOMPARE(m_store->getBool(key("morphologyAnalysisEnabled"), true), false);
        QVERIFY(!m_store->contains(QStringLiteral("rootAnalysisEnabled")));

        // Another controller, or a reload for the user, reads them back.
        m_store->setBool(key("progressivePreviewTranslationHidden"), true);
        const StudySettingsController again;
        QVERIFY(again.isRootAnalysisEnabled());
        QVERIFY(!again.isMorphologyAnalysisEnabled());
        QVERIFY(again.isProgressivePreviewTranslationHidden());
        m_store->setBool(key("pronunciationSharingEnabled"), false);
        QSignalSpy sharingChanged(&settings, &StudySettingsController::isPronunciationSharingEnabledChanged);
        settings.reloadSettingsForNewUser();
        QCOMPARE(sharingChanged.count(), 1);
        QVERIFY(!settings.isPronunciationSharingEnabled());
    }
};

QY_REGISTER_TEST(TestStudySettings);
#include "tst_study_settings.moc"
