import QtQuick
import QtQuick.Controls
import Queyan.Framework
import Queyan.Platform
import Queyan.Design
import Queyan.Widgets
import Queyan.QuestLearning

// One quest level: the view of the controller's phase (knowledge, test or
// result). Only the app bar's back asks before leaving; Esc leaves at once.
Page {
    id: page
    objectName: "questLearningPage"

    readonly property QuestLearningController controller: Registry.find("QuestLearningController")
    property string phase: controller ? controller.phase : ""
    readonly property bool large: QuestLayouts.largeView(ScreenUtils.isTablet, ScreenUtils.isDesktop,
                                                         page.Window.width, page.Window.height)
    readonly property bool larger: QuestLayouts.largerSizes(ScreenUtils.isTablet, ScreenUtils.isDesktop,
                                                            page.Window.width, page.Window.height)

    function confirmExit() {
        const what = page.phase === "test" ? "测试" : "学习"
        Navigator.showDialog("qrc:/qt/qml/Queyan/Widgets/ConfirmDialog.qml",
                             { title: "确认退出", content: "确定要退出当前" + what + "吗？进度不会保存。",
                               confirmLabel: "确定" },
                             { barrierDismissible: true })
            .then(ok => { if (ok === true) Navigator.back() })
    }

    background: AppBackground {
    }

    header: UnifiedAppBar {
        visible: page.phase === "knowledge" || page.phase === "test"
        height: visible ? implicitHeight : 0
        title: page.controller ? page.controller.levelName : ""
        onLeadingPressed: page.confirmExit()
        actions: [
            DialogButton {
                objectName: "questSkipLearning"
                visible: page.phase === "knowledge"
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                text: "跳过学习"
                onTapped: if (page.controller) page.controller.startTest()
            }
        ]
    }

    Loader {
        id: body
        anchors.fill: parent
        focus: true
        sourceComponent: page.phase === "knowledge" ? knowledgeView
                         : page.phase === "test" ? testView
                         : page.phase === "result" ? resultView : unknownPhase
    }

    Component {
        id: knowledgeView
        QuestKnowledgeView {
            controller: page.controller
            large: page.large
            larger: page.larger
        }
    }
    Component {
        id: testView
        QuestTestView {
            controller: page.controller
            large: page.large
            larger: page.larger
        }
    }
    Component {
        id: resultView
        QuestResultView {
            controller: page.controller
            large: page.large
            larger: page.larger
        }
    }
    Component {
        id: unknownPhase
        Item {
            Text {
                objectName: "questUnknownPhase"
                anchors.centerIn: parent
                text: "未知状态"
                textFormat: Text.PlainText
                color: DesignTokens.tones.textMuted
                font.pixelSize: Ui.sp(16)
            }
        }
    }
}
