#pragma once

#include <QComboBox>

namespace platform {

// A drop-down list that reports every closing of its list, whether or not
// the choice changed, once the choice made in the list is the box's own.
class CloseUpComboBox : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    void showPopup() override;
    void hidePopup() override;

    // From the opening of the list until its closing has been reported.
    bool isDroppedDown() const { return droppedDown_; }

signals:
    void closedUp();

private:
    bool droppedDown_ = false;
};

} // namespace platform
