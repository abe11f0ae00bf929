/*
 * Shows the program's message requests as a modal QMessageBox. The request's icon and button codes
 * become Qt icons and standard buttons, the default-button flags pick the focused button, and the
 * button pressed is turned back into its answer code. fitTitle widens a box so its title fits, and
 * installMessageBoxes registers a single static instance as the default service.
 */
#include "ui/MessageBoxes.h"

#include "data/Messages.h"

#include <QApplication>
#include <QGridLayout>
#include <QSpacerItem>
#include <QMessageBox>
#include <QPushButton>

namespace {

class RealMessages : public MessageService {
public:
    int show(const MessageRequest& r) override
    {
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(r.title);
        box.setText(r.text);
        ui::fitTitle(box);
        switch (r.icon()) {
        case vbCritical: box.setIcon(QMessageBox::Critical); break;
        case vbQuestion: box.setIcon(QMessageBox::Question); break;
        case vbExclamation: box.setIcon(QMessageBox::Warning); break;
        case vbInformation: box.setIcon(QMessageBox::Information); break;
        default: break;
        }
        // Buttons are kept in display order, so the default-button index and the answer lookup
        // both use this one list.
        struct B { QMessageBox::StandardButton std; int answer; };
        QList<B> buttons;
        switch (r.buttons()) {
        case vbOKCancel: buttons = {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}}; break;
        case vbAbortRetryIgnore:
            buttons = {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
            break;
        case vbYesNoCancel:
            buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
            break;
        case vbYesNo: buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}}; break;
        case vbRetryCancel: buttons = {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}}; break;
        default: buttons = {{QMessageBox::Ok, vbOK}}; break;
        }
        QMessageBox::StandardButtons set;
        for (const B& b : buttons)
            set |= b.std;
        box.setStandardButtons(set);
        int defIndex = 0;
        if (r.style & vbDefaultButton2) defIndex = 1;
        // If both flags are set, the third button wins. An index past the list, such as button 3
        // on OK/Cancel, leaves Qt's own default.
        if (r.style & vbDefaultButton3) defIndex = 2;
        if (defIndex < buttons.size())
            box.setDefaultButton(buttons[defIndex].std);
        const auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
        for (const B& b : buttons)
            if (b.std == pressed)
                return b.answer;
        // Closed with Esc or the window's close box.
        if (set.testFlag(QMessageBox::Cancel)) return vbCancel;
        // Without Cancel, Esc answers No. Otherwise it gets the first button's answer, which is OK
        // for an OK-only box.
        if (set.testFlag(QMessageBox::No)) return vbNo;
        return buttons.first().answer;
    }
};

} // namespace

void ui::fitTitle(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid || box.windowTitle().isEmpty())
        return;
    // The title bar's own buttons and icon take about this much beside the title.
    constexpr int kTitleBarExtras = 140;
    const int wanted = box.fontMetrics().horizontalAdvance(box.windowTitle()) + kTitleBarExtras;
    // A zero-height spacer spanning every column in a new bottom row forces the grid to be at
    // least as wide as the title plus the extras.
    grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

void ui::installMessageBoxes()
{
    // The function-local static lives until the program ends, so the registered pointer stays
    // valid, and repeated calls register the same instance.
    static RealMessages real;
    setDefaultMessageService(&real);
}
