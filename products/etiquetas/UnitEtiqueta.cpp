/*
 * Prints bar code labels for a range of product codes. TelaFaixa does all the work, and the two
 * forms at the end only choose captions, template and whether the no-price box exists. The
 * constructor suggests the full range; ConfirmarClick then normalises the codes, builds the rows,
 * fills TabRela and previews the template. The connection is kept by reference and must outlive
 * the screen.
 */
#include "products/etiquetas/UnitEtiqueta.h"

#include "core/nucleo/Produto.h"
#include "core/nucleo/Telas.h"
#include "platform/report/Relatorio.h"
#include "products/etiquetas/Etiquetas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

TelaFaixa::TelaFaixa(db::Connection &con, const QString &legenda, const QString &cabecalho, const QString &opcao,
                     const QString &modelo, bool comSemPreco, QWidget *parent)
    : TelaEtiqueta(legenda, cabecalho, parent), m_con(con), m_modelo(modelo)
{
    Inicio = campoCodigo(QStringLiteral("Edit1"));
    Fim = campoCodigo(QStringLiteral("Edit2"));
    BuscaInicio = pequeno(QStringLiteral("SpeedButton1"), QStringLiteral("..."));
    BuscaFim = pequeno(QStringLiteral("SpeedButton2"), QStringLiteral("..."));
    linha(QStringLiteral("Codigo"), {Inicio, BuscaInicio, texto(QStringLiteral("Label3"), QStringLiteral("a")), Fim, BuscaFim});
    // Pairs each search button with its own field; the lambda copies the field's pointer, since
    // the loop variable is gone by the time of the click.
    for (const auto &[b, campo] : {std::pair{BuscaInicio, Inicio}, std::pair{BuscaFim, Fim}})
        connect(b, &QPushButton::clicked, this, [e = campo] {
            PoeEscolhido(e, EscolheCodigo(QStringLiteral("TFormLcPro")));
            e->setFocus();
        });
    // SemPreco stays null on a screen without this option, so code that reads it must test the
    // pointer first.
    if (comSemPreco) {
        SemPreco = new QCheckBox(QStringLiteral("Não imprimir com o preço de venda"), this);
        SemPreco->setObjectName(QStringLiteral("CheckBox1"));
        linhaInteira(SemPreco);
    }
    Opcao = new QComboBox(this);
    Opcao->setObjectName(QStringLiteral("ComboBox1"));
    // Editable, so the text may be something outside the list. LinhasPorProduto goes by how it
    // starts: "01" gives 1 row per product, anything else 25.
    Opcao->setEditable(true);
    Opcao->addItems({QStringLiteral("01 Linha p/etiq"), QStringLiteral("02 Pagina p/etiq")});
    Opcao->setCurrentIndex(0);
    linhaInteira(texto(QStringLiteral("Label4"), opcao));
    linhaInteira(Opcao);
    Progresso = progresso(QStringLiteral("ProgressBar1"));
    Confirmar = botao(QStringLiteral("BitBtn1"), QStringLiteral("Confirmar"));
    Retornar = botao(QStringLiteral("BitBtn2"), QStringLiteral("Retornar"));
    connect(Confirmar, &QPushButton::clicked, this, &TelaFaixa::ConfirmarClick);
    connect(Retornar, &QPushButton::clicked, this, &QDialog::reject);
    etiquetas::PreencheTabela(TabRela, {}, false);

    QString ini, fim, erro;
    etiquetas::FaixaInicial(m_con, &ini, &fim, &erro);
    Inicio->setText(ini);
    Fim->setText(fim);
    if (!erro.isEmpty())
        avisa(erro);
}

void TelaFaixa::ConfirmarClick()
{
    // Keeps a second click from starting the work again while it runs. Each early return below
    // must enable the button again, or the screen could not be confirmed any more; the successful
    // path closes the dialog instead.
    Confirmar->setEnabled(false);
    // Normalised again here because a code put in by setText, as the search buttons and the
    // opening range may do, does not emit editingFinished.
    Inicio->setText(NormalizaCodigo(Inicio->text()));
    Fim->setText(NormalizaCodigo(Fim->text()));
    const etiquetas::Resultado r =
        etiquetas::MontaFaixa(m_con, Inicio->text(), Fim->text(), etiquetas::LinhasPorProduto(Opcao->currentText()),
                              SemPreco && SemPreco->isChecked());
    if (!r.ok()) {
        avisa(r.erro);
        Confirmar->setEnabled(true);
        return;
    }
    // Jumps straight to the end, as the rows arrive in one call. A range without products shows 0
    // and still goes on to the preview.
    Progresso->setValue(r.linhas.isEmpty() ? 0 : 100);
    etiquetas::PreencheTabela(TabRela, r.linhas, false);
    report::Relatorio rel;
    rel.setDados(QStringLiteral("frxDBEtiqueta"), &TabRela);
    if (!MostraModelo(this, rel, m_modelo)) {
        Confirmar->setEnabled(true);
        return;
    }
    accept();
}

// Passes true for comSemPreco, so this screen offers labels without the price.
TFormEtiqueta::TFormEtiqueta(db::Connection &con, QWidget *parent)
    : TelaFaixa(con, QStringLiteral("Etiquetas Codigo de Barra"), QStringLiteral("Etiquetas Codigo Simples"),
                QStringLiteral("Opção de impressão ( 5 etiq p/linhas"), QStringLiteral("etiqsimples.fr3"), true, parent)
{
    setObjectName(QStringLiteral("FormEtiqueta"));
}

// Passes false for comSemPreco: no box is made, and ConfirmarClick asks MontaFaixa for rows with
// the price.
TFormEtiqueta2::TFormEtiqueta2(db::Connection &con, QWidget *parent)
    : TelaFaixa(con, QStringLiteral("Etiquetas Codigo de Barra / Impressora ARGOX"),
                QStringLiteral("Codigo de Barra (Argox)"), QStringLiteral("Opção de impressão ( 1 etiq p/linhas )"),
                QStringLiteral("etiqargox1.fr3"), false, parent)
{
    setObjectName(QStringLiteral("FormEtiqueta2"));
}
