/*
 * Blocks the caller in a nested event loop until running() answers false, polling it every tick.
 * Each tick copies state() into the label and the bar, and once showAfterMs has passed it centres
 * the modal window over its parent or the screen and shows it. Keys do nothing, and closing is
 * refused until finished is set after the loop ends.
 */
#include "ui/ProgressWait.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// Ten refreshes a second.
constexpr int kRefreshMs = 100;

// Neither Esc nor the close box leaves the wait: the work goes on to its end anyway.
class ProgressWindow : public QWidget {
public:
    ProgressWindow()
        : QWidget(QApplication::activeWindow(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    {
        setObjectName(QString::fromLatin1(ui::kProgressWindowName));
        setWindowModality(Qt::ApplicationModal);
        setAttribute(Qt::WA_DeleteOnClose, false);
        auto* layout = new QVBoxLayout(this);
        text = new QLabel(this);
        text->setObjectName(QStringLiteral("lblProgress"));
        text->setWordWrap(true);
        text->setMinimumWidth(420);
        bar = new QProgressBar(this);
        bar->setObjectName(QStringLiteral("barProgress"));
        bar->setRange(0, 1000);
        bar->setTextVisible(false);
        layout->addWidget(text);
        layout->addWidget(bar);
    }
    QLabel* text = nullptr;
    QProgressBar* bar = nullptr;
    bool finished = false;

protected:
    void closeEvent(QCloseEvent* e) override
    {
        if (!finished)
            e->ignore();
    }
    // Esc and every other key do nothing here.
    void keyPressEvent(QKeyEvent*) override {}
};

}

void ui::waitWithProgress(const QString& title, const std::function<bool()>& running,
                          const std::function<WaitState()>& state, int showAfterMs)
{
    if (!running())
        return;
    ProgressWindow window;
    window.setWindowTitle(title);
    QEventLoop loop;
    QElapsedTimer shownFor;
    auto refresh = [&] {
        if (!running()) {
            loop.quit();
            return;
        }
        const WaitState now = state();
        window.text->setText(now.text);
        window.bar->setValue(now.permille);
        // With showAfterMs 400 and a tick every 100 ms, the first tick at 400 ms or later shows
        // the window; with 0, the direct first refresh shows it.
        if (!window.isVisible() && shownFor.elapsed() >= showAfterMs) {
            window.adjustSize();
            // Over the window the user waits in (the login, the window saving).
            const QRect over = window.parentWidget() ? window.parentWidget()->frameGeometry()
                                                     : window.screen()->availableGeometry();
            window.move(over.center() - window.rect().center());
            window.show();
        }
    };
    shownFor.start();
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &loop, refresh);
    tick.start(kRefreshMs);
    refresh();
    // The first refresh may already have quit; the check keeps exec from starting for work that
    // has already ended.
    if (running())
        loop.exec();
    window.finished = true;
    window.hide();
}
