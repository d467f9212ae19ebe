import QtQuick
import Queyan.Widgets

// The small ring a button shows instead of its label while its request runs.
LoadingAnimation {
    type: LoadingType.Circular
    size: LoadingSize.Small
    showBackground: false
    fullScreen: false
}
