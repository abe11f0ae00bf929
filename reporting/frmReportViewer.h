#pragma once

#include "ui/Forms.h"

#include <QColor>
#include <memory>

class QPushButton;
class Report;
class ReportViewControl;

/// The report viewer: shows the report it is given with a strip holding "&PRINT" and
/// "&Close", and a small button over the corner that hides and shows the strip. Its
/// unload releases the run's open report (`CurrentReport`).
class frmReportViewer : public Form {
    Q_OBJECT
public:
    explicit frmReportViewer(QWidget* parent = nullptr);

    ReportViewControl* CRViewer1 = nullptr;
    QWidget* Toolbar1 = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdShow = nullptr;

    /// Written before the window loads.
    std::shared_ptr<Report> ReportSource;
    bool ShowGroupTree = false;
    bool DirectPrint = false;

    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void Form_Resize();

    static QColor printDesignColour() { return QColor(208, 225, 247); }
    static QColor printHoverColour() { return QColor(158, 170, 121); }
    static QColor printAwayColour() { return QColor(56, 164, 252); }
    QColor printColour() const;

public slots:
    void cmdPrint_Click();
    void cmdClose_Click();
    void cmdShow_Click();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void wireEvents();
    void setPrintColour(const QColor& c);
    void pointerMoved(QWidget* over, const QPoint& at);
};
