#pragma once

#include "ui/Forms.h"

class FlexGrid;
class QPushButton;

/// The logged-in user's departments; the one set as default is stored and taken at
/// the next start-up.
class frmUserRights : public Form {
    Q_OBJECT
public:
    explicit frmUserRights(QWidget* parent = nullptr);

    void Form_Load() override;

    FlexGrid* grdUserRights;
    QPushButton* cmdSetDefault;
    QPushButton* cmdSelect;
    QPushButton* cmdClose;

public Q_SLOTS:
    void cmdSetDefault_Click();
    void cmdSelect_Click();
    void cmdClose_Click();

private:
    void wireEvents();
};
