// Holds what frmEMGResult, frmEEGResult and frmStandardResult share: the findings
// result window.
#pragma once

#include "results/ResultWindow.h"
#include "results/rules/FindingsResult.h"

#include <QList>

class QLabel;
class QPlainTextEdit;

namespace results {

/// The result windows written as findings and an interpretation (EMG, EEG, standard),
/// on the result-window frame: two title lines, the findings boxes (four numbered ones
/// or one), the interpretation, read, checked and saved through the one findings
/// engine of their kind. A window configures it and prints its own report.
class FindingsResultWindow : public ResultWindow {
    Q_OBJECT
public:
    /// What tells one findings window from another.
    struct Layout {
        ResultWindowKind kind;
        QString title;          ///< the window's caption
        QString heading;        ///< the first title line
        QString subHeading;     ///< the second title line
        QString staffCaption;   ///< the staff box's caption, with its access key
        QString findingsNote;   ///< beside the last of several findings boxes
    };
    FindingsResultWindow(const Layout& layout, QWidget* parent = nullptr);

    /// `txtFindings1` .. `txtFindings4` (EMG) or the one `txtFindings`.
    QList<QPlainTextEdit*> txtFindings;
    QPlainTextEdit* txtInterpretation;
    QLabel* lblHeading;
    QLabel* lblSubHeading;

    /// The result as typed.
    FindingsResult typedResult() const;

protected:
    void clearResult() override;
    bool loadResult(const QString& resultId) override;
    void lockResult(bool locked) override;
    std::optional<data::Refusal> checkResult() override;
    QString saveResult(const ResultHeader& header) override;
    void staffPicked() override;

    ResultWindowKind kind() const { return m_kind; }

private:
    ResultWindowKind m_kind;
};

} // namespace results
