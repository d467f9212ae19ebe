import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets
import Queyan.Stress

// The input card: the field (every edit goes to the controller; its Enter
// only commits) and the query and clear buttons.
CardFrame {
    id: section

    property StressController controller
    property bool large: false

    objectName: "stressInputSection"
    spacing: Ui.dp(large ? 16 : 12)

    Text {
        text: "输入俄语单词或句子"
        textFormat: Text.PlainText
        color: AppColor.themeTextColor
        font.pixelSize: Ui.sp(section.large ? 18 : 16)
        font.weight: Font.DemiBold
    }
    UnifiedSearchBar {
        objectName: "stressInputField"
        width: parent.width
        horizontalMargin: 0
        verticalMargin: Ui.dp(4)
        initialText: section.controller ? section.controller.inputText : ""
        hintText: "例如：привет 或 привет мир"
        onChanged: text => section.controller.setInputText(text)
    }
    RowLayout {
        width: parent.width
        spacing: Ui.dp(12)
        StressButton {
            objectName: "stressQueryButton"
            Layout.fillWidth: true
            text: "查询重音"
            icon: "search"
            busy: section.controller ? section.controller.isLoading : false
            large: section.large
            onTapped: section.controller.queryStress()
        }
        StressButton {
            objectName: "stressClearButton"
            text: "清空"
            outlined: true
            large: section.large
            onTapped: section.controller.clearInput()
        }
    }
}
