#pragma once
#include <QDate>
#include <QString>
#include <QVariantList>

#include <optional>

namespace db {
class Connection;
class Query;
} // namespace db

// Which product, customer, supplier or seller a code names, decided in one
// place. Shops' older data may hold two rows under one code (codes were never
// unique); the row of the lowest ID is the one the code names, wherever it is
// read: one statement with bound values per entity, and, for the reports that
// join a table on a code, the condition that keeps only that row.
//
// Each read returns the whole row, typed; nothing when no row holds the key
// or the key cannot be one (*erro then empty), or when the read failed (*erro
// with the database's text).

// A product as stored (PRODUTOS). Numbers the row leaves empty are empty.
struct ProdutoLido {
    int id = 0;
    QString codigo;
    QString nome;
    std::optional<double> peso;
    std::optional<double> cubagem;
    std::optional<double> ipi;
    QString clas;
    int classe = 0;
    std::optional<double> valor;
    QString unidade;
    std::optional<double> estoque;
    std::optional<double> custo;
    std::optional<double> medio;
    int fornecedor = 0;
    std::optional<double> minimo;
    QString composicao;
    QString impfiscal;
    QString tipo;
    QString locacao;
    QString referencia;
    QString cor;
    QString numero;
    QString garantia;
    QDate validade;
    std::optional<double> comissao;
    std::optional<double> valor1;
    std::optional<double> valor2;
    std::optional<double> entrada;
    std::optional<double> saida;
    std::optional<double> controle;
    std::optional<double> estgeral;
    QString marca;
    std::optional<double> valor3;
    std::optional<double> valor4;
    std::optional<double> valor5;
    std::optional<double> valor6;
    std::optional<double> valor7;
    std::optional<double> valor8;
    QString balanca;
    std::optional<double> caixa;
    QString grade;
    QString gradecol;
    QString graderow;
    std::optional<double> vlrprom;
    QString ativaprom;
    std::optional<double> quantprom;
    QString codbarra;
    QString etiqueta;
};

std::optional<ProdutoLido> ProdutoPorCodigo(db::Connection &c, const QString &codigo, QString *erro = nullptr);
std::optional<ProdutoLido> ProdutoPorBarra(db::Connection &c, const QString &barras, QString *erro = nullptr);
std::optional<ProdutoLido> ProdutoPorId(db::Connection &c, int id, QString *erro = nullptr);
// What the sale's code field names, in one statement: the product with the
// barcode `barras`, or else the one with the code `codigo` (each the row of
// the lowest ID, as ProdutoPorBarra and ProdutoPorCodigo take it). A key
// longer than its column is left out of the look-up.
std::optional<ProdutoLido> ProdutoPorBarraOuCodigo(db::Connection &c, const QString &barras, const QString &codigo,
                                                   QString *erro = nullptr);
// That statement's text and the values it binds, for whatever replays it.
QString SqlProdutoPorBarraOuCodigo();
QVariantList ValoresProdutoPorBarraOuCodigo(const QString &barras, const QString &codigo);

// A customer as stored (CLIENTES).
struct ClienteLido {
    int id = 0;
    int codigo = 0;
    QString bloqueado;
    QString tipofisjur;
    QString nome;
    QString fantasia;
    QString endereco;
    QString bairro;
    QString cidade;
    QString estado;
    QString cep;
    QString fone;
    QString fax;
    QString internet;
    QString email;
    QString contato;
    QString cnpj;
    QString estadual;
    QDate nasc;
    std::optional<double> limite;
    QString memo;
    QString entendereco;
    QString entreferencia;
    QString entbairro;
    QString entcidade;
    QString entestado;
    QString entcep;
    QString cobendereco;
    QString cobbairro;
    QString cobcidade;
    QString cobestado;
    QString cobcep;
    QString refcom;
    QString refban;
    QString refpes;
    QString refcomfone;
    QString refbanfone;
    QString refpesfone;
    QString proempresa;
    QString proendereco;
    QString probairro;
    QString procidade;
    QString procargo;
    QString proestado;
    QString procep;
    QString profone;
    QString proramal;
    QDate proadmissao;
    std::optional<double> prosalario;
    QString filpai;
    QString filmae;
    QString filconj;
    QString cadnatual;
    QString cadestado;
    QString obs;
    int vededor = 0;
    int desconto = 0;
    QDate ultcompra;
    QString alteracao;
    QDate cadastro;
    std::optional<double> pontos;
    QString ref;
};

// A supplier as stored (FORNECEDOR).
struct FornecedorLido {
    int id = 0;
    int codigo = 0;
    QString nome;
    QString endereco;
    QString cidade;
    QString estado;
    QString cep;
    QString fone;
    QString fax;
    QString estadual;
    QString operador;
    QString cnpj;
    QString email;
    QString pagina;
    QString contato;
};

// A seller as stored (VENDEDOR).
struct VendedorLido {
    int id = 0;
    int codigo = 0;
    QString nome;
    QString endereco;
    QString cidade;
    QString estado;
    QString cep;
    QString fone;
    QString cnpj;
    QString estadual;
    std::optional<double> valor;
};

// Customer, supplier and seller codes are whole numbers; a text that is none
// (blank, letters, out of 1..2147483647) names nobody.
std::optional<ClienteLido> ClientePorCodigo(db::Connection &c, const QString &codigo, QString *erro = nullptr);
// The name alone of the customer ClientePorCodigo reads, for what prints no
// more of it (the whole row holds a BLOB, which no read prepared once takes).
std::optional<QString> NomeClientePorCodigo(db::Connection &c, const QString &codigo, QString *erro = nullptr);
std::optional<FornecedorLido> FornecedorPorCodigo(db::Connection &c, const QString &codigo, QString *erro = nullptr);
std::optional<VendedorLido> VendedorPorCodigo(db::Connection &c, const QString &codigo, QString *erro = nullptr);

// For a statement that reads TABELA under `alias` and joins or filters it on
// its code: the condition that keeps, of the rows sharing a code, only the one
// the code names, e.g. "select ... from ESTFIC e join PRODUTOS p on p.CODIGO =
// e.CODIGO and " + CodigoUnicoSql("PRODUTOS", "p"). Each row of the other
// table then meets one row at most.
QString CodigoUnicoSql(const QString &tabela, const QString &alias);
