pragma ComponentBehavior: Bound
import QtQuick
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Morphology

// The analysis of one word: its part of speech, normal forms (tappable) and
// grammemes, and the root and aspect when they came.
Column {
    id: root

    // A smartAnalysisResult and a rootAspectAnalysisResult; either may be absent.
    property var smartResult
    property var rootAspectResult
    readonly property bool hasRootAspect: rootAspectResult !== undefined && rootAspectResult !== null
                                          && rootAspectResult.rootAnalysis !== undefined

    signal wordTap(string word)

    spacing: Ui.dp(8)

    Text {
        objectName: "morphologyPos"
        width: parent.width
        text: root.smartResult ? "词性：" + MorphologyTranslator.translatePos(root.smartResult.primaryPos) : ""
        color: AppColor.themeTextColor
        font.pixelSize: Ui.sp(15)
        font.weight: Font.DemiBold
    }
    Flow {
        width: parent.width
        spacing: Ui.dp(6)
        visible: !!root.smartResult && root.smartResult.normalForms.length > 0
        Text {
            text: "原形："
            color: AppColor.themeSecondaryTextColor
            font.pixelSize: Ui.sp(14)
        }
        Repeater {
            model: root.smartResult ? root.smartResult.normalForms : []
            ClickableWord {
                required property string modelData
                objectName: "morphologyNormalForm"
                word: modelData
                font.pixelSize: Ui.sp(14)
                onTap: word => root.wordTap(word)
            }
        }
    }
    Repeater {
        model: root.smartResult ? root.smartResult.posTags : []
        Text {
            required property posTag modelData
            width: root.width
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: modelData.word + "：" + modelData.grammemes.map(g => MorphologyTranslator.translateGrammeme(g)).join("，")
            color: AppColor.themeSecondaryTextColor
            font.pixelSize: Ui.sp(13)
        }
    }
    Repeater {
        model: root.hasRootAspect ? root.rootAspectResult.rootAnalysis : []
        Text {
            required property rootAspectAnalysis modelData
            objectName: "morphologyRootAspect"
            width: root.width
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: [modelData.word,
                   modelData.root ? "词根：" + modelData.root : "",
                   modelData.aspectLabel ? "体：" + modelData.aspectLabel : "",
                   modelData.aspectPairWord ? "对应体：" + modelData.aspectPairWord : ""].filter(t => t).join("，")
            color: AppColor.themeSecondaryTextColor
            font.pixelSize: Ui.sp(13)
        }
    }
}
