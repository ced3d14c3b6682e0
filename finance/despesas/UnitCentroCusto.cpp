/*
 * Builds the cost centre dialog and turns its buttons into calls to the cost centre functions of
 * Despesas.h. m_centros holds the list as last read and the grid shows it row for row, so a grid
 * row number is also an index into m_centros. carrega refreshes both, and mostraAtual copies the
 * current row into the two fields. After a successful write the handlers run carrega first and
 * mostraAtual last, because no grid signal is connected to fill the fields.
 */
#include "finance/despesas/UnitCentroCusto.h"

#include "core/nucleo/ControlesTela.h"
#include "core/nucleo/MolduraTela.h"
#include "core/nucleo/uMensagem.h"
#include "platform/regional/Regional.h"
#include "platform/ui/EnterAsTab.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TFormCentroCusto::TFormCentroCusto(db::Connection &con, QWidget *parent) : QDialog(parent), m_con(con)
{
    const MolduraEmCodigo m = MontaMoldura(this, QStringLiteral("Centro de Custo Despesas"),
                                           QStringLiteral("Centro de Custo Despesas"));
    QWidget *c = m.corpo->parentWidget();
    Edit1 = controles::CampoMaiusculo(c, "Edit1");
    Edit1->setMaximumWidth(90);
    Edit2 = controles::CampoMaiusculo(c, "Edit2", kTamanhoNomeCentro);
    auto *g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Codigo"), c), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Nome do Centro de Custo"), c), 0, 1);
    g->addWidget(Edit1, 1, 0);
    g->addWidget(Edit2, 1, 1);
    m.corpo->addLayout(g);
    BitBtn1 = controles::Botao(c, "BitBtn1", QStringLiteral("Novo"));
    BitBtn2 = controles::Botao(c, "BitBtn2", QStringLiteral("Excluir"));
    BitBtn3 = controles::Botao(c, "BitBtn3", QStringLiteral("Retornar"));
    BitBtn4 = controles::Botao(c, "BitBtn4", QStringLiteral("Confirme"));
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {BitBtn1, BitBtn4, BitBtn2, BitBtn3})
        botoes->addWidget(b);
    m.corpo->addLayout(botoes);
    DBGrid1 = controles::Grade(c, "DBGrid1", {QStringLiteral("CODIGO"), QStringLiteral("CENTRO DE CUSTO")});
    m.corpo->addWidget(DBGrid1, 1);
    resize(480, 420);
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, BitBtn4);
    ui::EnterAsTab::install(this);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormCentroCusto::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormCentroCusto::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn4, &QPushButton::clicked, this, &TFormCentroCusto::BitBtn4Click);
    carrega(0);
    mostraAtual();
}

void TFormCentroCusto::carrega(int posicao)
{
    QString erro;
    // After a failure the message is shown and the grid is still rebuilt from m_centros, which
    // keeps row numbers and indexes in step.
    if (!ListaCentrosCusto(m_con, &m_centros, &erro))
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QString());
    DBGrid1->setRowCount(int(m_centros.size()));
    for (int i = 0; i < m_centros.size(); ++i) {
        DBGrid1->setItem(i, 0, new QTableWidgetItem(QString::number(m_centros[i].codigo)));
        DBGrid1->setItem(i, 1, new QTableWidgetItem(m_centros[i].nome));
    }
    // Clamps the wanted row: with 3 centres, posicao 5 selects row 2. An empty list is left out
    // because its upper bound would be -1, below the lower bound 0.
    if (!m_centros.isEmpty())
        DBGrid1->setCurrentCell(qBound(0, posicao, int(m_centros.size()) - 1), 0);
}

void TFormCentroCusto::mostraAtual()
{
    const int i = DBGrid1->currentRow();
    // currentRow is -1 when no cell is current, as in an empty grid; both fields are then blanked.
    if (i < 0 || i >= m_centros.size()) {
        Edit1->clear();
        Edit2->clear();
        return;
    }
    Edit1->setText(QString::number(m_centros[i].codigo));
    Edit2->setText(m_centros[i].nome);
}

void TFormCentroCusto::BitBtn1Click()
{
    int codigo = 1;
    QString erro;
    if (!ProximoCentroCusto(m_con, &codigo, &erro)) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QString());
        return;
    }
    // The code is only proposed here; no centre is written until "Confirme".
    Edit1->setText(QString::number(codigo));
    Edit2->clear();
    Edit1->setFocus();
}

void TFormCentroCusto::BitBtn4Click()
{
    bool gravou = false;
    QString erro;
    if (!ConfirmaCentroCusto(m_con, Edit1->text(), Edit2->text(), &gravou, &erro)) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QString());
        return;
    }
    // Read before mostraAtual overwrites Edit1. The list is ordered by code, so a new centre can
    // land on any row and has to be searched for: adding 3 to centres 1, 2 and 5 puts it on row 2.
    // With no match, the selection stays on the first row, where carrega put it.
    const int codigo = regional::toIntDef(Edit1->text().trimmed(), 0);
    carrega(0);
    for (int i = 0; i < m_centros.size(); ++i)
        if (m_centros[i].codigo == codigo) {
            DBGrid1->setCurrentCell(i, 0);
            break;
        }
    mostraAtual();
}

void TFormCentroCusto::BitBtn2Click()
{
    if (MostraMensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Deseja Excluir Este Registro ?"),
                       QStringLiteral("3"), QStringLiteral("1"))
        == QLatin1String("S")) {
        QString erro;
        // The code comes from Edit1, not from the selected grid row, so a code typed by hand is
        // the one deleted.
        if (!ExcluiCentroCusto(m_con, Edit1->text(), &erro))
            MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QString());
        carrega(0);
    }
    // Also reached when the answer is not "S": whatever was typed is then replaced by the current
    // row.
    mostraAtual();
}
