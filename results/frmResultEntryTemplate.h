#pragma once

#include "results/ResultWindow.h"
#include "results/rules/TemplateResult.h"

#include <vector>

class QCheckBox;
class QTextEdit;
class FlexGrid;

/// "Result Entry": an exam's result written as rich text on one of its department's
/// templates, with the reading doctor and the staff member who prepared it (the
/// department's medical technologists; the user by default). Saved with the template
/// bookkeeping and an audit line, printed as StandardResults.rpt.
///
/// No command opens it. An opener hands it the exam (`openExam`: patient, slip, result
/// number or "NEW", item, amount, department, and for a stored result its number with
/// `editMode`), may fill `txtCaseNum`, and shows it. The templates that already hold
/// this exam's result are marked grey; a pick loads that result, or the template.
class frmResultEntryTemplate : public results::ResultWindow {
    Q_OBJECT
public:
    explicit frmResultEntryTemplate(QWidget* parent = nullptr);

    void openExam(const results::ResultExam& exam) override;

    /// The template last picked (or the default one a new result starts on).
    const QString& SelectedFormatID() const { return m_selectedFormatId; }

    QLineEdit* txtRevenueid;
    QLineEdit* txtCaseNum;
    QLabel* lblPatName;
    QLabel* lblAreaSection;
    QLineEdit* txtArea;
    QLabel* lblForms;
    FlexGrid* Grid1;
    QLabel* lblTemplateTitle;
    QLabel* Label3;
    QTextEdit* txtInterpretation;
    QCheckBox* chkExamInfo;
    QGroupBox* fraExamData;
    QLabel* lblExamData;
    QPushButton* cmdPrint;
    QPushButton* mTemplates;
    QPushButton* cmdCancel; ///< the frame's close button, "Close/Cancel"

public Q_SLOTS:
    void Grid1_Click();
    void chkExamInfo_Click();
    void cmdPrint_Click();
    void mTemplates_Click();

protected:
    void clearResult() override;
    bool loadResult(const QString& resultId) override;
    void lockResult(bool locked) override;
    std::optional<data::Refusal> checkResult() override;
    QString saveResult(const results::ResultHeader& header) override;
    void printResult(const QString& resultId) override;
    Recordset staffList() const override;

private:
    void LoadTemplateList();
    // The constructor's parts, in the order it builds them.
    void configureFrame();
    void buildHeading();
    void buildTemplateList();
    void buildExamData();
    QWidget* buildInterpretation();
    void layOutResultArea(QWidget* fraRes);
    void wireEvents();
    void MarkTemplatesWithResult();
    void showText(const QString& rtf);
    results::TemplateResultKey keyFor(const QString& formatId) const;

    std::vector<results::ResultTemplate> m_templates;
    QString m_selectedFormatId;
    bool m_textEdited = false; // typed into since the last template or result was shown
    bool m_showing = false;
};
