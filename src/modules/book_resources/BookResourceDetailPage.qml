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
// not stop it. Two panes (2 : 3) when wider than 700 and wider than high.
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

    Flickable {
        id: scroll
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: panel.top }
        contentHeight: sections.implicitHeight + Ui.dp(32)
        clip: true
        Grid {
            id: sections
            x: Ui.dp(16)
            y: Ui.dp(16)
            width: scroll.width - Ui.dp(32)
            columns: page.wide ? 2 : 1
            columnSpacing: Ui.dp(24)
            rowSpacing: Ui.dp(24)
            Column {
                width: page.wide ? (sections.width - Ui.dp(24)) * 0.4 : sections.width
                spacing: Ui.dp(24)
                BookResourceInfoCard { width: parent.width; resource: page.resource }
                BookResourceDetailSection { visible: !page.wide; width: parent.width; resource: page.resource }
                BookResourceDisclaimer { width: parent.width }
            }
            BookResourceDetailSection {
                visible: page.wide
                width: (sections.width - Ui.dp(24)) * 0.6
                resource: page.resource
            }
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
