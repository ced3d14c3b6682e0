#include "core/nucleo/Entidades.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/regional/Regional.h"

#include <QVariantList>

namespace {

std::optional<double> numero(db::Field &f)
{
    if (f.IsNull())
        return std::nullopt;
    return f.AsFloat();
}

const QString ColunasProduto = QStringLiteral(
    "ID, CODIGO, NOME, PESO, CUBAGEM, IPI, CLAS, CLASSE, VALOR, UNIDADE, ESTOQUE, CUSTO, MEDIO, "
    "FORNECEDOR, MINIMO, COMPOSICAO, IMPFISCAL, TIPO, LOCACAO, REFERENCIA, COR, NUMERO, "
    "GARANTIA, VALIDADE, COMISSAO, VALOR1, VALOR2, ENTRADA, SAIDA, CONTROLE, ESTGERAL, MARCA, "
    "VALOR3, VALOR4, VALOR5, VALOR6, VALOR7, VALOR8, BALANCA, CAIXA, GRADE, GRADECOL, GRADEROW, "
    "VLRPROM, ATIVAPROM, QUANTPROM, CODBARRA, ETIQUETA ");
const QString ColunasCliente = QStringLiteral(
    "ID, CODIGO, BLOQUEADO, TIPOFISJUR, NOME, FANTASIA, ENDERECO, BAIRRO, CIDADE, ESTADO, CEP, "
    "FONE, FAX, INTERNET, EMAIL, CONTATO, CNPJ, ESTADUAL, NASC, LIMITE, MEMO, ENTENDERECO, "
    "ENTREFERENCIA, ENTBAIRRO, ENTCIDADE, ENTESTADO, ENTCEP, COBENDERECO, COBBAIRRO, COBCIDADE, "
    "COBESTADO, COBCEP, REFCOM, REFBAN, REFPES, REFCOMFONE, REFBANFONE, REFPESFONE, PROEMPRESA, "
    "PROENDERECO, PROBAIRRO, PROCIDADE, PROCARGO, PROESTADO, PROCEP, PROFONE, PRORAMAL, "
    "PROADMISSAO, PROSALARIO, FILPAI, FILMAE, FILCONJ, CADNATUAL, CADESTADO, OBS, VEDEDOR, "
    "DESCONTO, ULTCOMPRA, ALTERACAO, CADASTRO, PONTOS, REF ");
const QString ColunasFornecedor = QStringLiteral(
    "ID, CODIGO, NOME, ENDERECO, CIDADE, ESTADO, CEP, FONE, FAX, ESTADUAL, OPERADOR, CNPJ, "
    "EMAIL, PAGINA, CONTATO ");
const QString ColunasVendedor = QStringLiteral(
    "ID, CODIGO, NOME, ENDERECO, CIDADE, ESTADO, CEP, FONE, CNPJ, ESTADUAL, VALOR ");

ProdutoLido produtoDe(db::Query &q)
{
    ProdutoLido r;
    r.id = q.FieldByName(QStringLiteral("ID")).AsInteger();
    r.codigo = q.FieldByName(QStringLiteral("CODIGO")).AsString();
    r.nome = q.FieldByName(QStringLiteral("NOME")).AsString();
    r.peso = numero(q.FieldByName(QStringLiteral("PESO")));
    r.cubagem = numero(q.FieldByName(QStringLiteral("CUBAGEM")));
    r.ipi = numero(q.FieldByName(QStringLiteral("IPI")));
    r.clas = q.FieldByName(QStringLiteral("CLAS")).AsString();
    r.classe = q.FieldByName(QStringLiteral("CLASSE")).AsInteger();
    r.valor = numero(q.FieldByName(QStringLiteral("VALOR")));
    r.unidade = q.FieldByName(QStringLiteral("UNIDADE")).AsString();
    r.estoque = numero(q.FieldByName(QStringLiteral("ESTOQUE")));
    r.custo = numero(q.FieldByName(QStringLiteral("CUSTO")));
    r.medio = numero(q.FieldByName(QStringLiteral("MEDIO")));
    r.fornecedor = q.FieldByName(QStringLiteral("FORNECEDOR")).AsInteger();
    r.minimo = numero(q.FieldByName(QStringLiteral("MINIMO")));
    r.composicao = q.FieldByName(QStringLiteral("COMPOSICAO")).AsString();
    r.impfiscal = q.FieldByName(QStringLiteral("IMPFISCAL")).AsString();
    r.tipo = q.FieldByName(QStringLiteral("TIPO")).AsString();
    r.locacao = q.FieldByName(QStringLiteral("LOCACAO")).AsString();
    r.referencia = q.FieldByName(QStringLiteral("REFERENCIA")).AsString();
    r.cor = q.FieldByName(QStringLiteral("COR")).AsString();
    r.numero = q.FieldByName(QStringLiteral("NUMERO")).AsString();
    r.garantia = q.FieldByName(QStringLiteral("GARANTIA")).AsString();
    r.validade = q.FieldByName(QStringLiteral("VALIDADE")).Value().toDate();
    r.comissao = numero(q.FieldByName(QStringLiteral("COMISSAO")));
    r.valor1 = numero(q.FieldByName(QStringLiteral("VALOR1")));
    r.valor2 = numero(q.FieldByName(QStringLiteral("VALOR2")));
    r.entrada = numero(q.FieldByName(QStringLiteral("ENTRADA")));
    r.saida = numero(q.FieldByName(QStringLiteral("SAIDA")));
    r.controle = numero(q.FieldByName(QStringLiteral("CONTROLE")));
    r.estgeral = numero(q.FieldByName(QStringLiteral("ESTGERAL")));
    r.marca = q.FieldByName(QStringLiteral("MARCA")).AsString();
    r.valor3 = numero(q.FieldByName(QStringLiteral("VALOR3")));
    r.valor4 = numero(q.FieldByName(QStringLiteral("VALOR4")));
    r.valor5 = numero(q.FieldByName(QStringLiteral("VALOR5")));
    r.valor6 = numero(q.FieldByName(QStringLiteral("VALOR6")));
    r.valor7 = numero(q.FieldByName(QStringLiteral("VALOR7")));
    r.valor8 = numero(q.FieldByName(QStringLiteral("VALOR8")));
    r.balanca = q.FieldByName(QStringLiteral("BALANCA")).AsString();
    r.caixa = numero(q.FieldByName(QStringLiteral("CAIXA")));
    r.grade = q.FieldByName(QStringLiteral("GRADE")).AsString();
    r.gradecol = q.FieldByName(QStringLiteral("GRADECOL")).AsString();
    r.graderow = q.FieldByName(QStringLiteral("GRADEROW")).AsString();
    r.vlrprom = numero(q.FieldByName(QStringLiteral("VLRPROM")));
    r.ativaprom = q.FieldByName(QStringLiteral("ATIVAPROM")).AsString();
    r.quantprom = numero(q.FieldByName(QStringLiteral("QUANTPROM")));
    r.codbarra = q.FieldByName(QStringLiteral("CODBARRA")).AsString();
    r.etiqueta = q.FieldByName(QStringLiteral("ETIQUETA")).AsString();
    return r;
}

ClienteLido clienteDe(db::Query &q)
{
    ClienteLido r;
    r.id = q.FieldByName(QStringLiteral("ID")).AsInteger();
    r.codigo = q.FieldByName(QStringLiteral("CODIGO")).AsInteger();
    r.bloqueado = q.FieldByName(QStringLiteral("BLOQUEADO")).AsString();
    r.tipofisjur = q.FieldByName(QStringLiteral("TIPOFISJUR")).AsString();
    r.nome = q.FieldByName(QStringLiteral("NOME")).AsString();
    r.fantasia = q.FieldByName(QStringLiteral("FANTASIA")).AsString();
    r.endereco = q.FieldByName(QStringLiteral("ENDERECO")).AsString();
    r.bairro = q.FieldByName(QStringLiteral("BAIRRO")).AsString();
    r.cidade = q.FieldByName(QStringLiteral("CIDADE")).AsString();
    r.estado = q.FieldByName(QStringLiteral("ESTADO")).AsString();
    r.cep = q.FieldByName(QStringLiteral("CEP")).AsString();
    r.fone = q.FieldByName(QStringLiteral("FONE")).AsString();
    r.fax = q.FieldByName(QStringLiteral("FAX")).AsString();
    r.internet = q.FieldByName(QStringLiteral("INTERNET")).AsString();
    r.email = q.FieldByName(QStringLiteral("EMAIL")).AsString();
    r.contato = q.FieldByName(QStringLiteral("CONTATO")).AsString();
    r.cnpj = q.FieldByName(QStringLiteral("CNPJ")).AsString();
    r.estadual = q.FieldByName(QStringLiteral("ESTADUAL")).AsString();
    r.nasc = q.FieldByName(QStringLiteral("NASC")).Value().toDate();
    r.limite = numero(q.FieldByName(QStringLiteral("LIMITE")));
    r.memo = q.FieldByName(QStringLiteral("MEMO")).AsString();
    r.entendereco = q.FieldByName(QStringLiteral("ENTENDERECO")).AsString();
    r.entreferencia = q.FieldByName(QStringLiteral("ENTREFERENCIA")).AsString();
    r.entbairro = q.FieldByName(QStringLiteral("ENTBAIRRO")).AsString();
    r.entcidade = q.FieldByName(QStringLiteral("ENTCIDADE")).AsString();
    r.entestado = q.FieldByName(QStringLiteral("ENTESTADO")).AsString();
    r.entcep = q.FieldByName(QStringLiteral("ENTCEP")).AsString();
    r.cobendereco = q.FieldByName(QStringLiteral("COBENDERECO")).AsString();
    r.cobbairro = q.FieldByName(QStringLiteral("COBBAIRRO")).AsString();
    r.cobcidade = q.FieldByName(QStringLiteral("COBCIDADE")).AsString();
    r.cobestado = q.FieldByName(QStringLiteral("COBESTADO")).AsString();
    r.cobcep = q.FieldByName(QStringLiteral("COBCEP")).AsString();
    r.refcom = q.FieldByName(QStringLiteral("REFCOM")).AsString();
    r.refban = q.FieldByName(QStringLiteral("REFBAN")).AsString();
    r.refpes = q.FieldByName(QStringLiteral("REFPES")).AsString();
    r.refcomfone = q.FieldByName(QStringLiteral("REFCOMFONE")).AsString();
    r.refbanfone = q.FieldByName(QStringLiteral("REFBANFONE")).AsString();
    r.refpesfone = q.FieldByName(QStringLiteral("REFPESFONE")).AsString();
    r.proempresa = q.FieldByName(QStringLiteral("PROEMPRESA")).AsString();
    r.proendereco = q.FieldByName(QStringLiteral("PROENDERECO")).AsString();
    r.probairro = q.FieldByName(QStringLiteral("PROBAIRRO")).AsString();
    r.procidade = q.FieldByName(QStringLiteral("PROCIDADE")).AsString();
    r.procargo = q.FieldByName(QStringLiteral("PROCARGO")).AsString();
    r.proestado = q.FieldByName(QStringLiteral("PROESTADO")).AsString();
    r.procep = q.FieldByName(QStringLiteral("PROCEP")).AsString();
    r.profone = q.FieldByName(QStringLiteral("PROFONE")).AsString();
    r.proramal = q.FieldByName(QStringLiteral("PRORAMAL")).AsString();
    r.proadmissao = q.FieldByName(QStringLiteral("PROADMISSAO")).Value().toDate();
    r.prosalario = numero(q.FieldByName(QStringLiteral("PROSALARIO")));
    r.filpai = q.FieldByName(QStringLiteral("FILPAI")).AsString();
    r.filmae = q.FieldByName(QStringLiteral("FILMAE")).AsString();
    r.filconj = q.FieldByName(QStringLiteral("FILCONJ")).AsString();
    r.cadnatual = q.FieldByName(QStringLiteral("CADNATUAL")).AsString();
    r.cadestado = q.FieldByName(QStringLiteral("CADESTADO")).AsString();
    r.obs = q.FieldByName(QStringLiteral("OBS")).AsString();
    r.vededor = q.FieldByName(QStringLiteral("VEDEDOR")).AsInteger();
    r.desconto = q.FieldByName(QStringLiteral("DESCONTO")).AsInteger();
    r.ultcompra = q.FieldByName(QStringLiteral("ULTCOMPRA")).Value().toDate();
    r.alteracao = q.FieldByName(QStringLiteral("ALTERACAO")).AsString();
    r.cadastro = q.FieldByName(QStringLiteral("CADASTRO")).Value().toDate();
    r.pontos = numero(q.FieldByName(QStringLiteral("PONTOS")));
    r.ref = q.FieldByName(QStringLiteral("REF")).AsString();
    return r;
}

FornecedorLido fornecedorDe(db::Query &q)
{
    FornecedorLido r;
    r.id = q.FieldByName(QStringLiteral("ID")).AsInteger();
    r.codigo = q.FieldByName(QStringLiteral("CODIGO")).AsInteger();
    r.nome = q.FieldByName(QStringLiteral("NOME")).AsString();
    r.endereco = q.FieldByName(QStringLiteral("ENDERECO")).AsString();
    r.cidade = q.FieldByName(QStringLiteral("CIDADE")).AsString();
    r.estado = q.FieldByName(QStringLiteral("ESTADO")).AsString();
    r.cep = q.FieldByName(QStringLiteral("CEP")).AsString();
    r.fone = q.FieldByName(QStringLiteral("FONE")).AsString();
    r.fax = q.FieldByName(QStringLiteral("FAX")).AsString();
    r.estadual = q.FieldByName(QStringLiteral("ESTADUAL")).AsString();
    r.operador = q.FieldByName(QStringLiteral("OPERADOR")).AsString();
    r.cnpj = q.FieldByName(QStringLiteral("CNPJ")).AsString();
    r.email = q.FieldByName(QStringLiteral("EMAIL")).AsString();
    r.pagina = q.FieldByName(QStringLiteral("PAGINA")).AsString();
    r.contato = q.FieldByName(QStringLiteral("CONTATO")).AsString();
    return r;
}

VendedorLido vendedorDe(db::Query &q)
{
    VendedorLido r;
    r.id = q.FieldByName(QStringLiteral("ID")).AsInteger();
    r.codigo = q.FieldByName(QStringLiteral("CODIGO")).AsInteger();
    r.nome = q.FieldByName(QStringLiteral("NOME")).AsString();
    r.endereco = q.FieldByName(QStringLiteral("ENDERECO")).AsString();
    r.cidade = q.FieldByName(QStringLiteral("CIDADE")).AsString();
    r.estado = q.FieldByName(QStringLiteral("ESTADO")).AsString();
    r.cep = q.FieldByName(QStringLiteral("CEP")).AsString();
    r.fone = q.FieldByName(QStringLiteral("FONE")).AsString();
    r.cnpj = q.FieldByName(QStringLiteral("CNPJ")).AsString();
    r.estadual = q.FieldByName(QStringLiteral("ESTADUAL")).AsString();
    r.valor = numero(q.FieldByName(QStringLiteral("VALOR")));
    return r;
}

// The first row of `tabela` where `condicao` holds, of the lowest ID.
template <typename Linha>
std::optional<Linha> primeira(db::Connection &c, const QString &colunas, const QString &tabela, const QString &condicao,
                              const QVariant &valor, Linha (*de)(db::Query &), QString *erro)
{
    if (erro)
        erro->clear();
    db::Query q(&c);
    // "ID + 0": the rows the key's index finds are sorted, not the whole
    // table walked in ID order until one matches.
    q.SQL().Add(QStringLiteral("select first 1 %1 from %2 where %3 order by ID + 0").arg(colunas, tabela, condicao));
    q.SQL().Valores({valor});
    if (!q.Open()) {
        if (erro)
            *erro = q.LastError();
        return std::nullopt;
    }
    if (q.IsEmpty())
        return std::nullopt;
    return de(q);
}

// A code of a customer, supplier or seller: a whole number from 1 up.
std::optional<int> codigoInteiro(const QString &texto)
{
    bool ok = false;
    const int n = regional::toInt(texto.trimmed(), &ok);
    if (!ok || n < 1)
        return std::nullopt;
    return n;
}

template <typename Linha>
std::optional<Linha> porCodigoInteiro(db::Connection &c, const QString &colunas, const QString &tabela,
                                      const QString &codigo, Linha (*de)(db::Query &), QString *erro)
{
    const std::optional<int> n = codigoInteiro(codigo);
    if (!n) {
        if (erro)
            erro->clear();
        return std::nullopt;
    }
    return primeira(c, colunas, tabela, QStringLiteral("CODIGO = ?"), *n, de, erro);
}

} // namespace

// Longer than the column holds: no row can hold it, and the engine would
// refuse the value rather than find nothing.
constexpr int kLarguraCodigo = 14, kLarguraBarras = 16;

std::optional<ProdutoLido> ProdutoPorCodigo(db::Connection &c, const QString &codigo, QString *erro)
{
    if (codigo.size() > kLarguraCodigo || codigo.isEmpty()) {
        if (erro)
            erro->clear();
        return std::nullopt;
    }
    return primeira(c, ColunasProduto, QStringLiteral("PRODUTOS"), QStringLiteral("CODIGO = ?"), codigo, produtoDe, erro);
}

std::optional<ProdutoLido> ProdutoPorBarra(db::Connection &c, const QString &barras, QString *erro)
{
    if (barras.size() > kLarguraBarras || barras.isEmpty()) {
        if (erro)
            erro->clear();
        return std::nullopt;
    }
    return primeira(c, ColunasProduto, QStringLiteral("PRODUTOS"), QStringLiteral("CODBARRA = ?"), barras, produtoDe,
                    erro);
}

std::optional<ProdutoLido> ProdutoPorId(db::Connection &c, int id, QString *erro)
{
    return primeira(c, ColunasProduto, QStringLiteral("PRODUTOS"), QStringLiteral("ID = ?"), id, produtoDe, erro);
}

std::optional<ClienteLido> ClientePorCodigo(db::Connection &c, const QString &codigo, QString *erro)
{
    return porCodigoInteiro(c, ColunasCliente, QStringLiteral("CLIENTES"), codigo, clienteDe, erro);
}

std::optional<FornecedorLido> FornecedorPorCodigo(db::Connection &c, const QString &codigo, QString *erro)
{
    return porCodigoInteiro(c, ColunasFornecedor, QStringLiteral("FORNECEDOR"), codigo, fornecedorDe, erro);
}

std::optional<VendedorLido> VendedorPorCodigo(db::Connection &c, const QString &codigo, QString *erro)
{
    return porCodigoInteiro(c, ColunasVendedor, QStringLiteral("VENDEDOR"), codigo, vendedorDe, erro);
}

QString CodigoUnicoSql(const QString &tabela, const QString &alias)
{
    // "+ 0" keeps the engine on the code's index for the inner read.
    return QStringLiteral("not exists (select 1 from %1 %2_u where %2_u.CODIGO = %2.CODIGO and %2_u.ID + 0 < %2.ID)")
        .arg(tabela, alias);
}
