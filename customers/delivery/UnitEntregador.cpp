/*
 * Runs the two registration dialogs of the delivery, one for couriers and one for districts with
 * their fees, both built the same way: a grid over a list held in memory and a group of fields
 * below the buttons. A reload reads the list, fills the grid row by row in the list's order, picks
 * a row and copies it into the fields. The buttons write through the functions of Delivery.h and
 * then reload, so the grid shows what was stored. Grid row and list index must stay equal, because
 * showing and deleting look the record up by row number.
 */
#include "customers/delivery/UnitEntregador.h"

#include "core/nucleo/uMensagem.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Campo.h"
#include "platform/ui/Campos.h"
#include "platform/ui/EnterAsTab.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {


void avisa(const QString &texto)
{
    MostraMensagem(kAtencao, texto, QStringLiteral("1"), QStringLiteral("1"));
}

// The answer "S" counts as yes; any other answer MostraMensagem returns is taken as no, so a
// delete goes ahead on an explicit yes.
bool confirma(const QString &texto)
{
    return MostraMensagem(kAtencao, texto, QStringLiteral("3"), QStringLiteral("1")) == QLatin1String("S");
}

// The grid is read-only and selects one whole row, so its current row is enough to tell which
// record the buttons act on. It starts with no rows; the reload sets the count.
QTableWidget *grade(const QStringList &titulos, QWidget *pai)
{
    auto *g = new QTableWidget(0, int(titulos.size()), pai);
    g->setObjectName(QStringLiteral("Grid"));
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

QLabel *cabecalho(const QString &texto, QWidget *pai)
{
    auto *l = new QLabel(texto, pai);
    QFont f = l->font();
    f.setPointSize(14);
    f.setBold(true);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: white; background: rgb(43, 87, 154); padding: 6px;"));
    return l;
}

// A length of 0 leaves QLineEdit's own limit in place. The district dialog uses it for both
// fields, so a name of 21 characters can be typed whole and ConfereLocal answers with its message
// instead of the field cutting it.
QLineEdit *campo(const QString &nome, int tamanho, QWidget *pai)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(nome);
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    ui::Maiusculas(e);
    return e;
}

QPushButton *botaoCadastro(const QString &texto, QWidget *pai)
{
    auto *b = new QPushButton(texto, pai);
    // Inside a QDialog push buttons are auto-default, and Enter pressed in a field would click one
    // of them. Turned off, Enter is free to move between the fields.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// --- Couriers -----------------------------------------------------------------------------

TFormEntregador::TFormEntregador(db::Connection &con, QWidget *parent) : QDialog(parent), m_con(con)
{
    setObjectName(QStringLiteral("FormEntregador"));
    setWindowTitle(QStringLiteral(".:  Cadastro de Entregador  :."));
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(cabecalho(QStringLiteral("Cadastro de Entregador"), this));
    auto *botoes = new QHBoxLayout;
    BtNovo = botaoCadastro(QStringLiteral("&Novo"), this);
    BtExcluir = botaoCadastro(QStringLiteral("&Excluir"), this);
    BtRetornar = botaoCadastro(QStringLiteral("&Retornar"), this);
    botoes->addWidget(BtNovo);
    botoes->addWidget(BtExcluir);
    botoes->addStretch();
    botoes->addWidget(BtRetornar);
    raiz->addLayout(botoes);
    auto *grupo = new QGroupBox(QStringLiteral("| Entregador |"), this);
    auto *g = new QGridLayout(grupo);
    // Nine digits at most keep a typed number within an int: 999999999 is below 2147483647.
    EdCodigo = campo(QStringLiteral("EdCodigo"), 9, grupo);
    EdNome = campo(QStringLiteral("EdNome"), 40, grupo);
    EdEndereco = campo(QStringLiteral("EdEndereco"), 40, grupo);
    EdCidade = campo(QStringLiteral("EdCidade"), 20, grupo);
    EdEstado = campo(QStringLiteral("EdEstado"), 2, grupo);
    EdFone = campo(QStringLiteral("EdFone"), 15, grupo);
    // The list drives both the rows of the grid layout and the height of the "Confirmar" button,
    // which spans as many rows as there are entries (6). A field added here needs no other layout
    // change.
    const QList<QPair<QString, QLineEdit *>> campos{
        {QStringLiteral("Codigo"), EdCodigo},   {QStringLiteral("Entregador"), EdNome}, {QStringLiteral("Endereço"), EdEndereco},
        {QStringLiteral("Cidade"), EdCidade},   {QStringLiteral("Estado"), EdEstado},   {QStringLiteral("Fone"), EdFone}};
    for (int i = 0; i < campos.size(); ++i) {
        g->addWidget(new QLabel(campos.at(i).first, grupo), i, 0);
        g->addWidget(campos.at(i).second, i, 1);
    }
    BtConfirmar = botaoCadastro(QStringLiteral("&Confirmar\nCadastro\nAlteração"), grupo);
    g->addWidget(BtConfirmar, 0, 2, int(campos.size()), 1);
    raiz->addWidget(grupo);
    Grid = grade({QStringLiteral("CODIGO"), QStringLiteral("NOME")}, this);
    raiz->addWidget(Grid, 1);
    resize(620, 560);

    // Enter closes a field and moves to the next one, down to "Confirmar".
    ui::EnterAsTab::install(this);

    connect(BtNovo, &QPushButton::clicked, this, &TFormEntregador::NovoClick);
    connect(BtExcluir, &QPushButton::clicked, this, &TFormEntregador::ExcluirClick);
    connect(BtRetornar, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtConfirmar, &QPushButton::clicked, this, &TFormEntregador::ConfirmarClick);
    // Two signals lead to mostra: one for a move to another cell, the other for a click on the
    // cell that is already current, which the first does not report. After "&Novo" the last row is
    // current with the fields blank, and a click on it brings its data back.
    connect(Grid, &QTableWidget::currentCellChanged, this, [this](int linha) { mostra(linha); });
    connect(Grid, &QTableWidget::cellClicked, this, [this](int linha) { mostra(linha); });
    recarrega(0);
}

// Rereads the couriers and selects the one with this code. A code not in the list, such as the 0
// passed on opening and after a delete, leaves the first row selected. If the read fails, the
// message is shown and the grid stays as it was.
void TFormEntregador::recarrega(int codigo)
{
    QString erro;
    if (!ListaEntregadores(m_con, false, &m_lista, &erro)) {
        avisa(erro);
        return;
    }
    // Filling the grid and setting its current cell would emit currentCellChanged and run mostra
    // half way through. With the signals blocked the fields are filled once, by the call at the
    // end.
    const QSignalBlocker b(Grid);
    Grid->setRowCount(int(m_lista.size()));
    int escolhida = m_lista.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_lista.size(); ++i) {
        Grid->setItem(i, 0, new QTableWidgetItem(regional::formatFloat(u"000000", m_lista.at(i).codigo)));
        Grid->setItem(i, 1, new QTableWidgetItem(m_lista.at(i).nome));
        if (m_lista.at(i).codigo == codigo)
            escolhida = i;
    }
    if (escolhida >= 0)
        Grid->setCurrentCell(escolhida, 0);
    mostra(escolhida);
}

// Copies a row into the fields. Showing a row also ends a pending "&Novo", so a later "Confirmar"
// is not taken for a new courier. Row -1 (empty list) blanks the code too, where formatting the
// default record would show "000000".
void TFormEntregador::mostra(int linha)
{
    m_proposto.clear();
    const Entregador e = linha >= 0 && linha < m_lista.size() ? m_lista.at(linha) : Entregador{};
    EdCodigo->setText(linha >= 0 ? regional::formatFloat(u"000000", e.codigo) : QString());
    EdNome->setText(e.nome);
    EdEndereco->setText(e.endereco);
    EdCidade->setText(e.cidade);
    EdEstado->setText(e.estado);
    EdFone->setText(e.fone);
}

void TFormEntregador::NovoClick()
{
    for (QLineEdit *e : {EdNome, EdEndereco, EdCidade, EdEstado, EdFone})
        e->clear();
    if (!m_lista.isEmpty()) {
        // Moving to the last row with signals on would run mostra, which refills the fields just
        // cleared. The proposal is set after this block, since mostra clears it.
        const QSignalBlocker b(Grid);
        Grid->setCurrentCell(int(m_lista.size()) - 1, 0);
    }
    m_proposto = ProximoCodigoEntregador(m_lista);
    EdCodigo->setText(m_proposto);
    EdNome->setFocus();
}

void TFormEntregador::ConfirmarClick()
{
    Entregador e;
    e.nome = EdNome->text();
    e.endereco = EdEndereco->text();
    e.cidade = EdCidade->text();
    e.estado = EdEstado->text();
    e.fone = EdFone->text();
    // The record counts as new while the code is still the one proposed. With "000013" proposed
    // and "000020" typed over it, `novo` is false and GravaEntregador takes 20 as the user's own
    // choice.
    const bool novo = !m_proposto.isEmpty() && EdCodigo->text().trimmed() == m_proposto;
    int codigo = 0;
    QString erro;
    switch (GravaEntregador(m_con, EdCodigo->text(), e, novo, &codigo, &erro)) {
    case GravacaoEntregador::Erro:
        avisa(erro);
        // Leaving without a reload keeps what was typed, so the user corrects the field named in
        // the message and confirms again.
        return;
    case GravacaoEntregador::Gravado:
        break;
    }
    // The code stored can differ from the one in the field when another terminal took it first, so
    // the reload looks for `codigo` and not for the text.
    recarrega(codigo);
}

void TFormEntregador::ExcluirClick()
{
    const int linha = Grid->currentRow();
    // The question comes before the row check, so with an empty list (current row -1) it is still
    // asked and a yes deletes nothing. The delete goes by the record's id, not by the code shown.
    if (confirma(kMsgExcluirRegistro) && linha >= 0 && linha < m_lista.size()) {
        QString erro;
        if (!ExcluiEntregador(m_con, m_lista.at(linha).id, &erro))
            avisa(erro);
    }
    recarrega(0);
}

// --- Districts --------------------------------------------------------------------------------

TFormTaxaEnt::TFormTaxaEnt(db::Connection &con, QWidget *parent) : QDialog(parent), m_con(con)
{
    setObjectName(QStringLiteral("FormTaxaEnt"));
    setWindowTitle(QStringLiteral(".: Cadastro Taxa Entrega :."));
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(cabecalho(QStringLiteral("Cadastro taxa de Entrega"), this));
    auto *botoes = new QHBoxLayout;
    BtNovo = botaoCadastro(QStringLiteral("Novo"), this);
    BtExcluir = botaoCadastro(QStringLiteral("Excluir"), this);
    BtSair = botaoCadastro(QStringLiteral("Sair"), this);
    botoes->addWidget(BtNovo);
    botoes->addWidget(BtExcluir);
    botoes->addStretch();
    botoes->addWidget(BtSair);
    raiz->addLayout(botoes);
    auto *grupo = new QGroupBox(QStringLiteral("| Cadastrar bairros / taxa entrega |"), this);
    auto *g = new QGridLayout(grupo);
    EdBairro = campo(QStringLiteral("EdBairro"), 0, grupo);
    EdTaxa = campo(QStringLiteral("EdTaxa"), 0, grupo);
    BtConfirme = botaoCadastro(QStringLiteral("Confirme"), grupo);
    g->addWidget(new QLabel(QStringLiteral("Bairro"), grupo), 0, 0);
    g->addWidget(EdBairro, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("taxa"), grupo), 1, 0);
    g->addWidget(EdTaxa, 1, 1);
    g->addWidget(BtConfirme, 1, 2);
    raiz->addWidget(grupo);
    raiz->addWidget(new QLabel(QStringLiteral("Selecione o bairro e tecle Enter"), this));
    Grid = grade({QStringLiteral("BAIRRO"), QStringLiteral("TAXA")}, this);
    raiz->addWidget(Grid, 1);
    resize(520, 520);

    connect(BtNovo, &QPushButton::clicked, this, &TFormTaxaEnt::NovoClick);
    connect(BtExcluir, &QPushButton::clicked, this, &TFormTaxaEnt::ExcluirClick);
    connect(BtSair, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtConfirme, &QPushButton::clicked, this, &TFormTaxaEnt::ConfirmeClick);
    connect(Grid, &QTableWidget::currentCellChanged, this, [this](int linha) { mostra(linha); });
    connect(Grid, &QTableWidget::cellClicked, this, [this](int linha) { mostra(linha); });
    // Enter goes from the name to the fee and from there to "Confirme". The path is set field by
    // field here, as this dialog does not install EnterAsTab.
    ui::Campo::de(EdBairro).enterPara(EdTaxa);
    ui::Campo::de(EdTaxa).enterPara(BtConfirme).valor(quantia::Tipo::Dinheiro, QStringLiteral("Taxa"));
    recarrega(QString());
}

// Rereads the districts and selects the one with this name. Both sides are compared trimmed
// because GravaLocal stores the name trimmed: " CENTRO " typed finds "CENTRO". With no match the
// first row is taken, and if several match, the last of them.
void TFormTaxaEnt::recarrega(const QString &bairro)
{
    QString erro;
    if (!ListaLocais(m_con, &m_lista, &erro)) {
        avisa(erro);
        return;
    }
    const QSignalBlocker b(Grid);
    Grid->setRowCount(int(m_lista.size()));
    int escolhida = m_lista.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_lista.size(); ++i) {
        Grid->setItem(i, 0, new QTableWidgetItem(m_lista.at(i).bairro));
        auto *taxa = new QTableWidgetItem(regional::formatFloat(u"0.00", m_lista.at(i).taxa));
        taxa->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Grid->setItem(i, 1, taxa);
        if (m_lista.at(i).bairro.trimmed() == bairro.trimmed())
            escolhida = i;
    }
    if (escolhida >= 0)
        Grid->setCurrentCell(escolhida, 0);
    mostra(escolhida);
}

void TFormTaxaEnt::mostra(int linha)
{
    const LocalEntrega l = linha >= 0 && linha < m_lista.size() ? m_lista.at(linha) : LocalEntrega{};
    EdBairro->setText(l.bairro);
    EdTaxa->setText(linha >= 0 ? regional::formatFloat(u"0.00", l.taxa) : QString());
}

// No state marks a new district, unlike the couriers' "&Novo". GravaLocal decides by the name: one
// already stored gets the new fee, an unknown one is created.
void TFormTaxaEnt::NovoClick()
{
    EdBairro->clear();
    EdTaxa->clear();
    EdBairro->setFocus();
}

void TFormTaxaEnt::ConfirmeClick()
{
    QString erro;
    double taxa = 0;
    // A name or fee that cannot be stored: its message, the cursor on it, the typing kept.
    if (const CampoLocal campo = ConfereLocal(EdBairro->text(), EdTaxa->text(), &taxa, &erro);
        campo != CampoLocal::Nenhum) {
        avisa(erro);
        (campo == CampoLocal::Bairro ? EdBairro : EdTaxa)->setFocus();
        return;
    }
    // The texts are passed again, not the number in `taxa`: GravaLocal repeats the check by itself
    // and would refuse the same input with the same message.
    if (!GravaLocal(m_con, EdBairro->text(), EdTaxa->text(), &erro)) {
        avisa(erro);
        return;
    }
    recarrega(EdBairro->text());
}

void TFormTaxaEnt::ExcluirClick()
{
    const int linha = Grid->currentRow();
    if (confirma(kMsgExcluirRegistro) && linha >= 0 && linha < m_lista.size()) {
        QString erro;
        if (!ExcluiLocal(m_con, m_lista.at(linha).id, &erro))
            avisa(erro);
    }
    // Reloading also after a "no" or a failed delete puts the fields back in step with the
    // selected row; text typed but not confirmed is dropped.
    recarrega(QString());
}
