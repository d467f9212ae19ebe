#pragma once

// The order in which the app-wide services are registered at start-up: the
// one table of that order. Whoever brings a service (a shared floor through
// the application's core list, a feature through its descriptor) names its
// slot; start-up runs the slots in this order.
enum class StartupSlot {
    // Core registration: strictly in this order, each step after the previous
    // one; a failing step ends it and skips the non-critical registration.
    Store = 1,              // SpService, opened and awaited
    WeChatLogin,            // lazy, re-creatable
    Theme,                  // put-or-find
    FontSize,               // put-or-find
    Auth,                   // put-or-find
    TtsRequestThrottle,     // put
    TtsEngineFactory,       // put
    TtsCache,               // put
    TtsAudioPlayer,         // put
    TtsSettings,            // put
    SherpaOnnxTts,          // put-or-find
    HybridTts,              // put; its settings load is awaited
    ScreenMetrics,          // ScreenUtils.initScreenSize
    LearningCompletedFlag,  // tagged put "learning_completed"
    NetworkMonitor,         // put-or-find
    DeviceInfo,             // lazy, re-creatable
    PackageInfo,            // awaited
    AppConfig,              // put-or-find
    Update,                 // put-or-find

    // Non-critical registration: one queued step after the core, each put-or-find.
    FirstNonCritical = 100,
    TtsPreload = FirstNonCritical,
    BackgroundAudio,
    Haptics,
    Badge,
    StudyReminders,
    ActivityTracker,
    Retention,
    HolidayEgg,
    LearningRecordSync,
    LearningRecordSaves,
    LearningMilestones,
    StudySettings,
    Lifecycle,
    DeepLinks,

    // Bound when the application root is built.
    FirstRoot = 200,
    DataService = FirstRoot,
    LearningTips,
    Announcements,
};
