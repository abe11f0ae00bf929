/*
 * Shows a charge slip number in large, bold, selectable text inside a framed panel, with an OK
 * button that unloads the form. ShowChargeSlipNo opens the form through Forms::open, passes the
 * number before showing it, and shows it modally over the owner. setChargeSlip writes the label at
 * once, and Form_Load writes it again from the stored copy.
 */
#include "pricing/frmChargeSlipNo.h"

#include "ui/Events.h"
#include "ui/Layout.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmChargeSlipNo::frmChargeSlipNo(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmChargeSlipNo"));
    setWindowTitle(QStringLiteral("Charge Slip"));

    Picture1 = new QFrame(this);
    Picture1->setFrameShape(QFrame::StyledPanel);
    Picture1->setAutoFillBackground(true);
    Picture1->setBackgroundRole(QPalette::Base);
    lblChargeslip = new QLabel(Picture1);
    lblChargeslip->setAlignment(Qt::AlignCenter);
    // The number can be selected with the mouse so the user can copy it.
    lblChargeslip->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont big = lblChargeslip->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 2);
    lblChargeslip->setFont(big);
    auto* inner = new QHBoxLayout(Picture1);
    inner->addWidget(lblChargeslip);
    cmdOk = new QPushButton(QStringLiteral("&OK"), this);
    cmdOk->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Picture1);
    layout->addLayout(buttons);
    resize(ui::twips(4200, this), ui::twips(1800, this));

    wireEvents();
}

void frmChargeSlipNo::wireEvents() { ui::on(cmdOk, &QPushButton::clicked, this, &frmChargeSlipNo::cmdOk_Click); }

void frmChargeSlipNo::setChargeSlip(const QString& number)
{
    m_chargeSlip = number;
    lblChargeslip->setText(number);
}

void frmChargeSlipNo::Form_Load() { lblChargeslip->setText(m_chargeSlip); }

void frmChargeSlipNo::cmdOk_Click() { Unload(); }

void ShowChargeSlipNo(const QString& number, QWidget* owner)
{
    // The number is set inside the open callback, before Show, so it is already stored when
    // Form_Load runs.
    auto f = Forms::open<frmChargeSlipNo>([&](frmChargeSlipNo& w) { w.setChargeSlip(number); });
    f->Show(true, owner);
}
