/*
 * Lets the user gather orders in a list and print them as one packing list. m_pedidos is the list
 * itself and DBGrid1 a copy of it, redrawn by mostraPedidos after each change, so that a row
 * number is also an index into m_pedidos. Printing goes through ImprimeRomaneio, a free function
 * that can be called without this dialog.
 */
#include "customers/romaneio/UnitRomanio.h"

#include "core/nucleo/UnitBiblioteca.h"
#include "core/nucleo/uMensagem.h"
#include "customers/romaneio/UnitImpRomaneio.h"
#include "platform/regional/Regional.h"
#include "platform/report/Documento.h"
#include "platform/ui/Campos.h"
#include "ui_UnitRomanio.h"

#include <QHeaderView>
#include <QTableWidgetItem>

#include <exception>

namespace {


void avisa(const QString &texto)
{
    MostraMensagem(kAtencao, texto, QStringLiteral("1"), QStringLiteral("1"));
}

} // namespace

TFormRomanio::TFormRomanio(db::Connection &con, QWidget *parent) : QDialog(parent), ui(new Ui::TFormRomanio), m_con(con)
{
    ui->setupUi(this);
    VesteCaixa(ui->Moldura, ui->Panel1, ui->Label1);
    ui::SemBotaoPadrao(this);

    ui->DBGrid1->setColumnCount(2);
    ui->DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Pedido"), QStringLiteral("Cliente")});
    ui->DBGrid1->horizontalHeader()->setStretchLastSection(true);
    ui->DBGrid1->setColumnWidth(0, 90);
    ui->DBGrid1->verticalHeader()->hide();
    ui->DBGrid1->verticalHeader()->setDefaultSectionSize(ui->DBGrid1->fontMetrics().height() + 6);

    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormRomanio::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TFormRomanio::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TFormRomanio::BitBtn3Click);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &TFormRomanio::BitBtn4Click);
    // Enter adds the order as the button does; on success BitBtn1Click clears the field and keeps
    // the focus there for the next number.
    connect(ui->Edit1, &QLineEdit::returnPressed, this, &TFormRomanio::BitBtn1Click);
    ui->Edit1->setFocus();
}

TFormRomanio::~TFormRomanio()
{
    delete ui;
}

void TFormRomanio::mostraPedidos()
{
    ui->DBGrid1->setRowCount(int(m_pedidos.size()));
    for (int r = 0; r < m_pedidos.size(); ++r) {
        // setItem passes the item to the table, which deletes the one it replaces.
        auto *numero = new QTableWidgetItem(QString::number(m_pedidos.at(r).pedido));
        numero->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ui->DBGrid1->setItem(r, 0, numero);
        ui->DBGrid1->setItem(r, 1, new QTableWidgetItem(m_pedidos.at(r).cliente));
    }
}

void TFormRomanio::BitBtn1Click()
{
    PedidoRomaneio p;
    QString mensagem;
    switch (BuscaPedidoRomaneio(m_con, ui->Edit1->text(), m_pedidos, &p, &mensagem)) {
    case InclusaoRomaneio::Incluido:
        m_pedidos << p;
        mostraPedidos();
        ui->DBGrid1->selectRow(int(m_pedidos.size()) - 1);
        break;
    case InclusaoRomaneio::NaoNumero:
    case InclusaoRomaneio::JaIncluido:
    case InclusaoRomaneio::Erro:
        // The number stays for correcting.
        avisa(mensagem);
        ui->Edit1->setFocus();
        ui->Edit1->selectAll();
        return;
    case InclusaoRomaneio::Vazio:
    case InclusaoRomaneio::NaoLocalizado:
        break;
    }
    ui->Edit1->clear();
    ui->Edit1->setFocus();
}

void TFormRomanio::BitBtn2Click()
{
    const int r = ui->DBGrid1->currentRow();
    // currentRow is -1 when no row is current.
    if (r < 0 || r >= m_pedidos.size())
        return;
    if (MostraMensagem(kAtencao, QStringLiteral("Deseja Excluir Este Pedido ?"), QStringLiteral("3"),
                       QStringLiteral("1")) != QLatin1String("S"))
        return;
    m_pedidos.removeAt(r);
    mostraPedidos();
    // Keeps the selection near the deleted row: with three orders, deleting row 2 selects row 1,
    // and deleting row 0 selects the new row 0.
    if (!m_pedidos.isEmpty())
        ui->DBGrid1->selectRow(std::min(r, int(m_pedidos.size()) - 1));
}

void TFormRomanio::BitBtn3Click()
{
    // A null erro is enough because ImprimeRomaneio shows its own message.
    ImprimeRomaneio(m_con, m_pedidos, nullptr, this);
}

void TFormRomanio::BitBtn4Click()
{
    close();
}

bool ImprimeRomaneio(db::Connection &con, const QList<PedidoRomaneio> &pedidos, QString *erro, QWidget *parent)
{
    QString e;
    bool ok = false;
    // The report form is built inside the try too, so that a std::exception from it ends as false
    // with its text in e.
    try {
        QList<ItemRomaneio> itens;
        PaginaRomaneio pagina;
        TFormImpRomaneio form;
        // The && stops at the first step that fails, so e holds that step's text; each step needs
        // what the one before it filled.
        ok = LeItensRomaneio(con, pedidos, &itens, &e) &&
             ComponhaRomaneio(itens, pedidos, TitulosDoBanco(con), &pagina, &e) && form.prepara(con, pagina, &e);
        if (ok) {
            const report::Resultado r = form.QuickRep1.visualizaSePreparado(parent);
            ok = r.ok;
            e = r.erro;
        }
    } catch (const std::exception &x) {
        e = QString::fromUtf8(x.what());
        ok = false;
    }
    if (!ok) {
        if (erro)
            *erro = e;
        // The user sees a general text; the detail goes to a caller that passed erro.
        MostraMensagem(kAtencao, kErroGerarRelatorio, QStringLiteral("1"), QStringLiteral("1"));
    }
    return ok;
}
