pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Learning

// The page a learning mode shows when a run has nothing to offer: an icon,
// a title, a subtitle and the buttons its kind allows.
Rectangle {
    id: root
    objectName: "learningEmptyState"

    // "completed", "noContent" or "noReview".
    property string type: "completed"
    property bool isReviewMode: false
    // function(): the primary button and "返回".
    property var onReturn: null
    // Absent (undefined or "") means the kind's default.
    property var title
    property var subtitle
    property var icon
    // [start, end]; used only together with `icon`.
    property var gradientColors
    property var primaryButtonText
    property var primaryButtonIcon
    // function(): offers "去调整目标" (completed and noContent only).
    property var onAdjustTarget: null

    readonly property bool dark: ThemeService.isDarkMode
    readonly property var defaults: {
        switch (type) {
        case "noContent":
            return { title: "📚 暂无学习内容",
                     subtitle: "当前词书暂时没有新的学习内容\n\n你可以学习其它词书，或者复习已学内容",
                     icon: "menu_book", colors: [FixedColors.red64, FixedColors.orange70] }
        case "noReview":
            return { title: "✨ 暂无复习内容",
                     subtitle: "目前没有需要复习的单词\n\n所有单词都记得很牢固，继续保持！",
                     icon: "check_circle", colors: [FixedColors.teal76, FixedColors.teal60] }
        default:
            return { title: "🎉 学习完成！",
                     subtitle: "恭喜你完成了本次" + (isReviewMode ? "复习" : "学习") + "！\n\n继续保持，可以进行复习巩固记忆哦~",
                     icon: "celebration", colors: [DesignTokens.primary, DesignTokens.secondary] }
        }
    }
    readonly property bool ownIcon: given(icon) && Array.isArray(gradientColors) && gradientColors.length >= 2
    readonly property bool offersPrimary: type !== "noReview"
    readonly property bool offersTarget: offersPrimary && typeof onAdjustTarget === "function"
    readonly property bool offersBack: type !== "completed"

    function given(value) { return value !== undefined && value !== null && value !== "" }
    function returnNow() {
        if (typeof onReturn === "function")
            onReturn()
    }

    color: DesignTokens.tones.emptyFill

    Flickable {
        id: flick
        anchors.fill: parent
        contentHeight: Math.max(height, column.implicitHeight + Ui.dp(64))
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ColumnLayout {
            id: column
            width: Math.min(flick.width - Ui.dp(64), Ui.dp(480))
            x: (flick.width - width) / 2
            y: Math.max(Ui.dp(32), (flick.height - implicitHeight) / 2)
            spacing: 0

            Item {
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: Ui.dp(120)
                implicitHeight: Ui.dp(120)
                BoxShadow {
                    id: tileShadow
                    anchors.fill: parent
                    anchors.margins: -margin
                    radius: Ui.dp(30)
                    blurRadius: Ui.dp(20)
                    offsetY: Ui.dp(8)
                    color: DesignTokens.withOpacity(tile.startColor, 0.3)
                }
                GradientCard {
                    id: tile
                    objectName: "emptyStateTile"
                    anchors.fill: parent
                    radius: Ui.dp(30)
                    startColor: root.ownIcon ? root.gradientColors[0] : root.defaults.colors[0]
                    endColor: root.ownIcon ? root.gradientColors[1] : root.defaults.colors[1]
                    MaterialIcon {
                        objectName: "emptyStateIcon"
                        anchors.centerIn: parent
                        name: root.ownIcon ? root.icon : root.defaults.icon
                        size: 60
                        color: "white"
                    }
                }
            }

            Text {
                textFormat: Text.PlainText
                objectName: "emptyStateTitle"
                Layout.topMargin: Ui.dp(32)
                Layout.fillWidth: true
                text: root.given(root.title) ? root.title : root.defaults.title
                color: DesignTokens.tones.emptyTitle
                font.pixelSize: Ui.sp(24)
                font.weight: Font.Bold
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
            Text {
                textFormat: Text.PlainText
                objectName: "emptyStateSubtitle"
                Layout.topMargin: Ui.dp(16)
                Layout.fillWidth: true
                text: root.given(root.subtitle) ? root.subtitle : root.defaults.subtitle
                color: AppColor.themeSecondaryTextColor
                font.pixelSize: Ui.sp(16)
                lineHeight: 1.5
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }

            Item {
                objectName: "emptyStatePrimaryButton"
                visible: root.offersPrimary
                Layout.topMargin: Ui.dp(48)
                Layout.fillWidth: true
                implicitHeight: Ui.dp(56)
                GradientCard {
                    anchors.fill: parent
                    radius: Ui.dp(16)
                    startColor: DesignTokens.primary
                    endColor: DesignTokens.secondary
                }
                RowLayout {
                    anchors.centerIn: parent
                    spacing: Ui.dp(8)
                    MaterialIcon { name: root.given(root.primaryButtonIcon) ? root.primaryButtonIcon : "arrow_back"; size: 20; color: "white" }
                    Text {
                        textFormat: Text.PlainText
                        objectName: "emptyStatePrimaryLabel"
                        text: root.given(root.primaryButtonText) ? root.primaryButtonText : "返回学习计划"
                        color: "white"
                        font.pixelSize: Ui.sp(16)
                        font.weight: Font.DemiBold
                    }
                }
                TapArea {
                    anchors.fill: parent
                    ringRadius: Ui.dp(16)
                    onTapped: root.returnNow()
                }
            }

            Rectangle {
                objectName: "emptyStateTargetButton"
                visible: root.offersTarget
                Layout.topMargin: Ui.dp(16)
                Layout.fillWidth: true
                implicitHeight: Ui.dp(56)
                radius: Ui.dp(16)
                color: "transparent"
                border.width: Ui.dp(2)
                border.color: DesignTokens.primary
                RowLayout {
                    anchors.centerIn: parent
                    spacing: Ui.dp(8)
                    MaterialIcon { name: "track_changes"; size: 20; color: DesignTokens.primaryText }
                    Text {
                        textFormat: Text.PlainText
                        text: "去调整目标"
                        color: DesignTokens.primaryText
                        font.pixelSize: Ui.sp(16)
                        font.weight: Font.DemiBold
                    }
                }
                TapArea {
                    anchors.fill: parent
                    ringRadius: parent.radius
                    onTapped: {
                        if (typeof root.onAdjustTarget === "function")
                            root.onAdjustTarget()
                    }
                }
            }

            Item {
                objectName: "emptyStateBackButton"
                visible: root.offersBack
                Layout.topMargin: root.offersPrimary ? Ui.dp(8) : Ui.dp(48)
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: back.implicitWidth + Ui.dp(24)
                implicitHeight: Ui.dp(44)
                RowLayout {
                    id: back
                    anchors.centerIn: parent
                    spacing: Ui.dp(6)
                    MaterialIcon { name: "arrow_back"; size: 18; color: DesignTokens.primaryText }
                    Text {
                        textFormat: Text.PlainText
                        text: "返回"
                        color: DesignTokens.primaryText
                        font.pixelSize: Ui.sp(15)
                        font.weight: Font.Medium
                    }
                }
                TapArea {
                    anchors.fill: parent
                    ringRadius: Ui.dp(8)
                    onTapped: root.returnNow()
                }
            }
        }
    }
}
