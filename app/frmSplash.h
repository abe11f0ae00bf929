#pragma once

#include "ui/Forms.h"

class QLabel;
class QPlainTextEdit;

/// The start-up window: the program's name and version and the log of the start-up
/// steps, newest on top.
class frmSplash : public Form {
    Q_OBJECT
public:
    frmSplash();

    QLabel* imgLogo;
    QLabel* lblProductName;
    QLabel* lblDepartment;
    QLabel* lblLoading;
    QLabel* lblVersion;
    QPlainTextEdit* txtLog;

    void Form_Load() override;
};
