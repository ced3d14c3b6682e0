/*
 * Runs the service order screen: finds, creates, fills in, prints and deletes orders. The data
 * lives in one OrdemServico: typing goes into it field by field through Altera, and mostra()
 * copies its current order back to the screen. Moves to another order first check the typed dates,
 * then call the order object, report a failure through conclui() and show the order it stands on.
 * m_mostrando holds back the edit handlers while code fills the fields; m_numeroDigitado and
 * m_fechando decide whether leaving the number field starts a search.
 */
#include "service/ordens/UnitOrdServ.h"

#include "core/nucleo/ControlesTela.h"
#include "core/nucleo/Grades.h"
#include "core/nucleo/MolduraTela.h"
#include "core/nucleo/Telas.h"
#include "core/nucleo/uMensagem.h"
#include "platform/ui/Campo.h"
#include "platform/ui/Campos.h"
#include "platform/db/DataSetModel.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Modal.h"
#include "service/ordens/OrdensServico.h"
#include "service/ordens/UnitLinhasOrdem.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace {

using servico::OrdemServico;

// dinheiro adds right alignment and the money format; other columns keep the model's defaults.
db::DataSetModel::Column coluna(const QString &campo, const QString &titulo, bool dinheiro = false)
{
    db::DataSetModel::Column c;
    c.field = campo;
    c.title = titulo;
    if (dinheiro) {
        c.alignment = Qt::AlignRight | Qt::AlignVCenter;
        c.format = controles::TextoDinheiro;
    }
    return c;
}

db::DataSetModel::Column quantidade()
{
    db::DataSetModel::Column c;
    c.field = QStringLiteral("QUANT");
    c.title = QStringLiteral("Qtd");
    c.alignment = Qt::AlignRight | Qt::AlignVCenter;
    c.format = [](const QVariant &v) { return v.isNull() ? QString() : regional::floatToStr(v.toDouble()); };
    return c;
}

// Gives the ID of the selected line, or 0 when there is none, which excluiLinha takes as nothing
// to delete. ID is not among the grid's columns, so it is read from the query at the same row
// number; linhas must be the query the grid shows.
qint64 idDaLinha(QTableView *grade, db::Query &linhas)
{
    const QModelIndex i = grade->currentIndex();
    if (!i.isValid() || i.row() >= linhas.RecordCount())
        return 0;
    return linhas.rows().at(i.row()).value(linhas.FieldByName(QStringLiteral("ID")).Index()).toLongLong();
}

} // namespace

TFormOrdServ::TFormOrdServ(db::Connection &con, QWidget *parent)
    : QDialog(parent), m_con(con), m_ordem(std::make_unique<OrdemServico>(con))
{
    const MolduraEmCodigo m =
        MontaMoldura(this, QStringLiteral("..:: Ordem de Serviço ::.."), QStringLiteral("Ordem de Serviço"));

    // Number, search, new order, navigator.
    auto *linha1 = new QHBoxLayout;
    linha1->addWidget(new QLabel(QStringLiteral("Num. Ordem Serviço"), this));
    Edit1 = controles::Campo(this, QStringLiteral("Edit1"));
    Edit1->setText(QStringLiteral("0"));
    Edit1->setMaximumWidth(110);
    linha1->addWidget(Edit1);
    SpeedButton1 = controles::BotaoComEnter(this, QStringLiteral("SpeedButton1"), QString());
    SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    // Off when no search screen is registered, since SpeedButton1Click depends on one.
    SpeedButton1->setEnabled(servico::BuscaOrdemRegistrada());
    linha1->addWidget(SpeedButton1);
    BitBtn1 = controles::BotaoComEnter(this, QStringLiteral("BitBtn1"), QStringLiteral("&A-Novo"));
    linha1->addWidget(BitBtn1);
    const QStyle::StandardPixmap icones[4] = {QStyle::SP_MediaSkipBackward, QStyle::SP_ArrowLeft,
                                              QStyle::SP_ArrowRight, QStyle::SP_MediaSkipForward};
    // Names, icons and the values of Movimento share one order, because the click handler casts i
    // to Movimento.
    const char *nomes[4] = {"Primeiro", "Anterior", "Proximo", "Ultimo"};
    for (int i = 0; i < 4; ++i) {
        Navegador[i] = controles::BotaoComEnter(this, QString::fromLatin1(nomes[i]), QString());
        Navegador[i]->setIcon(style()->standardIcon(icones[i]));
        linha1->addWidget(Navegador[i]);
        connect(Navegador[i], &QPushButton::clicked, this, [this, i] { Navega(OrdemServico::Movimento(i)); });
    }
    linha1->addStretch();
    m.corpo->addLayout(linha1);

    // Customer and technician.
    auto *linha2 = new QHBoxLayout;
    linha2->addWidget(new QLabel(QStringLiteral("Cliente"), this));
    DBEdit1 = controles::Campo(this, QStringLiteral("DBEdit1"));
    // The customer's code and name are shown only. They change through the registry opened by
    // SpeedButton2, so that both come from the same record.
    DBEdit1->setReadOnly(true);
    DBEdit1->setFocusPolicy(Qt::NoFocus);
    DBEdit1->setMaximumWidth(70);
    linha2->addWidget(DBEdit1);
    SpeedButton2 = controles::BotaoComEnter(this, QStringLiteral("SpeedButton2"), QString());
    SpeedButton2->setIcon(style()->standardIcon(QStyle::SP_DirHomeIcon));
    SpeedButton2->setEnabled(TelaExiste(QStringLiteral("TFormCliente")));
    linha2->addWidget(SpeedButton2);
    DBEdit2 = controles::Campo(this, QStringLiteral("DBEdit2"));
    DBEdit2->setReadOnly(true);
    DBEdit2->setFocusPolicy(Qt::NoFocus);
    linha2->addWidget(DBEdit2, 3);
    SpeedButton3 = controles::BotaoComEnter(this, QStringLiteral("SpeedButton3"), QStringLiteral("Técnico"));
    linha2->addWidget(SpeedButton3);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // The list and Label4 share one place and take turns: SpeedButton3Click shows the list,
    // ComboBox1Exit and mostra() bring the label back.
    ComboBox1->hide();
    linha2->addWidget(ComboBox1, 2);
    Label4 = new QLabel(servico::kTecnicoNaoInformado, this);
    Label4->setObjectName(QStringLiteral("Label4"));
    linha2->addWidget(Label4, 2);
    m.corpo->addLayout(linha2);

    // Descriptive fields, dates, observations | status.
    auto *meio = new QHBoxLayout;
    auto *campos = new QGridLayout;
    const QStringList legendas = servico::LeLegendasEquipamento();
    const QVector<servico::CampoOrdem> &descritivos = servico::CamposDescritivos();
    for (int i = 0; i < 5; ++i) {
        // value(i) gives an empty caption if fewer than five were read, where an index would go
        // past the end.
        Legenda[i] = new QLabel(legendas.value(i), this);
        Legenda[i]->setObjectName(QStringLiteral("Legenda%1").arg(i + 1));
        // i = 0 gives DBEdit3 and i = 4 gives DBEdit7, so the first date below is DBEdit8.
        Descritivo[i] = controles::Campo(this, QStringLiteral("DBEdit%1").arg(i + 3));
        // The limit comes from the same table as the column name, so the length allowed and the
        // column stored belong together.
        Descritivo[i]->setMaxLength(descritivos[i].tamanho);
        ui::MaiusculasAoDigitar(Descritivo[i]);
        const QString col = descritivos[i].coluna;
        // textEdited is sent for typing but not for setText(), so an order shown by mostra() is
        // not taken for an edit.
        connect(Descritivo[i], &QLineEdit::textEdited, this, [this, col](const QString &t) { campoDigitado(col, t); });
    }
    // Equipment and brand, model and year, mileage: as the form lays them out.
    const int lugar[5][2] = {{0, 0}, {1, 1}, {0, 1}, {1, 2}, {0, 2}};
    for (int i = 0; i < 5; ++i) {
        // Each place takes two grid rows, the caption above its field. For i = 1 the place is {1,
        // 1}: caption in row 2, field in row 3, column 1. Rows 0 to 3 are used up this way, and
        // the dates start at row 4.
        campos->addWidget(Legenda[i], lugar[i][0] * 2, lugar[i][1]);
        campos->addWidget(Descritivo[i], lugar[i][0] * 2 + 1, lugar[i][1]);
    }
    DBEdit8 = controles::Campo(this, QStringLiteral("DBEdit8"));
    DBEdit9 = controles::Campo(this, QStringLiteral("DBEdit9"));
    DBEdit10 = controles::Campo(this, QStringLiteral("DBEdit10"));
    const QString titulosData[3] = {QStringLiteral("Data da Entrada"), QStringLiteral("Data da Conclusão"),
                                    QStringLiteral("Data da Retirada")};
    const QString colunasData[3] = {QStringLiteral("DATAENTRADA"), QStringLiteral("DATACONCLUSAO"),
                                    QStringLiteral("DATARETIRADA")};
    QLineEdit *datas[3] = {DBEdit8, DBEdit9, DBEdit10};
    for (int i = 0; i < 3; ++i) {
        // With the mask, text() can hold separators and blanks even when no date was typed;
        // dataDigitada and dataInvalida strip them before judging the text.
        controles::MascaraData(datas[i], controles::Data::Completa);
        campos->addWidget(new QLabel(titulosData[i], this), 4, i);
        campos->addWidget(datas[i], 5, i);
        QLineEdit *d = datas[i];
        const QString col = colunasData[i];
        connect(d, &QLineEdit::textEdited, this, [this, d, col] { dataDigitada(d, col); });
    }
    campos->addWidget(new QLabel(QStringLiteral("Observações"), this), 6, 0);
    DBEdit11 = controles::Campo(this, QStringLiteral("DBEdit11"));
    DBEdit11->setMaxLength(80);
    ui::MaiusculasAoDigitar(DBEdit11);
    connect(DBEdit11, &QLineEdit::textEdited, this,
            [this](const QString &t) { campoDigitado(QStringLiteral("DEFEITO1"), t); });
    campos->addWidget(DBEdit11, 7, 0, 1, 2);
    BitBtn2 = controles::BotaoComEnter(this, QStringLiteral("BitBtn2"), QStringLiteral("Confirmar"));
    campos->addWidget(BitBtn2, 7, 2);
    meio->addLayout(campos, 3);

    RadioGroup1 = new QGroupBox(QStringLiteral("Andamento do Serviço"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    auto *radios = new QVBoxLayout(RadioGroup1);
    radios->setSpacing(1);
    Status = new QButtonGroup(this);
    const QStringList itens = servico::ItensStatus();
    for (int i = 0; i < itens.size(); ++i) {
        auto *r = new QRadioButton(itens[i], RadioGroup1);
        r->setObjectName(QStringLiteral("Status%1").arg(i + 1));
        // The id is the item's position counted from 1. RadioGroup1Click passes it to
        // AtribuiStatus, and mostraStatus compares it with PosicaoStatus, so items and ids must
        // keep the same order.
        Status->addButton(r, i + 1);
        radios->addWidget(r);
    }
    // idClicked comes from a click, not from setChecked(), so showing an order's status does not
    // store it again.
    connect(Status, &QButtonGroup::idClicked, this, &TFormOrdServ::RadioGroup1Click);
    meio->addWidget(RadioGroup1, 2);
    m.corpo->addLayout(meio);

    // Services | parts.
    auto *grades = new QHBoxLayout;
    // Builds one side, a grid with its insert and delete buttons and its total, and puts the new
    // widgets into the members passed by reference. Each call has to name the members of one side
    // only, services or parts.
    auto montaGrade = [this](QTableView *&grade, const QString &nome, QPushButton *&inserir, const QString &nomeInserir,
                             const QString &textoInserir, QPushButton *&excluir, const QString &nomeExcluir,
                             const QString &textoExcluir, QLabel *&total, const QString &nomeTotal,
                             const QString &tituloTotal) {
        auto *caixa = new QVBoxLayout;
        grade = controles::Grade(this, nome);
        caixa->addWidget(grade);
        auto *pe = new QHBoxLayout;
        inserir = controles::BotaoComEnter(this, nomeInserir, textoInserir);
        excluir = controles::BotaoComEnter(this, nomeExcluir, textoExcluir);
        pe->addWidget(inserir);
        pe->addWidget(excluir);
        pe->addStretch();
        pe->addWidget(new QLabel(tituloTotal, this));
        total = new QLabel(QStringLiteral("0,00"), this);
        total->setObjectName(nomeTotal);
        total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        total->setMinimumWidth(80);
        total->setFrameShape(QFrame::StyledPanel);
        pe->addWidget(total);
        caixa->addLayout(pe);
        return caixa;
    };
    grades->addLayout(montaGrade(DBGrid1, QStringLiteral("DBGrid1"), BitBtn3, QStringLiteral("BitBtn3"),
                                 QStringLiteral("&B-Inserir"), BitBtn4, QStringLiteral("BitBtn4"),
                                 QStringLiteral("&C-Excluir"), Label8, QStringLiteral("Label8"),
                                 QStringLiteral("T. Serviços")));
    grades->addLayout(montaGrade(DBGrid2, QStringLiteral("DBGrid2"), BitBtn5, QStringLiteral("BitBtn5"),
                                 QStringLiteral("&D-Inserir"), BitBtn6, QStringLiteral("BitBtn6"),
                                 QStringLiteral("&E-Excluir"), Label9, QStringLiteral("Label9"),
                                 QStringLiteral("T. Peças")));
    m.corpo->addLayout(grades, 1);

    // Both models read the order's own queries. excluiLinha looks in the same queries by grid row,
    // so the row selected and the row deleted are the same one.
    m_servicos = new db::DataSetModel(&m_ordem->Servicos(), this);
    m_servicos->addColumn(coluna(QStringLiteral("NOME"), QStringLiteral("Serviço")));
    m_servicos->addColumn(quantidade());
    m_servicos->addColumn(coluna(QStringLiteral("VALOR"), QStringLiteral("Valor"), true));
    m_servicos->addColumn(coluna(QStringLiteral("TOTAL"), QStringLiteral("Total"), true));
    DBGrid1->setModel(m_servicos);
    m_pecas = new db::DataSetModel(&m_ordem->Pecas(), this);
    m_pecas->addColumn(coluna(QStringLiteral("CODPROD"), QStringLiteral("Codigo")));
    m_pecas->addColumn(coluna(QStringLiteral("NOME"), QStringLiteral("Produto")));
    m_pecas->addColumn(quantidade());
    m_pecas->addColumn(coluna(QStringLiteral("VALOR"), QStringLiteral("Valor"), true));
    m_pecas->addColumn(coluna(QStringLiteral("TOTAL"), QStringLiteral("Total"), true));
    DBGrid2->setModel(m_pecas);

    auto *rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(QStringLiteral("Total"), this));
    Label10 = new QLabel(QStringLiteral("0,00"), this);
    Label10->setObjectName(QStringLiteral("Label10"));
    Label10->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label10->setMinimumWidth(90);
    Label10->setFrameShape(QFrame::StyledPanel);
    QFont negrito = Label10->font();
    negrito.setBold(true);
    Label10->setFont(negrito);
    rodape->addWidget(Label10);
    rodape->addStretch();
    BitBtn7 = controles::BotaoComEnter(this, QStringLiteral("BitBtn7"), QStringLiteral("&F-Retornar"));
    BitBtn8 = controles::BotaoComEnter(this, QStringLiteral("BitBtn8"), QStringLiteral("&G-Excluir Ordem"));
    BitBtn9 = controles::BotaoComEnter(this, QStringLiteral("BitBtn9"), QStringLiteral("&H-Imprimir Ordem"));
    rodape->addWidget(BitBtn7);
    rodape->addWidget(BitBtn8);
    rodape->addWidget(BitBtn9);
    m.corpo->addLayout(rodape);

    // Enter: number, equipment, brand, model, year, mileage, the dates,
    // observations, "Confirmar".
    m_enter = {Edit1,  Descritivo[0], Descritivo[2], Descritivo[4], Descritivo[1], Descritivo[3],
               DBEdit8, DBEdit9,      DBEdit10,      DBEdit11,      BitBtn2};
    // The number field is left out of the chain: Enter there searches or closes, as set up next,
    // and moves the focus only when an order is shown.
    controles::EnterAvanca(m_enter.mid(1));
    ui::Campo::de(Edit1)
        .aoEnter([this] {
            // Cleared before Edit1Exit, which moves the focus or shows a message. Otherwise the
            // leaving handler would see a typed number and search a second time.
            m_numeroDigitado = false;
            Edit1Exit();
        })
        .aoSair([this] {
            // Leaving the field runs it only for a number typed: a click on a
            // button does not take the "0" shown on opening for a close.
            if (m_numeroDigitado && !m_fechando) {
                // Cleared first for the same reason: what Edit1Exit does with the focus must not
                // bring it back here.
                m_numeroDigitado = false;
                Edit1Exit();
            }
        });
    // Left by Enter, Tab or a click: the technician it shows is the order's.
    const auto tecnico = [this] {
        // With an empty technician list the index is -1, and the order keeps the technician it
        // has.
        if (ComboBox1->currentIndex() >= 0)
            m_ordem->AtribuiTecnico(ComboBox1->currentText());
        ComboBox1Exit();
    };
    ui::Campo::de(ComboBox1).aoEnter(tecnico).aoSair([this, tecnico] {
        // ComboBox1Exit hides the list, which then loses the focus. The test keeps that second
        // leaving from storing the technician and moving the focus again.
        if (ComboBox1->isVisible())
            tecnico();
    });
    // Only typing sets the flag; a number written by setText() after a move or a new order does
    // not.
    connect(Edit1, &QLineEdit::textEdited, this, [this] { m_numeroDigitado = true; });
    // A name picked from the list goes to the order at once, before the list is left.
    connect(ComboBox1, &QComboBox::activated, this, [this](int i) { m_ordem->AtribuiTecnico(ComboBox1->itemText(i)); });
    connect(SpeedButton1, &QPushButton::clicked, this, &TFormOrdServ::SpeedButton1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormOrdServ::BitBtn1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TFormOrdServ::SpeedButton2Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &TFormOrdServ::SpeedButton3Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormOrdServ::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormOrdServ::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TFormOrdServ::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TFormOrdServ::BitBtn5Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TFormOrdServ::BitBtn6Click);
    // reject() leads to done(), so "Retornar" also saves what is pending or asks.
    connect(BitBtn7, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn8, &QPushButton::clicked, this, &TFormOrdServ::BitBtn8Click);
    connect(BitBtn9, &QPushButton::clicked, this, &TFormOrdServ::BitBtn9Click);

    // Opening: the technicians, then the first order; the field shows "0".
    QString erro;
    QStringList tecnicos;
    // A technician list that cannot be read is reported and the screen still opens, with an empty
    // list and index -1.
    if (!m_ordem->ListaTecnicos(&tecnicos, &erro))
        conclui(false, erro);
    ComboBox1->addItems(tecnicos);
    ComboBox1->setCurrentIndex(tecnicos.isEmpty() ? -1 : 0);
    if (!m_ordem->Abre(&erro))
        conclui(false, erro);
    // Runs even when Abre failed: with no current order it makes the fields read-only and turns
    // off the buttons that need one.
    mostra();
    resize(790, 580);
}

TFormOrdServ::~TFormOrdServ() = default;

void TFormOrdServ::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        centralizaCaixa(this);
        // Widths in the order the columns were added: four for the services, five for the parts,
        // which also have a code.
        AjustaGrid(DBGrid1, {32, 4, 7, 7});
        AjustaGrid(DBGrid2, {6, 24, 4, 6, 6});
        Edit1->setFocus();
        Edit1->selectAll();
    }
}

// Passes ok through, so that a call can be reported and tested in one expression. erro is taken by
// reference: in conclui(m_ordem->Salva(&erro), erro) the text set by Salva is the one shown,
// whichever argument is evaluated first.
bool TFormOrdServ::conclui(bool ok, const QString &erro)
{
    if (!ok)
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("1"));
    return ok;
}

// Checks the three dates in order and gives the message for the first bad one, with *campo
// pointing at its field. An empty result means that each date is blank or complete, and *campo is
// then left as it was.
QString TFormOrdServ::dataInvalida(QLineEdit **campo) const
{
    const QString titulos[3] = {QStringLiteral("Data da Entrada"), QStringLiteral("Data da Conclusão"),
                                QStringLiteral("Data da Retirada")};
    QLineEdit *const datas[3] = {DBEdit8, DBEdit9, DBEdit10};
    for (int i = 0; i < 3; ++i) {
        QString digitos = datas[i]->text();
        // An untouched mask such as "__/__/__" leaves nothing here, and a blank date is allowed.
        digitos.remove(QLatin1Char('/')).remove(QLatin1Char('_')).remove(QLatin1Char(' '));
        if (digitos.isEmpty())
            continue;
        bool ok = false;
        regional::toDate(datas[i]->text(), &ok);
        // Being readable as a date is not enough, all six digits must be there: "12/03/24" leaves
        // 120324 and passes, "12/03/2" leaves five digits and is refused.
        if (ok && digitos.size() == 6)
            continue;
        if (campo)
            *campo = datas[i];
        return titulos[i] + QStringLiteral(": '") + datas[i]->text() + QStringLiteral("' não é uma data válida");
    }
    return {};
}

bool TFormOrdServ::confereDatas()
{
    QLineEdit *campo = nullptr;
    const QString erro = dataInvalida(&campo);
    if (erro.isEmpty())
        return true;
    conclui(false, erro);
    activateWindow();
    // campo is set here, because dataInvalida fills it whenever it returns a message.
    campo->setFocus();
    return false;
}

// The dates are checked before saving because dataDigitada does not pass a half-typed date on.
// Salva alone would store the order's earlier value while the screen shows something else.
bool TFormOrdServ::salva()
{
    if (!confereDatas())
        return false;
    QString erro;
    return conclui(m_ordem->Salva(&erro), erro);
}

void TFormOrdServ::campoDigitado(const QString &coluna, const QString &texto)
{
    if (!m_mostrando)
        m_ordem->Altera(coluna, texto);
}

// Three cases: an emptied field stores null, a complete date is stored, and a half-typed one
// stores nothing. In the last case the order keeps its earlier value until typing goes on or
// confereDatas refuses the field.
void TFormOrdServ::dataDigitada(QLineEdit *campo, const QString &coluna)
{
    if (m_mostrando)
        return;
    QString digitos = campo->text();
    digitos.remove(QLatin1Char('/')).remove(QLatin1Char('_')).remove(QLatin1Char(' '));
    if (digitos.isEmpty()) {
        // A null QVariant clears the date; returning without it would leave the old date in the
        // order.
        m_ordem->Altera(coluna, QVariant());
        return;
    }
    bool ok = false;
    const QDate d = regional::toDate(campo->text(), &ok);
    if (ok && digitos.size() == 6)
        m_ordem->Altera(coluna, d);
}

// Copies the current order to the whole screen, or blanks and locks it when there is none. It does
// not touch Edit1, so a caller that moves to another order sets the number itself.
void TFormOrdServ::mostra()
{
    m_mostrando = true;
    const bool tem = m_ordem->TemAtual();
    const QVariant cliente = m_ordem->Valor(QStringLiteral("CODCLIENTE"));
    DBEdit1->setText(cliente.isNull() ? QString() : cliente.toString());
    DBEdit2->setText(m_ordem->Texto(QStringLiteral("CLIENTE")));
    Label4->setText(m_ordem->NomeTecnico());
    // Whatever was open before, the label is back in place; a list left open would still show the
    // technician of the order before.
    ComboBox1->hide();
    Label4->show();
    const QVector<servico::CampoOrdem> &descritivos = servico::CamposDescritivos();
    for (int i = 0; i < 5; ++i) {
        Descritivo[i]->setText(m_ordem->Texto(descritivos[i].coluna));
        // With no order there is nothing for Altera to write into, so typing is blocked as well.
        Descritivo[i]->setReadOnly(!tem);
    }
    DBEdit11->setText(m_ordem->Texto(QStringLiteral("DEFEITO1")));
    DBEdit11->setReadOnly(!tem);
    const QString colunasData[3] = {QStringLiteral("DATAENTRADA"), QStringLiteral("DATACONCLUSAO"),
                                    QStringLiteral("DATARETIRADA")};
    QLineEdit *datas[3] = {DBEdit8, DBEdit9, DBEdit10};
    for (int i = 0; i < 3; ++i) {
        const QDate d = m_ordem->Data(colunasData[i]);
        datas[i]->setText(d.isValid() ? regional::dateToStr(d) : QString());
        datas[i]->setReadOnly(!tem);
    }
    // These act on an order and are off without one. Search, "Novo" and the navigator stay out of
    // the list, since they are the ways to reach an order; the delete buttons of the lines depend
    // on the line counts, in mostraLinhas.
    for (QWidget *w : {static_cast<QWidget *>(SpeedButton2), static_cast<QWidget *>(SpeedButton3),
                       static_cast<QWidget *>(BitBtn2), static_cast<QWidget *>(BitBtn3),
                       static_cast<QWidget *>(BitBtn5), static_cast<QWidget *>(BitBtn8),
                       static_cast<QWidget *>(BitBtn9), static_cast<QWidget *>(RadioGroup1)})
        w->setEnabled(tem);
    // Replaces what the loop has just set for this button, which also needs the customer registry.
    SpeedButton2->setEnabled(tem && TelaExiste(QStringLiteral("TFormCliente")));
    mostraStatus();
    mostraLinhas();
    m_mostrando = false;
}

void TFormOrdServ::mostraStatus()
{
    // The group follows the current order: a status that names no item
    // leaves none chosen.
    const int posicao = servico::PosicaoStatus(m_ordem->Texto(QStringLiteral("STATUS")));
    // An exclusive group does not let its checked button be cleared by code. Exclusivity is lifted
    // while the buttons are set, so that all can end up off, and then put back.
    Status->setExclusive(false);
    for (QAbstractButton *b : Status->buttons())
        b->setChecked(Status->id(b) == posicao);
    Status->setExclusive(true);
}

// Refreshes only the totals and the two lists, so text being typed elsewhere on the screen is not
// disturbed. incluiLinhas and excluiLinha use it instead of mostra() for that reason.
void TFormOrdServ::mostraLinhas()
{
    Label8->setText(OrdemServico::TextoTotal(m_ordem->TotalServicos()));
    Label9->setText(OrdemServico::TextoTotal(m_ordem->TotalPecas()));
    Label10->setText(OrdemServico::TextoTotal(m_ordem->Total()));
    BitBtn4->setEnabled(m_ordem->Servicos().RecordCount() > 0);
    BitBtn6->setEnabled(m_ordem->Pecas().RecordCount() > 0);
    // Selects the first line, so that the delete button has a line to act on without a click in
    // the grid first.
    if (m_servicos->rowCount() > 0)
        DBGrid1->setCurrentIndex(m_servicos->index(0, 0));
    if (m_pecas->rowCount() > 0)
        DBGrid2->setCurrentIndex(m_pecas->index(0, 0));
}

void TFormOrdServ::focaEquipamento()
{
    // Often runs after a message or another screen, which took the activation; the focus is given
    // only once this window has it back.
    activateWindow();
    Descritivo[0]->setFocus(Qt::TabFocusReason);
}

// Acts on the number typed. Zero closes the screen, the number of the order shown reads its lines
// again, and another number is searched for. One that is not found is created if the user agrees.
void TFormOrdServ::Edit1Exit()
{
    // "012" is order 12: the field shows the number as it is stored.
    const int numero = servico::NumeroOrdem(Edit1->text());
    Edit1->setText(servico::TextoNumeroOrdem(numero));
    // Order numbers start above zero here, so zero serves as the request to leave.
    if (numero == 0) {
        reject();
        return;
    }
    // A date that is no date stops any move: the field keeps it, the number
    // field goes back to the order shown.
    if (!confereDatas()) {
        Edit1->setText(m_ordem->TemAtual() ? servico::TextoNumeroOrdem(m_ordem->NumeroAtual()) : QStringLiteral("0"));
        // The number now in the field was put there by code, so leaving it must not start a
        // search.
        m_numeroDigitado = false;
        return;
    }
    QString erro;
    // The order is already on screen, so only its lines are read again and no search is made.
    if (m_ordem->TemAtual() && m_ordem->NumeroAtual() == numero) {
        if (!conclui(m_ordem->RecarregaLinhas(&erro), erro))
            return;
        mostra();
        focaEquipamento();
        return;
    }
    bool achou = false;
    // A failed search is reported, and the screen is filled from the order the object then stands
    // on, so fields and object agree.
    if (!conclui(m_ordem->Localiza(numero, &achou, &erro), erro)) {
        mostra();
        return;
    }
    if (achou) {
        mostra();
        focaEquipamento();
        return;
    }
    const bool abre = MostraMensagem(QStringLiteral("ATENÇÃO"), servico::kMsgOrdemNaoLocalizada, QStringLiteral("2"),
                                     QString()) == QLatin1String("S");
    activateWindow();
    if (!abre) {
        // The field goes back to the order shown, so nothing is entered
        // under a number no order has.
        Edit1->setText(m_ordem->TemAtual() ? servico::TextoNumeroOrdem(m_ordem->NumeroAtual()) : QStringLiteral("0"));
        Edit1->setFocus();
        Edit1->selectAll();
        m_numeroDigitado = false;
        return;
    }
    bool jaExistia = false;
    if (!conclui(m_ordem->Cria(numero, &jaExistia, &erro), erro)) {
        mostra();
        return;
    }
    // Taken from the order itself and not from numero, so the field shows the order now current.
    Edit1->setText(servico::TextoNumeroOrdem(m_ordem->NumeroAtual()));
    mostra();
    focaEquipamento();
}

void TFormOrdServ::SpeedButton1Click()
{
    // Saved before the search opens, since a choice replaces the order shown. If the save is
    // refused, the search does not open.
    if (!salva())
        return;
    // A choice hands back the order's row (numbers may repeat); a search
    // closed without one changes nothing.
    const qint64 id = servico::BuscaOrdemDaTela(m_con);
    activateWindow();
    if (id == 0)
        return;
    QString erro;
    conclui(m_ordem->VaiPara(id, &erro), erro);
    // Runs even when VaiPara failed: the field takes the number of whichever order is current,
    // matching what mostra() shows next.
    if (m_ordem->TemAtual())
        Edit1->setText(servico::TextoNumeroOrdem(m_ordem->NumeroAtual()));
    mostra();
}

// Makes an order and goes straight to the customer registry, as a new order still needs its
// customer. A refused date stops it before anything is created.
void TFormOrdServ::BitBtn1Click()
{
    if (!confereDatas())
        return;
    QString erro;
    if (!conclui(m_ordem->Novo(&erro), erro)) {
        mostra();
        return;
    }
    Edit1->setText(servico::TextoNumeroOrdem(m_ordem->NumeroAtual()));
    // The number was filled in by code; a number typed and abandoned before must not be searched
    // for later.
    m_numeroDigitado = false;
    mostra();
    SpeedButton2Click();
}

// Moves even without a typed number, so the number field is written from the order reached and its
// typed mark is cleared. A move that fails is reported, and the current order is shown again.
void TFormOrdServ::Navega(OrdemServico::Movimento m)
{
    if (!confereDatas())
        return;
    QString erro;
    conclui(m_ordem->Navega(m, &erro), erro);
    if (m_ordem->TemAtual())
        Edit1->setText(servico::TextoNumeroOrdem(m_ordem->NumeroAtual()));
    m_numeroDigitado = false;
    mostra();
}

void TFormOrdServ::SpeedButton2Click()
{
    if (!m_ordem->TemAtual() || !confereDatas())
        return;
    if (!TelaExiste(QStringLiteral("TFormCliente")))
        return;
    // The registry opens on the order's customer and hands back the one
    // shown when it closes.
    const QVariant cliente = m_ordem->Valor(QStringLiteral("CODCLIENTE"));
    const QString escolhido = EscolheCodigo(QStringLiteral("TFormCliente"), cliente.isNull() ? QString() : cliente.toString());
    bool numero = false;
    // numero is false for an empty or non-numeric answer, and the order then keeps its customer.
    const int codigo = regional::toInt(escolhido, &numero);
    if (numero) {
        bool achou = false;
        QString erro;
        conclui(m_ordem->AtribuiCliente(codigo, &achou, &erro), erro);
    }
    mostra();
    focaEquipamento();
}

void TFormOrdServ::SpeedButton3Click()
{
    // The list opens on the order's technician (the first one when it has
    // none): what it shows is what leaving it stores.
    const QString tecnico = m_ordem->Texto(QStringLiteral("TECNICO"));
    // The order's text only has to begin a list entry: "ANA" finds "ANA PAULA", and the first
    // match is taken. An empty text would match the first entry, hence the separate -1.
    const int i = tecnico.isEmpty() ? -1 : ComboBox1->findText(tecnico, Qt::MatchStartsWith);
    if (i >= 0)
        ComboBox1->setCurrentIndex(i);
    else if (ComboBox1->count() > 0)
        ComboBox1->setCurrentIndex(0);
    Label4->hide();
    ComboBox1->show();
    ComboBox1->setFocus();
}

void TFormOrdServ::ComboBox1Exit()
{
    // The label names the technician the order now holds.
    const QString tecnico = m_ordem->Texto(QStringLiteral("TECNICO"));
    const int i = tecnico.isEmpty() ? -1 : ComboBox1->findText(tecnico, Qt::MatchStartsWith);
    // A technician no longer in the list is still named, through NomeTecnico.
    Label4->setText(i >= 0 ? ComboBox1->itemText(i) : m_ordem->NomeTecnico());
    ComboBox1->hide();
    Label4->show();
    focaEquipamento();
}

void TFormOrdServ::RadioGroup1Click(int posicao)
{
    if (m_mostrando)
        return;
    QString erro;
    // With a refused date the status is not passed on to the order.
    if (confereDatas())
        conclui(m_ordem->AtribuiStatus(posicao, &erro), erro);
    // The click has already moved the mark. This sets it from the order again, so a status that
    // was not stored does not stay marked.
    mostraStatus();
}

void TFormOrdServ::BitBtn2Click()
{
    // Goes on to inserting services, the next step of filling in an order; after a refusal the
    // focus is not moved there.
    if (salva())
        BitBtn3->setFocus();
}

// The line screens add to the shown order (stored first); the lists are read
// again afterwards, whatever the screen did.
template <typename Tela>
void TFormOrdServ::incluiLinhas(QWidget *volta)
{
    // The line screens receive only the connection and the order number and write on their own, so
    // the order has to be stored before they open.
    if (!m_ordem->TemAtual() || !salva())
        return;
    auto *tela = new Tela(m_con, m_ordem->NumeroAtual(), this);
    ui::showModal(tela);
    delete tela;
    activateWindow();
    QString erro;
    // Read again even after a cancel. A failure is reported, and the totals and lists are
    // refreshed from what the order holds.
    conclui(m_ordem->RecarregaLinhas(&erro), erro);
    mostraLinhas();
    volta->setFocus();
}

// Serves both grids: exclui is the OrdemServico method that deletes a service or a part. grade,
// linhas and exclui have to belong to the same side, because the ID taken from one is passed to
// the other. Answering no deletes nothing and reads the lines again.
void TFormOrdServ::excluiLinha(QTableView *grade, db::Query &linhas,
                               bool (servico::OrdemServico::*exclui)(qint64, QString *))
{
    // Taken before the question, so the line deleted is the one selected when the button was
    // pressed.
    const qint64 id = idDaLinha(grade, linhas);
    if (id == 0)
        return;
    QString erro;
    if (MostraMensagem(QStringLiteral("ATENÇÃO"), servico::kMsgExcluiRegistro, QStringLiteral("3"),
                       QStringLiteral("ALERTA"))
        == QLatin1String("S"))
        conclui((m_ordem.get()->*exclui)(id, &erro), erro);
    else
        conclui(m_ordem->RecarregaLinhas(&erro), erro);
    mostraLinhas();
}

void TFormOrdServ::BitBtn3Click()
{
    incluiLinhas<TFormIncServ>(BitBtn3);
}

void TFormOrdServ::BitBtn4Click()
{
    excluiLinha(DBGrid1, m_ordem->Servicos(), &servico::OrdemServico::ExcluiServico);
}

void TFormOrdServ::BitBtn5Click()
{
    incluiLinhas<TFormIncPeca>(BitBtn5);
}

void TFormOrdServ::BitBtn6Click()
{
    excluiLinha(DBGrid2, m_ordem->Pecas(), &servico::OrdemServico::ExcluiPeca);
}

void TFormOrdServ::BitBtn8Click()
{
    // Nothing is saved first, as the order is about to go; the dates are not checked either, so a
    // half-typed one does not block the deletion.
    if (!m_ordem->TemAtual())
        return;
    if (MostraMensagem(QStringLiteral("ATENÇÃO"), servico::kMsgExcluiRegistro, QStringLiteral("3"),
                       QStringLiteral("ALERTA"))
        != QLatin1String("S"))
        return;
    QString erro;
    conclui(m_ordem->ExcluiOrdem(&erro), erro);
    // After the deletion another order may be current and its number is shown; with none left the
    // field goes back to "0".
    Edit1->setText(m_ordem->TemAtual() ? servico::TextoNumeroOrdem(m_ordem->NumeroAtual()) : QStringLiteral("0"));
    m_numeroDigitado = false;
    mostra();
}

void TFormOrdServ::BitBtn9Click()
{
    // Printing gets the row id and the number, not the fields on screen, so pending changes are
    // stored first; if that is refused nothing is printed.
    if (!m_ordem->TemAtual() || !salva())
        return;
    // The technician goes as the label shows it, the full name where the list has one.
    servico::ImprimeOrdemDaTela(m_con, {m_ordem->IdAtual(), m_ordem->NumeroAtual(), Label4->text()});
    activateWindow();
}

void TFormOrdServ::done(int r)
{
    // Closing and its messages take the focus from the number field. The flag keeps the leaving
    // handler from starting a search meanwhile.
    m_fechando = true;
    // What is pending is saved as the screen closes. When it cannot be, the
    // reason comes with the question: "Não" keeps the screen as it is.
    QLineEdit *campo = nullptr;
    QString erro = dataInvalida(&campo);
    // With an invalid date Salva is not called at all, so nothing is stored while one field is in
    // doubt. Either way erro holds the reason shown with the question.
    if (!erro.isEmpty() || !m_ordem->Salva(&erro)) {
        if (MostraMensagem(QStringLiteral("ATENÇÃO"), erro + QLatin1Char('\n') + kMsgSairSemGravar,
                           QStringLiteral("3"), QStringLiteral("ALERTA"))
            != QLatin1String("S")) {
            // The screen stays open, so leaving the number field has to work again.
            m_fechando = false;
            activateWindow();
            // Set only when a date was the reason; a failed save points at no field.
            if (campo)
                campo->setFocus();
            return;
        }
        // Reached only when the user chose to leave without saving: the pending changes are
        // dropped before the dialog closes.
        m_ordem->Descarta();
    }
    QDialog::done(r);
}
