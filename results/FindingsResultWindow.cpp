#include "results/FindingsResultWindow.h"

#include "data/Formats.h"
#include "ui/Layout.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace results {

namespace {

QPlainTextEdit* textBox(QWidget* parent, const QString& name)
{
    auto* t = new QPlainTextEdit(parent);
    t->setObjectName(name);
    // Enter starts a new line; Tab moves on, as in the other boxes of the window.
    t->setTabChangesFocus(true);
    t->setMinimumHeight(ui::twips(700, parent));
    return t;
}

} // namespace

FindingsResultWindow::FindingsResultWindow(const Layout& layout, QWidget* parent)
    : ResultWindow(layout.kind, parent), m_kind(layout.kind)
{
    setWindowTitle(layout.title);
    setStaffCaption(layout.staffCaption);

    lblHeading = ui_parts::label(this, "lblHeading", layout.heading);
    lblSubHeading = ui_parts::label(this, "lblSubHeading", layout.subHeading);
    for (QLabel* l : {lblHeading, lblSubHeading}) {
        l->setAlignment(Qt::AlignCenter);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }

    const int count = findingsLayout(layout.kind).findings;
    auto* grid = new QGridLayout;
    auto* findingsCaption = ui_parts::label(this, "lblFindings", QStringLiteral("&Findings:"));
    grid->addWidget(findingsCaption, 0, 0, 1, 2);
    int row = 1;
    for (int i = 1; i <= count; ++i) {
        QPlainTextEdit* box = textBox(this, count == 1 ? QStringLiteral("txtFindings") : QStringLiteral("txtFindings%1").arg(i));
        txtFindings << box;
        if (count > 1)
            grid->addWidget(new QLabel(QStringLiteral("%1.").arg(i), this), row, 0, Qt::AlignTop);
        grid->addWidget(box, row++, 1);
    }
    findingsCaption->setBuddy(txtFindings.first());
    if (count > 1 && !layout.findingsNote.isEmpty())
        grid->addWidget(ui_parts::label(this, "lblFindingsNote", layout.findingsNote), row++, 1);
    txtInterpretation = textBox(this, QStringLiteral("txtInterpretation"));
    auto* interpretationCaption = ui_parts::label(this, "lblInterpretation", QStringLiteral("&Interpretation:"));
    interpretationCaption->setBuddy(txtInterpretation);
    grid->addWidget(interpretationCaption, row++, 0, 1, 2);
    grid->addWidget(txtInterpretation, row++, 1);
    grid->setColumnStretch(1, 1);

    resultArea()->addWidget(lblHeading);
    resultArea()->addWidget(lblSubHeading);
    resultArea()->addLayout(grid, 1);

    QList<QWidget*> order{txtReaderId, txtReader, cmdReader, txtAudioID, cmdAudio};
    for (QPlainTextEdit* t : txtFindings)
        order << t;
    order << txtInterpretation << cmdSave << cmdSavePrint << cmdEdit << cmdClose;
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    resize(ui::twips(12500, this), ui::twips(count > 1 ? 10400 : 8800, this));

    for (QPlainTextEdit* t : txtFindings)
        connect(t, &QPlainTextEdit::textChanged, this, [this] { markDirty(); });
    connect(txtInterpretation, &QPlainTextEdit::textChanged, this, [this] { markDirty(); });
}

FindingsResult FindingsResultWindow::typedResult() const
{
    FindingsResult r;
    r.readerId = txtReaderId->text().trimmed();
    r.readerName = txtReader->text();
    r.staffId = txtAudioID->text().trimmed();
    r.staffName = txtAudiometrist->text();
    for (const QPlainTextEdit* t : txtFindings)
        r.findings << t->toPlainText();
    r.interpretation = txtInterpretation->toPlainText();
    return r;
}

void FindingsResultWindow::clearResult()
{
    for (QPlainTextEdit* t : txtFindings)
        t->clear();
    txtInterpretation->clear();
}

bool FindingsResultWindow::loadResult(const QString& resultId)
{
    const std::optional<FindingsResult> r = LoadFindingsResult(m_kind, resultId);
    if (!r)
        return false;
    showStored(r->readerId, r->readerName, r->staffId, r->staffName, r->stored);
    // The printed date follows the picker, which shows the stored date.
    if (r->stored.isValid())
        dtpVerifiedDate->setDate(r->stored.date());
    dtpVerifiedDate_Change();
    txtVerifiedDate->setText(data::formatDate(r->stored, data::fmt::ShownDate));
    for (int i = 0; i < txtFindings.size(); ++i)
        txtFindings[i]->setPlainText(r->findings.value(i));
    txtInterpretation->setPlainText(r->interpretation);
    return true;
}

void FindingsResultWindow::lockResult(bool locked)
{
    for (QPlainTextEdit* t : txtFindings)
        t->setReadOnly(locked);
    txtInterpretation->setReadOnly(locked);
}

std::optional<ResultWindow::Refusal> FindingsResultWindow::checkResult()
{
    const FindingsRefusal refusal = CheckFindingsResult(typedResult());
    if (!refusal)
        return std::nullopt;
    QWidget* focus = nullptr;
    switch (refusal.field) {
    case FindingsField::Reader:
        txtReader->clear();
        focus = txtReaderId;
        break;
    case FindingsField::Staff:
        txtAudiometrist->clear();
        focus = txtAudioID;
        break;
    case FindingsField::Findings: focus = txtFindings.value(refusal.index); break;
    case FindingsField::Interpretation: focus = txtInterpretation; break;
    case FindingsField::None: break;
    }
    return Refusal{refusal.message, focus};
}

QString FindingsResultWindow::saveResult(const ResultHeader& header) { return SaveFindingsResult(m_kind, header, typedResult()); }

void FindingsResultWindow::staffPicked()
{
    txtFindings.first()->setEnabled(true);
    txtFindings.first()->setFocus();
}

} // namespace results
