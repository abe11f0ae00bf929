#pragma once

#include "results/rules/TemplateResult.h"
#include "ui/Forms.h"

#include <functional>
#include <vector>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QToolBar;
class FlexGrid;

/// "Templates": the editor of a department's rich-text result templates (the
/// department in `G.ResultDepartment`). Lists them, writes a new one (a description and a
/// text formatted through the toolbar), changes or deletes one, and assigns a template
/// to the department's exams. The template result window shows it modal from its
/// "&Templates..." button.
class frmResultTemplates : public Form {
    Q_OBJECT
public:
    explicit frmResultTemplates(QWidget* parent = nullptr);

    void Form_Load() override;

    /// True while the fields hold a template picked from the list.
    bool TemplateEditMode = false;

    FlexGrid* Grid1;
    QLineEdit* txtDescription;
    QLabel* lblFormatID;
    QLabel* lblAreaSection;
    QTextEdit* txtInterpretation;
    QToolBar* tbrFormatting;
    QLabel* lblPageNum;
    QLabel* lblLineBreaks;
    QPushButton* cmdAdd;
    QPushButton* cmdAddInterpretation;
    QPushButton* cmdSave;
    QPushButton* cmdDeleteForm;
    QPushButton* cmdAssign;
    QPushButton* Command1;
    QPushButton* cmdCancel;
    // The exam panel.
    QGroupBox* Frame3;
    FlexGrid* grdExams;
    QCheckBox* chkSelect;
    QPushButton* cmdSet;
    QPushButton* cmdClose;

    /// The toolbar's button of a key ("Bold", "AlignCenter", ...).
    QAction* formattingButton(const QString& key) const;

public Q_SLOTS:
    void Grid1_Click();
    void Grid1_DblClick();
    void cmdAdd_Click();
    void cmdAddInterpretation_Click();
    void cmdSave_Click();
    void cmdDeleteForm_Click();
    void cmdAssign_Click();
    void grdExams_Click();
    void chkSelect_Click();
    void cmdSet_Click();
    void cmdClose_Click();
    void Command1_Click();
    void cmdCancel_Click();
    void tbrFormatting_ButtonClick(const QString& key);
    void txtInterpretation_SelChange();

    void SelectAlignLeft();
    void SelectAlignCenter();
    void SelectAlignRight();

protected:
    void showEvent(QShowEvent* e) override;
    /// The close box, Esc and "&Cancel" ask before a template typed and not saved goes.
    void closeEvent(QCloseEvent* e) override;

private:
    /// Runs a store of the template; one the database refuses is told as the template
    /// not saved (nothing was), then in the database's words.
    void storing(const std::function<void()>& store);
    void LoadTemplateList();
    void ShowAssignmentMarks();
    void ShowFontDialog();
    void ShowColorDialog();
    void ToggleBold();
    void ToggleItalic();
    void ToggleUnderline();
    void ToggleBullets();
    void SelectionToLowerCase();
    void SelectionToUpperCase();
    void setAlignment(Qt::Alignment a, const QString& key);
    void showTemplateText(const QString& rtf);
    QString templateText() const;
    void lockText(bool locked);
    /// What the fields show now is what was filled in (emptied, or a template picked):
    /// nothing typed is lost from here.
    void fieldsFilled();
    /// The description or the text differs from what was filled in.
    bool hasTyping() const;
    /// True when nothing typed would be lost, or the user agrees to lose it.
    bool mayDropTyping();
    void wireEvents();
    // The constructor's parts, in the order it builds them.
    QWidget* buildFormList();
    QWidget* buildEditor();
    void buildFormattingBar(QWidget* fraText);
    void buildButtons();
    void buildExamPanel();
    void layOut(QWidget* fraForms, QWidget* fraText);

    std::vector<results::ResultTemplate> m_templates;
    std::vector<results::ExamAssignment> m_exams;
    std::vector<bool> m_ticked; // the exam panel's ticks as the user left them
    // The fields as last filled in, against which typing is found.
    QString m_filledDescription;
    QString m_filledText;
};
