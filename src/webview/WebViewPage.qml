import QtQuick
import QtQuick.Controls
import QtWebEngine
import Queyan.Design
import Queyan.Widgets
import Queyan.WebView

// One web page inside the program under the standard app bar. Links that are
// no web pages never load here: WebViewPageState decides where they go.
Page {
    id: page

    // Absolute http(s) address, loaded once after the first frame.
    property string address

    objectName: "webViewPage"
    background: AppBackground {}

    readonly property bool dark: ThemeService.isDarkMode

    header: UnifiedAppBar {
        title: page.title
        actions: [
            UnifiedAppBarButton {
                objectName: "openInBrowserButton"
                icon: "open_in_new"
                tooltip: "在浏览器中打开"
                onPressed: pageState.openInExternalBrowser()
            }
        ]
    }

    WebViewPageState {
        id: pageState
        address: page.address
        view: view
        onLoadRequested: url => view.url = url
    }

    WebEngineView {
        id: view
        objectName: "webView"
        anchors.fill: parent
        backgroundColor: "transparent"
        profile: WebPageProfile {}
        // Every scheme reaches onNavigationRequested, where the policy refuses what is no web page.
        settings.unknownUrlSchemePolicy: WebEngineSettings.AllowAllUnknownUrlSchemes
        // A failed load shows the failure view below, not the engine's page.
        settings.errorPageEnabled: false
        onNavigationRequested: request => {
            if (!pageState.followLink(request.url, request.isMainFrame,
                                      request.navigationType === WebEngineNavigationRequest.LinkClickedNavigation))
                request.reject()
        }
        onLoadingChanged: loadingInfo => pageState.handleLoadingChanged(loadingInfo.status, loadingInfo.errorDomain,
                                                                        loadingInfo.errorCode)
        onLoadProgressChanged: pageState.handleProgress(loadProgress)
        // Handled here, the page's console stays out of the program's errors.
        onJavaScriptConsoleMessage: (level, message, lineNumber, sourceID) =>
            pageState.handleConsoleMessage(level, message, lineNumber, sourceID)
    }

    Item {
        objectName: "webViewFailureView"
        anchors.fill: parent
        visible: pageState.loadFailed && !pageState.isLoading

        AppBackground {
            anchors.fill: parent
        }

        // The failed page underneath takes no taps.
        TapHandler {}

        Column {
            anchors.centerIn: parent
            width: parent.width - Ui.dp(48)
            spacing: Ui.dp(12)

            MaterialIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: "cloud_off"
                size: 56
                color: AppColor.themeSecondaryTextColor
            }

            Text {
                textFormat: Text.PlainText
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "加载页面失败，请稍后重试"
                color: AppColor.themeTextColor
                font.pixelSize: Ui.sp(17)
                font.weight: Font.DemiBold
                wrapMode: Text.Wrap
            }

            Text {
                textFormat: Text.PlainText
                objectName: "webViewFailureText"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: pageState.failureText
                color: AppColor.themeSecondaryTextColor
                font.pixelSize: Ui.sp(14)
                wrapMode: Text.Wrap
            }
        }
    }

    Rectangle {
        objectName: "webViewLoadingOverlay"
        anchors.fill: parent
        visible: pageState.isLoading
        color: DesignTokens.tones.loadingVeil

        // Taps on the overlay do not reach the page underneath.
        TapHandler {}

        Column {
            anchors.centerIn: parent
            spacing: Ui.dp(16)

            LoadingAnimation {
                anchors.horizontalCenter: parent.horizontalCenter
                type: LoadingType.Gif
                size: LoadingSize.Large
            }

            Text {
                textFormat: Text.PlainText
                objectName: "webViewProgressText"
                anchors.horizontalCenter: parent.horizontalCenter
                text: pageState.progress + "%"
                color: DesignTokens.primaryText
                font.pixelSize: Ui.sp(20)
                font.weight: Font.DemiBold
            }

            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Ui.dp(200)
                height: Ui.dp(4)
                radius: height / 2
                color: DesignTokens.withOpacity(DesignTokens.primary, 0.15)

                Rectangle {
                    width: parent.width * pageState.progress / 100
                    height: parent.height
                    radius: parent.radius
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: DesignTokens.primary }
                        GradientStop { position: 1; color: DesignTokens.secondary }
                    }
                }
            }

            Text {
                textFormat: Text.PlainText
                anchors.horizontalCenter: parent.horizontalCenter
                text: "正在加载资源..."
                color: AppColor.themeSecondaryTextColor
                font.pixelSize: Ui.sp(14)
            }
        }
    }

    // The web engine of this Qt tells pages no dark preference, so the theme's
    // colours are handed to every page before its own scripts run
    // (window.queyanTheme); the program's own pages follow them.
    function themeScript() {
        const script = WebEngine.script()
        script.name = "queyanTheme"
        script.injectionPoint = WebEngineScript.DocumentCreation
        script.worldId = WebEngineScript.MainWorld
        script.sourceCode = "window.queyanTheme = " + JSON.stringify({
            dark: page.dark,
            text: String(AppColor.themeTextColor),
            secondaryText: String(AppColor.themeSecondaryTextColor),
            primary: String(DesignTokens.primary)
        }) + ";"
        return script
    }

    Component.onCompleted: {
        view.userScripts.collection = [themeScript()]
        pageState.loadAfterFirstFrame()
    }
}
