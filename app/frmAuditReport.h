#pragma once

#include "pricing/frmSearchRevenue.h"
#include "ui/Forms.h"

#include <QDate>
#include <QVariantList>
#include <array>

class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

/// The audit, summary and income report dialog: the period and all revenues or one,
/// then the report. The main window sets `SettingType` ("Audit", "Summary",
/// "Income_Detailed" or "Income_Summary") and shows it modally.
class frmAuditReport : public Form, public RevenueSearchTarget {
    Q_OBJECT
public:
    explicit frmAuditReport(QWidget* parent = nullptr);

    /// Set by the caller before the dialog loads.
    QString SettingType;
    /// The server's day when the window loaded: the last day a period may end on.
    QDate reportDate;
    /// "A" all revenues, "B" one revenue.
    QString RevenueScope() const { return m_revenueScope; }

    /// The report file, viewer caption and parameters of a setting and scope; no file
    /// when none applies (an income report over all revenues).
    struct ReportChoice {
        QString file;
        QString caption;
        QVariantList parameters;
    };
    ReportChoice ChooseReport(const QString& from, const QString& to) const;

    void Form_Load() override;

    QGroupBox* Frame1;
    std::array<QDateEdit*, 2> dtpPeriod;
    QRadioButton* optSingle;
    QRadioButton* optAll;
    QLineEdit* txtRevenueid;
    QPushButton* cmdRevenueSearch;
    QLineEdit* txtDescription;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

    // RevenueSearchTarget
    QString revenueIdText() const override;
    void takeRevenue(const QString& revenueId, const QString& revenueName) override;

public Q_SLOTS:
    void optAll_Click();
    void optSingle_Click();
    void txtRevenueid_KeyPress(int& keyAscii);
    void cmdRevenueSearch_Click();
    void cmdOk_Click();
    void cmdCancel_Click();

private:
    void wireEvents();
    QString m_revenueScope = QStringLiteral("A");
};
