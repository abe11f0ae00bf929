#pragma once

#include "ui/Forms.h"

class QLabel;

/// The picture behind the main window's other child windows.
class frmBackground : public Form {
    Q_OBJECT
public:
    frmBackground();

    QLabel* imgPicture;

    void Form_Load() override;
    /// False when the picture file is missing or unreadable: the window is blank.
    bool hasPicture() const { return m_hasPicture; }
    /// Places a window in the main window's client area: centred across, its top half
    /// the client's height less this window's own height.
    void CenterForm(QWidget* window);

protected:
    bool event(QEvent* e) override;

private:
    bool m_hasPicture = false;
};
