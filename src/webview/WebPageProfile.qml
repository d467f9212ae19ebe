import QtWebEngine

// The browser side of one web page: kept in memory only (no disk, no HTTP
// cache: the pages are small and the program's own), and gone with the page,
// so the engine's storage, network context and caches do not outlive it.
WebEngineProfile {
    offTheRecord: true
    httpCacheType: WebEngineProfile.NoCache
    persistentCookiesPolicy: WebEngineProfile.NoPersistentCookies
}
