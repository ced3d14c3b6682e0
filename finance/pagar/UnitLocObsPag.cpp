/*
 * Searches payable titles by their observation and lists them in a grid, with a note under it when
 * the list was cut short. The search runs on the button or on Enter, not at each key. One handler
 * opens the query, finds out whether rows were left out, fills the grid and sets the note. The
 * query stays open between searches and is closed when the dialog ends.
 */
#include "finance/pagar/UnitLocObsPag.h"

#include "core/nucleo/ControlesTela.h"
#include "core/nucleo/MolduraTela.h"
#include "core/nucleo/uMensagem.h"
#include "finance/pagar/TitulosPagar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TFormLocObsPag::TFormLocObsPag(db::Connection &con, QWidget *parent) : QDialog(parent), Query1(&con)
{
    const MolduraEmCodigo m = MontaMoldura(this, QStringLiteral(".: Localiza Titulo pelo campo Observação :."),
                                           QStringLiteral("Localiza títulos pela observação"));
    QWidget *c = m.corpo->parentWidget();
    Edit1 = controles::CampoMaiusculo(c, "Edit1", 40);
    BitBtn1 = controles::Botao(c, "BitBtn1", QStringLiteral("Filtrar"));
    BitBtn2 = controles::Botao(c, "BitBtn2", QStringLiteral("&Retorna"));
    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Campo de localização"), c));
    topo->addWidget(Edit1, 1);
    topo->addWidget(BitBtn1);
    m.corpo->addLayout(topo);
    DBGrid1 = controles::Grade(c, "DBGrid1",
                               {QStringLiteral("DUPLICATA"), QStringLiteral("OBS"), QStringLiteral("VENCIMENTO"),
                                QStringLiteral("VALOR")});
    DBGrid1->setColumnWidth(0, 120);
    DBGrid1->setColumnWidth(1, 300);
    m.corpo->addWidget(DBGrid1, 1);
    LabelLimite = new QLabel(c);
    LabelLimite->setObjectName(QStringLiteral("LabelLimite"));
    LabelLimite->setWordWrap(true);
    QFont negrito = LabelLimite->font();
    negrito.setBold(true);
    LabelLimite->setFont(negrito);
    LabelLimite->hide();
    m.corpo->addWidget(LabelLimite);
    m.corpo->addLayout(controles::BotoesADireita({BitBtn2}));
    resize(700, 460);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormLocObsPag::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::accept);
    connect(Edit1, &QLineEdit::returnPressed, this, &TFormLocObsPag::BitBtn1Click);
}

void TFormLocObsPag::BitBtn1Click()
{
    const ConsultaPagar q = ConsultaObsPagar(Edit1->text());
    QString erro;
    bool cortada = false;
    // ConsultaCortada needs the number of rows obtained, so it can run only after the query has
    // opened. If either step fails, the message is shown and the grid and the note stay as they
    // were.
    if (!Query1.Abre(q.sql, q.valores, &erro) || !ConsultaCortada(*Query1.connection(), q, Query1.RecordCount(), &cortada, &erro)) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QString());
        return;
    }
    controles::PreencheGrade(DBGrid1, Query1,
                             {QStringLiteral("DUPLICATA"), QStringLiteral("OBS"), QStringLiteral("VENCIMENTO"),
                              QStringLiteral("VALOR")},
                         {QStringLiteral("VALOR")});
    // The notice comes with the query and is set each time, but cortada alone decides whether it
    // is seen.
    LabelLimite->setText(q.aviso);
    LabelLimite->setVisible(cortada);
}

// Accepting, rejecting and closing the window all pass through done(), so closing the query here
// covers each of them.
void TFormLocObsPag::done(int r)
{
    Query1.Close();
    QDialog::done(r);
}
