import QtQuick
import QtQuick.Shapes
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Feeds

// The easter egg: a bear dancing in a glow with three circling notes, and a
// phrase that changes every 2 s. Tapping outside or the close button closes it.
Item {
    id: dialog

    // t: the turn (0 to 1, looping every 800 ms); u: the bounce (0 to 1 and back, 400 ms each way).
    property real t: 0
    property real u: 0
    readonly property real turn: 2 * Math.PI * t
    // The phrase shown.
    readonly property string russian: phrases.russian(phrases.index)
    readonly property string chinese: phrases.chinese(phrases.index)

    objectName: "dancingBearDialog"
    implicitWidth: Ui.dp(320)
    implicitHeight: column.implicitHeight + Ui.dp(48)
    scale: Navigator.animated ? 0 : 1
    DancingBearPhrases {
        id: phrases
        objectName: "dancingBearPhrases"
    }

    NumberAnimation on t {
        running: Navigator.animated
        from: 0
        to: 1
        duration: 800
        loops: Animation.Infinite
    }
    SequentialAnimation on u {
        running: Navigator.animated
        loops: Animation.Infinite
        NumberAnimation { from: 0; to: 1; duration: 400; easing.type: Easing.InOutSine }
        NumberAnimation { from: 1; to: 0; duration: 400; easing.type: Easing.InOutSine }
    }
    NumberAnimation on scale {
        running: Navigator.animated
        from: 0
        to: 1
        duration: 500
        easing.type: Easing.OutElastic
    }

    GradientCard {
        anchors.fill: parent
        radius: Ui.dp(24)
        startColor: FixedColors.violet48
        endColor: FixedColors.purple41
    }

    Item {
        objectName: "dancingBearClose"
        anchors { top: parent.top; right: parent.right; margins: Ui.dp(8) }
        width: Ui.dp(40)
        height: width

        MaterialIcon {
            anchors.centerIn: parent
            name: "close"
            color: "white"
        }
        // A mouse area: inside the modal dialog a tap handler saw no taps.
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: Navigator.back()
        }
    }

    Column {
        id: column
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Ui.dp(24) }
        spacing: Ui.dp(16)

        Item {
            id: stage
            objectName: "dancingBear"
            width: parent.width
            height: Ui.dp(220)

            Shape {
                objectName: "dancingBearGlow"
                width: 150
                height: 150
                anchors.centerIn: parent
                rotation: 360 * dialog.t

                ShapePath {
                    strokeColor: "transparent"
                    strokeWidth: 0
                    fillGradient: RadialGradient {
                        centerX: 75; centerY: 75; centerRadius: 75
                        focalX: 75; focalY: 75
                        GradientStop { position: 0; color: DesignTokens.withOpacity("yellow", 0.3) }
                        GradientStop { position: 0.5; color: DesignTokens.withOpacity("orange", 0.1) }
                        GradientStop { position: 1; color: "transparent" }
                    }
                    PathAngleArc { centerX: 75; centerY: 75; radiusX: 75; radiusY: 75; startAngle: 0; sweepAngle: 360 }
                }
            }

            Rectangle {
                width: 120
                height: 120
                radius: 60
                color: "white"
                anchors.centerIn: parent
                anchors.verticalCenterOffset: 20 * dialog.u - 10
                rotation: 0.2 * Math.sin(dialog.turn) * 180 / Math.PI

                Text {
                    anchors.centerIn: parent
                    text: "🐻"
                    font.pixelSize: 80
                    textFormat: Text.PlainText
                }
            }

            Repeater {
                model: ["🎵", "🎶", "🎼"]

                Text {
                    required property int index
                    required property string modelData
                    readonly property real angle: index * 2 * Math.PI / 3 + dialog.turn

                    x: stage.width / 2 + 80 * Math.cos(angle) - width / 2
                    y: stage.height / 2 + 80 * Math.sin(angle) - height / 2
                    scale: 0.8 + 0.2 * Math.sin(dialog.turn + index)
                    text: modelData
                    font.pixelSize: 24
                    textFormat: Text.PlainText
                }
            }
        }

        Item {
            id: phraseBox
            width: parent.width
            height: Ui.dp(84)

            Repeater {
                model: phrases.count

                Rectangle {
                    id: card

                    required property int index
                    readonly property bool current: index === phrases.index
                    property real slide: 0

                    width: phraseBox.width
                    height: phraseBox.height
                    y: slide
                    radius: Ui.dp(16)
                    color: DesignTokens.withOpacity("white", 0.2)
                    opacity: current ? 1 : 0
                    visible: opacity > 0

                    Behavior on opacity {
                        enabled: Navigator.animated
                        NumberAnimation { duration: 500 }
                    }
                    NumberAnimation {
                        id: slideIn
                        target: card
                        property: "slide"
                        from: card.height * 0.3
                        to: 0
                        duration: 500
                        easing.type: Easing.OutCubic
                    }
                    onCurrentChanged: if (current && Navigator.animated) slideIn.restart()

                    Column {
                        anchors.centerIn: parent
                        width: parent.width - Ui.dp(24)
                        spacing: Ui.dp(6)

                        Text {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            text: phrases.russian(card.index)
                            color: "white"
                            font.pixelSize: Ui.sp(18)
                            font.weight: Font.DemiBold
                            textFormat: Text.PlainText
                        }
                        Text {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            text: phrases.chinese(card.index)
                            color: DesignTokens.withOpacity("white", 0.85)
                            font.pixelSize: Ui.sp(14)
                            textFormat: Text.PlainText
                        }
                    }
                }
            }
        }

        Text {
            textFormat: Text.PlainText
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "🎉 恭喜你发现了隐藏彩蛋！"
            color: "white"
            font.pixelSize: Ui.sp(18)
            font.bold: true
        }
        Text {
            textFormat: Text.PlainText
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "继续探索，还有更多惊喜等着你哦~"
            color: DesignTokens.withOpacity("white", 0.8)
            font.pixelSize: Ui.sp(13)
        }
    }
}
