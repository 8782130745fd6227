#include "platform/controls/CloseUpComboBox.h"

namespace platform {

void CloseUpComboBox::showPopup() {
    droppedDown_ = true;
    QComboBox::showPopup();
}

void CloseUpComboBox::hidePopup() {
    QComboBox::hidePopup();
    if (!droppedDown_)
        return;
    // The list closes first and hands its choice to the box afterwards, in
    // the same event: report the closing once that is done.
    QMetaObject::invokeMethod(
        this,
        [this] {
            droppedDown_ = false;
            emit closedUp();
        },
        Qt::QueuedConnection);
}

} // namespace platform
