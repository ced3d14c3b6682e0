/*
 * Makes labels from one code or a group, times a number of copies, and shows them through a
 * template. ConfirmarClick checks the number first, then has MontaGondola build the rows, loads
 * them into TabRela and picks the template from the code. A failure at any of these steps keeps
 * the dialog open for another try.
 */
#include "products/etiquetas/UnitEtiqueta6.h"

#include "core/nucleo/Produto.h"
#include "core/nucleo/Telas.h"
#include "platform/report/Relatorio.h"
#include "products/etiquetas/Etiquetas.h"
#include "products/grupos/Grupos.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

// One text serves as the field's caption and as the label given to QuantidadeEtiquetas, so the two
// cannot drift apart.
const QString kRotuloCopias = QStringLiteral(" Etiqueta (3x) de linha");

} // namespace

TFormEtiqueta6::TFormEtiqueta6(db::Connection &con, QWidget *parent)
    : TelaEtiqueta(QStringLiteral("Etiquetas Codigo de Barra / Impressora ARGOX"),
                   QStringLiteral("Etiquetas p/Gôndolas (Argox)"), parent),
      m_con(con)
{
    setObjectName(QStringLiteral("FormEtiqueta6"));
    Codigo = campoCodigo(QStringLiteral("Edit1"));
    Busca = pequeno(QStringLiteral("SpeedButton1"), QStringLiteral("..."));
    connect(Busca, &QPushButton::clicked, this, [this] {
        PoeEscolhido(Codigo, EscolheCodigo(QStringLiteral("TFormLcPro")));
        Codigo->setFocus();
    });
    linha(QStringLiteral("ou selecione um Codigo"), {Codigo, Busca});
    Grupo = new QComboBox(this);
    Grupo->setObjectName(QStringLiteral("ComboBox1"));
    Grupo->setMinimumWidth(260);
    QString erro;
    QStringList grupos;
    // A failed read only fills erro here; the message waits until the rest of the dialog is built,
    // and the dialog still opens.
    ItensGrupos(m_con, QStringLiteral("00000"), QStringLiteral("  -  "), QStringLiteral("00000 - Todos"),
                &grupos, &erro);
    Grupo->addItems(grupos);
    Grupo->setCurrentIndex(0);
    linha(QStringLiteral("Grupo/Familia"), {Grupo});
    // Digits only: another key is refused, Backspace and Delete edit.
    Copias = campo(QStringLiteral("Edit2"), QStringLiteral("1"), 60);
    // Between none and four digits fit, so 9999 is the most that can be typed and an empty field
    // is possible; ConfirmarClick therefore still checks the text.
    Copias->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), Copias));
    linha(kRotuloCopias, {Copias});
    Progresso = progresso(QStringLiteral("ProgressBar1"));
    Confirmar = botao(QStringLiteral("BitBtn1"), QStringLiteral("Confirmar"));
    Retornar = botao(QStringLiteral("BitBtn2"), QStringLiteral("Retornar"));
    connect(Confirmar, &QPushButton::clicked, this, &TFormEtiqueta6::ConfirmarClick);
    connect(Retornar, &QPushButton::clicked, this, &QDialog::reject);
    etiquetas::PreencheTabela(TabRela, {}, true);
    if (!erro.isEmpty())
        avisa(erro);
}

void TFormEtiqueta6::ConfirmarClick()
{
    // Each early return below has to enable the button again, or the operator could not retry.
    Confirmar->setEnabled(false);
    Codigo->setText(NormalizaCodigo(Codigo->text()));
    int copias = 0;
    QString erro;
    if (!etiquetas::QuantidadeEtiquetas(kRotuloCopias, Copias->text(), &copias, &erro)) {
        // No label made: said, and the text left as typed.
        avisa(erro);
        Copias->setFocus();
        Confirmar->setEnabled(true);
        return;
    }
    Copias->setText(QString::number(copias));
    const etiquetas::Resultado r = etiquetas::MontaGondola(m_con, Codigo->text(), Grupo->currentText(), copias);
    if (!r.ok()) {
        avisa(r.erro);
        Confirmar->setEnabled(true);
        return;
    }
    // An empty result is not an error: the bar stays at 0 and the template is still shown.
    Progresso->setValue(r.linhas.isEmpty() ? 0 : 100);
    etiquetas::PreencheTabela(TabRela, r.linhas, true);
    // The choice rests on the normalised code alone; the group plays no part in it.
    ModeloUsado = etiquetas::ModeloGondola(Codigo->text());
    report::Relatorio rel;
    rel.setDados(QStringLiteral("frxDBEtiqueta"), &TabRela);
    if (!MostraModelo(this, rel, ModeloUsado)) {
        Confirmar->setEnabled(true);
        return;
    }
    accept();
}
