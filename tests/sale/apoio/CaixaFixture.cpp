/*
 * Builds a small shop on throwaway databases and writes sales, expenses, withdrawals and
 * settlements into it as raw SQL, so that tests can read back known figures. The constructor fixes
 * the clock, copies and opens the databases, fills the session globals and seeds the registers;
 * the destructor closes the module, drops the folder and frees the clock. Statements go through
 * main or local, one for each of the module's two connections. The sale writers take dates from
 * the fixed clock and title numbers from m_duplicata, so their rows depend on the order of calls.
 * sessoesDeDoisTerminais combines vendaAVista with literal rows into one full scenario.
 */
#include "tests/sale/apoio/CaixaFixture.h"
#include "tests/sale/apoio/LojaTeste.h"

#include "core/nucleo/Sessao.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/Query.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Modal.h"


// The fixture writes its rows as literals, the way the program's older
// writers did, so the rows read back as theirs did.
namespace {
// Quotes text as an SQL literal. An apostrophe is doubled so that it cannot end the literal early:
// D'AVILA becomes 'D''AVILA'. The replacement runs on a copy because it works in place.
QString q(const QString &s)
{
    return QLatin1Char('\'') + QString(s).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}
// The ISO form leaves no doubt between day and month: 10 March 2025 becomes '2025-03-10'. The
// literal rows further down use Firebird's month-first form with slashes, where the same day is
// '03/10/2025'.
QString data(const QDate &d)
{
    return QLatin1Char('\'') + d.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'');
}
// Amounts are sent as quoted text too, so the database converts them to the type of the column.
QString n(double v)
{
    return q(NumeroSQL(v));
}
// An int carries no leading zeros, so a number that must keep them, such as '030047', has to go
// through q as text.
QString i(int v)
{
    return q(QString::number(v));
}
// Day-first text for the moment the constructor fixes. It is a constant: moving the clock changes
// the dates the sale writers produce, but not this hour.
const QString kHora = QStringLiteral("10/03/25 14:30:00");
} // namespace

CaixaFixture::CaixaFixture()
{
    // Handlers and logged messages of the ui layer are global, so what an earlier test left there
    // is cleared before this one starts.
    ui::clearHandlers();
    ui::clearShownLog();
    regional::Clock::setFixed(QDateTime(QDate(2025, 3, 10), QTime(14, 30)));
    root = std::make_unique<testsupport::TempRoot>();
    // A failure here or in the next step is only logged and construction goes on, so the
    // statements that follow fail as well and add their own warnings. The first warning is the one
    // that tells the cause.
    if (const QString erro = lojateste::CopiaBancos(*root, lojateste::Dados::Vazia); !erro.isEmpty())
        qWarning().noquote() << erro;
    if (const QString erro = lojateste::AbreModulos(logon); !erro.isEmpty())
        qWarning().noquote() << erro;

    // These are program-wide values, not members, so they outlive the fixture; a test that needs
    // others must set them itself.
    NomeEmpresa = QStringLiteral("MERCADINHO BOA VISTA LTDA");
    EnderecoEmpresa = QStringLiteral("RUA DAS PALMEIRAS, 245");
    CidadeEmpresa = QStringLiteral("SÃO PAULO");
    EstadoEmpresa = QStringLiteral("SP");
    LoginNome = QStringLiteral("CAIXA");
    // Comes after AbreModulos, which creates the TLogon; the operator name is taken from
    // LoginNome, set just above.
    Logon->Valores = {LoginNome, QString(), 1, 0};
    MascaraAcesso = 0;

    // Sales refer to CODIGO, not to ID: JOSE DA SILVA has ID 2 but is customer 5. Product codes
    // are text with leading zeros. The costs 6 and 5 are repeated by hand in both sale writers, so
    // a change here must be made there too.
    const char *cadastros[] = {
        "insert into FORMAPAGA (ID, CD, NOME, BX, DAV, VALOR) values (1, 1, 'DINHEIRO', 'S', 'N', 0)",
        "insert into FORMAPAGA (ID, CD, NOME, BX, DAV, VALOR) values (2, 2, 'CHEQUE', 'S', 'N', 0)",
        "insert into FORMAPAGA (ID, CD, NOME, BX, DAV, VALOR) values (3, 3, 'CARTÃO DE CRÉDITO', 'S', 'N', 0)",
        "insert into FORMAPAGA (ID, CD, NOME, BX, DAV, VALOR) values (4, 6, 'A PRAZO', 'N', 'N', 0)",
        "insert into VENDEDOR (ID, CODIGO, NOME, VALOR) values (1, 1, 'LOJA', 0)",
        "insert into VENDEDOR (ID, CODIGO, NOME, VALOR) values (2, 2, 'MARIA', 0)",
        "insert into VENDEDOR (ID, CODIGO, NOME, VALOR) values (3, 3, 'ZECA', 0)",
        "insert into CLIENTES (ID, CODIGO, NOME) values (1, 1, 'CONSUMIDOR')",
        "insert into CLIENTES (ID, CODIGO, NOME) values (2, 5, 'JOSE DA SILVA')",
        "insert into CLIENTES (ID, CODIGO, NOME) values (3, 7, 'ANA PAULA COSTA RIBEIRO')",
        "insert into PRODUTOS (CODIGO, NOME, CUSTO, VALOR) values ('000001', 'ARROZ TIPO 1 5KG', 6, 10)",
        "insert into PRODUTOS (CODIGO, NOME, CUSTO, VALOR) values ('000002', 'FEIJAO CARIOCA 1KG', 5, 8.5)",
        "insert into KITMASTER (ID, CODIGO, NOME) values (1, 'CAFE', 'KIT CAFE DA MANHA')",
    };
    // The literals hold accented text such as CARTÃO, hence the UTF-8 conversion. The result is
    // dropped because main already logs a refused statement.
    for (const char *sql : cadastros)
        main(QString::fromUtf8(sql));
}

CaixaFixture::~CaixaFixture()
{
    // The module holding the open databases goes before the folder they live in. The clock is
    // global and would otherwise stay at the fixed time for whatever runs next.
    logon.reset();
    root.reset();
    regional::Clock::reset();
}

bool CaixaFixture::main(const QString &sql)
{
    return lojateste::Executa(logon->Conecta, sql);
}

// The session tables ContCaixa and ContData are reached through this connection; sales, expenses
// and titles go through main.
bool CaixaFixture::local(const QString &sql)
{
    return lojateste::Executa(logon->ConLocal, sql);
}

// A null value comes back both when no row matches and when the query fails; only the logged
// warning tells the two apart.
QVariant CaixaFixture::valorMain(const QString &sql)
{
    return lojateste::Valor(logon->Conecta, sql);
}

QVariant CaixaFixture::valorLocal(const QString &sql)
{
    return lojateste::Valor(logon->ConLocal, sql);
}

// Writes payments first, then the discount, the header and the items. There is no transaction
// around them here, so when one statement fails the others are still attempted.
bool CaixaFixture::vendaAVista(int terminal, int caixa, int contador, int vendedor, int cliente, const QString &nome,
                               const QVector<Item> &itens, const QVector<Pagamento> &pagamentos, double desconto,
                               double frete)
{
    // Two digits of session and four of counter: session 3, counter 45 gives "030045". The header
    // stores this text, while payments and items get it as a number, 30045.
    const QString nota = QStringLiteral("%1%2").arg(caixa, 2, 10, QChar(u'0')).arg(contador, 4, 10, QChar(u'0'));
    const int nf = nota.toInt();
    const QString E = data(regional::Clock::today());
    // Payment rows fall due 30 days after the sale, settled or not: 10 March gives 9 April.
    const QString D = data(regional::Clock::today().addDays(30));
    // Below, the call stands to the left of && so that it runs even after an earlier failure; with
    // ok first, the remaining inserts would be skipped.
    bool ok = true;
    // Goods only, with returns subtracted: 5 x 10 less a return of 8.50 gives 41.50. Discount and
    // freight are left out and go to columns of their own.
    double total = 0;
    for (const Item &it : itens)
        total += (it.devolucao ? -1 : 1) * it.quantidade * it.preco;

    for (const Pagamento &p : pagamentos) {
        // A zero or negative payment leaves no row and, being skipped before the increment, uses
        // up no title number.
        if (p.valor <= 0)
            continue;
        // Payment type, a dot and nine digits. The counter starts at 100 and is raised before use,
        // so the first title of type 01 is "01.000000101".
        const QString duplicata = p.tipo + u'.' + QStringLiteral("%1").arg(++m_duplicata, 9, 10, QChar(u'0'));
        const QString comuns = q(duplicata) + u',' + q(kHora) + u',' + i(cliente) + u',' + q(nome) + u',' + E + u',' + D +
                               u',' + i(vendedor);
        // The settled form adds baixa, dated today; the open form leaves that column out, so it
        // gets no settlement date.
        if (p.baixado)
            ok = main(QStringLiteral("INSERT INTO Recarq ( id,duplicata,hora,codigo,nome,emissao,vencimento,vendedor,"
                                     "baixa,valor,terminal,caixa,nfiscal      ) values (GEN_ID(RECARQ,1),") +
                      comuns + u',' + E + u',' + n(p.valor) + u',' + i(terminal) + u',' + i(caixa) + u',' + i(nf) +
                      u')') &&
                 ok;
        else
            ok = main(QStringLiteral("INSERT INTO Recarq (id,duplicata,hora,codigo,nome,emissao,vencimento,vendedor,"
                                     "valor,terminal,caixa,nfiscal) values (GEN_ID(RECARQ,1),") +
                      comuns + u',' + n(p.valor) + u',' + i(terminal) + u',' + i(caixa) + u',' + i(nf) + u')') &&
                 ok;
    }
    // The discount becomes a row in the same table as the expenses, recognisable by its history,
    // for example "Desconto Cupom030046". Whoever sums expenses meets it there.
    if (desconto != 0)
        ok = main(QStringLiteral("INSERT INTO desploja (data,caixa,terminal,historico,valor) values (") + E + u',' +
                  i(caixa) + u',' + i(terminal) + u',' + q(QStringLiteral("Desconto Cupom") + nota) + u',' +
                  n(desconto) + u')') &&
             ok;
    // The freight is written twice, to FRETE and to acrescimo, while Valor holds the goods total
    // before freight and discount.
    ok = main(QStringLiteral("INSERT INTO fatura (id,Nota,Data,Cliente,Valor,vendedor,terminal,HORA,TABELA,FRETE,"
                             "descontos,acrescimo,caixa) values (GEN_ID(FATURA,1),") +
              q(nota) + u',' + E + u',' + q(nome) + u',' + n(total) + u',' + i(vendedor) + u',' + i(terminal) + u',' +
              q(kHora) + u',' + i(0) + u',' + n(frete) + u',' + n(desconto) + u',' + n(frete) + u',' + i(caixa) + u')') &&
         ok;
    for (const Item &it : itens) {
        // Costs of the two seeded products; other codes, such as "/CAFE" or "999", get 0.
        const double custo = it.codigo == QLatin1String("000001") ? 6 : it.codigo == QLatin1String("000002") ? 5 : 0;
        // A return is an entry with saida 0 and a positive quantity. Its history is cut at 30
        // characters, so for customer 5 it reads "DEV#Cli:5 Devolucao de Mercado".
        if (it.devolucao)
            ok = main(QStringLiteral("INSERT INTO estfic (id,Data,Gcol,Grow,historico,codigo,saida,entrada,valor,custo,"
                                     "vendedor,cliente,caixa,terminal,tabela,nfiscal) values (GEN_ID(ESTFIC,1),") +
                      E + u',' + i(0) + u',' + i(0) + u',' +
                      q((QStringLiteral("DEV#Cli:") + QString::number(cliente) +
                         QStringLiteral(" Devolucao de Mercadorio "))
                            .left(30)) +
                      u',' + q(it.codigo) + u',' + i(0) + u',' + n(it.quantidade) + u',' + n(it.preco) + u',' +
                      n(custo) + u',' + i(vendedor) + u',' + i(cliente) + u',' + i(caixa) + u',' + i(terminal) + u',' +
                      i(0) + u',' + i(nf) + u')') &&
                 ok;
        else
            ok = main(QStringLiteral("INSERT INTO estfic (id,Data,Gcol,Grow,historico,codigo,saida,valor,custo,"
                                     "vendedor,cliente,caixa,terminal,tabela,nfiscal) values (GEN_ID(ESTFIC,1),") +
                      E + u',' + i(0) + u',' + i(0) + u',' + q(QStringLiteral("Cli:") + QString::number(cliente)) +
                      u',' + q(it.codigo) + u',' + n(it.quantidade) + u',' + n(it.preco) + u',' + n(custo) + u',' +
                      i(vendedor) + u',' + i(cliente) + u',' + i(caixa) + u',' + i(terminal) + u',' + i(0) + u',' +
                      i(nf) + u')') &&
                 ok;
    }
    return ok;
}

// Unlike vendaAVista, the discount goes in before the titles, and header and items omit the id
// column. The instalments are written as given: nothing checks that they and the down payment add
// up to the sale's value.
bool CaixaFixture::vendaAPrazo(int terminal, int caixa, int contador, int vendedor, int cliente, const QString &nome,
                               const QVector<Item> &itens, const QString &tipoEntrada, double entrada,
                               const QVector<Parcela> &parcelas, double desconto, double taxa)
{
    const QString sessao = QStringLiteral("%1").arg(caixa, 2, 10, QChar(u'0'));
    const QString cont = QStringLiteral("%1").arg(contador, 4, 10, QChar(u'0'));
    // Stays text everywhere in this method, so the leading zero of "030047" is kept in titles and
    // items as well as in the header.
    const QString numero = sessao + cont;
    const QString ref = QStringLiteral("Cx:") + sessao + QStringLiteral(" Num:") + cont;
    const QString E = data(regional::Clock::today());
    double total = 0;
    for (const Item &it : itens)
        total += (it.devolucao ? -1 : 1) * it.quantidade * it.preco;
    // The header's value here is the net one: goods of 105 plus a fee of 5 less a discount of 10
    // gives 100.
    const double subtotal = total + taxa - desconto;
    // The discount as a fraction of the goods total, three decimals: 10 / 105 gives "DSC:0,095  ".
    // Without a discount the prefix is empty and no division takes place.
    const QString dsc = desconto == 0 ? QString()
                                      : QStringLiteral("DSC:") + regional::formatFloat(u"0.000", desconto / total) +
                                            QStringLiteral("  ");
    bool ok = true;
    if (desconto != 0)
        ok = main(QStringLiteral("INSERT INTO desploja (data,caixa,terminal,historico,valor) values (") + E + u',' +
                  i(caixa) + u',' + i(terminal) + u',' + q(QStringLiteral("Desconto Cupom") + ref) + u',' +
                  n(desconto) + u')') &&
             ok;
    // Shared by the down payment and the instalments. Each call takes the next number from
    // m_duplicata, so the order of calls decides the numbering. The due date arrives already
    // quoted, ready to be placed in the statement.
    auto recarq = [&](const QString &tipo, const QString &vencimento, double valor, bool baixado) {
        const QString duplicata = tipo + u'.' + QStringLiteral("%1").arg(++m_duplicata, 9, 10, QChar(u'0'));
        const QString comuns = q(duplicata) + u',' + q(kHora) + u',' + i(cliente) + u',' + q(nome) + u',' + E + u',' +
                               vencimento + u',' + i(vendedor);
        if (baixado)
            return main(QStringLiteral("INSERT INTO Recarq ( id,duplicata,hora,codigo,nome,emissao,vencimento,vendedor,"
                                       "baixa,valor,terminal,caixa,nfiscal      ) values (GEN_ID(RECARQ,1),") +
                        comuns + u',' + E + u',' + n(valor) + u',' + i(terminal) + u',' + i(caixa) + u',' + q(numero) +
                        u')');
        return main(QStringLiteral("INSERT INTO Recarq (id,duplicata,hora,codigo,nome,emissao,vencimento,vendedor,valor,"
                                   "terminal,caixa,nfiscal      ) values (GEN_ID(RECARQ,1),") +
                    comuns + u',' + n(valor) + u',' + i(terminal) + u',' + i(caixa) + u',' + q(numero) + u')');
    };
    // Due and settled on the day of the sale. It is capped at the net value: 120 handed over for a
    // sale of 100 is recorded as 100.
    if (entrada != 0)
        ok = recarq(tipoEntrada, E, qMin(entrada, subtotal), true) && ok;
    for (const Parcela &p : parcelas)
        ok = recarq(p.tipo, data(p.vencimento), p.valor, p.baixado) && ok;
    // The customer's name is cut to 30 characters in the header only; the titles keep it whole.
    ok = main(QStringLiteral("INSERT INTO fatura (Nota,hora,Data,Cliente,Valor,vendedor,terminal,frete,caixa) values (") +
              q(numero) + u',' + q(kHora) + u',' + E + u',' + q(nome.left(30)) + u',' + n(subtotal) + u',' +
              i(vendedor) + u',' + i(terminal) + u',' + n(taxa) + u',' + i(caixa) + u')') &&
         ok;
    for (const Item &it : itens) {
        const double custo = it.codigo == QLatin1String("000001") ? 6 : it.codigo == QLatin1String("000002") ? 5 : 0;
        const QString comum = q(it.codigo) + u',';
        // The line's name on the sale screen: the product's.
        const QString nomeItem = valorMain(QStringLiteral("select NOME from PRODUTOS where CODIGO = ") + q(it.codigo)).toString();
        // The returned line keeps the discount prefix after "DEV#", and the cut at 39 characters
        // takes the end of the text. An exit shows the product's name instead; for a code not in
        // PRODUTOS the lookup yields an empty name and the history stops after "KIT: ".
        if (it.devolucao)
            ok = main(QStringLiteral("INSERT INTO estfic (Data,historico,codigo,saida,entrada,valor,custo,vendedor,"
                                     "cliente,caixa,terminal,nfiscal) values (") +
                      E + u',' +
                      q((QStringLiteral("DEV#") + dsc + QStringLiteral("Cli:") + QString::number(cliente) +
                         QStringLiteral(" Devolucao de Mercadorio "))
                            .left(39)) +
                      u',' + comum + i(0) + u',' + n(it.quantidade) + u',' + n(it.preco) + u',' + n(custo) + u',' +
                      i(vendedor) + u',' + i(cliente) + u',' + i(caixa) + u',' + i(terminal) + u',' + q(numero) + u')') &&
                 ok;
        else
            ok = main(QStringLiteral("INSERT INTO estfic (Data,historico,codigo,saida,valor,custo,vendedor,cliente,"
                                     "caixa,terminal,nfiscal) values (") +
                      E + u',' + q((dsc + QStringLiteral("KIT: ") + nomeItem).left(39)) + u',' + comum +
                      n(it.quantidade) + u',' + n(it.preco) + u',' + n(custo) + u',' + i(vendedor) + u',' +
                      i(cliente) + u',' + i(caixa) + u',' + i(terminal) + u',' + q(numero) + u')') &&
                 ok;
    }
    return ok;
}

// Meant for a fresh fixture, once: the literal titles would be inserted again by a second run. The
// cash sales take title numbers 101 to 105, clear of the literal ones, which are 50, 60, 61, 70
// and 201 to 203.
bool CaixaFixture::sessoesDeDoisTerminais()
{
    bool ok = true;
    // Terminal 1's own sessions: 3 closed with its message, 4 open.
    ok = local("update ContCaixa set Numedador = '4', Caixa =  '4'") && ok;
    ok = local("insert into ContData (id,caixa,data,abertura,operador) values (Gen_ID(CONTDATA,1),'3','03/10/2025',"
               "'150.000','CAIXA')") &&
         ok;
    // The session was inserted as '3'. As text the two would differ, so this update relies on the
    // column being compared as a number.
    ok = local("update CONTDATA set mensagem1 = 'SEM OCORRENCIAS',mensagem2 = '' where caixa = '0000003'") && ok;
    ok = local("insert into ContData (id,caixa,data,abertura,operador) values (Gen_ID(CONTDATA,1),'4','03/11/2025',"
               "'80.000','CAIXA')") &&
         ok;

    // Terminal 1, session 3: two cash sales...
    ok = vendaAVista(1, 3, 45, 1, 1, QStringLiteral("CONSUMIDOR"), {{"000001", 2, 10}, {"000002", 1, 8}},
                     {{"01", 28}}) &&
         ok;
    // The lines give 10 + 9.50 + 21.90 - 8.50 + 1 = 33.90; less 3.90 discount plus 5 freight makes
    // 35, which the payments of 10 and 25 cover. The same product appears at two prices, next to a
    // kit, a return and a code without a product.
    ok = vendaAVista(1, 3, 46, 2, 5, QStringLiteral("JOSE DA SILVA"),
                     {{"000001", 1, 10}, {"000001", 1, 9.5}, {"/CAFE", 1, 21.9}, {"000002", 1, 8.5, true}, {"999", 1, 1}},
                     {{"01", 10}, {"03", 25}}, 3.9, 5) &&
         ok;
    // ...and a term sale: 20,00 down, two open instalments of 40,00, 10,00
    // discount and 5,00 fee, by a seller code that is not registered.
    const char *aPrazo[] = {
        "INSERT INTO desploja (data,caixa,terminal,historico,valor) values ('03/10/2025','3','1',"
        "'Desconto CupomCx:03 Num:0047','10.000')",
        "INSERT INTO Recarq ( id,duplicata,hora,codigo,nome,emissao,vencimento,vendedor,baixa,valor,terminal,caixa,"
        "nfiscal      ) values (GEN_ID(RECARQ,1),'01.000000201','10/03/25 14:30:00','5','JOSE DA SILVA','03/10/2025',"
        "'03/10/2025','9','03/10/2025','20.000','1','3','030047')",
        "INSERT INTO Recarq (id,duplicata,hora,codigo,nome,emissao,vencimento,vendedor,valor,terminal,caixa,nfiscal      "
        ") values (GEN_ID(RECARQ,1),'06.000000202','10/03/25 14:30:00','5','JOSE DA SILVA','03/10/2025','04/09/2025',"
        "'9','40.000','1','3','030047')",
        "INSERT INTO Recarq (id,duplicata,hora,codigo,nome,emissao,vencimento,vendedor,valor,terminal,caixa,nfiscal      "
        ") values (GEN_ID(RECARQ,1),'06.000000203','10/03/25 14:30:00','5','JOSE DA SILVA','03/10/2025','05/09/2025',"
        "'9','40.000','1','3','030047')",
        "INSERT INTO fatura (Nota,hora,Data,Cliente,Valor,vendedor,terminal,frete,caixa) values ('030047',"
        "'10/03/25 14:30:00','03/10/2025','JOSE DA SILVA','100.000','9','1','5.000','3')",
        "INSERT INTO estfic (Data,historico,codigo,saida,valor,custo,vendedor,cliente,caixa,terminal,nfiscal) values "
        "('03/10/2025','DSC:0,095  KIT: FEIJAO CARIOCA 1KG','000002','10.000','10.500','5.000','9','5','3','1','030047')",
    };
    // Title 203 must exist before terminal 2 settles it at the end of this method; title 202 stays
    // open.
    for (const char *sql : aPrazo)
        ok = main(QString::fromUtf8(sql)) && ok;
    // Its expenses and drawer movements.
    ok = main("insert into DESPLOJA (ID,DATA,CAIXA,HISTORICO,TERMINAL,CCUSTO,VALOR) values (GEN_ID(DESPESAS,1),"
              "'03/10/2025','3','CAFE E ACUCAR','1','1','12.300')") &&
         ok;
    ok = main("insert into DESPLOJA (ID,DATA,CAIXA,HISTORICO,TERMINAL,CCUSTO,VALOR) values (GEN_ID(DESPESAS,1),"
              "'03/10/2025','3','MOTOBOY ENTREGA','1','1','15.000')") &&
         ok;
    // The amount is positive in both drawer rows; DC is '1' on this deposit and '2' on the change
    // below.
    ok = main("insert into SANGRIA (ID,CAIXA,VALOR,DC,HISTORICO,TERMINAL) values (GEN_ID(SANGRIA,1),3,100,'1',"
              "'DEPOSITO BANCO',1)") &&
         ok;
    ok = main("insert into SANGRIA (ID,CAIXA,VALOR,DC,HISTORICO,TERMINAL) values (GEN_ID(SANGRIA,1),3,50,'2','TROCO',1)") &&
         ok;
    // Titles settled during it: an instalment of an older sale (with its
    // due date), and two titles of the finance screens without one.
    ok = main("INSERT INTO Recarq (id,duplicata,hora,codigo,nome,emissao,vencimento,vendedor,valor,terminal,caixa,"
              "nfiscal) values (GEN_ID(RECARQ,1),'06.000000050','01/02/25 10:00:00','5','JOSE DA SILVA','02/01/2025',"
              "'03/01/2025','1','50.000','1','2','20010')") &&
         ok;
    // CAIXA stays 2, the session of the sale, while caixabaixa becomes 3, the session that
    // received the money. A reader that selects on CAIXA would miss this receipt.
    ok = main("update recarq set baixa = '03/10/2025', caixabaixa = '3', terminal = '1', valor = '50.000', "
              "valor3 = '50.000', juros = '1.500' where duplicata = '06.000000050'") &&
         ok;
    ok = main("insert into RECARQ (ID,DUPLICATA,CODIGO,NOME,EMISSAO,VALOR,FPAGTO,TERMINAL,CAIXABAIXA,BAIXA) values "
              "(GEN_ID(RECARQ,1),'02.000000060',7,'ANA PAULA COSTA RIBEIRO','02/20/2025',30,2,1,3,'03/10/2025')") &&
         ok;
    // VALOR and VALOR3 differ here, 20 against 25, and customer 99 is not registered, so the name
    // exists only on the title. The title before this one has no VALOR3 at all.
    ok = main("insert into RECARQ (ID,DUPLICATA,CODIGO,NOME,EMISSAO,VALOR,VALOR3,FPAGTO,TERMINAL,CAIXABAIXA,BAIXA) "
              "values (GEN_ID(RECARQ,1),'02.000000061',99,'SEM CADASTRO','02/20/2025',20,25,2,1,3,'03/10/2025')") &&
         ok;

    // Terminal 1, session 4 (the next day).
    regional::Clock::setFixed(QDateTime(QDate(2025, 3, 11), QTime(9, 0)));
    // vendaAVista reads the date from the clock, which was moved for this reason: the rows are
    // dated 11 March, under note "040060".
    ok = vendaAVista(1, 4, 60, 1, 1, QStringLiteral("CONSUMIDOR"), {{"000001", 1, 10}}, {{"01", 10}}) && ok;
    ok = main("insert into DESPLOJA (ID,DATA,CAIXA,HISTORICO,TERMINAL,CCUSTO,VALOR) values (GEN_ID(DESPESAS,1),"
              "'03/11/2025','4','LANCHE','1','1','7.000')") &&
         ok;
    ok = main("insert into SANGRIA (ID,CAIXA,VALOR,DC,HISTORICO,TERMINAL) values (GEN_ID(SANGRIA,1),4,20,'1','COFRE',1)") &&
         ok;
    // Back to 10 March before terminal 2 sells, or its sale would be dated a day late.
    regional::Clock::setFixed(QDateTime(QDate(2025, 3, 10), QTime(14, 30)));

    // Terminal 2, session 3: same session number, its own rows.
    ok = vendaAVista(2, 3, 48, 1, 1, QStringLiteral("CONSUMIDOR"), {{"000001", 5, 10}, {"000002", 1, 8.5, true}},
                     {{"01", 41.5}}) &&
         ok;
    // Same session number as terminal 1's, so only TERMINAL keeps the two apart: a total taken by
    // CAIXA alone would mix this 40.00 with the other terminal's expenses.
    ok = main("insert into DESPLOJA (ID,DATA,CAIXA,HISTORICO,TERMINAL,CCUSTO,VALOR) values (GEN_ID(DESPESAS,1),"
              "'03/10/2025','3','GAS','2','1','40.000')") &&
         ok;
    ok = main("insert into SANGRIA (ID,CAIXA,VALOR,DC,HISTORICO,TERMINAL) values (GEN_ID(SANGRIA,1),3,200,'1',"
              "'RETIRADA GERENTE',2)") &&
         ok;
    ok = main("insert into RECARQ (ID,DUPLICATA,CODIGO,NOME,EMISSAO,VALOR,VALOR3,FPAGTO,TERMINAL,CAIXABAIXA,BAIXA) "
              "values (GEN_ID(RECARQ,1),'02.000000070',7,'ANA PAULA COSTA RIBEIRO','02/20/2025',33,33,2,2,3,"
              "'03/10/2025')") &&
         ok;
    // Terminal 2, session 8, settles terminal 1's second instalment, with
    // interest: the title now carries terminal 2.
    ok = main("update recarq set baixa = '03/10/2025', caixabaixa = '8', terminal = '2', valor = '40.000', "
              "valor3 = '40.000', juros = '2.000' where duplicata = '06.000000203'") &&
         ok;
    // False when at least one statement failed; the rows of those that succeeded remain.
    return ok;
}
