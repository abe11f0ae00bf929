#pragma once

#include "ui/Forms.h"

#include <QIcon>
#include <QPointer>
#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class PatientListView;
class PatientListModel;

/// The patient search list: finds an in-patient or out-patient by last name, hospital
/// number or admission number. A click on a row makes that patient the selected
/// patient; a double-click (or a character typed in the list) opens the ward request
/// window for the patient.
class frmSearchPatient : public Form {
    Q_OBJECT
public:
    frmSearchPatient();

    void Form_Load() override;

    /// Reloads the list from the type options and the three boxes.
    void LoadPatientData();

    QLabel* Label2;
    std::array<QRadioButton*, 2> optPatientType{};
    std::array<QLabel*, 3> lblSearch{};
    std::array<QLineEdit*, 3> txtSearch{};
    QPushButton* cmdSearch;
    QPushButton* cmdClose;
    PatientListView* ListView1;
    /// The rows ListView1 shows.
    PatientListModel* ListModel;
    /// The list's small icon, keyed "Patient".
    QIcon ImageList2Patient;

    /// The patient type letter of the last load ("I" or "O"; empty before the first).
    QString patientType() const { return m_patientType; }
    /// True once the list has been loaded since the window was created.
    bool loadedOnce() const { return m_loadedOnce; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }

public Q_SLOTS:
    void Form_Activate();
    void Form_Resize();
    void txtSearch_GotFocus(int index);
    void txtSearch_KeyPress(int index, int& keyAscii);
    void cmdSearch_Click();
    void optPatientType_Click(int index);
    void ListView1_Click();
    void ListView1_DblClick();
    void ListView1_KeyPress(int& keyAscii);
    void ListView1_ColumnClick(int column);
    void cmdClose_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void wireEvents();
    void placeWindow();
    void fitColumns();
    // Sets the type options to a type letter without reloading.
    void showType(const QString& type);
    // The row picked in the list (selected and current), or -1.
    int selectedRow() const;
    void openRequestWindow(const QString& hospNum, const QString& idNum);
    // Empties the boxes a search by box `index` does not read (all three for the last name).
    void clearOtherBoxes(int index);

    QString m_patientType;
    // The row last opened in the request window.
    QString m_hospNum;
    QString m_idNum;
    bool m_placed = false;
    bool m_loadedOnce = false;
    QRect m_placedGeometry;   // where the window was last placed (unmoved while equal)
    QPointer<QWidget> m_lastActive;   // the main window's active window before
    int m_sortKey = -1;   // no header clicked yet: rows in the order found
    // Starts as descending so that the first header click sorts ascending.
    Qt::SortOrder m_sortOrder = Qt::DescendingOrder;
};
