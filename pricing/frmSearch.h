#pragma once

#include "pricing/rules/clsRevenueCode.h"
#include "pricing/SearchDialogBase.h"

/// "Search Department": the revenue list a charge window offers when a typed department
/// code is not found exactly. The list opens unfiltered (whatever `Criteria` says) and
/// narrows as the user types; Select hands back the revenue code of the current row.
///
/// Callers go through `Ask` (the search dialog of `clsRevenueCode`), which shows it
/// modally and answers `Valid` and `ResultCode`.
class frmSearch : public SearchDialogBase {
    Q_OBJECT
public:
    explicit frmSearch(QWidget* parent = nullptr);

    // Accepted and kept; the list, caption and search do not depend on them.
    void setSearchCaption(const QString& caption) { m_searchCaption = caption; }
    void setQuery(const QString& query) { m_query = query; }
    void setCriteria(const QString& criteria) { m_criteria = criteria; }
    QString SearchCaption() const { return m_searchCaption; }
    QString Query() const { return m_query; }
    QString Criteria() const { return m_criteria; }

    /// The revenue code of the row last selected; kept for the run.
    static QString ResultCode() { return s_resultCode; }
    /// The last closing was by Select.
    static bool Valid() { return s_valid; }
    /// With it set at load the search box is disabled and the list takes the focus.
    /// Kept for the run.
    static void setDisableSearch(bool on) { s_disableSearch = on; }
    static bool DisableSearch() { return s_disableSearch; }
    /// Back to the run's start: nothing selected, the search box enabled (tests).
    static void resetRunState()
    {
        s_resultCode.clear();
        s_valid = false;
        s_disableSearch = false;
    }

    void Form_Load() override;

    QLabel* lblSTitle;

    /// Shows the dialog modally for a revenue check and answers what the user chose.
    static clsRevenueCode::SearchAnswer Ask(const clsRevenueCode::SearchRequest& request);

protected:
    void runSearch(const QString& text) override;
    void selectRow(int row) override;
    bool upperCaseTyping() const override { return true; }

private:
    QString m_searchCaption;
    QString m_query;
    QString m_criteria;

    static QString s_resultCode;
    static bool s_valid;
    static bool s_disableSearch;
};
