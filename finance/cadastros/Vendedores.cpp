/*
 * Keeps the VENDEDOR table through one list query, m_lista, whose current row is the seller that
 * reads and updates act on. SaiDoCodigo places the list on a code, creating the seller first when
 * the user agrees; DadosAtuais and Grava then work on that row. ProximoCodigo empties the list and
 * remembers its number in m_proposto, by which SaiDoCodigo and criaNovo later tell a proposed code
 * from a typed one. m_completa says whether the list was opened whole or as that blank result.
 */
#include "finance/cadastros/Vendedores.h"

#include "core/nucleo/Interacao.h"
#include "finance/cadastros/NovosCodigos.h"
#include "platform/db/Connection.h"
#include "platform/regional/ValorDigitado.h"
#include "platform/db/TextoColuna.h"
#include "platform/db/Transacao.h"
#include "platform/regional/Regional.h"

#include <QHash>

namespace {
const QString kListaCompleta = QStringLiteral("select * from Vendedor order by Codigo, ID");
}

// The key is matched with its case: "NOME" gives 30, while "nome" or a column outside the table
// gives 0.
int TamanhoCampoVendedor(const QString &coluna)
{
    static const QHash<QString, int> tamanhos = {
        {QStringLiteral("NOME"), 30},  {QStringLiteral("ENDERECO"), 30}, {QStringLiteral("CIDADE"), 20},
        {QStringLiteral("ESTADO"), 2}, {QStringLiteral("CEP"), 10},      {QStringLiteral("FONE"), 14},
        {QStringLiteral("CNPJ"), 20},  {QStringLiteral("ESTADUAL"), 20},
    };
    return tamanhos.value(coluna, 0);
}

CadastroVendedores::CadastroVendedores(db::Connection &c) : m_c(c), m_lista(&c)
{
}

// m_completa follows the result of the open, so after a failure SaiDoCodigo opens the list again
// instead of searching it. The row the list stood on is lost; Grava and SaiDoCodigo locate theirs
// afterwards.
bool CadastroVendedores::Abre(QString *erro)
{
    m_lista.Close();
    m_lista.SQL().Clear();
    m_lista.SQL().Add(kListaCompleta);
    m_completa = m_lista.Open();
    if (!m_completa && erro)
        *erro = m_lista.LastError();
    return m_completa;
}

QString CadastroVendedores::CodigoAtual()
{
    if (!TemAtual())
        return QStringLiteral("00");
    // Two digits are a minimum: 7 gives "07" and 123 gives "123".
    return regional::formatFloat(u"00", m_lista.FieldByName(QStringLiteral("CODIGO")).AsInteger());
}

bool CadastroVendedores::ProximoCodigo(QString *codigo, QString *erro)
{
    qint64 maior = 0;
    if (!MaiorCodigo(m_c, QStringLiteral("VENDEDOR"), QStringLiteral("CODIGO"), &maior, erro))
        return false;
    // The list goes blank: no row is there to edit until a code is chosen.
    m_lista.Close();
    m_lista.SQL().Clear();
    m_lista.SQL().Add(QStringLiteral("Select First 1 * from vendedor where id = ?"));
    m_lista.SQL().Valores({0});
    m_completa = false;
    if (!m_lista.Open()) {
        if (erro)
            *erro = m_lista.LastError();
        return false;
    }
    *codigo = QString::number(maior + 1);
    // Codes are compared as int, so the remembered number is capped at the largest one.
    m_proposto = int(qMin<qint64>(maior + 1, 2147483647));
    return true;
}

bool CadastroVendedores::porCodigo(int codigo, bool *existe, QString *erro)
{
    return CodigoEmUso(m_c, QStringLiteral("VENDEDOR"), QStringLiteral("CODIGO"), codigo, existe, erro);
}

// Inserts the seller with the reservation, the check and the insert in one transaction. *codigo
// comes in as the typed code and goes out as the one inserted. *jaCadastrado is set when a typed
// code was found in use, which lets the caller tell that refusal from a database failure.
bool CadastroVendedores::criaNovo(int *codigo, bool *jaCadastrado, QString *erro)
{
    // Each run of the body starts from the typed code, not from a number chosen by an earlier run.
    const int digitado = *codigo;
    return db::EmTransacao(
        m_c,
        [&](QString *e) {
            *jaCadastrado = false;
            *codigo = digitado;
            bool existe = false;
            if (!ReservaNovoCodigo(m_c, e) || !porCodigo(*codigo, &existe, e))
                return false;
            if (existe) {
                // With 8 proposed and since taken, the highest code is read again and, if that is
                // 8, the seller is created as 9. A code other than the proposed one is refused,
                // not replaced.
                if (*codigo != m_proposto) {
                    *jaCadastrado = true;
                    *e = MensagemCodigoJaCadastrado(*codigo);
                    return false;
                }
                // "&Novo"'s number went to another terminal: the next one.
                qint64 maior = 0;
                if (!MaiorCodigo(m_c, QStringLiteral("VENDEDOR"), QStringLiteral("CODIGO"), &maior, e))
                    return false;
                // The next code would not fit an int.
                if (maior >= 2147483647) {
                    *e = kMsgCodigoVendedorInvalido;
                    return false;
                }
                *codigo = int(maior + 1);
            }
            if (!m_c.Execute(QStringLiteral("insert into vendedor (id,codigo) values (GEN_ID(VENDEDOR,1),?)"),
                             {*codigo})) {
                *e = m_c.LastError();
                return false;
            }
            return true;
        },
        erro);
}

// Reads the number, creates the seller if needed, then places the list on n. A code refused as
// already taken still reaches the last step, so the list shows who holds it. erro must point to a
// string, since the refusal's text is read back from it.
CadastroVendedores::Saida CadastroVendedores::SaiDoCodigo(QString *codigo, Interacao &interacao, QString *erro)
{
    bool ok = false;
    int n = regional::toInt(codigo->trimmed(), &ok);
    if (!ok) {
        interacao.Avisa(kMsgCodigoVendedorInvalido);
        return Saida::Invalido;
    }
    *codigo = codigo->trimmed();
    bool existe = false;
    if (!porCodigo(n, &existe, erro))
        return Saida::Falhou;
    // "&Novo"'s number, taken meanwhile by another terminal, is still a new seller.
    const bool proposto = n == m_proposto;
    Saida saida = Saida::Existe;
    if (!existe || proposto) {
        if (!interacao.Confirma(kPerguntaCadastraVendedor))
            return Saida::NaoCriado;
        bool jaCadastrado = false;
        if (!criaNovo(&n, &jaCadastrado, erro)) {
            if (!jaCadastrado)
                return Saida::Falhou;
            interacao.Avisa(*erro);
            saida = Saida::JaCadastrado;
        } else {
            // criaNovo may have moved n on, so the field gets the number really inserted.
            m_proposto = 0;
            *codigo = QString::number(n);
            saida = Saida::Criado;
        }
    }
    // The list stands on the code: opened again when it does not hold it
    // (after "&Novo" it holds nothing, and other terminals add sellers).
    if (!m_completa || !m_lista.Locate(QStringLiteral("CODIGO"), n)) {
        if (!Abre(erro))
            return Saida::Falhou;
        m_lista.Locate(QStringLiteral("CODIGO"), n);
    }
    return saida;
}

CadastroVendedores::Dados CadastroVendedores::DadosAtuais()
{
    if (!TemAtual())
        return {};
    // The values below follow the member order of Dados; all are QString, so a swap would compile
    // and fill the wrong fields.
    auto f = [this](const char *nome) { return m_lista.FieldByName(QString::fromLatin1(nome)).AsString(); };
    return {f("NOME"), f("ENDERECO"), f("CIDADE"), f("ESTADO"), f("CEP"), f("FONE"), f("CNPJ"), f("ESTADUAL")};
}

// Captions and columns differ in places: CNPJ is shown as "CPF" and ESTADUAL as "RG".
QVector<CampoVendedor> CamposVendedor(const CadastroVendedores::Dados &d)
{
    return {{QStringLiteral("Vendedor"), QStringLiteral("NOME"), d.nome},
            {QStringLiteral("Endereço"), QStringLiteral("ENDERECO"), d.endereco},
            {QStringLiteral("Cidade"), QStringLiteral("CIDADE"), d.cidade},
            {QStringLiteral("Estado"), QStringLiteral("ESTADO"), d.estado},
            {QStringLiteral("CEP"), QStringLiteral("CEP"), d.cep},
            {QStringLiteral("Telefone"), QStringLiteral("FONE"), d.fone},
            {QStringLiteral("CPF"), QStringLiteral("CNPJ"), d.cnpj},
            {QStringLiteral("RG"), QStringLiteral("ESTADUAL"), d.estadual}};
}

bool CadastroVendedores::Grava(const Dados &d, QString *erro)
{
    if (!TemAtual()) {
        if (erro)
            *erro = QStringLiteral("Escolha um vendedor na lista ou informe o codigo de um novo.");
        return false;
    }
    // Both are read before Abre moves the list. The row is written by ID because several sellers
    // may share a code.
    const int id = m_lista.FieldByName(QStringLiteral("ID")).AsInteger();
    const int codigo = m_lista.FieldByName(QStringLiteral("CODIGO")).AsInteger();
    // Each text whole in its column, never cut.
    for (const CampoVendedor &c : CamposVendedor(d))
        if (!db::TextoCabe(m_c, c.rotulo, c.texto, QStringLiteral("VENDEDOR"), c.coluna, erro))
            return false;
    int linhas = 0;
    if (!m_c.Execute(QStringLiteral("update vendedor set NOME = ?, ENDERECO = ?, CIDADE = ?, ESTADO = ?, CEP = ?, "
                                    "FONE = ?, CNPJ = ?, ESTADUAL = ? where ID = ?"),
                     {d.nome, d.endereco, d.cidade, d.estado, d.cep, d.fone, d.cnpj, d.estadual, id}, &linhas)) {
        if (erro)
            *erro = m_c.LastError();
        return false;
    }
    // An update that matches no row still succeeds, so the count is what reveals a deleted seller.
    if (linhas == 0) {
        if (erro)
            *erro = QStringLiteral("O vendedor %1 foi excluído em outro terminal.").arg(codigo);
        return false;
    }
    // The list shows what was written, on the same row.
    if (!Abre(erro))
        return false;
    m_lista.Locate(QStringLiteral("ID"), id);
    return true;
}

bool CadastroVendedores::Exclui(const QString &codigo, QString *erro)
{
    int n = 0;
    bool vazio = false;
    if (!quantia::LeCodigo(QStringLiteral("Codigo"), codigo, &n, erro, quantia::kMaiorCodigo, &vazio))
        return false;
    // A blank code skips the delete and only reloads the list.
    if (!vazio && !m_c.Execute(QStringLiteral("delete from vendedor where codigo = ?"), {n})) {
        if (erro)
            *erro = m_c.LastError();
        return false;
    }
    return Abre(erro);
}
