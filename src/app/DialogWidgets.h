// Pieces shared by the dialog windows: the OK and cancel buttons, the small
// preview staff drawn through the core's drawing, and control names. Every
// control is named after its number in the dialog ("1049"), so that tests and
// tools find it.
#pragma once

#include <QDialog>
#include <QString>
#include <QWidget>
#include <functional>

#include "app/QtPorts.h"

class QDialogButtonBox;
class QPushButton;
class Surface;

template <class W>
W* Named(W* widget, int id) {
    widget->setObjectName(QString::number(id));
    return widget;
}

// "&Tamam" (1, default) and "&Iptal" (2); the caller connects OK, cancel rejects.
QDialogButtonBox* OkCancelButtons(QDialog* dialog, const char* ok = "&Tamam",
                                  const char* cancel = "&Iptal");
QPushButton* OkButton(QDialogButtonBox* buttons);

// A window caption of the core (UTF-8).
inline void SetCaption(QDialog* dialog, std::string_view caption) {
    dialog->setWindowTitle(Q(caption));
}

// Paints a part of the dialog with the core's drawing: `box` is the part in
// the dialog's device units, `draw` draws in those units.
class PreviewWidget : public QWidget {
public:
    struct Box {
        int left, top, right, bottom;
    };
    PreviewWidget(Box box, std::function<void(Surface&)> draw, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Box box_;
    std::function<void(Surface&)> draw_;
};
