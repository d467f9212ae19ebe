import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Help

// The feedback form: the intro card, the form (category, contact, content,
// submit) and the user's own feedback below it. All state is the shared
// FeedbackController's, so what was typed survives leaving the page.
Page {
    id: page

    readonly property FeedbackController controller: Registry.find("FeedbackController")
    readonly property bool dark: ThemeService.isDarkMode
    readonly property var rows: controller ? controller.feedbacks : null

    objectName: "feedbackPage"
    background: null
    header: UnifiedAppBar { title: "意见反馈" }
    Keys.forwardTo: [keys]

    AppBackground {
        id: background
        anchors.fill: parent
    }

    Flickable {
        id: scroll
        objectName: "feedbackScroll"
        anchors.fill: parent
        clip: true
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: width
        contentHeight: column.height + 2 * Ui.dp(20)
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: Ui.dp(20)
            y: Ui.dp(20)
            width: scroll.width - 2 * Ui.dp(20)
            spacing: Ui.dp(24)

            Rectangle {
                objectName: "feedbackIntroCard"
                Layout.fillWidth: true
                implicitHeight: intro.implicitHeight + 2 * Ui.dp(20)
                radius: Ui.dp(20)
                color: DesignTokens.withOpacity(DesignTokens.primary, page.dark ? 0.18 : 0.08)
                border.width: Ui.dp(1)
                border.color: DesignTokens.withOpacity(DesignTokens.primary, 0.2)

                RowLayout {
                    id: intro
                    anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: Ui.dp(20) }
                    spacing: Ui.dp(14)
                    GradientIconTile { icon: "feedback" }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Ui.dp(4)
                        Text {
                            text: "意见反馈"
                            textFormat: Text.PlainText
                            color: AppColor.themeTextColor
                            font.pixelSize: Ui.sp(18)
                            font.bold: true
                        }
                        Text {
                            Layout.fillWidth: true
                            text: "您的宝贵意见是我们改进的动力，我们会认真对待每一条反馈。"
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: AppColor.themeSecondaryTextColor
                            font.pixelSize: Ui.sp(14)
                        }
                    }
                }
            }

            Rectangle {
                objectName: "feedbackFormCard"
                Layout.fillWidth: true
                implicitHeight: form.implicitHeight + 2 * Ui.dp(20)
                radius: Ui.dp(20)
                color: AppColor.themeCardColor
                border.width: Ui.dp(1)
                border.color: DesignTokens.getThemeBorderColor(page.dark)

                ColumnLayout {
                    id: form
                    anchors { left: parent.left; right: parent.right; top: parent.top; margins: Ui.dp(20) }
                    spacing: Ui.dp(16)

                    Text {
                        text: "提交反馈"
                        textFormat: Text.PlainText
                        color: AppColor.themeTextColor
                        font.pixelSize: Ui.sp(17)
                        font.bold: true
                    }

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Ui.dp(8)
                        FeedbackHeading { text: "反馈分类" }
                        Rectangle {
                            id: categoryField
                            objectName: "feedbackCategory"
                            readonly property int chosen: page.controller ? page.controller.selectedCategory : -1
                            readonly property string shown: chosen >= 0 ? page.controller.categoryLabels[chosen] : ""
                            Layout.fillWidth: true
                            implicitHeight: Ui.dp(48)
                            radius: Ui.dp(12)
                            color: DesignTokens.tones.fieldSoft
                            border.width: categoryTap.activeFocus || categoryMenu.opened ? Ui.dp(2) : Ui.dp(1)
                            border.color: categoryTap.activeFocus || categoryMenu.opened
                                          ? DesignTokens.primary
                                          : DesignTokens.tones.fieldOutline

                            Text {
                                objectName: "feedbackCategoryText"
                                anchors { left: parent.left; right: arrow.left; verticalCenter: parent.verticalCenter
                                          leftMargin: Ui.dp(16); rightMargin: Ui.dp(8) }
                                text: categoryField.chosen >= 0 ? categoryField.shown : "请选择反馈分类"
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                color: categoryField.chosen >= 0 ? AppColor.themeTextColor : AppColor.themeSecondaryTextColor
                                font.pixelSize: Ui.sp(14)
                            }
                            MaterialIcon {
                                id: arrow
                                anchors { right: parent.right; verticalCenter: parent.verticalCenter; rightMargin: Ui.dp(12) }
                                name: "arrow_drop_down"
                                size: 24
                                color: AppColor.themeSecondaryTextColor
                            }
                            TapArea {
                                id: categoryTap
                                objectName: "feedbackCategoryTap"
                                anchors.fill: parent
                                ringRadius: parent.radius
                                Accessible.name: "反馈分类"
                                onTapped: categoryMenu.open()
                            }
                            AppMenu {
                                id: categoryMenu
                                objectName: "feedbackCategoryMenu"
                                y: categoryField.height
                                width: categoryField.width
                                Repeater {
                                    model: page.controller ? page.controller.categoryLabels : []
                                    delegate: AppMenuItem {
                                        required property string modelData
                                        required property int index
                                        objectName: "feedbackCategoryItem" + index
                                        text: modelData
                                        onTriggered: page.controller.setSelectedCategory(index)
                                    }
                                }
                            }
                        }
                    }

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Ui.dp(8)
                        FeedbackHeading { text: "联系方式（可选）" }
                        FeedbackInput {
                            id: contactInput
                            objectName: "feedbackContact"
                            Layout.fillWidth: true
                            hint: "请输入您的邮箱或手机号，方便我们回复"
                            accent: DesignTokens.primary
                            multiLine: false
                            maximumLength: 50
                            text: page.controller ? page.controller.contactInfo : ""
                            onTextChanged: if (page.controller) page.controller.contactInfo = text
                        }
                    }

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Ui.dp(8)
                        FeedbackHeading { text: "反馈内容 *" }
                        FeedbackInput {
                            id: contentInput
                            objectName: "feedbackContent"
                            Layout.fillWidth: true
                            Layout.minimumHeight: 6 * lineHeight + Ui.dp(32)
                            hint: "请详细描述您遇到的问题、建议或想法..."
                            accent: DesignTokens.primary
                            maximumLength: 1000
                            text: page.controller ? page.controller.content : ""
                            onTextChanged: if (page.controller) page.controller.content = text
                        }
                    }

                    Rectangle {
                        id: submitButton
                        objectName: "feedbackSubmit"
                        readonly property bool busy: page.controller !== null && page.controller.isSubmitting
                        Layout.fillWidth: true
                        implicitHeight: Ui.dp(50)
                        radius: Ui.dp(14)
                        color: DesignTokens.readable(DesignTokens.primary, "white", 4.5)
                        opacity: busy ? 0.8 : 1

                        Text {
                            anchors.centerIn: parent
                            visible: !submitButton.busy
                            text: "提交反馈"
                            textFormat: Text.PlainText
                            color: "white"
                            font.pixelSize: Ui.sp(16)
                            font.weight: Font.DemiBold
                        }
                        LoadingAnimation {
                            objectName: "feedbackSubmitLoading"
                            anchors.centerIn: parent
                            visible: submitButton.busy
                            size: LoadingSize.Small
                            color: "white"
                        }
                        TapArea {
                            objectName: "feedbackSubmitTap"
                            anchors.fill: parent
                            // Kept in the Tab chain while sending (so the focus stays on it); a
                            // press then does nothing.
                            cursorShape: submitButton.busy ? Qt.ArrowCursor : Qt.PointingHandCursor
                            ringRadius: parent.radius
                            Accessible.name: "提交反馈"
                            onTapped: if (!submitButton.busy) page.controller.submit()
                        }
                    }
                }
            }

            ColumnLayout {
                objectName: "feedbackMineSection"
                Layout.fillWidth: true
                spacing: Ui.dp(12)

                RowLayout {
                    Layout.fillWidth: true
                    Text {
                        Layout.fillWidth: true
                        text: "我的反馈"
                        textFormat: Text.PlainText
                        color: AppColor.themeTextColor
                        font.pixelSize: Ui.sp(17)
                        font.bold: true
                    }
                    Rectangle {
                        objectName: "feedbackRefresh"
                        implicitWidth: refreshRow.implicitWidth + Ui.dp(20)
                        implicitHeight: Ui.dp(36)
                        radius: Ui.dp(10)
                        color: refreshTap.containsMouse ? DesignTokens.withOpacity(DesignTokens.primary, 0.1) : "transparent"
                        Row {
                            id: refreshRow
                            anchors.centerIn: parent
                            spacing: Ui.dp(4)
                            MaterialIcon { anchors.verticalCenter: parent.verticalCenter; name: "refresh"; size: 18; color: DesignTokens.primaryText }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: "刷新"
                                textFormat: Text.PlainText
                                color: DesignTokens.primaryText
                                font.pixelSize: Ui.sp(14)
                            }
                        }
                        TapArea {
                            id: refreshTap
                            anchors.fill: parent
                            ringRadius: parent.radius
                            Accessible.name: "刷新"
                            onTapped: page.controller.refresh()
                        }
                    }
                }

                FeedbackRecordList {
                    Layout.fillWidth: true
                    controller: page.controller
                }
            }
        }
    }

    KeyScroller {
        id: keys
        flickable: scroll
    }
}
