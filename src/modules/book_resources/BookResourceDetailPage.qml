import QtQuick
import QtQuick.Controls
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.BookResources

// One book resource: its card, details and the legal notice, and at the
// bottom the one button that downloads the file and opens it ("阅读资源"),
// shows the transfer with its cancel, or opens the local copy ("打开文件").
// The transfer belongs to the program's downloader: leaving the page does
// not stop it. Two panes (2 : 3), each scrolling on its own, when wider
// than 700 and wider than high.
Page {
    id: page

    property bookResource resource
    readonly property bool dark: ThemeService.isDarkMode
    readonly property bool wide: width > 700 && width > height

    objectName: "bookResourceDetailPage"
    background: null
    header: UnifiedAppBar {
        title: "图书详情"
        actions: [
            UnifiedAppBarButton {
                objectName: "bookResourceReport"
                icon: "flag"
                tooltip: "举报资源"
                onPressed: Navigator.showBottomSheet(Qt.resolvedUrl("BookResourceReportSheet.qml"),
                                                     { resource: page.resource }, { heightFraction: 0.85, ownBackground: true })
            }
        ]
    }
    Keys.forwardTo: [scroller]

    BookResourceDetailState {
        id: state
        resource: page.resource
    }

    AppBackground { anchors.fill: parent }

    // Narrow: the one scrolling column; wide: its left pane.
    Flickable {
        id: scroll
        readonly property real margin: page.wide ? Ui.dp(24) : Ui.dp(16)
        objectName: "bookResourceMainPane"
        anchors { left: parent.left; top: parent.top; bottom: panel.top }
        width: page.wide ? parent.width * 0.4 : parent.width
        contentHeight: sections.implicitHeight + 2 * margin
        clip: true
        Column {
            id: sections
            x: scroll.margin
            y: scroll.margin
            width: scroll.width - 2 * scroll.margin
            spacing: Ui.dp(24)
            BookResourceInfoCard { width: parent.width; resource: page.resource }
            BookResourceDetailSection { visible: !page.wide; width: parent.width; resource: page.resource }
            BookResourceDisclaimer { width: parent.width }
        }
    }

    Rectangle { // the line between the panes, fading out at both ends
        visible: page.wide
        x: scroll.width
        y: Ui.dp(16)
        width: 1
        height: panel.y - 2 * Ui.dp(16)
        gradient: Gradient {
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 0.5; color: DesignTokens.themeBorderColor }
            GradientStop { position: 1; color: "transparent" }
        }
    }

    Flickable {
        id: detailsPane
        objectName: "bookResourceDetailsPane"
        visible: page.wide
        anchors { left: scroll.right; leftMargin: 1; right: parent.right; top: parent.top; bottom: panel.top }
        contentHeight: details.implicitHeight + Ui.dp(48)
        clip: true
        BookResourceDetailSection {
            id: details
            x: Ui.dp(24)
            y: Ui.dp(24)
            width: detailsPane.width - Ui.dp(48)
            resource: page.resource
        }
    }

    Rectangle {
        id: panel
        objectName: "bookResourceDownloadPanel"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: panelColumn.implicitHeight + Ui.dp(32)
        color: DesignTokens.withOpacity(DesignTokens.tones.card, 0.96)
        Rectangle { width: parent.width; height: 1; color: DesignTokens.themeBorderColor }

        Column {
            id: panelColumn
            x: Ui.dp(16)
            y: Ui.dp(16)
            width: parent.width - Ui.dp(32)
            spacing: Ui.dp(8)

            ProgressBar {
                objectName: "bookResourceProgress"
                visible: state.isDownloading
                width: parent.width
                height: Ui.dp(8)
                value: state.downloadProgress
            }
            Text {
                objectName: "bookResourceStatus"
                visible: state.isDownloading && state.downloadStatus !== ""
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: state.downloadStatus
                textFormat: Text.PlainText
                color: DesignTokens.tones.textMuted
                font.pixelSize: Ui.sp(13)
            }
            BookResourceActionButton {
                objectName: "bookResourceAction"
                width: parent.width
                kind: state.isDownloading ? "cancel" : state.isCheckingFile ? "checking"
                                          : state.localFilePath !== "" ? "open" : "download"
                onClicked: {
                    if (kind === "cancel")
                        state.cancelDownload()
                    else if (kind === "open")
                        state.openFile(state.localFilePath)
                    else if (kind === "download")
                        state.downloadFile()
                }
            }
        }
    }

    KeyScroller {
        id: scroller
        flickable: scroll
    }
}
