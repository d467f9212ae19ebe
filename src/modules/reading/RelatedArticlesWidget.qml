import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Reading
import Queyan.Reading

// The related articles under the text: three skeletons while they load,
// then a sideways strip of cards that open in a reader of their own.
// Nothing at all when there are none.
ColumnLayout {
    id: related

    required property ReadingDetailController controller
    property bool large: false

    readonly property bool loading: controller.isLoadingRelated
    readonly property int count: controller.relatedArticles.length
    readonly property real cardWidth: large ? Ui.dp(200) : Ui.dp(160)
    readonly property real gap: large ? Ui.dp(16) : Ui.dp(12)

    visible: loading || count > 0
    spacing: Ui.dp(12)

    Text {
        textFormat: Text.PlainText
        text: "相关推荐"
        color: DesignTokens.primaryText
        font.bold: true
        font.pixelSize: Ui.sp(related.large ? 20 : 18)
    }

    ListView {
        id: strip
        objectName: "relatedStrip"
        Layout.fillWidth: true
        implicitHeight: related.large ? Ui.dp(120) : Ui.dp(100)
        orientation: ListView.Horizontal
        spacing: related.gap
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        keyNavigationEnabled: true
        model: related.loading ? 3 : related.controller.relatedArticles
        delegate: Loader {
            id: slot
            required property int index
            required property var modelData
            width: related.cardWidth
            height: strip.height
            sourceComponent: related.loading ? skeleton : card
        }
    }

    Component {
        id: skeleton
        Rectangle {
            objectName: "relatedSkeleton"
            radius: Ui.dp(12)
            color: FixedColors.grey97
            border.width: 1
            border.color: FixedColors.grey89
            Column {
                anchors { fill: parent; margins: Ui.dp(12) }
                spacing: Ui.dp(8)
                Rectangle { width: parent.width; height: related.large ? Ui.dp(16) : Ui.dp(14); radius: Ui.dp(4); color: FixedColors.grey89 }
                Rectangle { width: parent.width; height: related.large ? Ui.dp(14) : Ui.dp(12); radius: Ui.dp(4); color: FixedColors.grey89 }
            }
            Row {
                anchors { left: parent.left; bottom: parent.bottom; margins: Ui.dp(12) }
                spacing: Ui.dp(6)
                Rectangle { width: Ui.dp(12); height: Ui.dp(12); radius: Ui.dp(3); color: FixedColors.grey89 }
                Rectangle { width: Ui.dp(40); height: Ui.dp(10); radius: Ui.dp(3); color: FixedColors.grey89 }
            }
            Rectangle {
                anchors { right: parent.right; bottom: parent.bottom; margins: Ui.dp(12) }
                width: Ui.dp(30); height: Ui.dp(16); radius: Ui.dp(8); color: FixedColors.grey89
            }
        }
    }

    Component {
        id: card
        TapArea {
            id: tile
            readonly property article item: (parent as Loader).modelData
            objectName: "relatedCard_" + (parent as Loader).index
            ringRadius: Ui.dp(12)
            onTapped: Navigator.toNamed("/reading/detail", tile.item)
            Rectangle {
                anchors.fill: parent
                radius: Ui.dp(12)
                color: FixedColors.white
                border.width: 1
                border.color: FixedColors.grey89
            }
            Column {
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: Ui.dp(12) }
                spacing: Ui.dp(4)
                Text {
                    width: parent.width
                    textFormat: Text.PlainText
                    text: tile.item.title
                    maximumLineCount: 2
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    color: FixedColors.grey13
                    font.bold: true
                    font.pixelSize: Ui.sp(related.large ? 14 : 12)
                }
                Text {
                    width: parent.width
                    textFormat: Text.PlainText
                    text: tile.item.excerpt
                    maximumLineCount: 2
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    color: FixedColors.grey41
                    font.pixelSize: Ui.sp(related.large ? 12 : 10)
                }
            }
            RowLayout {
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: Ui.dp(12) }
                spacing: Ui.dp(4)
                MaterialIcon { name: "schedule"; size: 12; color: FixedColors.grey41 }
                Text { textFormat: Text.PlainText; text: tile.item.timeAgo; color: FixedColors.grey41; font.pixelSize: Ui.sp(10) }
                Item { Layout.fillWidth: true }
                Rectangle {
                    objectName: "relatedDifficulty"
                    implicitWidth: badge.implicitWidth + Ui.dp(10)
                    implicitHeight: badge.implicitHeight + Ui.dp(4)
                    radius: Ui.dp(6)
                    color: DesignTokens.withOpacity(tile.item.difficultyColor, 0.1)
                    Text {
                        id: badge
                        anchors.centerIn: parent
                        textFormat: Text.PlainText
                        text: tile.item.difficultyName
                        color: DesignTokens.readable(tile.item.difficultyColor, FixedColors.white, 4.5)
                        font.pixelSize: Ui.sp(10)
                    }
                }
            }
        }
    }
}
