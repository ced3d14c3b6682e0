/*
 * Collects fifteen product codes, has them turned into label rows and shows those rows through a
 * report template. The constructor lays out the fields and starts TabRela with an empty list;
 * ConfirmarClick normalises the codes, gets the rows from MontaFolha, refills TabRela and opens
 * the template over it. A field's position in Codigos ties the steps together, since an error
 * comes back as that index. The dialog is accepted only after the template was shown.
 */
#include "products/etiquetas/UnitEtiqueta5.h"

#include "core/nucleo/Produto.h"
#include "core/nucleo/Telas.h"
#include "platform/report/Relatorio.h"
#include "products/etiquetas/Etiquetas.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFormEtiqueta5::TFormEtiqueta5(db::Connection &con, QWidget *parent)
    : TelaEtiqueta(QStringLiteral("Etiquetas Codigo de Barra"), QStringLiteral("Etiquetas Codigo de Barra"), parent),
      m_con(con)
{
    setObjectName(QStringLiteral("FormEtiqueta5"));
    linhaInteira(texto(QStringLiteral("Label2"), QStringLiteral("Configuração para imprimir uma Pagina A4")));
    linhaInteira(texto(QStringLiteral("Label3"), QStringLiteral("Folha A4 mod:CA4371 (42mm x 19,8mm) 75 Etiq por folha (15 x 5)")));
    // Object names count from 1 and the vectors from 0: i = 4 makes Edit5 and SpeedButton5, kept
    // at Codigos[4] and Buscas[4].
    for (int i = 0; i < 15; ++i) {
        QLineEdit *e = campoCodigo(QStringLiteral("Edit%1").arg(i + 1));
        auto *b = pequeno(QStringLiteral("SpeedButton%1").arg(i + 1), QStringLiteral("..."));
        Codigos << e;
        Buscas << b;
        connect(b, &QPushButton::clicked, this, [this, e] {
            PoeEscolhido(e, EscolheCodigo(QStringLiteral("TFormLcPro")));
            e->setFocus();
        });
        if (i == 0) {
            TodasIguais = pequeno(QStringLiteral("BitBtn3"), QStringLiteral("<-- Todas iguais a essa"));
            connect(TodasIguais, &QPushButton::clicked, this, &TFormEtiqueta5::TodasIguaisClick);
            linha(etiquetas::LegendaLinha(i), {e, b, TodasIguais});
        } else {
            linha(etiquetas::LegendaLinha(i), {e, b});
        }
    }
    SemPreco = new QCheckBox(QStringLiteral("Não imprimir com o preço de venda"), this);
    SemPreco->setObjectName(QStringLiteral("CheckBox1"));
    linhaInteira(SemPreco);
    Confirmar = botao(QStringLiteral("BitBtn1"), QStringLiteral("Confirmar"));
    Retornar = botao(QStringLiteral("BitBtn2"), QStringLiteral("Retornar"));
    connect(Confirmar, &QPushButton::clicked, this, &TFormEtiqueta5::ConfirmarClick);
    connect(Retornar, &QPushButton::clicked, this, &QDialog::reject);
    etiquetas::PreencheTabela(TabRela, {}, false);
}

void TFormEtiqueta5::TodasIguaisClick()
{
    Codigos[0]->setText(NormalizaCodigo(Codigos[0]->text()));
    // Whatever the first field holds after normalising replaces the other fourteen, codes already
    // typed included.
    for (int i = 1; i < Codigos.size(); ++i)
        Codigos[i]->setText(Codigos[0]->text());
}

void TFormEtiqueta5::ConfirmarClick()
{
    QStringList codigos;
    // Blank fields go into the list too, so an index in codigos is the same index in Codigos;
    // linhaErro depends on that.
    for (QLineEdit *e : std::as_const(Codigos)) {
        e->setText(NormalizaCodigo(e->text()));
        codigos << e->text();
    }
    const etiquetas::Resultado r = etiquetas::MontaFolha(m_con, codigos, SemPreco->isChecked());
    if (!r.ok()) {
        // A line naming no product, or the database's own text: the sheet
        // stays as typed for the operator to correct.
        avisa(r.erro);
        // A negative linhaErro means the error belongs to no line, and indexing Codigos with it
        // would be out of range.
        if (r.linhaErro >= 0) {
            Codigos[r.linhaErro]->setFocus();
            Codigos[r.linhaErro]->selectAll();
        }
        return;
    }
    Confirmar->setEnabled(false);
    etiquetas::PreencheTabela(TabRela, r.linhas, false);
    report::Relatorio rel;
    rel.setDados(QStringLiteral("frxDBEtiqueta"), &TabRela);
    if (!MostraModelo(this, rel, QStringLiteral("etiqsimpbarra.fr3"))) {
        Confirmar->setEnabled(true);
        return;
    }
    accept();
}
