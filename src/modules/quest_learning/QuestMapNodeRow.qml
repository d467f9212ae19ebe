import QtQuick
import Queyan.Design
import Queyan.Widgets
import Queyan.QuestLearning

// One level of the map: its stretch of the path down to the next level, the
// node (a disc in the level's colour over its shadow, the level's icon or a
// check once completed, then a star) and the name on a label below.
Item {
    id: row

    required property int index
    required property questMapNode modelData
    property questMapLayout layout

    readonly property real size: layout.nodeSize
    readonly property real centreX: layout.nodeX(index)

    signal opened()

    objectName: "questNode-" + modelData.levelId
    width: layout.canvasWidth
    height: layout.rowHeight

    QuestPathStretch {
        visible: !row.modelData.last
        layout: row.layout
        index: row.index
        y: row.layout.nodeTop + row.size / 2
        width: row.layout.canvasWidth
        height: row.layout.rowHeight
    }

    TapArea {
        id: node
        objectName: "questNodeTap-" + row.modelData.levelId
        x: row.centreX - row.size / 2
        y: row.layout.nodeTop
        width: row.size
        height: row.size
        ringRadius: row.size / 2
        Accessible.name: row.modelData.levelName
        onTapped: row.opened()

        Rectangle {
            y: 6
            width: row.size
            height: row.size
            radius: row.size / 2
            color: DesignTokens.withOpacity(FixedColors.black, 0.6)
        }
        Rectangle {
            width: row.size
            height: row.size
            radius: row.size / 2
            // A level's pale colour is darkened just enough for its white icon.
            color: DesignTokens.readable(row.modelData.color, FixedColors.white, 3)
        }
        MaterialIcon {
            objectName: "questNodeIcon"
            anchors.centerIn: parent
            name: row.modelData.completed ? "check" : row.modelData.icon
            size: row.size * 0.4
            color: FixedColors.white
        }
        Rectangle {
            objectName: "questNodeStar"
            visible: row.modelData.completed
            anchors { right: parent.right; bottom: parent.bottom }
            width: Ui.dp(28)
            height: width
            radius: width / 2
            color: FixedColors.amber82
            border { width: 2; color: FixedColors.white }
            MaterialIcon {
                anchors.centerIn: parent
                name: "star"
                size: 16
                color: FixedColors.white
            }
        }
    }

    Rectangle {
        x: row.centreX - width / 2
        y: node.y + row.size + 8
        width: Math.min(name.implicitWidth, row.layout.rowHeight + 40) + Ui.dp(16)
        height: name.implicitHeight + Ui.dp(6)
        radius: 12
        color: DesignTokens.withOpacity(FixedColors.white, 0.8)

        Text {
            id: name
            objectName: "questNodeName"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, row.layout.rowHeight + 40)
            text: row.modelData.levelName
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: DesignTokens.withOpacity(FixedColors.black, 0.87)
            font.pixelSize: Ui.sp(12)
            font.bold: true
        }
    }
}
