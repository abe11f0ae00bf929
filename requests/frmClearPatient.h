#pragma once

#include "ui/Forms.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

/// "Clear Patient": one discharge notice of the current revenue with its patient and
/// admission. A notice not cleared yet takes the clearing remarks and Save clears the
/// patient for discharge (with its audit line, in one transaction); a cleared one shows
/// who cleared it, when and why, read-only. Modal.
class frmClearPatient : public Form {
    Q_OBJECT
public:
    /// Shows the notice of the admission modally over `owner`.
    static void ShowFor(QWidget* owner, const QString& idNum);

    explicit frmClearPatient(QWidget* parent = nullptr);

    void Form_Load() override;

    /// The admission number of the notice to show; set before the load.
    QString IdNum;

    QLabel* lblTitle;
    QGroupBox* fraHospital;
    QLineEdit* txtHospNo;
    QLineEdit* txtAdmNo;
    QLineEdit* txtAdmDate;
    QLineEdit* txtRoomNo;
    QLineEdit* txtDoctor;
    QGroupBox* fraName;
    QLineEdit* txtSname;
    QLineEdit* txtFname;
    QLineEdit* txtMname;
    QGroupBox* fraNotice;
    QLineEdit* txtNoticeDate;
    QLineEdit* txtOrderDate;
    QLineEdit* txtDischargeNurse;
    QPlainTextEdit* txtRemarks;
    QGroupBox* fraClearing;
    QLineEdit* txtClearDate;
    QLineEdit* txtClearedBy;
    QPlainTextEdit* txtClearRemarks;
    QPushButton* cmdSave;
    QPushButton* cmdIgnore;

public Q_SLOTS:
    void cmdSave_Click();
    void cmdIgnore_Click();
};
