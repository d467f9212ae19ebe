import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.CustomWordbooks

// Creating a custom word book, or editing one (`book` given): the form of
// the registered CustomWordbookController, which keeps it between uses.
// A window wider than 600 shows a live preview beside the form.
Page {
    id: page
    objectName: "customWordbookCreatePage"

    // The customWordbookRow being edited; nothing in create mode.
    property var book: undefined

    readonly property CustomWordbookController controller: Registry.find("CustomWordbookController")
    readonly property bool editing: book !== undefined && book !== null
    readonly property bool isTablet: CustomWordbookViews.isTabletWidth(page.Window.width)
    readonly property bool busy: controller !== null && controller.isCreating
    readonly property bool dark: ThemeService.isDarkMode
    readonly property var difficulties: ["初级", "中级", "高级"]

    background: AppBackground {}

    CustomWordbookFlows { id: flows }

    // Once per opening; a resize keeps what the user has typed since.
    Component.onCompleted: {
        if (!controller)
            return
        if (editing)
            controller.fillEditForm(book)
        else
            controller.startNewForm()
    }

    Keys.forwardTo: [scroller]
    KeyScroller { id: scroller; flickable: form }

    header: UnifiedAppBar {
        objectName: "customWordbookFormAppBar"
        title: page.editing ? "编辑词书" : "创建词书"
        leading: MaterialIcon { name: page.editing ? "edit" : "add"; size: 20; color: "white" }
    }

    component FormCard: Rectangle {
        id: formCard
        default property alias content: cardColumn.data
        property string heading
        Layout.fillWidth: true
        implicitHeight: cardColumn.implicitHeight + Ui.dp(32)
        radius: Ui.dp(16)
        color: AppColor.themeCardColor
        border.width: 1
        border.color: AppColor.themeBorderColor
        ColumnLayout {
            id: cardColumn
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: Ui.dp(16) }
            spacing: Ui.dp(12)
            Text {
                visible: formCard.heading !== ""
                text: formCard.heading
                textFormat: Text.PlainText
                color: AppColor.themeTextColor
                font.pixelSize: Ui.sp(16)
                font.bold: true
            }
        }
    }

    component FieldLabel: Row {
        property string label
        property bool mandatory: false
        spacing: Ui.dp(2)
        Text { text: parent.label; textFormat: Text.PlainText; color: AppColor.themeTextColor; font.pixelSize: Ui.sp(14); font.weight: Font.Medium }
        Text { visible: parent.mandatory; text: "*"; textFormat: Text.PlainText; color: DesignTokens.textOn(FixedColors.red56, page.dark); font.pixelSize: Ui.sp(14) }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Flickable {
            id: form
            objectName: "customWordbookForm"
            Layout.fillHeight: true
            Layout.preferredWidth: page.isTablet ? page.width * 3 / 5 : page.width
            contentHeight: formColumn.implicitHeight + Ui.dp(32)
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            ColumnLayout {
                id: formColumn
                x: Ui.dp(16)
                y: Ui.dp(16)
                width: form.width - Ui.dp(32)
                spacing: Ui.dp(16)

                FormCard {
                    objectName: "formInfoCard"
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: Ui.dp(14)
                        Rectangle {
                            implicitWidth: Ui.dp(48); implicitHeight: Ui.dp(48); radius: Ui.dp(12)
                            color: ThemeService.primaryColor
                            MaterialIcon { anchors.centerIn: parent; name: page.editing ? "edit_note" : "menu_book"; size: 26; color: "white" }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: Ui.dp(4)
                            Text {
                                text: page.editing ? "编辑词书" : "创建自定义词书"
                                textFormat: Text.PlainText
                                color: AppColor.themeTextColor
                                font.pixelSize: Ui.sp(18); font.bold: true
                            }
                            Text {
                                Layout.fillWidth: true
                                text: page.editing ? "修改词书的基本信息和设置" : "创建您的专属俄语词书，添加自定义单词"
                                textFormat: Text.PlainText
                                color: AppColor.themeSecondaryTextColor
                                font.pixelSize: Ui.sp(13)
                                wrapMode: Text.Wrap
                            }
                        }
                    }
                }

                FormCard {
                    heading: "基本信息"
                    FieldLabel { label: "词书标题"; mandatory: true }
                    TextField {
                        objectName: "titleField"
                        Layout.fillWidth: true
                        placeholderText: "请输入词书标题（必填）"
                        placeholderTextColor: DesignTokens.tones.placeholder
                        text: page.controller ? page.controller.titleText : ""
                        // The one field the form cannot do without.
                        Component.onCompleted: forceActiveFocus()
                        onTextEdited: if (page.controller) page.controller.titleText = text
                    }
                    FieldLabel { label: "词书描述" }
                    FormTextArea {
                        objectName: "descriptionField"
                        Layout.fillWidth: true
                        Layout.preferredHeight: Math.max(implicitHeight, Ui.dp(96))
                        placeholderText: "请输入词书描述（可选）"
                        placeholderTextColor: DesignTokens.tones.placeholder
                        wrapMode: TextEdit.Wrap
                        textFormat: TextEdit.PlainText
                        text: page.controller ? page.controller.descriptionText : ""
                        onTextChanged: if (page.controller && page.controller.descriptionText !== text) page.controller.descriptionText = text
                        KeyNavigation.priority: KeyNavigation.BeforeItem
                        KeyNavigation.tab: difficultyBox
                    }
                }

                FormCard {
                    heading: "词书设置"
                    FieldLabel { label: "难度等级" }
                    ComboBox {
                        id: difficultyBox
                        objectName: "difficultyBox"
                        Layout.fillWidth: true
                        model: page.difficulties
                        // A stored difficulty outside the three stays shown until one is picked.
                        currentIndex: page.controller ? page.difficulties.indexOf(page.controller.selectedDifficulty) : 0
                        displayText: page.controller ? page.controller.selectedDifficulty : ""
                        onActivated: index => page.controller.selectedDifficulty = page.difficulties[index]
                    }
                    FieldLabel { label: "词书分类" }
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: Ui.dp(48)
                        radius: Ui.dp(8)
                        color: DesignTokens.withOpacity(AppColor.themeBorderColor, 0.3)
                        border.width: 1
                        border.color: AppColor.themeBorderColor
                        Text {
                            objectName: "categoryBox"
                            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; leftMargin: Ui.dp(12); rightMargin: Ui.dp(12) }
                            text: page.controller ? page.controller.selectedCategory : ""
                            textFormat: Text.PlainText
                            color: AppColor.themeTextColor
                            font.pixelSize: Ui.sp(14)
                            elide: Text.ElideRight
                        }
                    }
                    Text {
                        Layout.fillWidth: true
                        text: "分类固定为\"用户分享\"，不可修改"
                        textFormat: Text.PlainText
                        color: AppColor.themeSecondaryTextColor
                        font.pixelSize: Ui.sp(12)
                        wrapMode: Text.Wrap
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: Ui.dp(12)
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: Ui.dp(2)
                            Text { text: "公开词书"; textFormat: Text.PlainText; color: AppColor.themeTextColor; font.pixelSize: Ui.sp(14); font.weight: Font.Medium }
                            Text {
                                Layout.fillWidth: true
                                text: "开启后其他用户可以搜索并使用您的词书"
                                textFormat: Text.PlainText
                                color: AppColor.themeSecondaryTextColor
                                font.pixelSize: Ui.sp(12)
                                wrapMode: Text.Wrap
                            }
                        }
                        Switch {
                            id: publicSwitch
                            objectName: "publicSwitch"
                            checked: page.controller !== null && page.controller.isPublic
                            onToggled: {
                                flows.switchFormPublic(checked, page.book)
                                // The rule may have kept it off: show the form's value again.
                                checked = Qt.binding(() => page.controller !== null && page.controller.isPublic)
                            }
                            FocusRing { shown: parent.visualFocus; cornerRadius: height / 2 }
                        }
                    }
                }

                Button {
                    id: saveButton
                    objectName: "saveButton"
                    Layout.fillWidth: true
                    Layout.preferredHeight: Ui.dp(56)
                    enabled: !page.busy && page.controller !== null
                    background: Rectangle {
                        radius: Ui.dp(12)
                        color: saveButton.enabled ? ThemeService.primaryColor : AppColor.themeBorderColor
                    }
                    onClicked: page.editing ? page.controller.updateBook() : page.controller.createBook()
                    // Greyed while busy: its text then takes the theme's muted tone to stay readable.
                    readonly property color tone: enabled ? "white" : AppColor.themeSecondaryTextColor
                    contentItem: Item {
                        implicitHeight: saveRow.implicitHeight
                        Row {
                            id: saveRow
                            spacing: Ui.dp(8)
                            anchors.centerIn: parent
                            ProgressRing {
                                visible: page.busy
                                anchors.verticalCenter: parent.verticalCenter
                                width: Ui.dp(18); height: Ui.dp(18)
                                strokeWidth: Ui.dp(2)
                                color: saveButton.tone
                            }
                            Text {
                                objectName: "saveButtonText"
                                anchors.verticalCenter: parent.verticalCenter
                                text: page.busy ? (page.editing ? "更新中..." : "创建中...") : (page.editing ? "更新词书" : "创建词书")
                                textFormat: Text.PlainText
                                color: saveButton.tone
                                font.pixelSize: Ui.sp(16)
                                font.bold: true
                            }
                        }
                    }
                    FocusRing { shown: parent.visualFocus; cornerRadius: 4 }
                }
            }
        }

        Rectangle {
            visible: page.isTablet
            Layout.fillHeight: true
            Layout.preferredWidth: 1
            color: AppColor.themeBorderColor
        }

        Flickable {
            objectName: "formPreview"
            visible: page.isTablet
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: previewColumn.implicitHeight + Ui.dp(32)
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            ColumnLayout {
                id: previewColumn
                x: Ui.dp(16)
                y: Ui.dp(16)
                width: parent.width - Ui.dp(32)
                spacing: Ui.dp(12)

                Row {
                    spacing: Ui.dp(8)
                    MaterialIcon { anchors.verticalCenter: parent.verticalCenter; name: "visibility"; size: 20; color: DesignTokens.iconOn(DesignTokens.primary, page.dark) }
                    Text { text: "预览效果"; textFormat: Text.PlainText; color: AppColor.themeTextColor; font.pixelSize: Ui.sp(16); font.bold: true }
                }
                FormCard {
                    objectName: "previewCard"
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: Ui.dp(12)
                        Rectangle {
                            Layout.alignment: Qt.AlignTop
                            implicitWidth: Ui.dp(44); implicitHeight: Ui.dp(44); radius: Ui.dp(10)
                            color: DesignTokens.withOpacity(DesignTokens.primary, 0.12)
                            MaterialIcon { anchors.centerIn: parent; name: "menu_book"; size: 24; color: DesignTokens.iconOn(DesignTokens.primary, page.dark) }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: Ui.dp(4)
                            Text {
                                objectName: "previewTitle"
                                Layout.fillWidth: true
                                text: page.controller && page.controller.titleText !== "" ? page.controller.titleText : "词书标题预览"
                                textFormat: Text.PlainText
                                color: AppColor.themeTextColor
                                font.pixelSize: Ui.sp(16); font.bold: true
                                wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight
                            }
                            Text {
                                objectName: "previewDescription"
                                Layout.fillWidth: true
                                text: page.controller && page.controller.descriptionText !== "" ? page.controller.descriptionText : "词书描述预览"
                                textFormat: Text.PlainText
                                color: AppColor.themeSecondaryTextColor
                                font.pixelSize: Ui.sp(13)
                                wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight
                            }
                        }
                    }
                    Flow {
                        Layout.fillWidth: true
                        spacing: Ui.dp(8)
                        VocabularyInfoChip {
                            objectName: "previewWordCount"
                            icon: "book"; label: (page.editing ? page.book.wordCount : 0) + "个单词"
                            color: DesignTokens.primary; isTablet: true
                        }
                        VocabularyInfoChip {
                            objectName: "previewDifficulty"
                            icon: "trending_up"; label: page.controller ? page.controller.selectedDifficulty : ""
                            color: CustomWordbookViews.previewDifficultyColor(); isTablet: true
                        }
                        VocabularyInfoChip {
                            objectName: "previewVisibility"
                            readonly property bool on: page.controller !== null && page.controller.isPublic
                            icon: on ? "public" : "lock"; label: on ? "公开" : "私有"
                            color: CustomWordbookViews.previewVisibilityColor(on); isTablet: true
                        }
                        VocabularyInfoChip {
                            objectName: "previewCategory"
                            icon: "category"; label: page.controller ? page.controller.selectedCategory : ""
                            color: CustomWordbookViews.previewCategoryColor(); isTablet: true
                        }
                    }
                }
            }
        }
    }
}
