/*
 * Turns the choices made on the search and report screens into SQL conditions on ORDSERVICO, runs
 * them, and shapes the rows for lists, for the printed order and for the service report. A
 * Condicao carries SQL text, its bound values in placeholder order, and a flag for "matches
 * nothing"; the search and the report each build one, then a second step puts it into a full
 * command. Failures come back as false with the message in erro, while finding no rows still
 * counts as success. Money is added as Centavos line by line, so totals agree with the amounts
 * shown.
 */
#include "service/relatorios/RelatoriosServico.h"

#include "core/nucleo/Entidades.h"
#include "core/nucleo/OrdemNomes.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/Connection.h"
#include "platform/db/Leitura.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/files/LinesFile.h"
#include "platform/regional/Regional.h"
#include "service/ordens/OrdemServico.h"
#include "service/ordens/OrdensServico.h"

#include <QHash>

#include <cmath>

namespace servico {

namespace {

// Indexed by the search option minus Campo1. The order must stay that of CamposDescritivos(),
// because the same index fetches the size limit there.
const QString kCamposBusca[] = {QStringLiteral("EQUIPAMENTO"), QStringLiteral("ANO"), QStringLiteral("MARCA"),
                                QStringLiteral("KM"), QStringLiteral("MODELO")};

// An order without a status is open.
const QString kNaoConcluida = QStringLiteral("coalesce(STATUS, '') <> ?");
// ORDSERVICO.CLIENTE's size.
constexpr int kTamanhoCliente = 40;

// The rows of a list of orders: of those the condition selects, the newest
// kLimiteListaOrdens (by ID, the order they were made in), put in the list's
// order; *cortada whether more were left out.
bool leListaOrdens(db::Connection &c, const QString &colunas, const QString &onde, const QVariantList &valores,
                   const QString &ordem, db::Query &lista, bool *cortada, QString *erro)
{
    // Set before anything can fail, so each early return leaves it false.
    if (cortada)
        *cortada = false;
    lista.setConnection(&c);
    // The inner select picks the newest rows and the outer one sorts them for display; sorting by
    // name in the inner one would cut by name instead of by age. The last two markers are filled
    // in a single arg call, so a percent sign inside the condition is not taken for a marker.
    const QString sql = QStringLiteral("select %1 from (select first %2 %1 from ORDSERVICO%3 order by ID desc) O "
                                       "order by %4")
                            .arg(colunas)
                            .arg(kLimiteListaOrdens)
                            .arg(onde, ordem);
    if (!lista.Abre(sql, valores, erro))
        return false;
    // Fewer rows than the limit proves nothing was left out. A full list is ambiguous, as there
    // may be exactly that many orders, and needs the second query.
    if (!cortada || lista.RecordCount() < kLimiteListaOrdens)
        return true;
    // Looks for one row past the limit under the same condition. It needs no ordering, since what
    // matters is whether such a row exists and not which one it is.
    db::Query mais(&c);
    if (!mais.Abre(QStringLiteral("select first 1 skip %1 ID from ORDSERVICO%2").arg(kLimiteListaOrdens).arg(onde),
                   valores, erro))
        return false;
    *cortada = !mais.IsEmpty();
    return true;
}

QDate data(const QVariant &v)
{
    return v.isNull() ? QDate() : v.toDate();
}

QString texto(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

// A null quantity or value counts as zero, so its line is still listed but adds nothing to the
// total.
double valorDe(const QVariant &v)
{
    return v.isNull() ? 0 : v.toDouble();
}

} // namespace

// Ordering by ID within the code decides which seller wins when a code is repeated: LeTecnicos
// keeps the first it meets, the one with the lowest ID.
const QString kSqlTecnicosRelatorio = QStringLiteral("select CODIGO, NOME from VENDEDOR order by CODIGO, ID");

namespace {

// The sellers by code: the registry is small and the lists need it whole.
bool LeTecnicos(db::Connection &c, QHash<int, QString> *nomes, QString *erro)
{
    db::Query q(&c);
    if (!q.Abre(kSqlTecnicosRelatorio, {}, erro))
        return false;
    for (q.First(); !q.Eof(); q.Next()) {
        const QVariant codigo = q.FieldByName(QStringLiteral("CODIGO")).Value();
        // Sellers without a code are skipped, as a null would otherwise turn into code 0.
        if (!codigo.isNull() && !nomes->contains(codigo.toInt()))
            nomes->insert(codigo.toInt(), q.FieldByName(QStringLiteral("NOME")).AsString());
    }
    return true;
}

} // namespace

// ---------------------------------------------------------------------------
// The order search
// ---------------------------------------------------------------------------

QStringList ItensOpcoesBusca(const QStringList &legendas)
{
    // The positions follow the search options: name, code, then the descriptive fields. A caption
    // missing from legendas gives an empty item rather than a shorter list, so later positions do
    // not shift.
    QStringList itens{QStringLiteral("Nome cliente"), QStringLiteral("Cod. cliente")};
    for (int i = 0; i < kQuantidadeLegendas; ++i)
        itens << legendas.value(i);
    return itens;
}

Condicao CondicaoTipoBusca(TipoBusca tipo)
{
    switch (tipo) {
    case TipoBusca::Aberto:
        return {kNaoConcluida, {kStatusConcluido}};
    case TipoBusca::Concluido:
        return {QStringLiteral("STATUS = ?"), {kStatusConcluido}};
    case TipoBusca::Todos:
        break;
    }
    return {};
}

// Text that cannot match any order is not an error: the result has its third member set, and
// BuscaOrdens then runs a query that returns no rows.
Condicao CondicaoOpcaoBusca(OpcaoBusca opcao, const QString &texto)
{
    switch (opcao) {
    case OpcaoBusca::Nenhuma:
        return {};
    case OpcaoBusca::NomeCliente: {
        // Contains the text as typed, its letters with or without accents,
        // in any case.
        const TextoBuscado busca = ContemTexto(QStringLiteral("CLIENTE"), kTamanhoCliente, texto);
        if (busca.nenhum)
            return {busca.condicao, {}, true};
        return {busca.condicao, busca.valores};
    }
    case OpcaoBusca::CodCliente: {
        bool ok = false;
        const int codigo = regional::toInt(texto.trimmed(), &ok);
        if (!ok)
            return {QStringLiteral("CODCLIENTE = ?"), {}, true};
        return {QStringLiteral("CODCLIENTE = ?"), {codigo}};
    }
    default:
        break;
    }
    // Campo1 gives 0, the next option 1, and so on. The cases above have already returned, so the
    // option must be one of the descriptive fields for the index to be valid.
    const int campo = int(opcao) - int(OpcaoBusca::Campo1);
    // The whole field, its letters with or without accents, in any case.
    const QString sql = NomeEmOrdem(kCamposBusca[campo]) + QStringLiteral(" = ?");
    // Blanks after the text compare equal to none; anything more than the
    // column holds matches no order.
    int tamanho = int(texto.size());
    // Only plain spaces at the end are dropped: "FIAT  " has size 6 and ends with tamanho 4, so
    // "FIAT" is bound. Leading spaces stay and count in the comparison.
    while (tamanho > 0 && texto.at(tamanho - 1) == u' ')
        --tamanho;
    if (tamanho > CamposDescritivos().at(campo).tamanho)
        return {sql, {}, true};
    return {sql, {texto.left(tamanho)}};
}

bool BuscaOrdens(db::Connection &c, const Condicao &condicao, db::Query &lista, QString *erro, bool *cortada)
{
    QString onde;
    QVariantList valores = condicao.valores;
    // The condition's own SQL is replaced here, so its values must go too: "1 = 0" has no
    // placeholder to receive them. The query still runs, leaving lista open and empty with its
    // usual columns.
    if (condicao.nenhuma) {
        onde = QStringLiteral(" where 1 = 0");
        valores.clear();
    } else if (!condicao.sql.isEmpty()) {
        onde = QStringLiteral(" where ") + condicao.sql;
    }
    return leListaOrdens(c, QStringLiteral("ID, CODIGO, CLIENTE, DATAENTRADA, DATARETIRADA, STATUS"), onde, valores,
                         QStringLiteral("CLIENTE, CODIGO, ID"), lista, cortada, erro);
}

// ---------------------------------------------------------------------------
// The list of orders to print
// ---------------------------------------------------------------------------

bool ListaOrdensAbertas(db::Connection &c, OrdemLista ordem, db::Query &lista, QString *erro, bool *cortada)
{
    // ID comes last in both orders so that orders sharing a number always come out in the same
    // sequence.
    const QString ordenacao =
        ordem == OrdemLista::Numero ? QStringLiteral("CODIGO, ID") : QStringLiteral("CLIENTE, CODIGO, ID");
    return leListaOrdens(c, QStringLiteral("ID, CODIGO, CLIENTE, EQUIPAMENTO"), QStringLiteral(" where ") + kNaoConcluida,
                         {kStatusConcluido}, ordenacao, lista, cortada, erro);
}

// ---------------------------------------------------------------------------
// The order print
// ---------------------------------------------------------------------------

QString LegendaNumeroImpresso(int numero, OrigemImpressao origem)
{
    return (origem == OrigemImpressao::TelaOrdem ? QStringLiteral("N º") : QStringLiteral("N. ")) +
           NumeroOrdemImpresso(numero);
}

// Shrinks the image to fit the box, keeping its proportions, and never enlarges it. A 400x200
// image in a 100x100 box has r = 2: the width becomes 100, the height 50, and the height test then
// changes nothing. An empty image returns an invalid size, which also avoids dividing by a zero
// height.
QSize AjustaLogo(const QSize &imagem, const QSize &caixa)
{
    if (imagem.isEmpty())
        return {};
    double w = imagem.width();
    double h = imagem.height();
    const double r = w / h;
    if (caixa.width() < w) {
        h = std::round(caixa.width() / r);
        w = caixa.width();
    }
    // Tests the height left by the width step, since an image can still be too tall: 200x400 in a
    // 100x50 box first becomes 100x200, then 25x50. The ratio is still that of the original image,
    // so the first rounding does not carry over.
    if (caixa.height() < h) {
        w = std::round(r * caixa.height());
        h = caixa.height();
    }
    return {int(w), int(h)};
}

QString TelefoneLoja()
{
    return files::LinesFile::readLine(kArquivoTelefone, 0).trimmed();
}

QString CaminhoLogo()
{
    return files::LinesFile::readLine(kArquivoLogo, 0).trimmed();
}

// Returns false just for a failed read. An order that does not exist gives true with achada left
// unset, so the caller must check both. A positive id takes precedence over numero.
bool LeOrdemImpressa(db::Connection &c, int numero, OrdemImpressa *ordem, QString *erro, qint64 id)
{
    *ordem = OrdemImpressa();
    // Kept even when no order is found, so the number asked for can still be shown.
    ordem->numero = numero;
    db::Query q(&c);
    if (id > 0) {
        if (!q.Abre(QStringLiteral("select * from ORDSERVICO where ID = ?"), {id}, erro))
            return false;
    } else {
        if (numero <= 0)
            return true;
        // If several orders share the number, the one with the lowest ID is taken; passing the id
        // is the way to reach the others.
        if (!q.Abre(QStringLiteral("select first 1 * from ORDSERVICO where CODIGO = ? order by ID"), {numero}, erro))
            return false;
    }
    if (q.IsEmpty())
        return true;
    // An order opened by id may come with a different numero from the caller. The lines are looked
    // up by number further down, so the order's own must replace it.
    numero = q.FieldByName(QStringLiteral("CODIGO")).AsInteger();
    ordem->numero = numero;
    auto campo = [&q](const char *nome) { return q.FieldByName(QString::fromLatin1(nome)).Value(); };
    OrdemImpressa &o = *ordem;
    o.achada = true;
    o.id = campo("ID").toLongLong();
    o.status = texto(campo("STATUS")).trimmed();
    o.tecnico = texto(campo("TECNICO"));
    o.entrada = data(campo("DATAENTRADA"));
    o.conclusao = data(campo("DATACONCLUSAO"));
    o.retirada = data(campo("DATARETIRADA"));
    o.equipamento = texto(campo("EQUIPAMENTO"));
    o.ano = texto(campo("ANO"));
    o.marca = texto(campo("MARCA"));
    o.km = texto(campo("KM"));
    o.modelo = texto(campo("MODELO"));
    o.defeito = texto(campo("DEFEITO1"));
    o.codCliente = campo("CODCLIENTE");
    o.nomeCliente = texto(campo("CLIENTE"));

    // The registry's current name replaces the one stored in the order. When the customer is no
    // longer registered, the stored name remains and the address fields stay empty.
    if (!o.codCliente.isNull()) {
        QString e;
        const std::optional<ClienteLido> cli = ClientePorCodigo(c, QString::number(o.codCliente.toInt()), &e);
        // An empty result alone means "not registered"; the message is what tells a failed read
        // apart. A local string is used because erro may be null.
        if (!e.isEmpty()) {
            if (erro)
                *erro = e;
            return false;
        }
        if (cli) {
            o.nomeCliente = cli->nome;
            o.endereco = cli->endereco;
            o.cidade = cli->cidade;
            o.estado = cli->estado;
            o.telefone = cli->fax;
        }
    }

    bool ok = false;
    // TECNICO is text. When it holds no whole number the lookup is skipped, and the order prints
    // as having no technician informed.
    const int tecnico = regional::toInt(o.tecnico.trimmed(), &ok);
    if (ok) {
        QString e;
        const std::optional<VendedorLido> vend = VendedorPorCodigo(c, QString::number(tecnico), &e);
        if (!e.isEmpty()) {
            if (erro)
                *erro = e;
            return false;
        }
        o.tecnicoAchado = vend.has_value();
        if (vend)
            o.nomeTecnico = vend->nome;
    }

    // The line tables store the order number as text, so they are searched with its text form.
    const QString chave = TextoNumeroOrdem(numero);
    db::Query serv(&c);
    if (!serv.Abre(QStringLiteral("select NOME, QUANT, VALOR from ORDARQSERV where CODIGO = ? order by ID"), {chave},
                   erro))
        return false;
    for (serv.First(); !serv.Eof(); serv.Next()) {
        LinhaServicoImpressa l;
        l.nome = serv.FieldByName(QStringLiteral("NOME")).AsString();
        l.quant = valorDe(serv.FieldByName(QStringLiteral("QUANT")).Value());
        l.valor = valorDe(serv.FieldByName(QStringLiteral("VALOR")).Value());
        l.total = Centavos::DaLinha(l.quant, l.valor);
        o.totalServicos += l.total;
        o.servicos << l;
    }
    db::Query pecas(&c);
    // The name comes from a subselect limited to one row, not a join, so a product can neither
    // repeat a line nor remove it. A part whose product is not found is still listed, with a null
    // name.
    if (!pecas.Abre(QStringLiteral("select L.CODPROD, L.QUANT, L.VALOR, "
                                   "(select first 1 P.NOME from PRODUTOS P where P.CODIGO = L.CODPROD and ")
                        + CodigoUnicoSql(QStringLiteral("PRODUTOS"), QStringLiteral("P"))
                        + QStringLiteral(") as NOME from ORDARQPROD L where L.CODIGO = ? order by L.ID"),
                    {chave}, erro))
        return false;
    for (pecas.First(); !pecas.Eof(); pecas.Next()) {
        LinhaPecaImpressa l;
        l.codigo = pecas.FieldByName(QStringLiteral("CODPROD")).AsString();
        l.nome = pecas.FieldByName(QStringLiteral("NOME")).AsString();
        // Kept as read, so a null quantity can still be told from zero when printed; the total
        // below treats it as zero.
        l.quant = pecas.FieldByName(QStringLiteral("QUANT")).Value();
        l.valor = valorDe(pecas.FieldByName(QStringLiteral("VALOR")).Value());
        l.total = Centavos::DaLinha(valorDe(l.quant), l.valor);
        o.totalPecas += l.total;
        o.pecas << l;
    }
    return true;
}

// Needs both a numeric code and a seller found for it by LeOrdemImpressa; otherwise the "not
// informed" text is returned.
QString LinhaTecnicoLista(const OrdemImpressa &ordem)
{
    bool ok = false;
    const int codigo = regional::toInt(ordem.tecnico.trimmed(), &ok);
    if (!ok || !ordem.tecnicoAchado)
        return kTecnicoNaoInformado;
    return ItemTecnico(codigo, ordem.nomeTecnico);
}

// A label passed by the caller wins over what was read from the order.
QString LinhaTecnicoTela(const OrdemImpressa &ordem, const QString &rotulo)
{
    if (!rotulo.isEmpty())
        return rotulo;
    return !ordem.tecnicoAchado ? kTecnicoNaoInformado : ordem.nomeTecnico;
}

QString TotalImpresso(Centavos valor)
{
    return FormataValor(QStringLiteral("#0.00"), 12, valor.Reais());
}

// ---------------------------------------------------------------------------
// The service report
// ---------------------------------------------------------------------------

QStringList ItensStatusRelatorio()
{
    // Position i - 1 holds status i, so the item changed below is status 6. There must be at least
    // six statuses for that index to exist.
    QStringList itens;
    for (int i = 1; i <= kQuantidadeStatus; ++i)
        itens << TextoStatusImpresso(QString::number(i));
    // The list has always carried this blank; the printed status does not.
    itens[5] += QLatin1Char(' ');
    return itens;
}

bool PeriodoDoStatus(const QString &status)
{
    return status.startsWith(QStringLiteral("08"));
}

// Tells an untouched mask from typed text: "__/__/____" is false, "1_/__/____" is true. A
// half-typed date therefore counts as filled and goes on to be converted, where it can fail.
bool DataPreenchida(const QString &data)
{
    for (const QChar ch : data)
        if (ch != u'/' && ch != u' ' && ch != u'_')
            return true;
    return false;
}

// Each part is added together with its values, keeping them in placeholder order. *condicao is
// written at the end, so a failed date leaves it as it was.
bool CondicaoRelatorio(const FiltroRelatorioServicos &filtro, Condicao *condicao, QString *erro)
{
    QStringList partes;
    QVariantList valores;
    if (!filtro.status.startsWith(QStringLiteral("00"))) {
        // The item's first two characters are its code, stored without the leading zero: "08"
        // becomes "8" and "10" stays. The size test keeps the last character from being removed.
        QString status = filtro.status.left(2).trimmed();
        while (status.size() > 1 && status.startsWith(u'0'))
            status.remove(0, 1);
        partes << QStringLiteral("STATUS = ?");
        valores << status;
    }
    if (!filtro.tecnico.startsWith(QStringLiteral("0000"))) {
        partes << QStringLiteral("TECNICO = ?");
        // Unlike the status, the four characters are bound as they stand, leading zeros included.
        valores << filtro.tecnico.left(4);
    }
    // Dates typed while "08" was chosen stay in their fields, disabled,
    // when another status is chosen: they no longer count.
    if (PeriodoDoStatus(filtro.status) && DataPreenchida(filtro.de) && DataPreenchida(filtro.ate)) {
        // Reached when both dates are filled; one date alone sets no period. strToDate throws on
        // bad text, and the catch turns that into the false and message used elsewhere.
        QDate de, ate;
        try {
            de = regional::strToDate(filtro.de);
            ate = regional::strToDate(filtro.ate);
        } catch (const regional::ConversionError &e) {
            if (erro)
                *erro = e.message();
            return false;
        }
        // Both ends are included. Orders with no conclusion date are left out, and a start later
        // than the end selects nothing.
        partes << QStringLiteral("DATACONCLUSAO between ? and ?");
        valores << de << ate;
    }
    condicao->sql = partes.join(QStringLiteral(" and "));
    condicao->valores = valores;
    condicao->nenhuma = false;
    return true;
}

// Gives text that CalculaComissao can use directly: " 5 " becomes "5", and anything that is not a
// whole number becomes "0", which hides the commission.
QString TaxaComissao(const QString &texto)
{
    bool ok = false;
    regional::toInt(texto.trimmed(), &ok);
    return ok ? texto.trimmed() : QStringLiteral("0");
}

// Expects a rate already passed through TaxaComissao, as it does not trim and compares with the
// exact text "0". A rate of "5" on services of 200.00 gives 5 / 100.0 * 200 = 10.00; dividing by
// 100.0 rather than 100 keeps the fraction.
ComissaoServicos CalculaComissao(const QString &taxa, Centavos servicos)
{
    ComissaoServicos c;
    bool ok = false;
    const int t = regional::toInt(taxa, &ok);
    if (!ok || taxa == QStringLiteral("0"))
        return c;
    c.mostra = true;
    c.legenda = QStringLiteral("Comissão sobre serviços");
    c.taxa = FormataValor(QStringLiteral("0"), 5, t);
    c.comissao = Centavos::De(t / 100.0 * servicos.Reais());
    c.valor = FormataValor(QStringLiteral("0.00"), 12, c.comissao.Reais());
    return c;
}

// Services and parts are summed in separate subselects because joining both line tables would
// repeat each service for each part. When the filter fails, *sql and *valores are not touched.
bool ComandoRelatorioServicos(const FiltroRelatorioServicos &filtro, QString *sql, QVariantList *valores,
                              QString *erro)
{
    Condicao condicao;
    if (!CondicaoRelatorio(filtro, &condicao, erro))
        return false;
    // Each order's totals from its lines, found through the lines' index on
    // the number as they store it. A line with an empty quantity or value
    // adds nothing; each line is rounded to cents before it is added.
    *sql = QStringLiteral(
        "select O.ID, O.CODIGO, O.CLIENTE, O.DATACONCLUSAO, O.TECNICO, "
        "(select sum(round(S.QUANT * S.VALOR, 2)) from ORDARQSERV S "
        "where S.CODIGO = cast(O.CODIGO as varchar(14))) as SERVICOS, "
        "(select sum(round(P.QUANT * P.VALOR, 2)) from ORDARQPROD P "
        "where P.CODIGO = cast(O.CODIGO as varchar(14))) as PECAS "
        "from ORDSERVICO O");
    if (!condicao.sql.isEmpty())
        *sql += QStringLiteral(" where ") + condicao.sql;
    *sql += QStringLiteral(" order by O.CODIGO, O.ID");
    *valores = condicao.valores;
    return true;
}

bool PreparaRelatorioServicos(db::Connection &c, const FiltroRelatorioServicos &filtro,
                              QVector<LinhaRelatorioServicos> *linhas, QString *erro)
{
    linhas->clear();
    QString sql;
    QVariantList valores;
    if (!ComandoRelatorioServicos(filtro, &sql, &valores, erro))
        return false;
    // Loaded once up front, so the loop finds names in memory instead of querying for each order.
    QHash<int, QString> tecnicos;
    if (!LeTecnicos(c, &tecnicos, erro))
        return false;
    db::Leitura l(c);
    if (!l.Abre(sql, valores, erro))
        return false;
    // Column positions are looked up once, before the loop, and reused for each row.
    const int cId = l.Indice(QStringLiteral("ID")), cCodigo = l.Indice(QStringLiteral("CODIGO")),
              cCliente = l.Indice(QStringLiteral("CLIENTE")), cData = l.Indice(QStringLiteral("DATACONCLUSAO")),
              cTecnico = l.Indice(QStringLiteral("TECNICO")), cServicos = l.Indice(QStringLiteral("SERVICOS")),
              cPecas = l.Indice(QStringLiteral("PECAS"));
    while (l.Proxima()) {
        LinhaRelatorioServicos linha;
        linha.id = int(l.Inteiro(cId));
        linha.codigo = l.Numero(cCodigo);
        linha.cliente = l.Texto(cCliente);
        linha.data = l.Data(cData);
        bool ok = false;
        const int tecnico = regional::toInt(l.Texto(cTecnico).trimmed(), &ok);
        // Technician 12 named ANA gives "12 -ANA". A code with no seller keeps its number but gets
        // no text, and a TECNICO that is not a number sets neither.
        if (ok) {
            linha.tecnico = tecnico;
            auto it = tecnicos.constFind(tecnico);
            if (it != tecnicos.constEnd())
                linha.textoTecnico = QString::number(tecnico) + QStringLiteral(" -") + *it;
        }
        linha.servicos = Centavos::De(l.Numero(cServicos));
        linha.pecas = Centavos::De(l.Numero(cPecas));
        linhas->append(std::move(linha));
    }
    // The loop also ends when reading fails, so the error must be checked afterwards or a cut
    // report would pass for a complete one. Rows read before the failure remain in linhas.
    if (!l.Erro().isEmpty()) {
        if (erro)
            *erro = l.Erro();
        return false;
    }
    return true;
}

} // namespace servico
