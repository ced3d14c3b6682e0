/*
 * Runs the launch screen of the payable listings: the constructor builds the controls a listing
 * needs, Filtro turns them into a FiltroPagar, and BitBtn1Click composes the query, opens Query1
 * and hands it to a report form. Controls a listing lacks stay null, and the code tests those
 * pointers rather than the listing's type when it reads them. The small classes at the end differ
 * just in the type they pass up and in the form CriaRelatorio makes. Query1 belongs to the screen
 * and must stay open while the form prints or previews, then is closed.
 */
#include "finance/pagar/TelaRelatorioPagar.h"

#include "core/nucleo/ControlesTela.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/Telas.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "finance/pagar/TitulosPagar.h"
#include "finance/pagar/UnitRelPagQui.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Campo.h"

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
#include <QVBoxLayout>

#include <memory>

namespace {

// Captions are UTF-8 literals and must be read with fromUtf8 because of their accents.
// `fornecedor` is null for the settled listing, which has no supplier field to label.
struct Legendas {
    const char *janela, *titulo, *faixa, *fornecedor;
};

Legendas legendas(RelatorioPagar tipo)
{
    switch (tipo) {
    case RelatorioPagar::Baixados:
        return {"Listagem de Titulos  Baixados", "Títulos Baixados", "Listagem Titulos Baixados", nullptr};
    case RelatorioPagar::Emitidos:
        return {"Listagem de Titulos Emitidos", "Títulos Emitidos", "Listagem Titulos Emitidos",
                "Codigo Fornecedor ( 0 = Todos)"};
    case RelatorioPagar::Periodo:
        return {"Listagem de Titulos por Periodo", "Títulos por Período", "Listagem Titulos por Periodo",
                "Codigo Fornecedor (0 = Todos)"};
    case RelatorioPagar::PorFornecedor:
        return {"Listagem por Fornecedor", "Títulos por Fornecedor", "Listagem Titulos por Fornecedor",
                "Codigo Fornecedo ( 0 =Todos)"};
    }
    // Reached only with a value outside the enum; the four pointers are then null and the captions
    // come out empty.
    return {};
}

// The radio buttons named RadioButton<primeiro>, RadioButton<primeiro + 1>...
void numera(const QList<QRadioButton *> &botoes, int primeiro)
{
    for (QRadioButton *r : botoes)
        r->setObjectName(QStringLiteral("RadioButton%1").arg(primeiro++));
}

} // namespace

// The base class needs the window captions before any member of this one exists, so they come from
// a free function that depends on the type alone. The constructor must not call CriaRelatorio: it
// is pure virtual here, and the derived part is not built yet.
TelaRelatorioPagar::TelaRelatorioPagar(db::Connection &con, RelatorioPagar tipo, QWidget *parent)
    : TelaMontada(QString::fromUtf8(legendas(tipo).janela), QString::fromUtf8(legendas(tipo).titulo), parent,
                  Cabecalho::Moldura),
      Query1(&con), m_tipo(tipo)
{
    const Legendas lg = legendas(tipo);
    Label1 = m_cabecalho;
    QLabel *faixa = texto(QStringLiteral("Panel2"), QString::fromUtf8(lg.faixa));
    faixa->setAlignment(Qt::AlignCenter);
    QFont it = faixa->font();
    it.setItalic(true);
    faixa->setFont(it);
    corpo(faixa);

    auto *g = new QGridLayout;
    corpo(g);
    g->addWidget(new QLabel(QStringLiteral("Periodo"), this), 0, 0);
    MaskEdit1 = controles::CampoData(this, QStringLiteral("MaskEdit1"));
    MaskEdit2 = controles::CampoData(this, QStringLiteral("MaskEdit2"));
    auto *periodo = new QHBoxLayout;
    periodo->addWidget(MaskEdit1);
    periodo->addWidget(new QLabel(QStringLiteral("a"), this));
    periodo->addWidget(MaskEdit2);
    periodo->addStretch();
    g->addLayout(periodo, 1, 0);

    QList<QRadioButton *> saida;
    g->addWidget(opcoes(QStringLiteral("Opção"), {QStringLiteral("Impressora"), QStringLiteral("Video/Impressora")}, 1,
                        &saida),
                 0, 1, 2, 1);
    // Object names follow the order of the options, so "Impressora" is RadioButton1 and
    // "Video/Impressora" RadioButton2. The status buttons further down continue from 3.
    numera(saida, 1);
    RadioButton1 = saida[0];
    RadioButton2 = saida[1];

    if (tipo == RelatorioPagar::Baixados) {
        ComboBox1 = new QComboBox(this);
        ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
        QStringList tipos;
        QString erro;
        ListaTiposPagar(con, &tipos, &erro);
        ComboBox1->addItems(tipos);
        ComboBox1->setCurrentIndex(0);
        g->addWidget(ComboBox1, 2, 0);
        // BitBtn1 is created further down. The handler captures `this` and reads the member when
        // Enter is pressed, by which time the button exists.
        ui::Campo::de(ComboBox1).aoEnter([this] { BitBtn1->click(); });
    } else {
        g->addWidget(new QLabel(QString::fromUtf8(lg.fornecedor), this), 2, 0);
        Edit1 = controles::Campo(this, QStringLiteral("Edit1"), QStringLiteral("0"));
        SpeedButton1 = controles::Botao(this, QStringLiteral("SpeedButton1"), QStringLiteral("..."));
        auto *f = new QHBoxLayout;
        f->addWidget(Edit1);
        f->addWidget(SpeedButton1);
        f->addStretch();
        g->addLayout(f, 3, 0);
        // Enter walks from the supplier to the first date, then the second. On leaving the field,
        // the close is queued, so the dialog is not rejected in the middle of the focus change.
        // The isVisible test keeps a screen that is already hidden from being rejected again.
        ui::Campo::de(Edit1)
            .enterPara(MaskEdit1)
            .aoSair([this] {
                // This listing leaves when its supplier code is left holding no number.
                if (m_tipo == RelatorioPagar::PorFornecedor && isVisible() && EhNumero(Edit1->text()) != QLatin1String("S"))
                    QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
            });
        connect(SpeedButton1, &QPushButton::clicked, this, [this] {
            // An empty code from the picker leaves the supplier already typed as it was; either
            // way the focus returns to the field.
            const QString codigo = EscolheCodigo(QStringLiteral("TFormBuscaFor"));
            if (!codigo.isEmpty())
                Edit1->setText(codigo);
            Edit1->setFocus();
        });
    }
    // Status is offered only where the period is a due date. On the other two listings the three
    // pointers stay null and Filtro keeps its default status.
    if (tipo == RelatorioPagar::Periodo || tipo == RelatorioPagar::PorFornecedor) {
        QList<QRadioButton *> status;
        g->addWidget(opcoes(QStringLiteral("Opção"),
                            {QStringLiteral("So em aberto"), QStringLiteral("Baixados"), QStringLiteral("Todos")}, 0,
                            &status),
                     2, 1, 2, 1);
        numera(status, 3);
        RadioButton3 = status[0];
        RadioButton4 = status[1];
        RadioButton5 = status[2];
    }
    BitBtn1 = controles::Botao(this, QStringLiteral("BitBtn1"), QStringLiteral("Gerar e Imprimir"));
    BitBtn2 = controles::Botao(this, QStringLiteral("BitBtn2"), QStringLiteral("Retornar"));
    m_botoes->insertWidget(0, BitBtn2);
    m_botoes->addWidget(BitBtn1);
    resize(580, 340);
    connect(BitBtn1, &QPushButton::clicked, this, &TelaRelatorioPagar::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    ui::Campo::de(MaskEdit1).enterPara(MaskEdit2);
    // Enter on the last date goes on to the type list where there is one; elsewhere it starts the
    // report, as a click would.
    ui::Campo::de(MaskEdit2).aoEnter([this] {
        if (ComboBox1)
            ComboBox1->setFocus();
        else
            BitBtn1->click();
    });
}

// Gathers the screen into a filter without validating it; ComporConsultaPagar judges the dates and
// the type. A control the listing does not have leaves its field at the default of FiltroPagar.
FiltroPagar TelaRelatorioPagar::Filtro() const
{
    FiltroPagar f;
    f.relatorio = m_tipo;
    f.de = controles::TextoData(MaskEdit1);
    f.ate = controles::TextoData(MaskEdit2);
    if (Edit1)
        f.fornecedor = Edit1->text();
    // With nothing selected the type goes out empty, which the composer refuses as a missing type
    // on the settled listing.
    if (ComboBox1)
        f.tipo = ComboBox1->currentIndex() < 0 ? QString() : ComboBox1->currentText();
    if (RadioButton3)
        f.situacao = RadioButton4->isChecked()   ? SituacaoRelatorio::Baixados
                     : RadioButton5->isChecked() ? SituacaoRelatorio::Todos
                                                 : SituacaoRelatorio::Abertos;
    return f;
}

// Order matters: the filter is composed, the query opened, the form created and captioned, and its
// error checked before anything is printed. A failure at one of these steps shows its message and
// returns before accept, so the screen stays with what was typed.
void TelaRelatorioPagar::BitBtn1Click()
{
    auto falha = [this](const QString &texto) {
        avisa(texto);
        BitBtn1->setEnabled(true);
    };
    // A supplier that is not a number means every supplier.
    if (Edit1 && EhNumero(Edit1->text()) != QLatin1String("S"))
        Edit1->setText(QStringLiteral("0"));
    ConsultaRelatorio consulta;
    QString erro;
    if (!ComporConsultaPagar(Filtro(), &consulta, &erro)) {
        falha(erro.isEmpty() ? kMsgErroRelatorio : erro);
        return;
    }
    if (!Query1.Abre(consulta.sql, consulta.valores, &erro)) {
        falha(erro);
        return;
    }
    // The button is off while the report runs, so a second click cannot reopen Query1 under the
    // form using it. The failure handler turns it on again.
    BitBtn1->setEnabled(false);
    std::unique_ptr<FormRelatorioTitulos> form(CriaRelatorio(&Query1));
    form->Legendas(consulta, NomeEmpresa);
    if (!form->QuickRep1.erro().isEmpty()) {
        Query1.Close();
        falha(form->QuickRep1.erro());
        return;
    }
    // "Impressora" prints straight away and its result is checked; with the other option the
    // preview opens over this screen.
    if (RadioButton1->isChecked()) {
        const report::Resultado r = form->QuickRep1.imprime();
        if (!r) {
            Query1.Close();
            falha(r.erro.isEmpty() ? kMsgErroRelatorio : r.erro);
            return;
        }
    } else {
        form->QuickRep1.visualiza(this);
    }
    // The form was given the address of Query1, so on this path it is destroyed before the query
    // is closed.
    form.reset();
    Query1.Close();
    BitBtn1->setEnabled(true);
    // The settled listing stays open with its button enabled for another type or period; the
    // others end as accepted.
    if (m_tipo != RelatorioPagar::Baixados)
        accept();
}

// Both accept and reject end in done, so the query is closed whichever way the dialog finishes.
void TelaRelatorioPagar::done(int r)
{
    Query1.Close();
    QDialog::done(r);
}

TFormRelBaixaX::TFormRelBaixaX(db::Connection &con, QWidget *parent)
    : TelaRelatorioPagar(con, RelatorioPagar::Baixados, parent)
{
}
// The form is returned as a plain pointer and the caller owns it: BitBtn1Click puts it in a
// unique_ptr. Overrides must return a fresh object on each call, since the previous one has been
// deleted.
FormRelatorioTitulos *TFormRelBaixaX::CriaRelatorio(db::DataSet *titulos)
{
    return new TFormRelPBaiQui(titulos);
}

TFormRelEmiX::TFormRelEmiX(db::Connection &con, QWidget *parent)
    : TelaRelatorioPagar(con, RelatorioPagar::Emitidos, parent)
{
}
FormRelatorioTitulos *TFormRelEmiX::CriaRelatorio(db::DataSet *titulos)
{
    return new TFormRelPEmiQui(titulos);
}

TFormRelPeriodoX::TFormRelPeriodoX(db::Connection &con, QWidget *parent)
    : TelaRelatorioPagar(con, RelatorioPagar::Periodo, parent)
{
}
FormRelatorioTitulos *TFormRelPeriodoX::CriaRelatorio(db::DataSet *titulos)
{
    return new TFormRelPPerQui(titulos);
}

// This listing has both the supplier field and the status buttons, and it is the one that closes
// when the supplier is left without a number.
TFormRelPorCliX::TFormRelPorCliX(db::Connection &con, QWidget *parent)
    : TelaRelatorioPagar(con, RelatorioPagar::PorFornecedor, parent)
{
}
FormRelatorioTitulos *TFormRelPorCliX::CriaRelatorio(db::DataSet *titulos)
{
    return new TFormRelRPFor(titulos);
}
