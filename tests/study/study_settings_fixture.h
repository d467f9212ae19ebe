/*
 * Builds a signed-out study settings environment in which the speech stack supplies the store, the
 * user manager works over that store and a file-backed keyring, and the session and settings
 * controllers sit in the global registry. Since the registry is global, only one such fixture can
 * be in use at a time.
 */
#pragma once

#include "../tts_text_reader/speech_stack.h"
#include "base/session/auth_service.h"
#include "base/session/user_manager.h"
#include "domain/settings/study_settings_controller.h"
#include "domain/settings/study_settings_services.h"
#include "platform/keyring.h"

#include <QDir>

#include <memory>

// The study settings over a store, a session and the speech services of their
// own: a signed-out device at first.
struct StudySettingsFixture
{
    explicit StudySettingsFixture(const QString &name) : speech(name)
    {
        // No desktop keyring: entries go to the fallback file.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/queyan-test-bus");
        // The directory is emptied first, so credentials left by an earlier fixture of the same
        // name cannot sign this one in.
        const QString dir = TestSupport::sandboxRoot() + u"/study-" + name;
        QDir(dir).removeRecursively();
        QDir().mkpath(dir);
        keyring = std::make_unique<Keyring>(u"queyan-test-"_qs + name, dir + u"/credentials.json",
            std::chrono::seconds(2));
        users = std::make_unique<UserManager>(speech.store, keyring.get());
        auth = Registry::instance().put<AuthService>(new AuthService(users.get()));
        settings = Registry::instance().put<StudySettingsController>(new StudySettingsController(users.get()));
    }
    ~StudySettingsFixture()
    {
        // This body runs before the members are destroyed, so the registry is reset while the user
        // manager and keyring still exist.
        StudySettingsServices::install(nullptr);
        TestSupport::resetRegistry();
    }

    QString key(const char *name) { return users->getUserid() + QLatin1StringView(name); }

    void signIn(const QString &userId)
    {
        auth->login(u"tok-"_qs + userId);
        UserInfoBean user;
        user.userId = userId;
        users->updateLoginUserInfo(user);
    }

    SpeechStack speech;
    std::unique_ptr<Keyring> keyring;
    std::unique_ptr<UserManager> users;
    AuthService *auth = nullptr;
    StudySettingsController *settings = nullptr;
};
