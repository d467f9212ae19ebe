import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Account

// The eight steps of an account deletion request. The answers live in the
// page's own flow and end with it; going back keeps them. While the request
// is on its way the page stays.
Page {
    id: page

    readonly property DeleteAccountFlow flow: DeleteAccountFlow {}
    readonly property bool dark: ThemeService.isDarkMode
    readonly property list<Component> stepPages: [acknowledgeStep, reasonStep, identityStep, riskStep, feedbackStep,
        finalStep, coolingOffStep, lastStep]

    objectName: "deleteAccountFlowPage"
    background: null
    RoutePage.canPop: !flow.isSubmitting
    Material.theme: dark ? Material.Dark : Material.Light
    Material.accent: DesignTokens.primary
    header: UnifiedAppBar { title: "注销账号" }
    Keys.forwardTo: [scroller]

    AppBackground {
        id: background
        anchors.fill: parent
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.topMargin: Ui.dp(8)
        spacing: 0

        Column {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: Math.min(page.width - 2 * Ui.dp(16), Ui.dp(720))
            spacing: Ui.dp(8)

            Text {
                objectName: "deleteAccountProgressText"
                text: "步骤 " + (page.flow.currentStep + 1) + " / " + page.flow.steps
                textFormat: Text.PlainText
                color: AppColor.themeSecondaryTextColor
                font.pixelSize: Ui.sp(13)
            }
            ProgressBar {
                objectName: "deleteAccountProgress"
                width: parent.width
                height: Ui.dp(6)
                value: (page.flow.currentStep + 1) / page.flow.steps
                background: Rectangle {
                    radius: height / 2
                    color: DesignTokens.withOpacity(DesignTokens.primary, 0.15)
                }
                contentItem: Item {
                    Rectangle {
                        width: parent.width * (page.flow.currentStep + 1) / page.flow.steps
                        height: parent.height
                        radius: height / 2
                        color: DesignTokens.primary
                    }
                }
            }
        }

        Flickable {
            id: flick
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: Ui.dp(12)
            contentHeight: stepLoader.height + Ui.dp(24)
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Loader {
                id: stepLoader
                objectName: "deleteAccountStep"
                x: (flick.width - width) / 2
                width: Math.min(flick.width - 2 * Ui.dp(16), Ui.dp(720))
                sourceComponent: page.stepPages[page.flow.currentStep]
            }
        }
        KeyScroller {
            id: scroller
            flickable: flick
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: AppColor.themeBorderColor
        }

        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            Layout.fillWidth: true
            Layout.maximumWidth: Ui.dp(720)
            Layout.leftMargin: Ui.dp(16)
            Layout.rightMargin: Ui.dp(16)
            Layout.topMargin: Ui.dp(10)
            Layout.bottomMargin: Ui.dp(12)

            DialogButton {
                id: previousButton
                objectName: "deleteAccountPrevious"
                text: "上一步"
                enabled: page.flow.currentStep > 0 && !page.flow.isSubmitting
                onTapped: page.flow.previous()
            }
            Item { Layout.fillWidth: true }
            DialogButton {
                objectName: "deleteAccountNext"
                visible: !page.flow.isLastStep
                text: "继续"
                filled: true
                enabled: page.flow.canProceed
                onTapped: page.flow.next()
            }
            DialogButton {
                objectName: "deleteAccountSubmit"
                visible: page.flow.isLastStep
                text: "提交注销申请"
                icon: "check_circle"
                filled: true
                busy: page.flow.isSubmitting
                enabled: page.flow.canProceed && !page.flow.isSubmitting
                onTapped: page.flow.submit()
            }
        }
    }

    // A step's card: its bold title, the grey hints and its controls.
    component StepCard: Rectangle {
        id: card

        property string title
        property var hints: []
        default property alias controls: controlColumn.data

        implicitHeight: cardColumn.implicitHeight + Ui.dp(40)
        radius: Ui.dp(16)
        color: DesignTokens.withOpacity(AppColor.themeCardColor, page.dark ? 0.9 : 0.95)
        border.color: DesignTokens.withOpacity(AppColor.themeBorderColor, 0.5)

        Column {
            id: cardColumn
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: Ui.dp(20) }
            spacing: Ui.dp(10)

            Text {
                objectName: "deleteAccountStepTitle"
                width: parent.width
                text: card.title
                textFormat: Text.PlainText
                color: AppColor.themeTextColor
                font.pixelSize: Ui.sp(18)
                font.bold: true
                wrapMode: Text.Wrap
            }
            Repeater {
                model: card.hints
                Text {
                    required property string modelData
                    width: cardColumn.width
                    text: modelData
                    textFormat: Text.PlainText
                    color: AppColor.themeSecondaryTextColor
                    font.pixelSize: Ui.sp(14)
                    wrapMode: Text.Wrap
                }
            }
            Column {
                id: controlColumn
                width: parent.width
                spacing: Ui.dp(4)
            }
        }
    }

    Component {
        id: acknowledgeStep
        StepCard {
            title: "确认信息"
            hints: ["以下确认关系到你的账号与数据安全，请逐项勾选后继续"]
            DeleteAccountCheckTile {
                objectName: "dataLossTile"
                text: "我已知悉：注销后账户及其数据将被清除且不可恢复"
                checked: page.flow.dataLossAcknowledged
                onToggled: page.flow.dataLossAcknowledged = checked
            }
            DeleteAccountCheckTile {
                objectName: "backupTile"
                text: "我已备份重要资料（学习记录、已购内容等）"
                checked: page.flow.backupMade
                onToggled: page.flow.backupMade = checked
            }
            DeleteAccountCheckTile {
                objectName: "irreversibleTile"
                text: "我理解本次操作不可逆且可能影响后续权益"
                checked: page.flow.irreversibilityUnderstood
                onToggled: page.flow.irreversibilityUnderstood = checked
            }
        }
    }

    Component {
        id: reasonStep
        StepCard {
            title: "注销原因"
            Repeater {
                model: page.flow.reasons
                RadioButton {
                    id: reason
                    required property string modelData
                    required property int index
                    objectName: "reasonChoice" + index
                    width: parent ? parent.width : implicitWidth
                    text: modelData
                    checked: page.flow.selectedReason === index
                    Material.accent: DesignTokens.primary
                    Accessible.name: modelData
                    onToggled: if (checked) page.flow.selectedReason = index
                    contentItem: Text {
                        leftPadding: reason.indicator ? reason.indicator.width + reason.spacing : 0
                        text: reason.text
                        textFormat: Text.PlainText
                        color: AppColor.themeTextColor
                        font.pixelSize: Ui.sp(15)
                        wrapMode: Text.Wrap
                        verticalAlignment: Text.AlignVCenter
                    }
                    FocusRing { shown: reason.visualFocus; cornerRadius: Ui.dp(8) }
                }
            }
            DeleteAccountCheckTile {
                objectName: "reasonConfirmTile"
                text: "我确认上述原因属实且为本人意愿"
                checked: page.flow.reasonConfirmed
                onToggled: page.flow.reasonConfirmed = checked
            }
        }
    }

    Component {
        id: identityStep
        StepCard {
            title: "身份确认"
            hints: ["为确认操作为本人，请输入：" + page.flow.phrase]
            TextField {
                objectName: "confirmationInput"
                width: parent ? parent.width : implicitWidth
                text: page.flow.confirmationText
                placeholderText: "在此输入：" + page.flow.phrase
                selectByMouse: true
                color: AppColor.themeTextColor
                placeholderTextColor: AppColor.themeSecondaryTextColor
                font.pixelSize: Ui.sp(15)
                onTextEdited: page.flow.confirmationText = text
                onAccepted: page.flow.next()
                Component.onCompleted: forceActiveFocus()
            }
        }
    }

    Component {
        id: riskStep
        StepCard {
            title: "风险知晓"
            DeleteAccountCheckTile {
                objectName: "noRecoveryTile"
                text: "我知晓：注销完成后不可找回，数据无法恢复"
                checked: page.flow.noRecoveryAcknowledged
                onToggled: page.flow.noRecoveryAcknowledged = checked
            }
            DeleteAccountCheckTile {
                objectName: "paidItemsTile"
                text: "我知晓：相关付费与权益将被清除或不可继续使用"
                checked: page.flow.paidItemsAcknowledged
                onToggled: page.flow.paidItemsAcknowledged = checked
            }
            DeleteAccountCheckTile {
                objectName: "reloginTile"
                text: "我知晓：在7个工作日处理期间重新登录将取消注销申请"
                checked: page.flow.reloginCancelsAcknowledged
                onToggled: page.flow.reloginCancelsAcknowledged = checked
            }
        }
    }

    Component {
        id: feedbackStep
        StepCard {
            title: "可选反馈"
            hints: ["帮助我们改进体验（可跳过）"]
            RowLayout {
                width: parent ? parent.width : implicitWidth
                spacing: Ui.dp(8)

                Text {
                    text: "满意度："
                    textFormat: Text.PlainText
                    color: AppColor.themeTextColor
                    font.pixelSize: Ui.sp(15)
                }
                Slider {
                    id: slider
                    objectName: "satisfactionSlider"
                    Layout.fillWidth: true
                    from: 1
                    to: 5
                    stepSize: 1
                    snapMode: Slider.SnapAlways
                    value: page.flow.satisfaction
                    Accessible.name: "满意度"
                    onMoved: page.flow.satisfaction = value
                }
                Text {
                    objectName: "satisfactionLabel"
                    text: Math.round(slider.value).toString()
                    textFormat: Text.PlainText
                    color: AppColor.themeTextColor
                    font.pixelSize: Ui.sp(15)
                    font.bold: true
                }
            }
            FormTextArea {
                objectName: "suggestionInput"
                width: parent ? parent.width : implicitWidth
                height: Math.max(implicitHeight, Ui.dp(112))
                text: page.flow.suggestion
                placeholderText: "可填写你的建议/问题（可留空）"
                wrapMode: TextEdit.Wrap
                selectByMouse: true
                color: AppColor.themeTextColor
                placeholderTextColor: AppColor.themeSecondaryTextColor
                font.pixelSize: Ui.sp(15)
                KeyNavigation.priority: KeyNavigation.BeforeItem
                KeyNavigation.tab: previousButton
                KeyNavigation.backtab: slider
                onTextChanged: page.flow.suggestion = text
            }
        }
    }

    Component {
        id: finalStep
        StepCard {
            title: "最终确认"
            hints: ["请再次确认：提交后我们将在7个工作日内完成账号注销", "如在此期间重新登录账号，将默认取消本次注销申请"]
            Rectangle {
                width: parent ? parent.width : implicitWidth
                implicitHeight: note.implicitHeight + Ui.dp(24)
                radius: Ui.dp(10)
                color: "transparent"
                border.color: AppColor.themeBorderColor

                Text {
                    id: note
                    anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: Ui.dp(12) }
                    text: "准备提交申请..."
                    textFormat: Text.PlainText
                    color: AppColor.themeTextColor
                    font.pixelSize: Ui.sp(14)
                }
            }
        }
    }

    Component {
        id: coolingOffStep
        StepCard {
            title: "冷静期说明"
            hints: ["提交申请后，我们将在7个工作日内完成注销。在此期间如果你重新登录账号，将默认取消注销申请。"]
            DeleteAccountCheckTile {
                objectName: "coolingOffTile"
                text: "我已阅读并同意上述冷静期安排"
                checked: page.flow.coolingOffAgreed
                onToggled: page.flow.coolingOffAgreed = checked
            }
        }
    }

    Component {
        id: lastStep
        StepCard {
            title: "提交前最后确认"
            DeleteAccountCheckTile {
                objectName: "risksTile"
                text: "我确认已知悉所有风险与后果"
                checked: page.flow.risksAccepted
                onToggled: page.flow.risksAccepted = checked
            }
            DeleteAccountCheckTile {
                objectName: "finalDecisionTile"
                text: "我确认本次操作为本人自愿且最终决定"
                checked: page.flow.decisionIsFinal
                onToggled: page.flow.decisionIsFinal = checked
            }
        }
    }
}
