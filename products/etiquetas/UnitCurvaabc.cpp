/*
 * Asks for a period and a number of items, then prints the best-selling products as an ABC curve.
 * A click on Imprimir checks the fields, computes the curve into TabRela, opens the company's row
 * and hands both datasets to the template. Each failing step warns and returns early, so the
 * preview comes up only with both datasets ready. The dialog stays open afterwards, ready for
 * another period.
 */
#include "products/etiquetas/UnitCurvaabc.h"

#include "platform/db/Query.h"
#include "platform/regional/Regional.h"
#include "platform/report/Relatorio.h"
#include "products/etiquetas/CurvaAbc.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

TFormCurvaabc::TFormCurvaabc(db::Connection &con, QWidget *parent)
    : TelaEtiqueta(QStringLiteral("Curva ABC - Vendas Produtos"), QStringLiteral("Curva ABC - Vendas Produtos"),
                   parent),
      m_con(con)
{
    setObjectName(QStringLiteral("FormCurvaabc"));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    linhaInteira(texto(QStringLiteral("Label2"), QStringLiteral("Relatório de Saida (produtos mais vendidos)")));
    De = campo(QStringLiteral("MaskEdit1"), QString(), 90);
    Ate = campo(QStringLiteral("MaskEdit2"), QString(), 90);
    for (QLineEdit *e : {De, Ate})
        e->setInputMask(QStringLiteral("99/99/99;_"));
    linha(QStringLiteral("Periodo "), {De, texto(QStringLiteral("Label3"), QStringLiteral("a")), Ate});
    Itens = campo(QStringLiteral("Edit1"), QStringLiteral("300"), 70);
    linha(QStringLiteral("Numero de Itens"), {Itens});
    Progresso = progresso(QStringLiteral("ProgressBar1"));
    Imprimir = botao(QStringLiteral("BitBtn1"), QStringLiteral("&M Imprimir Matricial"));
    Retorna = botao(QStringLiteral("BitBtn2"), QStringLiteral("&Retorna"));
    connect(Imprimir, &QPushButton::clicked, this, &TFormCurvaabc::ImprimirClick);
    connect(Retorna, &QPushButton::clicked, this, &QDialog::reject);
    curvaabc::Preenche(TabRela, {});
}

void TFormCurvaabc::ImprimirClick()
{
    bool ok = false;
    regional::toInt(Itens->text().trimmed(), &ok);
    // Text that does not read as a whole number, such as "abc", is replaced in the field itself,
    // so the user sees the replacement that NumeroItens then reads.
    if (!ok)
        Itens->setText(QStringLiteral("100"));
    const int n = curvaabc::NumeroItens(Itens->text());
    bool okDe = false, okAte = false;
    const QDate de = regional::toDate(De->text(), &okDe), ate = regional::toDate(Ate->text(), &okAte);
    if (!okDe || !okAte || !de.isValid() || !ate.isValid()) {
        // Names one field at a time: Ate only when De is good, so with both dates wrong De is
        // reported and focused first.
        QLineEdit *errado = okDe && de.isValid() ? Ate : De;
        avisa(QStringLiteral("'%1' não é uma data válida.").arg(errado->text()));
        errado->setFocus();
        return;
    }
    QVector<curvaabc::LinhaAbc> linhas;
    QString erro;
    if (!curvaabc::Curva(m_con, de, ate, n, &linhas, &erro)) {
        avisa(erro);
        return;
    }
    curvaabc::Preenche(TabRela, linhas);
    db::Query empresa(&m_con);
    if (!empresa.Abre(QStringLiteral("select * from empresa "), {}, &erro)) {
        avisa(erro);
        return;
    }
    // Declared after empresa and therefore destroyed before it; the report holds pointers to both
    // datasets, which must outlive it.
    report::Relatorio rel;
    rel.setDados(QStringLiteral("frxDBTabRela"), &TabRela);
    rel.setDados(QStringLiteral("frxDBEmpresa"), &empresa);
    MostraModelo(this, rel, QStringLiteral("CurvaABC.fr3"));
}
