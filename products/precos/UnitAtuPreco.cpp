/*
 * Changes costs and sale prices in bulk, either by a percentage over a group or by fixed values
 * for one reference. Each confirm button validates its fields, counts the products concerned, asks
 * the user, and hands the write to atualiza as a callback. The three group buttons share fator,
 * grupo and confirma for the steps before the write. All the writes go through the same
 * m_gravacao, under a key built from the button and its figures, so repeating an identical update
 * can be recognised.
 */
#include "products/precos/UnitAtuPreco.h"

#include "core/nucleo/MolduraTela.h"
#include "core/nucleo/uMensagem.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Campo.h"
#include "platform/ui/Campos.h"
#include "platform/ui/EnterAsTab.h"
#include "products/precos/AtualizaPrecos.h"
#include "ui_UnitAtuPreco.h"

#include <QApplication>
#include <QKeyEvent>

namespace {
}

TFormAtuPreco::TFormAtuPreco(db::Connection &con, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormAtuPreco), m_con(con)
{
    ui->setupUi(this);
    MolduraTela(this, ui->Moldura, ui->Panel1, ui->Label1);
    // The dialog opens on this page whatever page was current when the form was designed.
    ui->PageControl1->setCurrentWidget(ui->TabSheet2);
    QString erro;
    // A failed load is reported but the dialog still opens; the buttons check the group again
    // through grupo.
    if (!ui->ComboBox1->Carrega(m_con, &erro))
        avisa(erro);
    ui::Maiusculas(ui->Edit5);
    // The percentages (a price may go down) and the reference values.
    const QStringList nomes{QStringLiteral("Percentual do Custo"), QStringLiteral("Percentual da Tabela A"),
                            QStringLiteral("Percentual da Tabela B"), QStringLiteral("Percentual da Tabela C")};
    // Names and fields are paired by position, so nomes must keep the order of percentuais(). The
    // final true lets a percentage be negative.
    for (int i = 0; i < nomes.size(); ++i)
        ui::Campo::de(percentuais().at(i)).valor(quantia::Tipo::Percentual, nomes.at(i), true);
    // Paired by position with valores(): a refused value is named by the label shown on the
    // screen.
    const QList<QLabel *> rotulos{ui->Label13, ui->Label14, ui->Label15, ui->Label16};
    for (int i = 0; i < rotulos.size(); ++i)
        ui::Campo::de(valores().at(i)).valor(quantia::Tipo::Dinheiro, rotulos.at(i)->text());
    // The cost keeps its column's third place; the prices go to the cent.
    ui::Campo::de(ui->Edit6).casas(3);
    for (QLineEdit *e : valores())
        e->installEventFilter(this);
    // Each section's button comes before its field.
    setTabOrder(ui->BitBtn2, ui->Edit2);
    // Each call places its second widget right after its first, so the calls form a chain and must
    // stay in this order.
    setTabOrder(ui->Edit2, ui->BitBtn1);
    setTabOrder(ui->BitBtn1, ui->Edit1);
    setTabOrder(ui->Edit1, ui->ComboBox1);
    setTabOrder(ui->ComboBox1, ui->BitBtn3);
    setTabOrder(ui->BitBtn3, ui->Edit3);
    setTabOrder(ui->Edit3, ui->Edit4);
    setTabOrder(ui->Edit4, ui->Edit5);
    setTabOrder(ui->Edit5, ui->Edit6);
    setTabOrder(ui->Edit6, ui->Edit7);
    setTabOrder(ui->Edit7, ui->Edit8);
    setTabOrder(ui->Edit8, ui->Edit9);
    setTabOrder(ui->Edit9, ui->BitBtn4);
    setTabOrder(ui->BitBtn4, ui->BitBtn5);
    ui::EnterAsTab::install(this);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormAtuPreco::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TFormAtuPreco::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TFormAtuPreco::BitBtn3Click);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &TFormAtuPreco::BitBtn4Click);
    connect(ui->BitBtn5, &QPushButton::clicked, this, &QDialog::accept);
}

TFormAtuPreco::~TFormAtuPreco()
{
    // This frees the Ui structure; the widgets it points to are children of the dialog and Qt
    // deletes them.
    delete ui;
}

// The order is cost, table A, table B, table C, and the constructor relies on it when naming the
// fields.
QList<QLineEdit *> TFormAtuPreco::percentuais() const
{
    return {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4};
}

// The order is cost, then the three sale prices, matching custo, valor, valor1 and valor2 in
// BitBtn4Click.
QList<QLineEdit *> TFormAtuPreco::valores() const
{
    return {ui->Edit6, ui->Edit7, ui->Edit8, ui->Edit9};
}

// Returning true swallows the key before the field sees it. Other keys and events go on to
// QDialog.
bool TFormAtuPreco::eventFilter(QObject *objeto, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        auto *campo = qobject_cast<QLineEdit *>(objeto);
        // "R$" cannot be typed into a value.
        if (campo && valores().contains(campo)
            && (k->text() == QLatin1String("R") || k->text() == QLatin1String("S") || k->text() == QLatin1String("$")))
            return true;
    }
    return QDialog::eventFilter(objeto, event);
}

void TFormAtuPreco::avisa(const QString &texto)
{
    MostraMensagem(kAtencao, texto, QStringLiteral("1"), QStringLiteral("ALERTA"));
}

// An empty optional means the box names no group, which is not the same as a group numbered 0. On
// false *codigo is left untouched, so callers must stop there.
bool TFormAtuPreco::grupo(int *codigo)
{
    const std::optional<int> g = ui->ComboBox1->Grupo();
    if (!g) {
        avisa(TextoNaoNumero(ui->ComboBox1->currentText()));
        return false;
    }
    *codigo = *g;
    return true;
}

// The percentage must pass both the update's own check and the limits set on the field in the
// constructor. The factor is computed after both pass; on refusal *valor keeps what the caller
// had, and the focus returns to the field.
bool TFormAtuPreco::fator(QLineEdit *campo, const QString &nome, double *valor, double *percentual)
{
    QString erro;
    if (!ConferePercentual(nome, campo->text(), percentual, &erro) || !ui::Campo::de(campo).le(percentual, &erro)) {
        // Nothing is changed; the field keeps what was typed.
        avisa(erro);
        activateWindow();
        campo->setFocus();
        return false;
    }
    *valor = FatorDe(*percentual);
    return true;
}

// A count that fails gives false just like the answer "Não", so the callers stop in both cases
// without a further message.
bool TFormAtuPreco::confirma(int grupo, const QString &alteracao)
{
    int produtos = 0;
    QString erro;
    if (!ContaProdutosDoGrupo(m_con, grupo, &produtos, &erro)) {
        avisa(erro);
        return false;
    }
    return pergunta(PerguntaAtualizacao(produtos, ui->ComboBox1->currentText(), alteracao));
}

// The "3" box answers with a letter, and anything other than "S" counts as a no.
bool TFormAtuPreco::pergunta(const QString &texto)
{
    const bool sim = MostraMensagem(kAtencao, texto, QStringLiteral("3"), QString()) == QLatin1String("S");
    // Back from the box, the focus where it was: another Enter asks again.
    activateWindow();
    return sim;
}

bool TFormAtuPreco::atualiza(const QString &chave, const std::function<bool(QString *erro)> &escrita,
                             const QString &fim)
{
    QString erro;
    bool ok = false;
    {
        // The inner block ends this scope before a message box opens and before JaGravada is read
        // below, so the try is closed by then and no box waits inside it.
        db::EscopoGravacao escopo(m_con, m_gravacao, chave);
        ok = escrita(&erro);
    }
    if (!ok) {
        avisa(erro);
        return false;
    }
    // When an earlier try had already landed, that notice goes on a line above the usual ending
    // text.
    MostraMensagem(kAtencao, m_gravacao.JaGravada() ? db::kMsgJaGravado + QLatin1Char('\n') + fim : fim,
                   QStringLiteral("1"), QString());
    return true;
}

void TFormAtuPreco::BitBtn1Click()
{
    ui->Edit1->setText(ui->Edit1->text().trimmed());
    double f = 0, p = 0;
    int g = 0;
    // Evaluated left to right, stopping at the first refusal: percentage, group, then the
    // question. The user is thus asked about figures that have already been accepted.
    if (!fator(ui->Edit1, QStringLiteral("Percentual do Custo"), &f, &p) || !grupo(&g)
        || !confirma(g, QStringLiteral("Custo: ") + TextoPercentual(p)))
        return;
    // Seventeen significant digits keep different factors apart in the key. Group 5 with factor
    // 1.1 gives "custo 5 1.1000000000000001".
    atualiza(
        QStringLiteral("custo %1 %2").arg(g).arg(f, 0, 'g', 17),
        [&](QString *erro) { return AtualizaPrecoDoGrupo(m_con, PrecoPorGrupo::Custo, g, f, nullptr, erro); },
        kMsgPrecosCustosAtualizados);
}

// Same steps as the cost update. The "tabela A" prefix keeps its key distinct from a cost update
// with the same group and factor.
void TFormAtuPreco::BitBtn2Click()
{
    ui->Edit2->setText(ui->Edit2->text().trimmed());
    double f = 0, p = 0;
    int g = 0;
    if (!fator(ui->Edit2, QStringLiteral("Percentual da Tabela A"), &f, &p) || !grupo(&g)
        || !confirma(g, QStringLiteral("Tabela A: ") + TextoPercentual(p)))
        return;
    atualiza(
        QStringLiteral("tabela A %1 %2").arg(g).arg(f, 0, 'g', 17),
        [&](QString *erro) { return AtualizaPrecoDoGrupo(m_con, PrecoPorGrupo::TabelaA, g, f, nullptr, erro); },
        kMsgPrecosVendasAtualizados);
}

void TFormAtuPreco::BitBtn3Click()
{
    double b = 0, c = 0, pb = 0, pc = 0;
    int g = 0;
    if (!fator(ui->Edit3, QStringLiteral("Percentual da Tabela B"), &b, &pb))
        return;
    // Table C is optional: left empty, only table B changes.
    std::optional<double> fatorC;
    QString alteracao = QStringLiteral("Tabela B: ") + TextoPercentual(pb);
    // A blank field skips fator, which would otherwise have to judge an empty text; a filled one
    // must be valid or neither table changes.
    if (!ui->Edit4->text().trimmed().isEmpty()) {
        if (!fator(ui->Edit4, QStringLiteral("Percentual da Tabela C"), &c, &pc))
            return;
        fatorC = c;
        alteracao += QStringLiteral(", Tabela C: ") + TextoPercentual(pc);
    }
    if (!grupo(&g) || !confirma(g, alteracao + QStringLiteral(" (sobre a Tabela A)")))
        return;
    // In the key, -1 stands for table C left alone, as in "tabelas B C 3 1.5 -1". The update
    // itself receives the empty optional, not the -1.
    atualiza(
        QStringLiteral("tabelas B C %1 %2 %3").arg(g).arg(b, 0, 'g', 17).arg(fatorC ? *fatorC : -1.0, 0, 'g', 17),
        [&](QString *erro) { return AtualizaTabelasBC(m_con, g, b, fatorC, nullptr, erro); },
        kMsgPrecosVendasAtualizados);
}

void TFormAtuPreco::BitBtn4Click()
{
    // A value its field refuses (no number, negative, beyond a price, past
    // its decimals) changes nothing: said by its label, and kept as typed.
    QString erro;
    // All four fields are checked before the loop below rewrites their texts, so a refused value
    // is still there to correct.
    if (QLineEdit *e = ui::Campo::recusado({ui->Edit6, ui->Edit7, ui->Edit8, ui->Edit9}, &erro)) {
        avisa(erro);
        activateWindow();
        e->setFocus();
        return;
    }
    // A blank one shows "0": that column is left as it is.
    for (QLineEdit *e : valores())
        e->setText(TextoValorReferencia(e->text()));
    ui->Edit5->setText(ui->Edit5->text().trimmed());
    const QString referencia = ui->Edit5->text();
    // Without a reference there is no product to look for, so the click ends silently.
    if (referencia.isEmpty())
        return;
    ValoresReferencia v;
    v.custo = ValorDaReferencia(ui->Edit6->text());
    v.valor = ValorDaReferencia(ui->Edit7->text());
    v.valor1 = ValorDaReferencia(ui->Edit8->text());
    v.valor2 = ValorDaReferencia(ui->Edit9->text());
    // As the group updates: asked first, naming how many products, the box
    // opening on "Não". With nothing to set nothing is written, unasked.
    if (!v.vazio()) {
        // The count comes first because the question quotes it; if counting fails, the error is
        // shown and nothing is asked.
        int produtos = 0;
        if (!ContaProdutosDaReferencia(m_con, referencia, &produtos, &erro)) {
            avisa(erro);
            return;
        }
        if (!pergunta(PerguntaReferencia(produtos, referencia, v)))
            return;
    }
    // A value not given becomes an empty text, so it differs from every number in the key.
    // Reference ABC with just 12.5 for table A gives "referencia ABC||12.5||".
    const auto texto = [](const std::optional<double> &x) { return x ? QString::number(*x, 'g', 17) : QString(); };
    // The texts are passed in a single arg call, so a "%2" typed inside the reference is not taken
    // for a placeholder.
    atualiza(QStringLiteral("referencia %1|%2|%3|%4|%5")
                 .arg(referencia, texto(v.custo), texto(v.valor), texto(v.valor1), texto(v.valor2)),
             [&](QString *e) { return AtualizaPorReferencia(m_con, referencia, v, nullptr, e); },
             kMsgTabelaAtualizada);
}
