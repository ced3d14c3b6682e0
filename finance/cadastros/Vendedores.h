#pragma once
#include "platform/db/Query.h"

#include <QString>

class Interacao;
namespace db {
class Connection;
}

// Sellers, technicians and employees (VENDEDOR), known everywhere by their
// whole-number CODIGO; sales, titles, quotes and vouchers keep that code.
inline const QString kMsgCodigoVendedorInvalido = QStringLiteral("|          Codigo não Valido         |");
inline const QString kPerguntaCadastraVendedor = QStringLiteral("Deseja cadastrar este Vendedor ?");
inline const QString kPerguntaExcluiVendedor = QStringLiteral("Deseja Excluir Este Cliente ?");

class CadastroVendedores {
public:
    explicit CadastroVendedores(db::Connection &c);

    // The registry's list: every seller in code order, or none after "Novo".
    db::Query &Lista() { return m_lista; }
    // Opens the whole list and stands on its first row.
    bool Abre(QString *erro);
    // The current row's code as "00" ("00" with no row).
    QString CodigoAtual();

    // "Novo": the highest code plus one without padding ("1" on an empty
    // table); the list goes blank until a code is chosen. Remembered: should
    // another terminal take that code first, the new seller gets the next one.
    bool ProximoCodigo(QString *codigo, QString *erro);

    enum class Saida {
        Invalido, // not a whole number: kMsgCodigoVendedorInvalido was told
        Existe, // the list stands on that seller
        Criado, // a new row (ID and CODIGO only); the list stands on it
        NaoCriado, // the question was answered "Não": nothing written
        JaCadastrado, // typed by hand and taken meanwhile by another terminal (told)
        Falhou, // erro holds the database's text
    };
    // Leaving the code field: *codigo comes back trimmed (or as the code the
    // new seller got). An unknown code is created after kPerguntaCadastraVendedor.
    Saida SaiDoCodigo(QString *codigo, Interacao &interacao, QString *erro);

    // The fields of the current row, as the screen edits them.
    struct Dados {
        QString nome, endereco, cidade, estado, cep, fone, cnpj, estadual;
    };
    Dados DadosAtuais();
    bool TemAtual() { return m_lista.Active() && !m_lista.IsEmpty(); }

    // The confirm button: writes the fields to the current row (by ID).
    // False with erro when there is no row, a text its column cannot hold
    // whole (named by its caption, CamposVendedor), or the database refused.
    bool Grava(const Dados &dados, QString *erro);

    // "&Excluir": every seller with that code (nothing for a blank one; a
    // code that is not digits refused naming "Codigo"); the whole list is
    // opened again.
    bool Exclui(const QString &codigo, QString *erro);

private:
    bool porCodigo(int codigo, bool *existe, QString *erro);
    bool criaNovo(int *codigo, bool *jaCadastrado, QString *erro);
    db::Connection &m_c;
    db::Query m_lista;
    bool m_completa = false;
    int m_proposto = 0;
};

// A text of the seller as the screen labels it, with its column.
struct CampoVendedor {
    QString rotulo, coluna, texto;
};
QVector<CampoVendedor> CamposVendedor(const CadastroVendedores::Dados &d);

// The columns' sizes, for the fields' lengths.
int TamanhoCampoVendedor(const QString &coluna);
