#include "sale/prazo/DocumentosPrazo.h"
#include "sale/fechamento/CupomVenda.h"
#include "sale/prazo/CupomPrazo.h"
#include "core/impressao/Impressao.h"

#include "core/nucleo/Sessao.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/regional/Regional.h"
#include "platform/words/Extenso.h"
#include "sale/prazo/UnitImpCarne2.h"
#include "sale/prazo/UnitImpProm2.h"
#include "core/nucleo/uMensagem.h"

#include <QApplication>

void CriaTabPrazo(db::MemTable &tab)
{
    tab.Close();
    tab.clearFields();
    tab.addField(QStringLiteral("DOC"), QMetaType::QString);
    tab.addField(QStringLiteral("VENCIMENTO"), QMetaType::QDate);
    tab.addField(QStringLiteral("VALOR"), QMetaType::Double);
    tab.addField(QStringLiteral("Extenso"), QMetaType::QString);
    tab.Open();
}

QString TextoPromissoria(const QDate &d, double valor, const PessoaDocumento &empresa, const QDate &hoje)
{
    return QStringLiteral("Aos ") + Extenso(QString::number(d.day())) + QStringLiteral(" dias do mês ") + NomeMes(d)
           + QStringLiteral(" do ano ") + Extenso(QString::number(d.year()))
           + QStringLiteral(" pagarei(emos) por esta ÚNICA via de NOTA PROMISSÓRIA a ") + empresa.nome
           + QStringLiteral("  CNPJ ") + empresa.cnpj + QStringLiteral(" ou a sua ordem a quantia de ")
           + QStringLiteral("R$ ") + FormataValor(QStringLiteral("#,##0.00"), 12, valor).trimmed()
           + QStringLiteral("  (") + words::ValorPorExtenso(valor) + QLatin1Char(')') + QChar(10)
           + QStringLiteral("em moeda corrente deste pais") + Replica(QStringLiteral(" "), 13) + empresa.cidade
           + QStringLiteral("   ") + QString::number(hoje.day()) + QStringLiteral(" de ") + NomeMes(hoje)
           + QStringLiteral(" de ") + QString::number(hoje.year());
}

bool CarregaTitulosVenda(db::Connection &c, qint64 nf, int caixa, int terminal, const PessoaDocumento &empresa,
                         const QDate &hoje, db::MemTable &tab, QString *erro)
{
    if (!tab.Active())
        CriaTabPrazo(tab);
    tab.EmptyTable();
    db::Query q(&c);
    q.SQL().Add(QStringLiteral("select * from recarq where nfiscal = ? and caixa = ? and terminal = ? order by id"));
    q.SQL().Valores({nf, caixa, terminal});
    if (!q.Open()) {
        if (erro)
            *erro = q.LastError();
        return false;
    }
    for (q.First(); !q.Eof(); q.Next()) {
        const QDate vencimento = q.FieldByName(QStringLiteral("VENCIMENTO")).AsDate();
        const double valor = q.FieldByName(QStringLiteral("VALOR")).AsFloat();
        tab.Append();
        tab.FieldByName(QStringLiteral("DOC")).setAsString(q.FieldByName(QStringLiteral("DUPLICATA")).AsString());
        if (vencimento.isValid())
            tab.FieldByName(QStringLiteral("VENCIMENTO")).setValue(vencimento);
        tab.FieldByName(QStringLiteral("VALOR")).setAsFloat(valor);
        tab.FieldByName(QStringLiteral("Extenso")).setAsString(TextoPromissoria(vencimento, valor, empresa, hoje));
        tab.Post();
    }
    tab.First();
    return true;
}

void ImprimeDocumentosPrazo(bool carne, bool promissoria, db::Connection &c, qint64 nf, int caixa, int terminal,
                            const PessoaDocumento &empresa, const PessoaDocumento &cliente, const QString &notaNumero,
                            db::MemTable &tab)
{
    const QDate hoje = regional::Clock::today();
    // The note's text names the shop as the session knows it.
    const PessoaDocumento loja{NomeEmpresa, EnderecoEmpresa, CidadeEmpresa, EstadoEmpresa, CnpjEmpresa};
    QString erro;
    if (carne) {
        if (!CarregaTitulosVenda(c, nf, caixa, terminal, loja, hoje, tab, &erro)) {
            MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("1"));
            return;
        }
        TFormImpCarne2 carne2(&tab, empresa, cliente);
        carne2.QuickRep1.setTexto(QStringLiteral("QRLabel16"), QStringLiteral("Nota.: ") + notaNumero);
        carne2.QuickRep1.visualiza(QApplication::activeWindow());
    }
    if (promissoria) {
        if (!CarregaTitulosVenda(c, nf, caixa, terminal, loja, hoje, tab, &erro)) {
            MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("1"));
            return;
        }
        TFormImpProm2 prom2(&tab, empresa, cliente);
        prom2.QuickRep1.visualiza(QApplication::activeWindow());
    }
}

int ImprimeViasCupomPrazo(int vias, const std::function<QStringList()> &compoe)
{
    int enviadas = 0;
    for (int via = 0; via < vias; ++via) {
        if (MostraMensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Deseja Imprimir cupom?"), QStringLiteral("2"),
                           QString())
            != QLatin1String("S"))
            continue;
        const QStringList linhas = compoe();
        DestinoTexto destino = DestinoTexto::DoCupom();
        // The kick travels as the text's last line, on a port and a printer alike.
        destino.gaveta = false;
        destino.linhaFinal = KickGavetaPrazo();
        ImprimeTexto(linhas, FonteCupomVenda(), destino);
        ++enviadas;
    }
    return enviadas;
}
