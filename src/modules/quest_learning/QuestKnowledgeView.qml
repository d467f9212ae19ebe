pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets
import Queyan.QuestLearning

// The knowledge phase: the point shown, its examples with a speaker each,
// a progress bar over the points and the step buttons (Enter is "下一步"); in the large layout
// a side list of every point, open up to the point reached.
Item {
    id: view
    objectName: "questKnowledgeView"

    property QuestLearningController controller
    property bool large
    property bool larger

    ConfirmKey {
        enabled: view.visible && view.controller !== null && view.controller.view.knowledgeCount > 0
        onConfirmed: view.controller.nextKnowledge()
    }

    readonly property bool first: controller !== null && controller.knowledgeIndex === 0
    readonly property bool last: controller !== null && controller.knowledgeIndex + 1 >= controller.view.knowledgeCount
    readonly property color accent: FixedColors.blue55
    // The accent as a face that white reads on.
    readonly property color accentFace: DesignTokens.readable(FixedColors.blue55, "white", 4.5)

    Text {
        objectName: "questNoKnowledge"
        anchors.centerIn: parent
        visible: view.controller === null || !view.controller.view.hasKnowledge
        text: "暂无知识点"
        textFormat: Text.PlainText
        color: DesignTokens.tones.textMuted
        font.pixelSize: Ui.sp(16)
    }

    ColumnLayout {
        anchors.fill: parent
        visible: view.controller !== null && view.controller.view.hasKnowledge
        spacing: 0

        QuestProgressBar {
            objectName: "questKnowledgeProgress"
            Layout.fillWidth: true
            Layout.preferredHeight: view.larger ? 8 : 6
            value: view.controller ? view.controller.view.knowledgeProgress : 0
            fill: view.accent
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            ListView {
                id: sideList
                objectName: "questKnowledgeList"
                visible: view.large
                Layout.preferredWidth: 280
                Layout.fillHeight: true
                clip: true
                model: view.controller ? view.controller.points : null
                delegate: QuestSideItem {
                    id: pointItem
                    required property questPointRow modelData
                    objectName: "questPoint-" + modelData.index
                    width: ListView.view.width
                    current: modelData.state === "current"
                    circleFill: modelData.state === "current" ? view.accentFace
                                : modelData.state === "passed" ? DesignTokens.readable(FixedColors.emerald73, "white", 3)
                                : DesignTokens.withOpacity(DesignTokens.tones.idle, 0.3)
                    circleIcon: modelData.state === "passed" ? "check" : ""
                    number: String(modelData.index + 1)
                    numberColor: modelData.state === "ahead" ? DesignTokens.tones.textMuted : FixedColors.white
                    label: modelData.title
                    labelLines: 2
                    enabled: modelData.state !== "ahead"
                    onTapped: view.controller.selectKnowledge(modelData.index)
                }
                Rectangle {
                    anchors.right: parent.right
                    width: 1
                    height: parent.height
                    color: DesignTokens.themeBorderColor
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: 0

                Flickable {
                    id: scroll
                    objectName: "questKnowledgeScroll"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    contentWidth: width
                    contentHeight: content.implicitHeight + 2 * padding
                    boundsBehavior: Flickable.StopAtBounds
                    readonly property real padding: view.larger ? Ui.dp(32) : Ui.dp(20)

                    ColumnLayout {
                        id: content
                        x: (scroll.width - width) / 2
                        y: scroll.padding
                        width: view.larger ? Math.min(700, scroll.width - 2 * scroll.padding)
                                           : scroll.width - 2 * scroll.padding
                        spacing: Ui.dp(16)

                        Rectangle {
                            objectName: "questKnowledgeHeader"
                            Layout.fillWidth: true
                            implicitHeight: headerRow.implicitHeight + Ui.dp(40)
                            radius: Ui.dp(16)
                            gradient: Gradient {
                                orientation: Gradient.Horizontal
                                GradientStop { position: 0; color: view.accentFace }
                                GradientStop { position: 1; color: DesignTokens.readable(FixedColors.blue44, "white", 4.5) }
                            }
                            RowLayout {
                                id: headerRow
                                anchors { fill: parent; margins: Ui.dp(20) }
                                spacing: Ui.dp(14)
                                Rectangle {
                                    implicitWidth: Ui.dp(44)
                                    implicitHeight: Ui.dp(44)
                                    radius: Ui.dp(12)
                                    color: DesignTokens.withOpacity(FixedColors.white, 0.2)
                                    MaterialIcon {
                                        anchors.centerIn: parent
                                        name: "lightbulb"
                                        size: 26
                                        color: FixedColors.white
                                    }
                                }
                                Text {
                                    objectName: "questKnowledgeTitle"
                                    Layout.fillWidth: true
                                    text: view.controller ? view.controller.view.knowledgeTitle : ""
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    color: FixedColors.white
                                    font.pixelSize: Ui.sp(view.larger ? 22 : 20)
                                    font.bold: true
                                }
                            }
                        }

                        Rectangle {
                            Layout.fillWidth: true
                            implicitHeight: body.implicitHeight + Ui.dp(40)
                            radius: Ui.dp(16)
                            color: DesignTokens.tones.card
                            border { width: 1; color: DesignTokens.tones.outline }

                            ColumnLayout {
                                id: body
                                anchors { left: parent.left; right: parent.right; top: parent.top; margins: Ui.dp(20) }
                                spacing: Ui.dp(16)

                                Text {
                                    objectName: "questKnowledgeContent"
                                    Layout.fillWidth: true
                                    text: view.controller ? view.controller.view.knowledgeContent : ""
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    lineHeight: 1.6
                                    color: DesignTokens.tones.text
                                    font.pixelSize: Ui.sp(view.larger ? 18 : 16)
                                }

                                Rectangle {
                                    objectName: "questExamples"
                                    visible: examples.count > 0
                                    Layout.fillWidth: true
                                    implicitHeight: examplesColumn.implicitHeight + Ui.dp(28)
                                    radius: Ui.dp(12)
                                    color: DesignTokens.withOpacity(view.accent, 0.08)
                                    border { width: 1; color: DesignTokens.withOpacity(view.accent, 0.2) }

                                    ColumnLayout {
                                        id: examplesColumn
                                        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Ui.dp(14) }
                                        spacing: Ui.dp(10)

                                        RowLayout {
                                            spacing: Ui.dp(6)
                                            MaterialIcon {
                                                name: "format_quote"
                                                size: 20
                                                color: DesignTokens.textOn(view.accent, ThemeService.isDarkMode)
                                            }
                                            Text {
                                                text: "示例"
                                                textFormat: Text.PlainText
                                                color: DesignTokens.textOn(view.accent, ThemeService.isDarkMode)
                                                font.pixelSize: Ui.sp(15)
                                                font.weight: Font.DemiBold
                                            }
                                        }

                                        Repeater {
                                            id: examples
                                            model: view.controller ? view.controller.examples : null
                                            RowLayout {
                                                id: example
                                                required property questExampleRow modelData
                                                objectName: "questExample-" + modelData.index
                                                Layout.fillWidth: true
                                                spacing: Ui.dp(10)
                                                Rectangle {
                                                    implicitWidth: 6
                                                    implicitHeight: 6
                                                    radius: 3
                                                    color: view.accent
                                                }
                                                ColumnLayout {
                                                    Layout.fillWidth: true
                                                    spacing: Ui.dp(2)
                                                    Text {
                                                        objectName: "questExampleRussian"
                                                        Layout.fillWidth: true
                                                        text: example.modelData.russian
                                                        textFormat: Text.PlainText
                                                        wrapMode: Text.Wrap
                                                        color: DesignTokens.tones.text
                                                        font.pixelSize: Ui.sp(view.larger ? 17 : 15)
                                                        font.weight: Font.DemiBold
                                                    }
                                                    Text {
                                                        Layout.fillWidth: true
                                                        text: example.modelData.chinese
                                                        textFormat: Text.PlainText
                                                        wrapMode: Text.Wrap
                                                        color: DesignTokens.tones.textMuted
                                                        font.pixelSize: Ui.sp(view.larger ? 15 : 13)
                                                    }
                                                }
                                                AudioPlayButton {
                                                    objectName: "questExampleSpeaker"
                                                    size: view.larger ? 40 : 36
                                                    gradientColors: [view.accentFace, view.accentFace]
                                                    glowColor: view.accent
                                                    enabled: !view.controller.isAudioPlaying
                                                    onTapped: view.controller.playAudio(example.modelData.russian)
                                                }
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }

                Rectangle {
                    objectName: "questKnowledgeButtons"
                    Layout.fillWidth: true
                    implicitHeight: buttons.implicitHeight + Ui.dp(32)
                    color: DesignTokens.tones.card

                    RowLayout {
                        id: buttons
                        anchors { fill: parent; margins: Ui.dp(16) }
                        spacing: 12

                        QuestButton {
                            objectName: "questPrevious"
                            visible: !view.first
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            outlined: true
                            face: view.accentFace
                            text: "上一步"
                            textSize: view.larger ? 16 : 15
                            onTapped: view.controller.previousKnowledge()
                        }
                        QuestButton {
                            objectName: "questNext"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 2
                            face: view.accentFace
                            text: view.last ? "开始测试" : "下一步"
                            icon: view.last ? "play_arrow" : "arrow_forward"
                            textSize: view.larger ? 16 : 15
                            onTapped: view.controller.nextKnowledge()
                        }
                    }
                }
            }
        }
    }

    KeyScroller {
        id: scroller
        flickable: scroll
    }
    Keys.forwardTo: [scroller]
}
