/*
 * Runs the dialog where product groups are typed, stored and deleted. The buttons pass the text of
 * the two fields to CadastroGrupos, which does the database work and moves its list to the row to
 * show. mostraGrupoAtual then copies that row back into the fields, while the grid reads the same
 * list through a model. Failures come back as text and go through avisa, after which the store and
 * delete handlers leave the fields as typed.
 */
#include "products/grupos/UnitTipos.h"

#include "core/nucleo/uMensagem.h"
#include "platform/db/DataSetModel.h"
#include "platform/ui/Campos.h"
#include "platform/ui/EnterAsTab.h"
#include "ui_UnitTipos.h"

#include <QHeaderView>
#include <QShowEvent>

TFormTipos::TFormTipos(db::Connection &con, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormTipos), m_grupos(std::make_unique<CadastroGrupos>(con))
{
    ui->setupUi(this);
    QFont titulo = ui->Label3->font();
    titulo.setPointSize(14);
    titulo.setBold(true);
    ui->Label3->setFont(titulo);
    ui::Maiusculas(ui->DBEdit1);
    ui::Maiusculas(ui->DBEdit2);
    // The model reads the registry's own list object, so a reload there is what the grid shows,
    // with no second copy of the groups.
    m_modelo = new db::DataSetModel(&m_grupos->Lista(), this);
    m_modelo->addColumn(QStringLiteral("CODIGO"), QStringLiteral("CODIGO"));
    m_modelo->addColumn(QStringLiteral("NOME"), QStringLiteral("NOME"));
    QTableView *grade = ui->cxGrid1DBTableView1;
    grade->setModel(m_modelo);
    grade->verticalHeader()->hide();
    grade->horizontalHeader()->setFixedHeight(30);
    grade->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Columns can be neither dragged nor clicked, so the grid keeps the order the list query
    // gives.
    grade->horizontalHeader()->setSectionsMovable(false);
    grade->horizontalHeader()->setSectionsClickable(false);
    ui::EnterAsTab::install(this);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormTipos::BitBtn1Click);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &TFormTipos::BitBtn4Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TFormTipos::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TFormTipos::BitBtn3Click);
    // The list follows the groups' current row; choosing a row in it does
    // not change the fields.
    connect(&m_grupos->Lista(), &db::DataSet::currentChanged, this, [this](int linha) {
        // A negative index stands for no current row, and there is nothing to select then.
        if (linha >= 0)
            ui->cxGrid1DBTableView1->selectRow(linha);
    });
}

TFormTipos::~TFormTipos()
{
    // The generated form object is a plain pointer made in the constructor, not a QObject child,
    // so it is released here.
    delete ui;
}

void TFormTipos::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Loading again then would overwrite what the user was typing.
    if (!event->spontaneous())
        FormShow();
}

// The fields are filled even when the reload fails: a list that is not open counts as empty, so no
// text of an earlier load stays in them.
void TFormTipos::FormShow()
{
    QString erro;
    if (!m_grupos->Recarrega(&erro))
        avisa(erro);
    mostraGrupoAtual();
    ui->DBEdit1->setFocus();
}

void TFormTipos::mostraGrupoAtual()
{
    db::Query &lista = m_grupos->Lista();
    // The list is tested for being open first, since a failed reload leaves it closed.
    const bool tem = lista.Active() && !lista.IsEmpty();
    ui->DBEdit1->setText(tem ? lista.FieldByName(QStringLiteral("CODIGO")).AsString() : QString());
    ui->DBEdit2->setText(tem ? lista.FieldByName(QStringLiteral("NOME")).AsString() : QString());
    if (tem)
        ui->cxGrid1DBTableView1->selectRow(lista.currentIndex());
}

void TFormTipos::avisa(const QString &erro)
{
    MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("ALERTA"));
}

// The code field is emptied before the query, so a failure leaves it blank while the name stays.
// The name is cleared only once there is a new code.
void TFormTipos::BitBtn1Click()
{
    ui->DBEdit1->clear();
    QString codigo, erro;
    if (!m_grupos->ProximoCodigo(&codigo, &erro)) {
        avisa(erro);
        return;
    }
    ui->DBEdit1->setText(codigo);
    ui->DBEdit2->clear();
    ui->DBEdit1->setFocus();
}

void TFormTipos::BitBtn4Click()
{
    QString codigo = ui->DBEdit1->text(), erro;
    const CadastroGrupos::Resultado r = m_grupos->Confirma(&codigo, ui->DBEdit2->text(), &erro);
    if (r == CadastroGrupos::Resultado::Falhou || r == CadastroGrupos::Resultado::JaCadastrado
        || r == CadastroGrupos::Resultado::Recusado) {
        // Nothing was stored: the fields keep what was typed (the list shows
        // a group another terminal stored meanwhile).
        avisa(erro);
        return;
    }
    // Confirma left the list on the stored row, so this shows the code really used, which can
    // differ from the proposed one, and the trimmed name.
    mostraGrupoAtual();
}

void TFormTipos::BitBtn2Click()
{
    // Only the answer "S" deletes. With another answer the fields go back to the list's current
    // group, dropping what was typed.
    if (MostraMensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Deseja Excluir Este Registro ?"), QStringLiteral("3"),
                       QStringLiteral("ALERTA"))
        == QLatin1String("S")) {
        QString erro;
        // The group deleted is the one whose code stands in the field, which need not be the row
        // selected in the grid.
        if (!m_grupos->Exclui(ui->DBEdit1->text(), &erro)) {
            avisa(erro);
            return;
        }
    }
    mostraGrupoAtual();
}

void TFormTipos::BitBtn3Click()
{
    accept();
}
