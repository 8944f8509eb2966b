/*
 * Builds the OK and cancel button box and the preview widget that the dialogs share. The buttons
 * are found again by their object names. The preview paints through the core's drawing code on a
 * QtSurface placed over the widget.
 */
#include "app/DialogWidgets.h"

#include <QDialogButtonBox>
#include <QPainter>
#include <QPushButton>

#include "qt/QtSurface.h"

// Only the cancel side is wired here. Accepting is left to each dialog, so it can check its input
// before closing.
QDialogButtonBox* OkCancelButtons(QDialog* dialog, const char* ok, const char* cancel) {
    auto* buttons = new QDialogButtonBox(dialog);
    QPushButton* okButton =
        Named(buttons->addButton(QString::fromUtf8(ok), QDialogButtonBox::AcceptRole), 1);
    okButton->setDefault(true);
    Named(buttons->addButton(QString::fromUtf8(cancel), QDialogButtonBox::RejectRole), 2);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

QPushButton* OkButton(QDialogButtonBox* buttons) {
    // Looks the button up by the name "1" given by Named. It returns null if the box has no button
    // with that name.
    return buttons->findChild<QPushButton*>(QStringLiteral("1"));
}

PreviewWidget::PreviewWidget(Box box, std::function<void(Surface&)> draw, QWidget* parent)
    : QWidget(parent), box_(box), draw_(std::move(draw)) {
    // The widget takes exactly the box's size. For example, a box of {10, 20, 110, 70} gives a
    // 100×50 widget.
    setFixedSize(box.right - box.left, box.bottom - box.top);
    setObjectName(QStringLiteral("preview"));
}

void PreviewWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    // Shifts the drawing so the box's top-left corner lands on the widget's origin, letting
    // `draw_` keep using dialog units.
    painter.translate(-box_.left, -box_.top);
    QtSurface surface(painter, false);
    draw_(surface);
}
