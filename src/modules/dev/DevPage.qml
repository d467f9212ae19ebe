import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Dev

// The developer page: the log files, the server in use and its switch, the
// version, the speech service check, the upload test, the store's clearing,
// the machine's IPv4 addresses and the further test pages.
Page {
    id: page

    readonly property DevController controller: Registry.find("DevController")
    readonly property bool dark: ThemeService.isDarkMode
    property bool logsOpen: false
    // The standard button writes black: a light face keeps it readable.
    readonly property color buttonFace: FixedColors.violet79
    // Follows the speech service's engine values.
    readonly property var ttsStats: controller ? controller.audioCacheStats : ({ error: "混合TTS服务未初始化" })

    objectName: "devPage"
    background: null
    header: UnifiedAppBar { title: "Dev日志页面" }
    Keys.forwardTo: [keys]
    Component.onCompleted: if (controller) controller.getLocalIpv4()

    Connections {
        target: page.controller
        function onImagePickRequested() { imageDialog.open() }
        function onHostChanged() { page.controller.getLocalIpv4() }
    }

    FileDialog {
        id: imageDialog
        title: "选择图片"
        nameFilters: ["图片 (*.jpg *.jpeg *.png *.webp *.bmp *.gif)"]
        onAccepted: page.controller.imagePicked(selectedFile)
    }

    AppBackground {
        id: background
        anchors.fill: parent
    }

    Flickable {
        id: scroll
        anchors.fill: parent
        clip: true
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: width
        contentHeight: column.height + Ui.dp(32)
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            objectName: "devColumn"
            y: Ui.dp(16)
            width: Math.min(scroll.width - Ui.dp(32), Ui.dp(720))
            x: (scroll.width - width) / 2
            spacing: Ui.dp(14)

            // Only while there are log files.
            Column {
                objectName: "devLogSection"
                visible: page.controller && page.controller.logFiles.count > 0
                width: parent.width
                spacing: Ui.dp(4)

                TapArea {
                    objectName: "devLogSectionHeader"
                    width: parent.width
                    height: Ui.dp(44)
                    ringRadius: Ui.dp(8)
                    Accessible.name: "日志文件"
                    onTapped: page.logsOpen = !page.logsOpen
                    RowLayout {
                        anchors.fill: parent
                        Text {
                            Layout.fillWidth: true
                            text: "日志文件 (点击查看，长按分享发送)"
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: AppColor.themeTextColor
                            font.pixelSize: Ui.sp(15)
                            font.bold: true
                        }
                        MaterialIcon {
                            name: page.logsOpen ? "expand_less" : "expand_more"
                            size: 22
                            color: AppColor.themeSecondaryTextColor
                        }
                    }
                }
                Repeater {
                    model: page.logsOpen && page.controller ? page.controller.logFiles : null
                    delegate: Rectangle {
                        id: logRow
                        required property var modelData
                        objectName: "devLogRow"
                        width: column.width
                        height: Ui.dp(40)
                        radius: Ui.dp(8)
                        color: DesignTokens.tones.devChip
                        RowLayout {
                            anchors { fill: parent; leftMargin: Ui.dp(12); rightMargin: Ui.dp(4) }
                            Text {
                                Layout.fillWidth: true
                                text: " " + logRow.modelData.name
                                textFormat: Text.PlainText
                                elide: Text.ElideMiddle
                                color: AppColor.themeTextColor
                                font.pixelSize: Ui.sp(13)
                            }
                        }
                        TapArea {
                            objectName: "devLogRowTap"
                            anchors.fill: parent
                            anchors.rightMargin: Ui.dp(40)
                            ringRadius: logRow.radius
                            Accessible.name: logRow.modelData.name
                            onTapped: page.controller.jumpToLogPage(logRow.modelData.path)
                            onPressAndHold: page.controller.shareLogFile(logRow.modelData.path)
                        }
                        // The long press's way for the keyboard.
                        TapArea {
                            objectName: "devLogRowShare"
                            anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
                            width: Ui.dp(40)
                            ringRadius: logRow.radius
                            Accessible.name: "分享日志文件"
                            onTapped: page.controller.shareLogFile(logRow.modelData.path)
                            MaterialIcon {
                                anchors.centerIn: parent
                                name: "share"
                                size: 18
                                color: AppColor.themeSecondaryTextColor
                            }
                        }
                    }
                }
            }

            TextEdit {
                objectName: "devHost"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                readOnly: true
                selectByMouse: true
                wrapMode: Text.Wrap
                textFormat: TextEdit.PlainText
                text: "Host：" + (page.controller ? page.controller.host : "")
                color: AppColor.themeTextColor
                font.pixelSize: Ui.sp(14)
            }

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 0
                Repeater {
                    model: ["本地Url", "RemoteUrl"]
                    delegate: TapArea {
                        id: hostButton
                        required property string modelData
                        required property int index
                        readonly property bool selected: page.controller ? page.controller.hostFlags[index] === true : false
                        objectName: index === 0 ? "devHostLocal" : "devHostRemote"
                        width: Ui.dp(120)
                        height: Ui.dp(40)
                        ringRadius: Ui.dp(8)
                        Accessible.name: modelData
                        Accessible.checked: selected
                        onTapped: page.controller.switchHost(index)
                        Rectangle {
                            anchors.fill: parent
                            radius: Ui.dp(8)
                            color: hostButton.selected ? DesignTokens.withOpacity(DesignTokens.primary, page.dark ? 0.35 : 0.18)
                                                       : "transparent"
                            border.width: 1
                            border.color: hostButton.selected ? DesignTokens.primaryText : AppColor.themeBorderColor
                        }
                        Text {
                            anchors.centerIn: parent
                            text: hostButton.modelData
                            textFormat: Text.PlainText
                            color: hostButton.selected ? DesignTokens.primaryText : AppColor.themeTextColor
                            font.pixelSize: Ui.sp(14)
                            font.bold: hostButton.selected
                        }
                    }
                }
            }

            Text {
                objectName: "devVersion"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "app版本：" + (page.controller ? page.controller.versionName : "")
                      + "    versionCode：" + (page.controller ? page.controller.buildNumber : "")
                textFormat: Text.PlainText
                color: AppColor.themeTextColor
                font.pixelSize: Ui.sp(14)
            }

            CustomBtnWidget {
                objectName: "devClearLogs"
                anchors.horizontalCenter: parent.horizontalCenter
                color: page.buttonFace
                text: "清除本地日志"
                onPressed: page.controller.clearLogCache()
            }

            // The speech service check.
            Rectangle {
                objectName: "devTtsGroup"
                width: parent.width
                implicitHeight: ttsColumn.implicitHeight + Ui.dp(32)
                radius: Ui.dp(16)
                color: DesignTokens.tones.infoFill
                border.width: 1
                border.color: DesignTokens.tones.infoBorder

                Column {
                    id: ttsColumn
                    x: Ui.dp(16)
                    y: Ui.dp(16)
                    width: parent.width - Ui.dp(32)
                    spacing: Ui.dp(10)

                    Text {
                        text: "🔊 混合TTS服务测试"
                        textFormat: Text.PlainText
                        color: AppColor.themeTextColor
                        font.pixelSize: Ui.sp(16)
                        font.bold: true
                    }
                    Rectangle {
                        width: parent.width
                        implicitHeight: resultText.implicitHeight + Ui.dp(20)
                        radius: Ui.dp(10)
                        color: "white"
                        Text {
                            id: resultText
                            objectName: "devTtsResult"
                            x: Ui.dp(10)
                            y: Ui.dp(10)
                            width: parent.width - Ui.dp(20)
                            text: page.controller && page.controller.ttsTestResult !== "" ? page.controller.ttsTestResult
                                                                                          : "点击下方按钮开始测试混合TTS服务"
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: FixedColors.grey13
                            font.pixelSize: Ui.sp(13)
                        }
                    }
                    Flow {
                        width: parent.width
                        spacing: Ui.dp(8)
                        DevSmallButton {
                            objectName: "devTtsTestPage"
                            text: "混合TTS测试页面"
                            onTapped: page.controller.jumpToTtsTestPage()
                        }
                        DevSmallButton {
                            objectName: "devTtsTest"
                            text: page.controller && page.controller.isTtsTesting ? "测试中..." : "测试混合TTS"
                            onTapped: if (!page.controller.isTtsTesting) page.controller.runTtsTest()
                        }
                        DevSmallButton {
                            text: "播放俄语"
                            onTapped: page.controller.playTts("Привет мир", "ru")
                        }
                        DevSmallButton {
                            text: "播放中文"
                            onTapped: page.controller.playTts("你好世界", "zh")
                        }
                        DevSmallButton {
                            text: "播放例句"
                            onTapped: page.controller.playTts("Сегодня хорошая погода", "ru")
                        }
                    }
                    Rectangle {
                        objectName: "devTtsStatus"
                        width: parent.width
                        implicitHeight: statusColumn.implicitHeight + Ui.dp(24)
                        radius: Ui.dp(12)
                        color: DesignTokens.tones.successFill
                        border.width: 1
                        border.color: DesignTokens.tones.successBorder
                        Column {
                            id: statusColumn
                            x: Ui.dp(12)
                            y: Ui.dp(12)
                            width: parent.width - Ui.dp(24)
                            spacing: Ui.dp(6)
                            Text {
                                text: "🎵 混合TTS状态"
                                textFormat: Text.PlainText
                                color: AppColor.themeTextColor
                                font.pixelSize: Ui.sp(15)
                                font.bold: true
                            }
                            Flow {
                                width: parent.width
                                spacing: Ui.dp(8)
                                DevSmallButton {
                                    text: "查看状态"
                                    onTapped: page.controller.runTtsTest()
                                }
                                DevSmallButton {
                                    objectName: "devTtsClearCache"
                                    text: "清除缓存"
                                    onTapped: page.controller.clearTtsCache()
                                }
                            }
                            Repeater {
                                model: page.ttsStats.error !== undefined
                                       ? ["状态: " + page.ttsStats.error]
                                       : ["服务类型: " + (page.ttsStats.note !== undefined ? page.ttsStats.note : "混合TTS"),
                                          "系统TTS: " + (page.ttsStats.systemTtsAvailable ? "可用" : "不可用"),
                                          "当前引擎: " + (page.ttsStats.currentEngine !== undefined ? page.ttsStats.currentEngine : "未知"),
                                          "缓存管理: 自动管理"]
                                delegate: Text {
                                    required property string modelData
                                    objectName: "devTtsStatusLine"
                                    width: statusColumn.width
                                    text: modelData
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    color: page.ttsStats.error !== undefined ? DesignTokens.textOn(FixedColors.red56, page.dark)
                                                                             : AppColor.themeTextColor
                                    font.pixelSize: Ui.sp(13)
                                }
                            }
                        }
                    }
                }
            }

            // The upload test's picture.
            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Ui.dp(120)
                height: Ui.dp(120)
                DefaultAvatar { id: user }
                ExImage {
                    anchors.fill: parent
                    exType: ExImageType.BigAvatar
                    filePath: page.controller ? page.controller.pickedImage : ""
                    url: user.signedInAvatar
                    fillMode: Image.PreserveAspectCrop
                }
                Rectangle {
                    anchors { right: parent.right; bottom: parent.bottom }
                    width: Ui.dp(32)
                    height: Ui.dp(32)
                    radius: width / 2
                    color: "white"
                    border.width: 1
                    border.color: FixedColors.grey89
                    MaterialIcon {
                        anchors.centerIn: parent
                        name: "photo_camera"
                        size: 18
                        color: FixedColors.grey28
                    }
                }
                TapArea {
                    objectName: "devPickImage"
                    anchors.fill: parent
                    ringRadius: width / 2
                    Accessible.name: "选择图片"
                    onTapped: page.controller.onImageButtonPressed()
                }
            }

            CustomBtnWidget {
                objectName: "devUpload"
                anchors.horizontalCenter: parent.horizontalCenter
                color: page.buttonFace
                text: "上传图片"
                onPressed: page.controller.uploadImage()
            }
            CustomBtnWidget {
                objectName: "devClearStore"
                anchors.horizontalCenter: parent.horizontalCenter
                color: page.buttonFace
                text: "清除本地sp存储数据"
                onPressed: page.controller.clearSpData()
            }
            Text {
                objectName: "devIpv4"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "本机IPv4地址: " + (page.controller ? page.controller.ipv4Text : "")
                textFormat: Text.PlainText
                wrapMode: Text.WrapAnywhere
                color: AppColor.themeTextColor
                font.pixelSize: Ui.sp(14)
            }
            CustomBtnWidget {
                objectName: "devTestInput"
                anchors.horizontalCenter: parent.horizontalCenter
                color: page.buttonFace
                text: "Web端输入测试"
                onPressed: page.controller.jumpToTestInputPage()
            }
            CustomBtnWidget {
                objectName: "devSignOut"
                anchors.horizontalCenter: parent.horizontalCenter
                color: page.buttonFace
                text: "退出登录"
                onPressed: page.controller.signOut()
            }
        }
    }

    CustomLoading {
        anchors.centerIn: parent
        visible: page.controller ? page.controller.isLoading : false
    }

    KeyScroller {
        id: keys
        flickable: scroll
    }
}
