import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Shapes
import Queyan.Framework
import Queyan.Platform
import Queyan.Design
import Queyan.Widgets
import Queyan.TextCheck

// A Ruzezon text checked by the server: the input card and its two buttons
// head a list whose rows are the result (score, statistics, comment,
// corrected text, each error, each suggestion), so a long result builds only
// the rows on screen. Every text of the server is drawn as plain text.
Page {
    id: page
    objectName: "textCheckPage"

    readonly property TextCheckController controller: Registry.find("TextCheckController")
    readonly property bool dark: ThemeService.isDarkMode
    readonly property bool checking: !!controller && controller.isChecking
    readonly property color cardColor: TextCheckColors.cardColor(dark)
    readonly property color textColor: DesignTokens.tones.textInput
    readonly property color mutedColor: DesignTokens.tones.textNote
    readonly property color accent: DesignTokens.primary
    // The accent as text or icon on the cards.
    readonly property color accentText: TextCheckColors.readable(accent, dark)
    readonly property real columnWidth: ScreenUtils.isLargeScreen ? Math.min(list.width - Ui.dp(32), Ui.dp(900))
                                                                   : list.width - Ui.dp(32)
    readonly property real columnX: (list.width - columnWidth) / 2
    readonly property real cardRadius: Ui.dp(16)
    readonly property real gap: Ui.dp(16)

    function readable(color) {
        return TextCheckColors.readable(color, page.dark)
    }

    background: Rectangle {
        color: DesignTokens.tones.editorFill
    }

    header: UnifiedAppBar {
        title: "俄语文本检查"
    }

    Keys.forwardTo: [scroller]

    KeyScroller {
        id: scroller
        flickable: list
    }

    ListView {
        id: list
        objectName: "textCheckList"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        topMargin: Ui.dp(16)
        bottomMargin: Ui.dp(16)
        model: page.controller ? page.controller.resultRows : null
        ScrollBar.vertical: ScrollBar {}

        header: Item {
            width: list.width
            height: inputColumn.implicitHeight + page.gap

            Column {
                id: inputColumn
                x: page.columnX
                width: page.columnWidth
                spacing: page.gap

                Rectangle {
                    objectName: "textCheckInputCard"
                    width: parent.width
                    height: inputCardColumn.implicitHeight + Ui.dp(32)
                    radius: page.cardRadius
                    color: page.cardColor

                    Column {
                        id: inputCardColumn
                        x: Ui.dp(16)
                        y: Ui.dp(16)
                        width: parent.width - Ui.dp(32)
                        spacing: Ui.dp(12)

                        Row {
                            spacing: Ui.dp(8)
                            MaterialIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: "edit_note"
                                size: 22
                                color: page.accentText
                            }
                            Text {
                                textFormat: Text.PlainText
                                anchors.verticalCenter: parent.verticalCenter
                                text: "输入俄语文本"
                                color: page.textColor
                                font.pixelSize: Ui.sp(16)
                                font.weight: Font.DemiBold
                            }
                        }

                        ScrollView {
                            id: inputScroll
                            width: parent.width
                            // Grows with the text up to eight lines, then scrolls.
                            height: Math.min(Math.max(inputField.contentHeight, metrics.height * 3), metrics.height * 8)
                                    + inputField.topPadding + inputField.bottomPadding

                            FormTextArea {
                                id: inputField
                                objectName: "textCheckInput"
                                focus: true
                                text: page.controller ? page.controller.inputText : ""
                                placeholderText: "请输入要检查的俄语文本...\n例如: Я учусь руский язык каждый день."
                                placeholderTextColor: page.mutedColor
                                color: page.textColor
                                wrapMode: TextEdit.Wrap
                                textFormat: TextEdit.PlainText
                                selectByMouse: true
                                font.pixelSize: Ui.sp(15)
                                padding: Ui.dp(12)
                                onTextChanged: if (page.controller && page.controller.inputText !== text) page.controller.updateInput(text)
                                background: Rectangle {
                                    radius: Ui.dp(10)
                                    color: DesignTokens.withOpacity(page.accent, page.dark ? 0.1 : 0.04)
                                    border.width: inputField.activeFocus ? Ui.dp(2) : Ui.dp(1)
                                    border.color: inputField.activeFocus ? page.accentText
                                                                         : DesignTokens.withOpacity(page.mutedColor, 0.5)
                                }
                            }
                        }
                        FontMetrics {
                            id: metrics
                            font: inputField.font
                        }
                    }
                }

                RowLayout {
                    width: parent.width
                    spacing: Ui.dp(12)

                    Rectangle {
                        id: checkButton
                        objectName: "textCheckButton"
                        Layout.fillWidth: true
                        implicitHeight: Math.max(Ui.dp(48), checkRow.implicitHeight + Ui.dp(16))
                        radius: Ui.dp(12)
                        color: page.accent
                        opacity: page.checking ? 0.7 : 1
                        RowLayout {
                            id: checkRow
                            anchors.centerIn: parent
                            spacing: Ui.dp(8)
                            LoadingAnimation {
                                visible: page.checking
                                size: LoadingSize.Small
                                color: "white"
                            }
                            MaterialIcon {
                                visible: !page.checking
                                name: "check_circle"
                                size: 20
                                color: "white"
                            }
                            Text {
                                textFormat: Text.PlainText
                                text: page.checking ? "检查中..." : "开始检查"
                                color: "white"
                                font.pixelSize: Ui.sp(16)
                                font.weight: Font.DemiBold
                            }
                        }
                        // Stays a Tab stop while a check runs (the focus may sit on it); takes no taps then.
                        TapArea {
                            objectName: "textCheckButtonTap"
                            anchors.fill: parent
                            ringRadius: Ui.dp(12)
                            cursorShape: page.checking ? Qt.ArrowCursor : Qt.PointingHandCursor
                            onTapped: if (page.controller && !page.checking) page.controller.executeCheckText()
                        }
                    }

                    Rectangle {
                        objectName: "textCheckClearButton"
                        implicitWidth: clearRow.implicitWidth + Ui.dp(32)
                        implicitHeight: checkButton.implicitHeight
                        radius: Ui.dp(12)
                        color: page.cardColor
                        border.width: Ui.dp(1)
                        border.color: DesignTokens.withOpacity(page.mutedColor, 0.5)
                        RowLayout {
                            id: clearRow
                            anchors.centerIn: parent
                            spacing: Ui.dp(6)
                            MaterialIcon {
                                name: "clear"
                                size: 20
                                color: page.mutedColor
                            }
                            Text {
                                textFormat: Text.PlainText
                                text: "清空"
                                color: page.textColor
                                font.pixelSize: Ui.sp(15)
                            }
                        }
                        TapArea {
                            objectName: "textCheckClearTap"
                            anchors.fill: parent
                            ringRadius: Ui.dp(12)
                            onTapped: if (page.controller) page.controller.executeClearInput()
                        }
                    }
                }
            }
        }

        delegate: Item {
            id: slot
            required property textCheckRow modelData
            required property string kind
            required property bool last
            // The row closes its card: the even gap follows it.
            readonly property bool endsCard: (kind !== "errorsHead" && kind !== "error" && kind !== "suggestionsHead"
                                              && kind !== "suggestion") || last
            width: list.width
            height: piece.height + (endsCard ? page.gap : 0)

            Loader {
                id: piece
                objectName: "textCheckRow_" + slot.kind
                x: page.columnX
                width: page.columnWidth
                sourceComponent: {
                    switch (slot.kind) {
                    case "score": return scoreCard
                    case "statistics": return statisticsCard
                    case "comment": return commentCard
                    case "corrected": return correctedCard
                    case "noErrors": return noErrorsCard
                    case "errorsHead": return errorsHead
                    case "error": return errorItem
                    case "suggestionsHead": return suggestionsHead
                    case "suggestion": return suggestionItem
                    }
                    return null
                }
                onLoaded: item.row = slot.modelData
            }
        }
    }

    // A card, or the top, middle or bottom piece of one drawn over several rows.
    component CardPiece: Item {
        id: cardPiece
        property bool roundTop: true
        property bool roundBottom: true
        default property alias content: pieceColumn.data
        property real padding: Ui.dp(16)
        property real spacing: Ui.dp(12)
        implicitHeight: pieceColumn.implicitHeight + (roundTop ? padding : 0) + (roundBottom ? padding : Ui.dp(4))

        Rectangle {
            anchors.fill: parent
            radius: page.cardRadius
            color: page.cardColor
        }
        Rectangle {
            visible: !cardPiece.roundTop
            width: parent.width
            height: page.cardRadius
            color: page.cardColor
        }
        Rectangle {
            visible: !cardPiece.roundBottom
            y: parent.height - height
            width: parent.width
            height: page.cardRadius
            color: page.cardColor
        }
        Column {
            id: pieceColumn
            x: cardPiece.padding
            y: cardPiece.roundTop ? cardPiece.padding : 0
            width: parent.width - 2 * cardPiece.padding
            spacing: cardPiece.spacing
        }
    }

    component CardTitle: Row {
        property string icon
        property string title
        property color iconColor: page.accentText
        spacing: Ui.dp(8)
        MaterialIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: parent.icon
            size: 22
            color: parent.iconColor
        }
        Text {
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            text: parent.title
            color: page.textColor
            font.pixelSize: Ui.sp(17)
            font.weight: Font.DemiBold
        }
    }

    // A text in a softly tinted box.
    component TintedText: Rectangle {
        property alias text: body.text
        property alias textObjectName: body.objectName
        property color tint: page.accent
        property color textColor: page.textColor
        property string icon
        width: parent ? parent.width : 0
        implicitHeight: Math.max(body.implicitHeight, boxIcon.visible ? boxIcon.height : 0) + Ui.dp(24)
        radius: Ui.dp(10)
        color: DesignTokens.withOpacity(tint, page.dark ? 0.16 : 0.08)
        border.width: Ui.dp(1)
        border.color: DesignTokens.withOpacity(tint, 0.3)
        MaterialIcon {
            id: boxIcon
            visible: parent.icon !== ""
            x: Ui.dp(12)
            y: Ui.dp(12)
            name: parent.icon
            size: 18
            color: parent.textColor
        }
        Text {
            id: body
            x: boxIcon.visible ? Ui.dp(40) : Ui.dp(12)
            y: Ui.dp(12)
            width: parent.width - x - Ui.dp(12)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: parent.textColor
            font.pixelSize: Ui.sp(15)
        }
    }

    // The score card's face: a diagonal tint of the band colour and its border.
    component BandBackground: RoundedFill {
        id: band
        property color color
        radius: page.cardRadius
        strokeColor: DesignTokens.withOpacity(band.color, 0.3)
        strokeWidth: Ui.dp(2)
        fillGradient: LinearGradient {
            x1: 0
            y1: 0
            x2: band.width
            y2: band.height
            GradientStop { position: 0; color: DesignTokens.withOpacity(band.color, 0.2) }
            GradientStop { position: 1; color: DesignTokens.withOpacity(band.color, 0.1) }
        }
    }

    Component {
        id: scoreCard
        Item {
            id: score
            objectName: "textCheckScoreCard"
            property textCheckRow row
            readonly property color scoreColor: page.readable(score.row.color)
            implicitHeight: scoreColumn.implicitHeight + Ui.dp(40)

            Rectangle {
                anchors.fill: parent
                radius: page.cardRadius
                color: page.cardColor
            }
            BandBackground {
                anchors.fill: parent
                color: score.row.color
            }
            Column {
                id: scoreColumn
                x: Ui.dp(20)
                y: Ui.dp(20)
                width: parent.width - Ui.dp(40)
                spacing: Ui.dp(16)

                Text {
                    textFormat: Text.PlainText
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "文本质量评分"
                    color: page.textColor
                    font.pixelSize: Ui.sp(18)
                    font.weight: Font.DemiBold
                }

                Item {
                    objectName: "textCheckScoreRing"
                    readonly property real fraction: score.row.fraction
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Ui.dp(140)
                    height: Ui.dp(140)
                    Shape {
                        id: ring
                        anchors.fill: parent
                        readonly property real stroke: Ui.dp(14)
                        readonly property real radius: (width - stroke) / 2
                        ShapePath {
                            strokeColor: DesignTokens.tones.strokeFaint
                            strokeWidth: ring.stroke
                            fillColor: "transparent"
                            PathAngleArc {
                                centerX: ring.width / 2
                                centerY: ring.height / 2
                                radiusX: ring.radius
                                radiusY: ring.radius
                                startAngle: 0
                                sweepAngle: 360
                            }
                        }
                        ShapePath {
                            strokeColor: score.row.color
                            strokeWidth: ring.stroke
                            fillColor: "transparent"
                            capStyle: ShapePath.RoundCap
                            PathAngleArc {
                                centerX: ring.width / 2
                                centerY: ring.height / 2
                                radiusX: ring.radius
                                radiusY: ring.radius
                                startAngle: -90
                                sweepAngle: 360 * score.row.fraction
                            }
                        }
                    }
                    Column {
                        anchors.centerIn: parent
                        Text {
                            textFormat: Text.PlainText
                            objectName: "textCheckScoreText"
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: score.row.scoreText
                            color: score.scoreColor
                            font.pixelSize: Ui.sp(40)
                            font.weight: Font.Black
                        }
                        Text {
                            textFormat: Text.PlainText
                            objectName: "textCheckGrade"
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: score.row.grade
                            color: score.scoreColor
                            font.pixelSize: Ui.sp(15)
                            font.weight: Font.DemiBold
                        }
                    }
                }

                Rectangle {
                    width: parent.width
                    implicitHeight: scoreRows.implicitHeight + Ui.dp(24)
                    radius: Ui.dp(12)
                    color: DesignTokens.withOpacity(page.cardColor, 0.7)
                    Column {
                        id: scoreRows
                        x: Ui.dp(16)
                        y: Ui.dp(12)
                        width: parent.width - Ui.dp(32)
                        spacing: Ui.dp(10)
                        Repeater {
                            model: [{icon: "book", label: "语法评分", value: score.row.grammarScoreText,
                                     color: score.row.grammarColor},
                                    {icon: "spellcheck", label: "拼写评分", value: score.row.spellingScoreText,
                                     color: score.row.spellingColor}]
                            RowLayout {
                                required property var modelData
                                width: scoreRows.width
                                spacing: Ui.dp(8)
                                MaterialIcon { name: modelData.icon; size: 20; color: page.mutedColor }
                                Text {
                                    textFormat: Text.PlainText
                                    Layout.fillWidth: true
                                    text: modelData.label
                                    color: page.textColor
                                    font.pixelSize: Ui.sp(15)
                                }
                                Text {
                                    textFormat: Text.PlainText
                                    text: modelData.value
                                    color: page.readable(modelData.color)
                                    font.pixelSize: Ui.sp(17)
                                    font.weight: Font.Bold
                                }
                            }
                        }
                        Rectangle {
                            width: parent.width
                            height: Ui.dp(1)
                            color: DesignTokens.withOpacity(page.mutedColor, 0.3)
                        }
                        Text {
                            textFormat: Text.PlainText
                            objectName: "textCheckProblemLine"
                            text: "共发现 " + (score.row.grammarCount + score.row.spellingCount) + " 处问题"
                            color: page.mutedColor
                            font.pixelSize: Ui.sp(14)
                        }
                    }
                }
            }
        }
    }

    Component {
        id: statisticsCard
        CardPiece {
            id: statistics
            objectName: "textCheckStatisticsCard"
            property textCheckRow row
            CardTitle { icon: "analytics"; title: "错误分类统计" }
            RowLayout {
                width: parent.width
                spacing: Ui.dp(12)
                Repeater {
                    model: [{name: "Grammar", icon: "book", count: statistics.row.grammarCount, label: "语法错误", color: FixedColors.red56},
                            {name: "Spelling", icon: "spellcheck", count: statistics.row.spellingCount, label: "拼写错误",
                             color: FixedColors.orange72}]
                    Rectangle {
                        required property var modelData
                        objectName: "textCheck" + modelData.name + "Tile"
                        readonly property color textTint: page.readable(modelData.color)
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        implicitHeight: tileColumn.implicitHeight + Ui.dp(24)
                        radius: Ui.dp(12)
                        color: DesignTokens.withOpacity(modelData.color, 0.1)
                        border.width: Ui.dp(1)
                        border.color: DesignTokens.withOpacity(modelData.color, 0.3)
                        Column {
                            id: tileColumn
                            anchors.centerIn: parent
                            spacing: Ui.dp(4)
                            MaterialIcon {
                                anchors.horizontalCenter: parent.horizontalCenter
                                name: modelData.icon
                                size: 26
                                color: parent.parent.textTint
                            }
                            Text {
                                textFormat: Text.PlainText
                                objectName: "count"
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: modelData.count
                                color: parent.parent.textTint
                                font.pixelSize: Ui.sp(28)
                                font.weight: Font.Black
                            }
                            Text {
                                textFormat: Text.PlainText
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: modelData.label
                                color: page.textColor
                                font.pixelSize: Ui.sp(14)
                            }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: commentCard
        CardPiece {
            id: comment
            objectName: "textCheckCommentCard"
            property textCheckRow row
            CardTitle { icon: "comment"; title: "总体评价" }
            TintedText { textObjectName: "textCheckComment"; text: comment.row.text }
        }
    }

    Component {
        id: correctedCard
        CardPiece {
            id: corrected
            objectName: "textCheckCorrectedCard"
            property textCheckRow row
            RowLayout {
                width: parent.width
                CardTitle { Layout.fillWidth: true; icon: "auto_fix_high"; title: "修正后的文本" }
                Rectangle {
                    objectName: "textCheckCopyButton"
                    implicitWidth: Ui.dp(36)
                    implicitHeight: Ui.dp(36)
                    radius: Ui.dp(10)
                    color: copyTap.containsMouse ? DesignTokens.withOpacity(page.accent, 0.12) : "transparent"
                    MaterialIcon {
                        anchors.centerIn: parent
                        name: "content_copy"
                        size: 20
                        color: page.accentText
                    }
                    TapArea {
                        id: copyTap
                        anchors.fill: parent
                        ringRadius: Ui.dp(10)
                        onTapped: if (page.controller) page.controller.copyCorrectedText()
                    }
                    AppToolTip {
                        visible: copyTap.containsMouse || copyTap.activeFocus
                        text: "复制"
                    }
                }
            }
            TintedText {
                textObjectName: "textCheckCorrectedText"
                text: corrected.row.text
                tint: FixedColors.green64
            }
        }
    }

    Component {
        id: noErrorsCard
        CardPiece {
            objectName: "textCheckNoErrorsCard"
            property textCheckRow row
            MaterialIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: "check_circle"
                size: 64
                color: FixedColors.green64
            }
            Text {
                textFormat: Text.PlainText
                anchors.horizontalCenter: parent.horizontalCenter
                text: "太棒了！没有发现错误"
                color: page.textColor
                font.pixelSize: Ui.sp(18)
                font.weight: Font.DemiBold
            }
            Text {
                textFormat: Text.PlainText
                anchors.horizontalCenter: parent.horizontalCenter
                text: "您的俄语文本非常标准"
                color: page.mutedColor
                font.pixelSize: Ui.sp(14)
            }
        }
    }

    Component {
        id: errorsHead
        CardPiece {
            objectName: "textCheckErrorsHead"
            property textCheckRow row
            roundBottom: false
            CardTitle { icon: "error_outline"; title: "详细错误列表"; iconColor: page.readable(FixedColors.red56) }
        }
    }

    Component {
        id: errorItem
        CardPiece {
            id: errorPiece
            objectName: "textCheckError"
            property textCheckRow row
            readonly property color kindText: page.readable(errorPiece.row.color)
            roundTop: false
            roundBottom: errorPiece.row.last
            spacing: Ui.dp(8)

            Rectangle {
                width: parent.width
                height: Ui.dp(1)
                color: DesignTokens.withOpacity(page.mutedColor, 0.25)
            }
            Row {
                spacing: Ui.dp(8)
                Rectangle {
                    objectName: "textCheckKindTag"
                    width: kindRow.implicitWidth + Ui.dp(16)
                    height: kindRow.implicitHeight + Ui.dp(8)
                    radius: Ui.dp(8)
                    color: DesignTokens.withOpacity(errorPiece.row.color, 0.15)
                    border.width: Ui.dp(1)
                    border.color: errorPiece.row.color
                    Row {
                        id: kindRow
                        anchors.centerIn: parent
                        spacing: Ui.dp(4)
                        MaterialIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: errorPiece.row.kindIcon
                            size: 16
                            color: errorPiece.kindText
                        }
                        Text {
                            textFormat: Text.PlainText
                            objectName: "textCheckKindLabel"
                            anchors.verticalCenter: parent.verticalCenter
                            text: errorPiece.row.kindLabel
                            color: errorPiece.kindText
                            font.pixelSize: Ui.sp(13)
                            font.weight: Font.DemiBold
                        }
                    }
                }
                Rectangle {
                    width: positionText.implicitWidth + Ui.dp(16)
                    height: positionText.implicitHeight + Ui.dp(8)
                    radius: Ui.dp(8)
                    color: DesignTokens.withOpacity(page.mutedColor, 0.12)
                    Text {
                        textFormat: Text.PlainText
                        id: positionText
                        anchors.centerIn: parent
                        text: "位置: " + errorPiece.row.position
                        color: page.mutedColor
                        font.pixelSize: Ui.sp(13)
                    }
                }
            }
            TintedText {
                textObjectName: "textCheckErrorText"
                icon: "close"
                text: errorPiece.row.errorText
                tint: FixedColors.red56
                textColor: page.readable(FixedColors.red56)
            }
            TintedText {
                textObjectName: "textCheckCorrection"
                icon: "check"
                text: errorPiece.row.correction
                tint: FixedColors.green64
                textColor: page.readable(FixedColors.green64)
            }
            TintedText {
                textObjectName: "textCheckDescription"
                icon: "lightbulb_outline"
                text: errorPiece.row.description
                tint: page.accent
            }
        }
    }

    Component {
        id: suggestionsHead
        CardPiece {
            objectName: "textCheckSuggestionsHead"
            property textCheckRow row
            roundBottom: false
            CardTitle { icon: "tips_and_updates"; title: "改进建议" }
        }
    }

    Component {
        id: suggestionItem
        CardPiece {
            id: suggestionPiece
            objectName: "textCheckSuggestion"
            property textCheckRow row
            roundTop: false
            roundBottom: suggestionPiece.row.last
            RowLayout {
                width: parent.width
                spacing: Ui.dp(12)
                Rectangle {
                    Layout.alignment: Qt.AlignTop
                    implicitWidth: Ui.dp(26)
                    implicitHeight: Ui.dp(26)
                    radius: width / 2
                    color: page.accent
                    Text {
                        textFormat: Text.PlainText
                        anchors.centerIn: parent
                        text: suggestionPiece.row.number
                        color: "white"
                        font.pixelSize: Ui.sp(13)
                        font.weight: Font.Bold
                    }
                }
                Text {
                    objectName: "textCheckSuggestionText"
                    Layout.fillWidth: true
                    text: suggestionPiece.row.text
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: page.textColor
                    font.pixelSize: Ui.sp(15)
                }
            }
        }
    }
}
