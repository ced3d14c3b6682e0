#include "service/relatorios/UnitRelServ.h"

#include "core/nucleo/Empresa.h"
#include "core/nucleo/Login.h"
#include "core/nucleo/MolduraTela.h"
#include "core/nucleo/uMensagem.h"
#include "service/ordens/OrdensServico.h"
#include "service/relatorios/UnitRelSerQui.h"
#include "ui_UnitRelServ.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

using namespace servico;

namespace {

// The technician list: "0000 - Todos", then every seller in code order.
QStringList ItensTecnicos(QString *erro)
{
    QStringList itens{kTecnicoTodos};
    if (!Logon)
        return itens;
    db::Query q(&Logon->Conecta);
    if (!q.Abre(QStringLiteral("select CODIGO, NOME from VENDEDOR order by CODIGO, ID"), {}, erro))
        return itens;
    for (q.First(); !q.Eof(); q.Next())
        itens << ItemTecnico(q.FieldByName(QStringLiteral("CODIGO")).AsInteger(),
                             q.FieldByName(QStringLiteral("NOME")).AsString());
    return itens;
}

} // namespace

TFormRelServ::TFormRelServ(QWidget *parent) : QDialog(parent), ui(new Ui::TFormRelServ)
{
    ui->setupUi(this);
    MolduraTela(this, ui->Moldura, ui->Panel1, ui->Label1);
    ui->ComboBox1->addItems(ItensStatusRelatorio());
    ui->ComboBox1->setCurrentIndex(0);
    QString erro;
    ui->ComboBox2->addItems(ItensTecnicos(&erro));
    ui->ComboBox2->setCurrentIndex(0);
    if (!erro.isEmpty())
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("ALERTA"));
    ui->MaskEdit1->setEnabled(false);
    ui->MaskEdit2->setEnabled(false);
    ui->Edit1->setEnabled(false);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormRelServ::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    for (QWidget *w : {static_cast<QWidget *>(ui->ComboBox1), static_cast<QWidget *>(ui->ComboBox2),
                       static_cast<QWidget *>(ui->MaskEdit1), static_cast<QWidget *>(ui->MaskEdit2),
                       static_cast<QWidget *>(ui->Edit1)})
        w->installEventFilter(this);
    ui->ComboBox1->lineEdit()->installEventFilter(this);
}

TFormRelServ::~TFormRelServ()
{
    delete ui;
}

FiltroRelatorioServicos TFormRelServ::Filtro() const
{
    FiltroRelatorioServicos f;
    f.status = ui->ComboBox1->currentText();
    f.tecnico = ui->ComboBox2->currentText();
    f.de = ui->MaskEdit1->text();
    f.ate = ui->MaskEdit2->text();
    return f;
}

void TFormRelServ::HabilitaPeriodo(bool taxa)
{
    const bool concluido = PeriodoDoStatus(ui->ComboBox1->currentText());
    ui->MaskEdit1->setEnabled(concluido);
    ui->MaskEdit2->setEnabled(concluido);
    if (taxa)
        ui->Edit1->setEnabled(concluido);
}

void TFormRelServ::BitBtn1Click()
{
    ui->Edit1->setText(TaxaComissao(ui->Edit1->text()));
    QVector<LinhaRelatorioServicos> linhas;
    QString erro;
    if (!Logon || !PreparaRelatorioServicos(Logon->Conecta, Filtro(), &linhas, &erro)) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("ALERTA"));
        return;
    }
    EncheTabRela(TabRela, linhas);
    ui->MaskEdit1->setEnabled(false);
    ui->MaskEdit2->setEnabled(false);
    ui->Edit1->setEnabled(false);
    ui->BitBtn1->setEnabled(false);
    DadosEmpresa empresa;
    LeEmpresa(Logon->Conecta, &empresa);
    {
        TFormRelSerQui form(&TabRela);
        form.Legendas(ui->ComboBox1->currentText(), ui->Edit1->text().trimmed(), empresa);
        form.QuickRep1.visualiza(this);
    }
    ui->BitBtn1->setEnabled(true);
}

bool TFormRelServ::eventFilter(QObject *watched, QEvent *event)
{
    QObject *status = ui->ComboBox1;
    const bool naStatus = watched == status || watched == ui->ComboBox1->lineEdit();
    if (event->type() == QEvent::FocusIn && (naStatus || watched == ui->ComboBox2)) {
        HabilitaPeriodo(false);
    } else if (event->type() == QEvent::FocusOut && naStatus &&
               static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
        HabilitaPeriodo(true);
    } else if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            const bool concluido = PeriodoDoStatus(ui->ComboBox1->currentText());
            QWidget *proximo = nullptr;
            if (naStatus)
                proximo = ui->ComboBox2;
            else if (watched == ui->ComboBox2)
                proximo = concluido && ui->MaskEdit1->isEnabled() ? static_cast<QWidget *>(ui->MaskEdit1) : ui->BitBtn1;
            else if (watched == ui->MaskEdit1)
                proximo = ui->MaskEdit2;
            else if (watched == ui->MaskEdit2)
                proximo = ui->Edit1->isEnabled() ? static_cast<QWidget *>(ui->Edit1) : ui->BitBtn1;
            else if (watched == ui->Edit1)
                proximo = ui->BitBtn1;
            if (proximo) {
                proximo->setFocus();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
