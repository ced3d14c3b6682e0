/*
 * Finds one product, customer, supplier or seller by code or ID and copies its row out of the
 * query. A Colunas object holds a column list; sqlPrimeira puts that list into the statement,
 * primeira runs it, and the matching reader function takes the fields back by their place in the
 * same list. Customer, supplier and seller codes go through porCodigoInteiro, which turns the text
 * into a number first; product codes and barcodes are matched as text. No value and an empty *erro
 * mean nothing was found; a text there means the read failed. Where a code is repeated, the lowest
 * ID wins.
 */
#include "core/nucleo/Entidades.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/files/Cp1252.h"
#include "platform/regional/Regional.h"

#include <QHash>
#include <QStringList>
#include <QVariantList>

namespace {

// Keeps a null apart from a stored zero: the first comes out as nullopt, the second as 0.
std::optional<double> numero(db::Field &f)
{
    if (f.IsNull())
        return std::nullopt;
    return f.AsFloat();
}

// A statement's column list and each column's place in the rows it reads:
// a row is read by name with one look-up here, not a search of its fields.
class Colunas {
public:
    // Splits the same list that goes into the select, so names and places cannot drift apart. The
    // trim takes off the space after each comma and the one at the end: "ID, CODIGO, NOME " puts
    // ID at 0, CODIGO at 1 and NOME at 2. An expression with a comma of its own would shift the
    // places after it.
    explicit Colunas(const QString &lista) : m_lista(lista)
    {
        const QStringList nomes = lista.split(QLatin1Char(','));
        for (int i = 0; i < nomes.size(); ++i)
            m_lugar.insert(nomes.at(i).trimmed(), i);
    }
    const QString &lista() const { return m_lista; }
    // The column `nome` of the row `q` holds, read with this list.
    db::Field &campo(db::Query &q, const QString &nome) const
    {
        // The place holds only if `q` selected this list, in this order; another statement's row
        // would give some other column's field. A name not on the list, or spelled in other
        // capitals, is handed to FieldByName.
        const auto it = m_lugar.constFind(nome);
        return it == m_lugar.constEnd() ? q.FieldByName(nome) : q.Fields(*it);
    }

private:
    QString m_lista;
    QHash<QString, int> m_lugar;
};

// These lists are built as the program loads, in the order written here, so a look-up must not be
// called while another file's globals are being built: the list could still be empty. A column may
// be inserted anywhere, since its place is worked out, but it reaches a caller only once the
// reader function copies it.
const Colunas ColunasProduto(QStringLiteral(
    "ID, CODIGO, NOME, PESO, CUBAGEM, IPI, CLAS, CLASSE, VALOR, UNIDADE, ESTOQUE, CUSTO, MEDIO, "
    "FORNECEDOR, MINIMO, COMPOSICAO, IMPFISCAL, TIPO, LOCACAO, REFERENCIA, COR, NUMERO, "
    "GARANTIA, VALIDADE, COMISSAO, VALOR1, VALOR2, ENTRADA, SAIDA, CONTROLE, ESTGERAL, MARCA, "
    "VALOR3, VALOR4, VALOR5, VALOR6, VALOR7, VALOR8, BALANCA, CAIXA, GRADE, GRADECOL, GRADEROW, "
    "VLRPROM, ATIVAPROM, QUANTPROM, CODBARRA, ETIQUETA "));
const Colunas ColunasCliente(QStringLiteral(
    "ID, CODIGO, BLOQUEADO, TIPOFISJUR, NOME, FANTASIA, ENDERECO, BAIRRO, CIDADE, ESTADO, CEP, "
    "FONE, FAX, INTERNET, EMAIL, CONTATO, CNPJ, ESTADUAL, NASC, LIMITE, MEMO, ENTENDERECO, "
    "ENTREFERENCIA, ENTBAIRRO, ENTCIDADE, ENTESTADO, ENTCEP, COBENDERECO, COBBAIRRO, COBCIDADE, "
    "COBESTADO, COBCEP, REFCOM, REFBAN, REFPES, REFCOMFONE, REFBANFONE, REFPESFONE, PROEMPRESA, "
    "PROENDERECO, PROBAIRRO, PROCIDADE, PROCARGO, PROESTADO, PROCEP, PROFONE, PRORAMAL, "
    "PROADMISSAO, PROSALARIO, FILPAI, FILMAE, FILCONJ, CADNATUAL, CADESTADO, OBS, VEDEDOR, "
    "DESCONTO, ULTCOMPRA, ALTERACAO, CADASTRO, PONTOS, REF "));
const Colunas ColunasNome(QStringLiteral("NOME"));
const Colunas ColunasFornecedor(QStringLiteral(
    "ID, CODIGO, NOME, ENDERECO, CIDADE, ESTADO, CEP, FONE, FAX, ESTADUAL, OPERADOR, CNPJ, "
    "EMAIL, PAGINA, CONTATO "));
const Colunas ColunasVendedor(QStringLiteral(
    "ID, CODIGO, NOME, ENDERECO, CIDADE, ESTADO, CEP, FONE, CNPJ, ESTADUAL, VALOR "));

// Copies the row `q` stands on, so primeira calls it only after seeing that the result is not
// empty. Measures and prices go through numero and keep null apart from zero; ID, CLASSE and
// FORNECEDOR are read with AsInteger and do not. CODIGO is text here, while customers, suppliers
// and sellers have a whole number.
ProdutoLido produtoDe(db::Query &q)
{
    // The return type must be spelled out: without it the lambda would return a copy of the Field,
    // not a reference to the query's own.
    const auto campo = [&q](const QString &nome) -> db::Field & { return ColunasProduto.campo(q, nome); };
    ProdutoLido r;
    r.id = campo(QStringLiteral("ID")).AsInteger();
    r.codigo = campo(QStringLiteral("CODIGO")).AsString();
    r.nome = campo(QStringLiteral("NOME")).AsString();
    r.peso = numero(campo(QStringLiteral("PESO")));
    r.cubagem = numero(campo(QStringLiteral("CUBAGEM")));
    r.ipi = numero(campo(QStringLiteral("IPI")));
    r.clas = campo(QStringLiteral("CLAS")).AsString();
    r.classe = campo(QStringLiteral("CLASSE")).AsInteger();
    r.valor = numero(campo(QStringLiteral("VALOR")));
    r.unidade = campo(QStringLiteral("UNIDADE")).AsString();
    r.estoque = numero(campo(QStringLiteral("ESTOQUE")));
    r.custo = numero(campo(QStringLiteral("CUSTO")));
    r.medio = numero(campo(QStringLiteral("MEDIO")));
    r.fornecedor = campo(QStringLiteral("FORNECEDOR")).AsInteger();
    r.minimo = numero(campo(QStringLiteral("MINIMO")));
    r.composicao = campo(QStringLiteral("COMPOSICAO")).AsString();
    r.impfiscal = campo(QStringLiteral("IMPFISCAL")).AsString();
    r.tipo = campo(QStringLiteral("TIPO")).AsString();
    r.locacao = campo(QStringLiteral("LOCACAO")).AsString();
    r.referencia = campo(QStringLiteral("REFERENCIA")).AsString();
    r.cor = campo(QStringLiteral("COR")).AsString();
    r.numero = campo(QStringLiteral("NUMERO")).AsString();
    r.garantia = campo(QStringLiteral("GARANTIA")).AsString();
    // toDate gives an invalid QDate when the column holds no date, so test isValid before using
    // it.
    r.validade = campo(QStringLiteral("VALIDADE")).Value().toDate();
    r.comissao = numero(campo(QStringLiteral("COMISSAO")));
    r.valor1 = numero(campo(QStringLiteral("VALOR1")));
    r.valor2 = numero(campo(QStringLiteral("VALOR2")));
    r.entrada = numero(campo(QStringLiteral("ENTRADA")));
    r.saida = numero(campo(QStringLiteral("SAIDA")));
    r.controle = numero(campo(QStringLiteral("CONTROLE")));
    r.estgeral = numero(campo(QStringLiteral("ESTGERAL")));
    r.marca = campo(QStringLiteral("MARCA")).AsString();
    r.valor3 = numero(campo(QStringLiteral("VALOR3")));
    r.valor4 = numero(campo(QStringLiteral("VALOR4")));
    r.valor5 = numero(campo(QStringLiteral("VALOR5")));
    r.valor6 = numero(campo(QStringLiteral("VALOR6")));
    r.valor7 = numero(campo(QStringLiteral("VALOR7")));
    r.valor8 = numero(campo(QStringLiteral("VALOR8")));
    r.balanca = campo(QStringLiteral("BALANCA")).AsString();
    r.caixa = numero(campo(QStringLiteral("CAIXA")));
    r.grade = campo(QStringLiteral("GRADE")).AsString();
    r.gradecol = campo(QStringLiteral("GRADECOL")).AsString();
    r.graderow = campo(QStringLiteral("GRADEROW")).AsString();
    r.vlrprom = numero(campo(QStringLiteral("VLRPROM")));
    r.ativaprom = campo(QStringLiteral("ATIVAPROM")).AsString();
    r.quantprom = numero(campo(QStringLiteral("QUANTPROM")));
    r.codbarra = campo(QStringLiteral("CODBARRA")).AsString();
    r.etiqueta = campo(QStringLiteral("ETIQUETA")).AsString();
    return r;
}

// Works as produtoDe does, with the customer's list. LIMITE, PROSALARIO and PONTOS can come back
// empty; VEDEDOR and DESCONTO are read as whole numbers, with no mark for a null.
ClienteLido clienteDe(db::Query &q)
{
    const auto campo = [&q](const QString &nome) -> db::Field & { return ColunasCliente.campo(q, nome); };
    ClienteLido r;
    r.id = campo(QStringLiteral("ID")).AsInteger();
    r.codigo = campo(QStringLiteral("CODIGO")).AsInteger();
    r.bloqueado = campo(QStringLiteral("BLOQUEADO")).AsString();
    r.tipofisjur = campo(QStringLiteral("TIPOFISJUR")).AsString();
    r.nome = campo(QStringLiteral("NOME")).AsString();
    r.fantasia = campo(QStringLiteral("FANTASIA")).AsString();
    r.endereco = campo(QStringLiteral("ENDERECO")).AsString();
    r.bairro = campo(QStringLiteral("BAIRRO")).AsString();
    r.cidade = campo(QStringLiteral("CIDADE")).AsString();
    r.estado = campo(QStringLiteral("ESTADO")).AsString();
    r.cep = campo(QStringLiteral("CEP")).AsString();
    r.fone = campo(QStringLiteral("FONE")).AsString();
    r.fax = campo(QStringLiteral("FAX")).AsString();
    r.internet = campo(QStringLiteral("INTERNET")).AsString();
    r.email = campo(QStringLiteral("EMAIL")).AsString();
    r.contato = campo(QStringLiteral("CONTATO")).AsString();
    r.cnpj = campo(QStringLiteral("CNPJ")).AsString();
    r.estadual = campo(QStringLiteral("ESTADUAL")).AsString();
    r.nasc = campo(QStringLiteral("NASC")).Value().toDate();
    r.limite = numero(campo(QStringLiteral("LIMITE")));
    r.memo = campo(QStringLiteral("MEMO")).AsString();
    r.entendereco = campo(QStringLiteral("ENTENDERECO")).AsString();
    r.entreferencia = campo(QStringLiteral("ENTREFERENCIA")).AsString();
    r.entbairro = campo(QStringLiteral("ENTBAIRRO")).AsString();
    r.entcidade = campo(QStringLiteral("ENTCIDADE")).AsString();
    r.entestado = campo(QStringLiteral("ENTESTADO")).AsString();
    r.entcep = campo(QStringLiteral("ENTCEP")).AsString();
    r.cobendereco = campo(QStringLiteral("COBENDERECO")).AsString();
    r.cobbairro = campo(QStringLiteral("COBBAIRRO")).AsString();
    r.cobcidade = campo(QStringLiteral("COBCIDADE")).AsString();
    r.cobestado = campo(QStringLiteral("COBESTADO")).AsString();
    r.cobcep = campo(QStringLiteral("COBCEP")).AsString();
    r.refcom = campo(QStringLiteral("REFCOM")).AsString();
    r.refban = campo(QStringLiteral("REFBAN")).AsString();
    r.refpes = campo(QStringLiteral("REFPES")).AsString();
    r.refcomfone = campo(QStringLiteral("REFCOMFONE")).AsString();
    r.refbanfone = campo(QStringLiteral("REFBANFONE")).AsString();
    r.refpesfone = campo(QStringLiteral("REFPESFONE")).AsString();
    r.proempresa = campo(QStringLiteral("PROEMPRESA")).AsString();
    r.proendereco = campo(QStringLiteral("PROENDERECO")).AsString();
    r.probairro = campo(QStringLiteral("PROBAIRRO")).AsString();
    r.procidade = campo(QStringLiteral("PROCIDADE")).AsString();
    r.procargo = campo(QStringLiteral("PROCARGO")).AsString();
    r.proestado = campo(QStringLiteral("PROESTADO")).AsString();
    r.procep = campo(QStringLiteral("PROCEP")).AsString();
    r.profone = campo(QStringLiteral("PROFONE")).AsString();
    r.proramal = campo(QStringLiteral("PRORAMAL")).AsString();
    r.proadmissao = campo(QStringLiteral("PROADMISSAO")).Value().toDate();
    r.prosalario = numero(campo(QStringLiteral("PROSALARIO")));
    r.filpai = campo(QStringLiteral("FILPAI")).AsString();
    r.filmae = campo(QStringLiteral("FILMAE")).AsString();
    r.filconj = campo(QStringLiteral("FILCONJ")).AsString();
    r.cadnatual = campo(QStringLiteral("CADNATUAL")).AsString();
    r.cadestado = campo(QStringLiteral("CADESTADO")).AsString();
    r.obs = campo(QStringLiteral("OBS")).AsString();
    r.vededor = campo(QStringLiteral("VEDEDOR")).AsInteger();
    r.desconto = campo(QStringLiteral("DESCONTO")).AsInteger();
    r.ultcompra = campo(QStringLiteral("ULTCOMPRA")).Value().toDate();
    r.alteracao = campo(QStringLiteral("ALTERACAO")).AsString();
    r.cadastro = campo(QStringLiteral("CADASTRO")).Value().toDate();
    r.pontos = numero(campo(QStringLiteral("PONTOS")));
    r.ref = campo(QStringLiteral("REF")).AsString();
    return r;
}

// Lets primeira return a bare QString: a row whose name is null still counts as found, unlike
// nullopt.
QString nomeDe(db::Query &q)
{
    return ColunasNome.campo(q, QStringLiteral("NOME")).AsString();
}

FornecedorLido fornecedorDe(db::Query &q)
{
    const auto campo = [&q](const QString &nome) -> db::Field & { return ColunasFornecedor.campo(q, nome); };
    FornecedorLido r;
    r.id = campo(QStringLiteral("ID")).AsInteger();
    r.codigo = campo(QStringLiteral("CODIGO")).AsInteger();
    r.nome = campo(QStringLiteral("NOME")).AsString();
    r.endereco = campo(QStringLiteral("ENDERECO")).AsString();
    r.cidade = campo(QStringLiteral("CIDADE")).AsString();
    r.estado = campo(QStringLiteral("ESTADO")).AsString();
    r.cep = campo(QStringLiteral("CEP")).AsString();
    r.fone = campo(QStringLiteral("FONE")).AsString();
    r.fax = campo(QStringLiteral("FAX")).AsString();
    r.estadual = campo(QStringLiteral("ESTADUAL")).AsString();
    r.operador = campo(QStringLiteral("OPERADOR")).AsString();
    r.cnpj = campo(QStringLiteral("CNPJ")).AsString();
    r.email = campo(QStringLiteral("EMAIL")).AsString();
    r.pagina = campo(QStringLiteral("PAGINA")).AsString();
    r.contato = campo(QStringLiteral("CONTATO")).AsString();
    return r;
}

VendedorLido vendedorDe(db::Query &q)
{
    const auto campo = [&q](const QString &nome) -> db::Field & { return ColunasVendedor.campo(q, nome); };
    VendedorLido r;
    r.id = campo(QStringLiteral("ID")).AsInteger();
    r.codigo = campo(QStringLiteral("CODIGO")).AsInteger();
    r.nome = campo(QStringLiteral("NOME")).AsString();
    r.endereco = campo(QStringLiteral("ENDERECO")).AsString();
    r.cidade = campo(QStringLiteral("CIDADE")).AsString();
    r.estado = campo(QStringLiteral("ESTADO")).AsString();
    r.cep = campo(QStringLiteral("CEP")).AsString();
    r.fone = campo(QStringLiteral("FONE")).AsString();
    r.cnpj = campo(QStringLiteral("CNPJ")).AsString();
    r.estadual = campo(QStringLiteral("ESTADUAL")).AsString();
    r.valor = numero(campo(QStringLiteral("VALOR")));
    return r;
}

// The statement of the first row of `tabela` where `condicao` holds, of the
// lowest ID. "ID + 0": the rows the key's index finds are sorted, not the
// whole table walked in ID order until one matches.
QString sqlPrimeira(const Colunas &colunas, const QString &tabela, const QString &condicao)
{
    // With ColunasNome, CLIENTES and "CODIGO = ?" this gives "select first 1 NOME from CLIENTES
    // where CODIGO = ? order by ID + 0". The single arg call fills its markers in one pass, so a
    // percent sign inside one of the texts is not taken for a marker. `condicao` goes in as it
    // stands, so values belong in ? parameters.
    return QStringLiteral("select first 1 %1 from %2 where %3 order by ID + 0").arg(colunas.lista(), tabela, condicao);
}

// The row `sql` (from sqlPrimeira) reads with `valores`, if any.
template <typename Linha>
std::optional<Linha> primeira(db::Connection &c, const QString &sql, const QVariantList &valores,
                              Linha (*de)(db::Query &), QString *erro)
{
    // Cleared first, so that a text left by an earlier call is not taken for a failure of this
    // one.
    if (erro)
        erro->clear();
    db::Query q(&c);
    q.SQL().Add(sql);
    q.SQL().Valores(valores);
    if (!q.Open()) {
        if (erro)
            *erro = q.LastError();
        return std::nullopt;
    }
    if (q.IsEmpty())
        return std::nullopt;
    // Runs while `q` is still open; what it returns must hold copies, since the query goes away
    // with this function.
    return de(q);
}

// A code of a customer, supplier or seller: a whole number from 1 up.
std::optional<int> codigoInteiro(const QString &texto)
{
    // Spaces around the number are dropped: " 12 " gives 12, while "0" and "-3" give nothing.
    bool ok = false;
    const int n = regional::toInt(texto.trimmed(), &ok);
    if (!ok || n < 1)
        return std::nullopt;
    return n;
}

// `de` settles what Linha is, so each caller gets the type its reader fills. A text that is no
// valid code ends here like a code nobody has: nothing found, *erro empty, no statement sent.
template <typename Linha>
std::optional<Linha> porCodigoInteiro(db::Connection &c, const QString &sql, const QString &codigo,
                                      Linha (*de)(db::Query &), QString *erro)
{
    const std::optional<int> n = codigoInteiro(codigo);
    if (!n) {
        if (erro)
            erro->clear();
        return std::nullopt;
    }
    // The braces make a list of one value, the number itself, and not a list of that many items.
    return primeira(c, sql, {*n}, de, erro);
}

} // namespace

// Longer than the column holds: no row can hold it, and the engine would
// refuse the value rather than find nothing.
constexpr int kLarguraCodigo = 14, kLarguraBarras = 16;

// The code is not trimmed here, so blanks around it count towards its length: 14 characters are
// accepted and 15 are not. *erro is cleared on the early return too, so both ways of finding
// nothing look the same to the caller.
std::optional<ProdutoLido> ProdutoPorCodigo(db::Connection &c, const QString &codigo, QString *erro)
{
    // A code the column cannot hold (too long, a character outside the
    // shop's set) names no product: no statement, which would fail on it.
    if (codigo.size() > kLarguraCodigo || codigo.isEmpty() || !files::cabeEmCp1252(codigo)) {
        if (erro)
            erro->clear();
        return std::nullopt;
    }
    static const QString sql = sqlPrimeira(ColunasProduto, QStringLiteral("PRODUTOS"), QStringLiteral("CODIGO = ?"));
    return primeira(c, sql, {codigo}, produtoDe, erro);
}

// The same steps as ProdutoPorCodigo, on CODBARRA and with up to 16 characters. Where several
// products share a barcode, the one with the lowest ID comes back.
std::optional<ProdutoLido> ProdutoPorBarra(db::Connection &c, const QString &barras, QString *erro)
{
    if (barras.size() > kLarguraBarras || barras.isEmpty() || !files::cabeEmCp1252(barras)) {
        if (erro)
            erro->clear();
        return std::nullopt;
    }
    static const QString sql = sqlPrimeira(ColunasProduto, QStringLiteral("PRODUTOS"), QStringLiteral("CODBARRA = ?"));
    return primeira(c, sql, {barras}, produtoDe, erro);
}

// Barcode first, code second, in one statement. If a row has the barcode, pb yields one and the
// not exists empties pc; if none has it, pb is empty and pc yields the code's row, if any. At most
// one row is left either way, so the union needs no order of its own.
QString SqlProdutoPorBarraOuCodigo()
{
    // Each part by its own index; the code's part only when no row holds the
    // barcode. The outer list keeps the columns' places.
    static const QString sql =
        QStringLiteral("select first 1 * from (select * from (%1) pb union all select * from (%2) pc "
                       "where not exists (select 1 from PRODUTOS b where b.CODBARRA = ?))")
            .arg(sqlPrimeira(ColunasProduto, QStringLiteral("PRODUTOS"), QStringLiteral("CODBARRA = ?")),
                 sqlPrimeira(ColunasProduto, QStringLiteral("PRODUTOS"), QStringLiteral("CODIGO = ?")));
    return sql;
}

QVariantList ValoresProdutoPorBarraOuCodigo(const QString &barras, const QString &codigo)
{
    // The ? marks stand in this order: pb's barcode, pc's code, then the barcode again in the not
    // exists. A change to the statement must be matched here.
    return {barras, codigo, barras};
}

std::optional<ProdutoLido> ProdutoPorBarraOuCodigo(db::Connection &c, const QString &barras, const QString &codigo,
                                                   QString *erro)
{
    // Emptiness and length decide which look-ups are made. With a barcode of 17 characters and the
    // code "123" only the code is tried; with a fitting barcode and an empty code, only the
    // barcode.
    const bool barrasCabe = !barras.isEmpty() && barras.size() <= kLarguraBarras;
    const bool codigoCabe = !codigo.isEmpty() && codigo.size() <= kLarguraCodigo;
    // When neither fits, this call returns nothing without a statement, as ProdutoPorCodigo makes
    // its own test of the code.
    if (!barrasCabe)
        return ProdutoPorCodigo(c, codigo, erro);
    if (!codigoCabe)
        return ProdutoPorBarra(c, barras, erro);
    return primeira(c, SqlProdutoPorBarraOuCodigo(), ValoresProdutoPorBarraOuCodigo(barras, codigo), produtoDe, erro);
}

std::optional<ProdutoLido> ProdutoPorId(db::Connection &c, int id, QString *erro)
{
    static const QString sql = sqlPrimeira(ColunasProduto, QStringLiteral("PRODUTOS"), QStringLiteral("ID = ?"));
    return primeira(c, sql, {id}, produtoDe, erro);
}

std::optional<ClienteLido> ClientePorCodigo(db::Connection &c, const QString &codigo, QString *erro)
{
    static const QString sql = sqlPrimeira(ColunasCliente, QStringLiteral("CLIENTES"), QStringLiteral("CODIGO = ?"));
    return porCodigoInteiro(c, sql, codigo, clienteDe, erro);
}

// Follows ClientePorCodigo's path but reads just NOME, for a caller that does not need the whole
// record.
std::optional<QString> NomeClientePorCodigo(db::Connection &c, const QString &codigo, QString *erro)
{
    static const QString sql = sqlPrimeira(ColunasNome, QStringLiteral("CLIENTES"), QStringLiteral("CODIGO = ?"));
    return porCodigoInteiro(c, sql, codigo, nomeDe, erro);
}

std::optional<FornecedorLido> FornecedorPorCodigo(db::Connection &c, const QString &codigo, QString *erro)
{
    static const QString sql = sqlPrimeira(ColunasFornecedor, QStringLiteral("FORNECEDOR"), QStringLiteral("CODIGO = ?"));
    return porCodigoInteiro(c, sql, codigo, fornecedorDe, erro);
}

std::optional<VendedorLido> VendedorPorCodigo(db::Connection &c, const QString &codigo, QString *erro)
{
    static const QString sql = sqlPrimeira(ColunasVendedor, QStringLiteral("VENDEDOR"), QStringLiteral("CODIGO = ?"));
    return porCodigoInteiro(c, sql, codigo, vendedorDe, erro);
}

// A condition that keeps one row per code, the lowest ID's, the same row the look-ups above
// return. Take CLIENTES with alias c, and rows of ID 3 and 9 sharing CODIGO 7: row 9 finds c_u at
// 3 and is dropped, row 3 finds no lower one and stays. Rows with a null CODIGO all stay, since
// null equals nothing. The outer statement must name the table by `alias`, and must not use that
// name with _u added for anything else.
QString CodigoUnicoSql(const QString &tabela, const QString &alias)
{
    // "+ 0" keeps the engine on the code's index for the inner read.
    return QStringLiteral("not exists (select 1 from %1 %2_u where %2_u.CODIGO = %2.CODIGO and %2_u.ID + 0 < %2.ID)")
        .arg(tabela, alias);
}
