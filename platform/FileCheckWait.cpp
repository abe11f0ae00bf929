#include "platform/FileCheckWait.h"

#include <QLocale>

QString FileCheckWait::title() { return QStringLiteral("Brevanta - Checking the database file"); }

ui::WaitState FileCheckWait::state(const QString& why, const EmbeddedDb::CheckProgress& p)
{
    const QLocale figures(QLocale::English, QLocale::UnitedStates);
    QString doing;
    if (p.stage == EmbeddedDb::CheckProgress::Stage::Pages) {
        if (p.pages > 0 && p.pagesRead >= p.pages && p.rowStepsDone > 0)
            doing = QStringLiteral("Every page read (%1). Reading every row.").arg(figures.toString(p.pages));
        else
            doing = p.pages > 0 ? QStringLiteral("Reading every page: %1 of %2 pages.")
                                      .arg(figures.toString(std::min(p.pagesRead, p.pages)), figures.toString(p.pages))
                                : QStringLiteral("Reading every page.");
        if (p.full)
            doing += QStringLiteral(" Each table is compared with its indexes next.");
    } else if (p.stage == EmbeddedDb::CheckProgress::Stage::Tables) {
        doing = QStringLiteral("Every page read (%1). Comparing each table with its indexes: table %2 of %3.")
                    .arg(figures.toString(p.pages))
                    .arg(std::min(p.tablesDone + 1, p.tables))
                    .arg(p.tables);
    } else {
        doing = QStringLiteral("The file is whole. Upgrading it for this version of Brevanta: step %1 of %2.")
                    .arg(std::min(p.stepsDone + 1, p.steps))
                    .arg(p.steps);
    }
    const int permille = p.permille();
    return {why + QStringLiteral("\n\n") + doing
                + QStringLiteral(" %1% done.").arg(permille / 10),
            permille};
}

void FileCheckWait::wait(const QString& why, const std::function<bool()>& running,
                         const std::function<EmbeddedDb::CheckProgress()>& progress)
{
    ui::waitWithProgress(title(), running, [&] { return state(why, progress()); });
}
