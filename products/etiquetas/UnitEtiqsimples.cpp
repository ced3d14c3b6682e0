/*
 * Prints one label per product of a code range, and edits the sheet's placement in a second
 * dialog. TFormEtiqsimples suggests the whole range on opening, then on Confirmar packs the
 * products into Table1 and previews them through TFormEtiqSimpQui. TFormAjuEti2 saves its nine
 * texts through GravaAjuste. The two dialogs share no fields: the report reads the settings again
 * each time it is built, so a saved adjustment holds from the next Confirmar on.
 */
#include "products/etiquetas/UnitEtiqsimples.h"

#include "platform/ui/Modal.h"
#include "products/etiquetas/Etiquetas.h"
#include "products/etiquetas/UnitEtiqSimpQui.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

TFormEtiqsimples::TFormEtiqsimples(db::Connection &con, QWidget *parent)
    : TelaEtiqueta(QStringLiteral(".: Etiquetas Simples"), QStringLiteral("Etiquetas Simples"), parent), m_con(con)
{
    setObjectName(QStringLiteral("FormEtiqsimples"));
    linhaInteira(texto(QStringLiteral("Label2"), QStringLiteral("Pimaco A4251 tamanho 21,2 X 38,2")));
    Inicio = campoCodigo(QStringLiteral("Edit1"));
    Fim = campoCodigo(QStringLiteral("Edit2"));
    linha(QStringLiteral("Codigo"), {Inicio, texto(QStringLiteral("Label3"), QStringLiteral("a")), Fim});
    auto *papel = new QGroupBox(QStringLiteral("| Tipo de Papel |"), this);
    papel->setObjectName(QStringLiteral("RadioGroup1"));
    auto *h = new QHBoxLayout(papel);
    Carta = new QRadioButton(QStringLiteral("Folha Carta"), papel);
    Carta->setObjectName(QStringLiteral("Carta"));
    A4 = new QRadioButton(QStringLiteral("Folha A4"), papel);
    A4->setObjectName(QStringLiteral("A4"));
    // Radio buttons with the same parent exclude each other, so one of the two is always checked
    // and ConfirmarClick need only ask Carta.
    Carta->setChecked(true);
    h->addWidget(Carta);
    h->addWidget(A4);
    linhaInteira(papel);
    Ajustar = botao(QStringLiteral("BitBtn3"), QStringLiteral("Ajustar Etiqueta na folha"));
    Confirmar = botao(QStringLiteral("BitBtn1"), QStringLiteral("Confirmar"));
    Retornar = botao(QStringLiteral("BitBtn2"), QStringLiteral("Retornar"));
    connect(Ajustar, &QPushButton::clicked, this, [this] {
        auto *f = new TFormAjuEti2(this);
        ui::showModal(f);
        delete f;
    });
    connect(Confirmar, &QPushButton::clicked, this, &TFormEtiqsimples::ConfirmarClick);
    connect(Retornar, &QPushButton::clicked, this, &QDialog::reject);
    etiquetas::PreencheSimples(Table1, {});
    QString ini, fim, erro;
    etiquetas::FaixaSimples(m_con, &ini, &fim, &erro);
    Inicio->setText(ini);
    Fim->setText(fim);
    // Warns after both fields are set, so a failed read still leaves a usable screen where the
    // codes can be typed.
    if (!erro.isEmpty())
        avisa(erro);
}

void TFormEtiqsimples::ConfirmarClick()
{
    QVector<etiquetas::LinhaSimples> linhas;
    QString erro;
    if (!etiquetas::MontaSimples(m_con, Inicio->text(), Fim->text(), &linhas, &erro)) {
        avisa(erro);
        return;
    }
    // Table1 is filled before the report is built on it, and replaces what an earlier Confirmar
    // left there. It is a member, so it outlives the local report that points to it.
    etiquetas::PreencheSimples(Table1, linhas);
    TFormEtiqSimpQui rel(&Table1);
    rel.setCarta(Carta->isChecked());
    rel.QuickRep1.visualiza(this);
    // Closes the screen only when the preview reported no error; otherwise it stays open with the
    // codes and paper as chosen.
    if (rel.QuickRep1.erro().isEmpty())
        accept();
}

TFormAjuEti2::TFormAjuEti2(QWidget *parent)
    : TelaEtiqueta(QStringLiteral(".: Ajusta Etiqueta :."), QStringLiteral("Ajusta Etiqueta"), parent)
{
    setObjectName(QStringLiteral("FormAjuEti2"));
    static const char *legendas[] = {
        "Distância de uma etiqueta para outra (Vertical)", "Distância da Etiqueta margem para 1 (Horizontal)",
        "Distância da Etiqueta 1 para a 2 (Horizontal)",   "Distância da Etiqueta 2 para a 3 (Horizontal)",
        "Distância da Etiqueta 3 para a 4 (Horizontal)",   "Distância da Etiqueta 4 para a 5 (Horizontal)",
        "Distância da Etiqueta 5 para a 6 (Horizontal)",   "Distância da Etiqueta 6 para a 7 (Horizontal)",
        "Alinhamento do top da Etiqueta (Vertical)"};
    const QStringList textos = etiquetas::TextosAjuste();
    for (int i = 0; i < 9; ++i) {
        // value(i) gives an empty text, not a failed access, should the list be shorter than nine.
        QLineEdit *e = campo(QStringLiteral("Edit%1").arg(i + 1), textos.value(i), 70);
        Campos << e;
        if (i == 6 || i == 7) {
            e->hide(); // kept for a sixth and seventh label, which the sheet does not print
            continue;
        }
        linha(QString::fromUtf8(legendas[i]), {e});
    }
    linhaInteira(texto(QStringLiteral("Label10"), QStringLiteral("Coordenadas informadas em Pixels")));
    linhaInteira(texto(QStringLiteral("Label11"), QStringLiteral("Somente informar numeros inteiros")));
    Restaurar = botao(QStringLiteral("BitBtn3"), QStringLiteral("Restaurar Padrão"));
    Retornar = botao(QStringLiteral("BitBtn2"), QStringLiteral("Retornar"));
    Confirmar = botao(QStringLiteral("BitBtn1"), QStringLiteral("Confirmar"));
    connect(Restaurar, &QPushButton::clicked, this, &TFormAjuEti2::RestaurarClick);
    connect(Retornar, &QPushButton::clicked, this, &QDialog::reject);
    connect(Confirmar, &QPushButton::clicked, this, &TFormAjuEti2::ConfirmarClick);
}

void TFormAjuEti2::RestaurarClick()
{
    // Changes only the fields; the stored settings stay as they are until Confirmar, and Retornar
    // drops the defaults again.
    const QStringList p = etiquetas::TextosPadraoAjuste();
    for (int i = 0; i < Campos.size(); ++i)
        Campos[i]->setText(p.value(i));
}

void TFormAjuEti2::ConfirmarClick()
{
    // Collects the hidden fields too, so their two lines keep their values across a save. The
    // texts are not checked for whole numbers here; LeAjuste uses the default for a line it reads
    // that is not one.
    QStringList textos;
    for (QLineEdit *e : std::as_const(Campos))
        textos << e->text().trimmed();
    QString erro;
    // A failed write keeps the dialog open with the typed texts, ready to try again.
    if (!etiquetas::GravaAjuste(textos, &erro)) {
        avisa(erro);
        return;
    }
    accept();
}
