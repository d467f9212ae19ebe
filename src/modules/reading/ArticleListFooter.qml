import QtQuick
import QtQuick.Controls
import Queyan.Design
import Queyan.Widgets

// Under the cards while more may follow: the loading animation while the
// next page loads, else a "加载更多" button.
Item {
    id: footer

    property bool hasMore: false
    property bool isLoadingMore: false

    signal loadMore()

    objectName: "articleListFooter"
    visible: hasMore
    implicitHeight: hasMore ? content.implicitHeight + 2 * Ui.dp(20) : 0

    Item {
        id: content
        anchors.centerIn: parent
        implicitWidth: footer.isLoadingMore ? loading.implicitWidth : button.implicitWidth
        implicitHeight: footer.isLoadingMore ? loading.implicitHeight : button.implicitHeight

        LoadingAnimation {
            id: loading
            objectName: "articleLoadingMore"
            anchors.centerIn: parent
            visible: footer.isLoadingMore
            type: LoadingType.Gif
            size: LoadingSize.Small
            text: "正在加载更多文章..."
        }
        Rectangle {
            id: button
            objectName: "articleLoadMoreButton"
            anchors.centerIn: parent
            visible: !footer.isLoadingMore
            implicitWidth: buttonRow.implicitWidth + Ui.dp(32)
            implicitHeight: buttonRow.implicitHeight + Ui.dp(20)
            radius: Ui.dp(12)
            // Deepened where white on it would not read.
            color: DesignTokens.readable(DesignTokens.primary, "white", 4.5)
            Row {
                id: buttonRow
                anchors.centerIn: parent
                spacing: Ui.dp(6)
                MaterialIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "refresh"
                    size: 18
                    color: "white"
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    text: "加载更多"
                    color: "white"
                    font.pixelSize: Ui.sp(14)
                }
            }
            TapArea {
                anchors.fill: parent
                ringRadius: parent.radius
                onTapped: footer.loadMore()
            }
        }
    }
}
