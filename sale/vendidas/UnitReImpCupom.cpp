/*
 * Reprints one sale's item rows through a JSON report layout. The constructor fills the shop's
 * header and installs a hook for the detail rows; Abre then runs the item query and gives it to
 * the report, so the preview may start only once Abre has returned true. ReimprimeCupomA4 runs
 * that sequence and owns the form meanwhile. Report and hook share the Itens cursor, so the
 * product looked up is that of the row being printed.
 */
#include "sale/vendidas/UnitReImpCupom.h"

#include "core/nucleo/Entidades.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "core/nucleo/uMensagem.h"

TFormReImpCupom::TFormReImpCupom(db::Connection &c, QObject *parent)
    : QObject(parent), QuickRep1(QStringLiteral(":/relatorios/UnitReImpCupom.json")), Itens(&c), m_con(c)
{
    db::Query e(&c);
    e.SQL().Add(QStringLiteral("Select * from empresa"));
    // When the read fails or finds no row, the five header texts are not set, but the form is
    // still usable.
    if (e.Open() && !e.IsEmpty()) {
        QuickRep1.setTexto(QStringLiteral("QRDBText1"), e.FieldByName(QStringLiteral("EMPRESA")).AsString());
        QuickRep1.setTexto(QStringLiteral("QRDBText2"), e.FieldByName(QStringLiteral("ENDERECO")).AsString());
        QuickRep1.setTexto(QStringLiteral("QRDBText3"), e.FieldByName(QStringLiteral("CIDADE")).AsString());
        QuickRep1.setTexto(QStringLiteral("QRDBText4"), e.FieldByName(QStringLiteral("ESTADO")).AsString());
        QuickRep1.setTexto(QStringLiteral("QRDBText5"), e.FieldByName(QStringLiteral("CNPJ")).AsString());
    }
    // The product's name beside its code, looked up as each row prints.
    QuickRep1.antesDeImprimir(QStringLiteral("detalhe"), [this] {
        // Empty at the start of each row, so a code without a product blanks the name instead of
        // repeating the previous row's.
        QString nome;
        if (const std::optional<ProdutoLido> p =
                ProdutoPorCodigo(m_con, Itens.FieldByName(QStringLiteral("CODIGO")).AsString()))
            nome = p->nome;
        QuickRep1.setTexto(QStringLiteral("QRDBText7"), nome);
        return true;
    });
}

TFormReImpCupom::~TFormReImpCupom() = default;

bool TFormReImpCupom::Abre(const QString &emissao, const QString &cliente, int terminal, int caixa, int nota,
                           QString *erro)
{
    // By terminal too: the same number and session exist on other terminals.
    Itens.Close();
    // Add appends, so the text of an earlier call has to go first. The values follow the question
    // marks (caixa, nota, terminal), not this method's parameter order.
    Itens.SQL().Clear();
    Itens.SQL().Add(QStringLiteral("select * from estfic where Caixa = ? and nFiscal = ? and terminal = ? order by id"));
    Itens.SQL().Valores({caixa, nota, terminal});
    if (!Itens.Open()) {
        *erro = Itens.LastError();
        return false;
    }
    QuickRep1.setDados(&Itens);
    QuickRep1.setTexto(QStringLiteral("QRLabel18"), emissao);
    QuickRep1.setTexto(QStringLiteral("QRLabel19"), cliente);
    QuickRep1.setTexto(QStringLiteral("QRLabel6"), QString::number(terminal));
    QuickRep1.setTexto(QStringLiteral("QRLabel7"), QString::number(caixa));
    QuickRep1.setTexto(QStringLiteral("QRLabel8"), QString::number(nota));
    return true;
}

void ReimprimeCupomA4(db::Connection &c, const QString &emissao, const QString &cliente, int terminal, int caixa,
                      int nota)
{
    // Both branches reach the delete below. The preview reads the form's own query, so the form
    // must live until visualiza returns.
    auto *form = new TFormReImpCupom(c);
    QString erro;
    if (form->Abre(emissao, cliente, terminal, caixa, nota, &erro))
        form->QuickRep1.visualiza();
    else
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("1"));
    delete form;
}
