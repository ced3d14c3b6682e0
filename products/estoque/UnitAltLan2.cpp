/*
 * Shows the ledger rows held in CorrecaoLancamentos and lets one be changed or deleted. The list's
 * current record is the centre: the grid and the navigator move it, mostra() copies it into the
 * fields and selects its row, and Altera and Exclui act on it. Both writes go through GravaUmaVez
 * with the current row's id, and with Recarrega as the step for a write already stored. The fields
 * are closed again after a move or a finished write, and their enabled state is the only record of
 * being in edit.
 */
#include "products/estoque/UnitAltLan2.h"

#include "core/nucleo/Grades.h"
#include "core/nucleo/GravaUmaVez.h"
#include "core/nucleo/MolduraTela.h"
#include "core/nucleo/Produto.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/uMensagem.h"
#include "platform/db/DataSetModel.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Campo.h"
#include "platform/ui/Campos.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/Modal.h"
#include "ui_UnitAltLan2.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QMessageBox>
#include <QShowEvent>
#include <QStyle>

namespace {

QString numero(const QVariant &v)
{
    // A null shows as a blank field, which keeps it apart from a stored 0.
    return v.isNull() ? QString() : regional::floatToStr(v.toDouble());
}

QString dataNaTela(const QVariant &v)
{
    return v.isNull() ? QString() : regional::dateToStr(v.toDate());
}

} // namespace

TFormAltLan2::TFormAltLan2(CorrecaoLancamentos &correcao, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormAltLan2), m_correcao(correcao)
{
    ui->setupUi(this);
    MolduraTela(this, ui->Moldura, ui->Panel1, ui->Label1);
    for (QLineEdit *e : {ui->DBEdit1, ui->DBEdit2, ui->DBEdit3, ui->DBEdit4, ui->DBEdit5})
        ui::Maiusculas(e);
    ui->DBEdit3->setMaxLength(kTamanhoHistorico);
    ui::Campo::de(ui->DBEdit4).valor(quantia::Tipo::Quantidade, QStringLiteral("Entrada"));
    ui::Campo::de(ui->DBEdit5).valor(quantia::Tipo::Quantidade, QStringLiteral("Saida"));

    // The model reads the list in place, so the CorrecaoLancamentos passed in must outlive this
    // dialog.
    m_modelo = new db::DataSetModel(&m_correcao.Lista(), this);
    db::DataSetModel::Column c;
    c.field = QStringLiteral("DATA");
    c.title = QStringLiteral("DATA       .");
    c.format = dataNaTela;
    m_modelo->addColumn(c);
    m_modelo->addColumn(QStringLiteral("CCUSTO"), QStringLiteral("CCUSTO"), Qt::AlignRight | Qt::AlignVCenter);
    for (const char *campo : {"ENTRADA", "SAIDA"}) {
        db::DataSetModel::Column n;
        n.field = QLatin1String(campo);
        n.title = QLatin1String(campo) + QStringLiteral("       .");
        n.alignment = Qt::AlignRight | Qt::AlignVCenter;
        n.format = numero;
        m_modelo->addColumn(n);
    }
    QTableView *grade = ui->DBGrid1;
    grade->setModel(m_modelo);
    grade->verticalHeader()->hide();
    grade->verticalHeader()->setDefaultSectionSize(22);
    grade->horizontalHeader()->setSectionsClickable(false);
    // Entering the grid closes the fields.
    ui::Campo::de(grade).aoFocar([this] { abreCampos(false); });
    // setModel() gives the view a new selection model, so this connection has to come after it.
    // Model rows count from 0 and record numbers from 1: clicking the third line gives row 2 and
    // setRecNo(3). The m_mostrando test skips selections made by mostra() itself, which already
    // follow the list.
    connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &atual) {
        if (m_mostrando || !atual.isValid())
            return;
        m_correcao.Lista().setRecNo(atual.row() + 1);
        abreCampos(false);
        mostra();
    });

    ui->Primeiro->setIcon(style()->standardIcon(QStyle::SP_MediaSkipBackward));
    ui->Anterior->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    ui->Proximo->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    ui->Ultimo->setIcon(style()->standardIcon(QStyle::SP_MediaSkipForward));
    connect(ui->Primeiro, &QToolButton::clicked, this, [this] { Navega(Movimento::Primeiro); });
    connect(ui->Anterior, &QToolButton::clicked, this, [this] { Navega(Movimento::Anterior); });
    connect(ui->Proximo, &QToolButton::clicked, this, [this] { Navega(Movimento::Proximo); });
    connect(ui->Ultimo, &QToolButton::clicked, this, [this] { Navega(Movimento::Ultimo); });
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormAltLan2::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TFormAltLan2::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TFormAltLan2::BitBtn3Click);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &TFormAltLan2::BitBtn4Click);
    ui::EnterAsTab::install(this);
    abreCampos(false);
}

TFormAltLan2::~TFormAltLan2()
{
    delete ui;
}

void TFormAltLan2::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Running FormShow() on a restore by the window system would close the fields and overwrite
    // what was being typed.
    if (!event->spontaneous())
        FormShow();
}

void TFormAltLan2::FormShow()
{
    centralizaCaixa(this);
    // One figure for each column the constructor adds: DATA, CCUSTO, ENTRADA, SAIDA.
    AjustaGrid(ui->DBGrid1, {10, 8, 12, 12});
    abreCampos(false);
    mostra();
}

bool TFormAltLan2::CamposAbertos() const
{
    // One field answers for all five, because abreCampos() switches them together.
    return ui->DBEdit2->isEnabled();
}

void TFormAltLan2::abreCampos(bool abre)
{
    for (QLineEdit *e : {ui->DBEdit1, ui->DBEdit2, ui->DBEdit3, ui->DBEdit4, ui->DBEdit5})
        e->setEnabled(abre);
}

void TFormAltLan2::mostra()
{
    // setCurrentIndex() below emits currentRowChanged at once. The flag keeps that handler from
    // moving the record and calling mostra() again from inside itself.
    m_mostrando = true;
    db::MemTable &l = m_correcao.Lista();
    // With no list open or no rows, the fields are blanked and the grid's selection is left alone,
    // as there is no record to read.
    const bool tem = l.Active() && !l.IsEmpty();
    ui->DBEdit1->setText(tem ? l.FieldByName(QStringLiteral("CODIGO")).AsString() : QString());
    ui->DBEdit2->setText(tem ? dataNaTela(l.FieldByName(QStringLiteral("DATA")).Value()) : QString());
    ui->DBEdit3->setText(tem ? l.FieldByName(QStringLiteral("HISTORICO")).AsString() : QString());
    ui->DBEdit4->setText(tem ? numero(l.FieldByName(QStringLiteral("ENTRADA")).Value()) : QString());
    ui->DBEdit5->setText(tem ? numero(l.FieldByName(QStringLiteral("SAIDA")).Value()) : QString());
    if (tem)
        ui->DBGrid1->setCurrentIndex(m_modelo->index(l.currentIndex(), 0));
    m_mostrando = false;
}

void TFormAltLan2::avisa(const QString &texto)
{
    MostraMensagem(QStringLiteral("ATENÇÃO"), texto, QStringLiteral("1"), QString());
    activateWindow();
}

void TFormAltLan2::mensagem(const QString &texto)
{
    // The box lives on the stack, so it has to be finished with when showModal() returns.
    QMessageBox caixa(QMessageBox::Information, kNomePrograma, texto, QMessageBox::Ok, this);
    ui::noteShown(QStringLiteral("QMessageBox"), caixa.windowTitle(), caixa.text());
    ui::showModal(&caixa);
    activateWindow();
}

void TFormAltLan2::Navega(Movimento m)
{
    // Moves the list and not the grid; mostra() then brings the grid's selection to the record
    // reached. Text typed but not confirmed is replaced by the stored values.
    db::MemTable &l = m_correcao.Lista();
    switch (m) {
    case Movimento::Primeiro:
        l.First();
        break;
    case Movimento::Anterior:
        l.Prior();
        break;
    case Movimento::Proximo:
        l.Next();
        break;
    case Movimento::Ultimo:
        l.Last();
        break;
    }
    abreCampos(false);
    mostra();
}

void TFormAltLan2::BitBtn1Click()
{
    // The fields are enabled first, because a disabled widget does not take focus.
    abreCampos(true);
    ui->DBEdit1->setFocus();
}

void TFormAltLan2::BitBtn2Click()
{
    QString erro;
    using R = CorrecaoLancamentos::Resultado;
    // Either callback sets r: the first from the attempt to write, the second from reloading the
    // list when the write is found already stored. If GravaUmaVez returns false, the method ends
    // without a further message and the fields stay open. DBEdit1, the product code, is not passed
    // to Altera, so mostra() puts the row's own code back afterwards.
    R r = R::Falhou;
    // Found written by an earlier try: the list shows the rows as stored.
    if (!GravaUmaVez(
            this, m_correcao.Conexao(),
            [&] {
                r = m_correcao.Altera(ui->DBEdit2->text(), ui->DBEdit3->text(), ui->DBEdit4->text(),
                                      ui->DBEdit5->text(), &erro);
            },
            [&] { r = m_correcao.Recarrega(&erro) ? R::Feito : R::Falhou; }, QString::number(m_correcao.IdAtual())))
        return;
    switch (r) {
    // No current row is told in the plain information box, the other refusals in the warning box;
    // in both cases the fields stay open.
    case R::SemLinha:
        mensagem(erro);
        return;
    case R::DataInvalida:
    case R::TextoInvalido:
    case R::QuantidadeInvalida:
    case R::Falhou:
        // Nothing was written; the fields keep what was typed.
        avisa(erro);
        return;
    case R::Feito:
        break;
    }
    mensagem(kMsgAlteracaoEfetuada);
    abreCampos(false);
    mostra();
}

void TFormAltLan2::BitBtn3Click()
{
    // An id of 0 means there is no current row, so nothing is asked and nothing is deleted.
    if (m_correcao.IdAtual() == 0) {
        mensagem(kMsgErroSolicitacao);
        abreCampos(false);
        return;
    }
    const bool sim = MostraMensagem(QStringLiteral("ATENÇÃO"), kMsgExcluiLancamento, QStringLiteral("3"),
                                    QStringLiteral("1")) == QLatin1String("S");
    activateWindow();
    if (sim) {
        QString erro;
        // Starts as true so that the warning depends on a callback having set it to false; the &&
        // also keeps it silent when GravaUmaVez itself returns false.
        bool excluido = true;
        if (GravaUmaVez(
                this, m_correcao.Conexao(),
                [&] { excluido = m_correcao.Exclui(&erro) == CorrecaoLancamentos::Resultado::Feito; },
                [&] { excluido = m_correcao.Recarrega(&erro); }, QString::number(m_correcao.IdAtual()))
            && !excluido)
            avisa(erro);
    }
    // Reached after a yes, a no or a failure alike: changes typed but not confirmed are dropped
    // and the list's current row is shown.
    abreCampos(false);
    mostra();
}

void TFormAltLan2::BitBtn4Click()
{
    reject();
}
