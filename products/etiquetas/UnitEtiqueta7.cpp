/*
 * Turns a product code and a quantity into label rows and previews them. TelaProduto owns the
 * fields and both tables, and its GerarClick validates the input, fills Etiqueta, empties
 * Etiqueta2 and then calls mostra, which a subclass supplies. TFormEtiqueta7 uses that hook to
 * fill Etiqueta2 and preview it. The dialog is not closed afterwards, so the tables are refilled
 * on every run.
 */
#include "products/etiquetas/UnitEtiqueta7.h"

#include "platform/ui/Campo.h"
#include "core/nucleo/Empresa.h"
#include "core/nucleo/Login.h"
#include "core/nucleo/Produto.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/Telas.h"
#include "products/etiquetas/UnitEtiqQrCode.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TelaProduto::TelaProduto(db::Connection &con, const QString &cabecalho, bool mini, QWidget *parent)
    : TelaEtiqueta(cabecalho, cabecalho, parent), m_con(con), m_mini(mini)
{
    Codigo = campoCodigo(QStringLiteral("Edit1"));
    // textEdited fires for typing only, so the setText below does not call this again. The cursor
    // is saved because setText moves it to the end, which would disturb typing in the middle of a
    // code.
    connect(Codigo, &QLineEdit::textEdited, Codigo, [this](const QString &t) {
        if (t != t.toUpper()) {
            const int pos = Codigo->cursorPosition();
            Codigo->setText(t.toUpper());
            Codigo->setCursorPosition(pos);
        }
    });
    Busca = pequeno(QStringLiteral("SpeedButton1"), QStringLiteral("..."));
    connect(Busca, &QPushButton::clicked, this, [this] {
        PoeEscolhido(Codigo, EscolheCodigo(QStringLiteral("TFormLcPro")));
        Codigo->setFocus();
    });
    linha(QStringLiteral("Codigo"), {Codigo, Busca});
    Quantidade = campo(QStringLiteral("Edit2"), QStringLiteral("1"), 60);
    linha(m_rotuloQuantidade, {Quantidade});
    Retornar = botao(QStringLiteral("BitBtn2"), QStringLiteral("Retornar"));
    Gerar = botao(QStringLiteral("BitBtn1"), QStringLiteral("Gerar Etiqueta"));
    connect(Gerar, &QPushButton::clicked, this, &TelaProduto::GerarClick);
    connect(Retornar, &QPushButton::clicked, this, &QDialog::reject);
    etiquetas::PreencheEtiqueta(Etiqueta, {});
    etiquetas::PreencheEtiqueta2(Etiqueta2, {});
}

void TelaProduto::GerarClick()
{
    Codigo->setText(NormalizaCodigo(Codigo->text()));
    int quantidade = 0;
    QString erro;
    if (!etiquetas::QuantidadeEtiquetas(m_rotuloQuantidade, Quantidade->text(), &quantidade, &erro)) {
        // No label made: said, and the text left as typed.
        avisa(erro);
        Quantidade->setFocus();
        return;
    }
    Quantidade->setText(QString::number(quantidade));
    const etiquetas::ResultadoProduto r = etiquetas::MontaProduto(m_con, Codigo->text(), quantidade, m_mini);
    if (!r.ok()) {
        // A code naming no product: said, and nothing previewed.
        avisa(r.erro);
        Codigo->setFocus();
        Codigo->selectAll();
        return;
    }
    etiquetas::PreencheEtiqueta(Etiqueta, r.linhas);
    // Drops the second table's rows from the previous run; a subclass that prints from Etiqueta2
    // fills it in mostra.
    etiquetas::PreencheEtiqueta2(Etiqueta2, {});
    mostra(r);
}

TFormEtiqueta7::TFormEtiqueta7(db::Connection &con, QWidget *parent)
    : TelaProduto(con, QStringLiteral("Codigo de Barra (Argox)"), false, parent)
{
    setObjectName(QStringLiteral("FormEtiqueta7"));
    ui::Campo::de(Codigo).enterPara(Quantidade);
    ui::Campo::de(Quantidade).aoEnter([this] { Gerar->click(); });
}

void TFormEtiqueta7::mostra(const etiquetas::ResultadoProduto &r)
{
    etiquetas::PreencheEtiqueta2(Etiqueta2, r.linhas);
    // r.produto must be set here, which is why GerarClick calls mostra only after r.ok().
    // Etiqueta2 goes in by address and is filled beforehand.
    TFormEtiqQrCode form(&Etiqueta2, NomeEmpresa, *r.produto);
    form.QuickRep1.visualiza(this);
}
