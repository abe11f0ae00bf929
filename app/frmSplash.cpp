/*
 * Builds a frameless, always-on-top splash window: the emblem, the product name, a department
 * line, the version and a read-only log box, placed on a grid. Form_Load fills in the version from
 * the build's version macros and centres the window on the primary screen.
 */
#include "app/frmSplash.h"

#include "app/Emblem.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>

frmSplash::frmSplash()
{
    setWindowTitle(QStringLiteral("Brevanta"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setObjectName(QStringLiteral("frmSplash"));
    setStyleSheet(QStringLiteral("frmSplash { background: white; border: 1px solid #0e5c6e; }"));
    // Without this attribute a widget subclass does not paint its style sheet's white background
    // and border.
    setAttribute(Qt::WA_StyledBackground);

    imgLogo = new QLabel(this);
    imgLogo->setPixmap(BrevantaEmblem(96));
    lblProductName = new QLabel(QStringLiteral("Brevanta"), this);
    QFont big = lblProductName->font();
    // Scales the label's own font, so 9 pt becomes 19.8 pt.
    big.setPointSizeF(big.pointSizeF() * 2.2);
    big.setBold(true);
    lblProductName->setFont(big);
    lblProductName->setStyleSheet(QStringLiteral("color: #0e5c6e;"));
    lblDepartment = new QLabel(QStringLiteral("department"), this);
    lblLoading = new QLabel(QStringLiteral("Loading..."), this);
    lblVersion = new QLabel(this);
    lblVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtLog = new QPlainTextEdit(this);
    txtLog->setReadOnly(true);
    txtLog->setFocusPolicy(Qt::NoFocus);
    txtLog->setFixedHeight(96);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(18, 18, 18, 18);
    // The logo spans rows 0–2 of column 0 beside the three text lines; the loading line and log
    // span both columns below.
    grid->addWidget(imgLogo, 0, 0, 3, 1, Qt::AlignTop);
    grid->addWidget(lblProductName, 0, 1);
    grid->addWidget(lblDepartment, 1, 1);
    grid->addWidget(lblVersion, 2, 1);
    grid->addWidget(lblLoading, 3, 0, 1, 2);
    grid->addWidget(txtLog, 4, 0, 1, 2);
    setFixedSize(420, 290);
}

void frmSplash::Form_Load()
{
    lblVersion->setText(QStringLiteral("Version %1.%2.%3")
                            .arg(BREVANTA_VERSION_MAJOR)
                            .arg(BREVANTA_VERSION_MINOR)
                            .arg(BREVANTA_VERSION_PATCH));
    // Subtracting rect().center() puts the window's middle on the screen's free area: 1920x1040
    // gives (959,519) − (209,144) = (750,375). Nothing moves if there is no primary screen.
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}
