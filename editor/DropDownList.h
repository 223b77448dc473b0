#pragma once
// A drop-down list (no edit field) whose opened list is DroppedHeight pixels tall, or as tall as its
// items when they need less; it drops below the list, or above it where the screen has no room
// below. The style's own popup would make a long list as tall as the screen.
#include <QComboBox>

namespace qm {

class DropDownList : public QComboBox {
    Q_OBJECT
public:
    explicit DropDownList(QWidget* parent);

    static constexpr int DroppedHeight = 400;

    void showPopup() override;
};

} // namespace qm
