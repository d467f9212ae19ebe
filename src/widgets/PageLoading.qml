import QtQuick
import Queyan.Widgets

// The body of a page whose data is loading: the loading picture on a panel,
// centred in the whole page, with the message under it.
LoadingAnimation {
    property string message

    type: LoadingType.Gif
    size: LoadingSize.Large
    text: message !== "" ? message : "加载中..."
    showBackground: true
    fullScreen: true
}
