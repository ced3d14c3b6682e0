/*
 * Keeps the customers' loyalty points and the shop's base for them, writes the redemption slip and
 * looks up a customer's debt. A redemption runs in steps: LeClientePontos loads the customer,
 * ResgataPontos takes the points off by that record's id and gives back the balance left, and
 * ComprovanteResgate turns the record into printable lines. The reading functions return false
 * only when a read fails; a customer that isn't found still counts as a successful read.
 */
#include "customers/fidelidade/Fidelidade.h"

#include "core/nucleo/Entidades.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "customers/cadastro/SaldoCliente.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Transacao.h"
#include "platform/regional/Regional.h"
#include "platform/regional/ValorDigitado.h"

#include <cmath>

QString TextoBasePontos(double base)
{
    return regional::formatFloat(u"0", base);
}

bool LeBasePontos(db::Connection &c, double *base, QString *erro)
{
    *base = 0;
    db::Query q(&c);
    if (!q.Abre(QStringLiteral("select first 1 PONTOS from EMPRESA"), {}, erro))
        return false;
    if (!q.Eof())
        *base = q.Fields(0).AsFloat();
    return true;
}

bool GravaFidelidade(db::Connection &c, const QString &base, const QString &zerar, QString *baseGravada,
                     QString *erro)
{
    // Money per point (blank is 0): what is no number, below 0 or past a
    // price's range is refused naming the field, never stored as 0.
    double valor = 0;
    if (!quantia::LeTipo(quantia::Tipo::Dinheiro, kCampoBasePontos, base, &valor, erro))
        return false;
    const QString texto = TextoBasePontos(valor);
    // The number stored is read back from the formatted text, so table and screen agree: 12.6
    // becomes the text 13, and 13 goes into PONTOS.
    const double gravado = quantia::NumeroOu(texto, 0);
    const bool zera = zerar.trimmed() == QLatin1String("S");
    // Filled before the transaction runs, so the text counts only when the function returns true.
    if (baseGravada)
        *baseGravada = texto;
    return db::EmTransacao(
        c,
        [&](QString *e) {
            if (!c.Execute(QStringLiteral("update EMPRESA set PONTOS = ?"), {gravado})) {
                *e = c.LastError();
                return false;
            }
            if (zera && !c.Execute(QStringLiteral("update CLIENTES set PONTOS = 0"), {})) {
                *e = c.LastError();
                return false;
            }
            return true;
        },
        erro);
}

int PontosDoTexto(const QString &texto)
{
    bool ok = false;
    const int n = regional::toInt(texto.trimmed(), &ok);
    return ok ? n : 0;
}

QString TextoPontos(double pontos)
{
    // An infinity equals its own trunc, so it needs the isfinite test. The range test keeps the
    // cast to qint64 well defined. 150.0 gives 150, while 150.5 and 3000000000 give 0.
    if (!std::isfinite(pontos) || pontos != std::trunc(pontos) || std::fabs(pontos) > 2147483647.0)
        return QStringLiteral("0");
    return QString::number(qint64(pontos));
}

bool LeClientePontos(db::Connection &c, int codigo, ClientePontos *cliente, QString *erro)
{
    *cliente = ClientePontos();
    cliente->codigo = codigo;
    QString e;
    const std::optional<ClienteLido> lido = ClientePorCodigo(c, QString::number(codigo), &e);
    // No customer in lido can mean a failed read or an unknown code, and the error text tells them
    // apart. An unknown code returns true with existe false and only codigo set.
    if (!e.isEmpty()) {
        if (erro)
            *erro = e;
        return false;
    }
    if (!lido)
        return true;
    cliente->existe = true;
    cliente->id = lido->id;
    cliente->nome = lido->nome;
    cliente->endereco = lido->endereco;
    cliente->bairro = lido->bairro;
    cliente->cidade = lido->cidade;
    cliente->estado = lido->estado;
    cliente->fone = lido->fone;
    cliente->pontos = lido->pontos.value_or(0);
    return true;
}

QString MensagemResgate(Resgate r)
{
    switch (r) {
    case Resgate::AcimaDoSaldo:
        return QStringLiteral("Valor superior ao pontos obtidos");
    case Resgate::Negativo:
        return QStringLiteral("Valor negativo não permitido");
    default:
        return QString();
    }
}

Resgate ResgataPontos(db::Connection &c, const ClientePontos &cliente, int pontos, double *saldo, QString *erro)
{
    // A negative count is stopped here because the update subtracts it and would raise the
    // balance: 100 less -5 is 105.
    if (pontos < 0)
        return Resgate::Negativo;
    if (!cliente.existe)
        return Resgate::AcimaDoSaldo;
    bool faltou = false;
    const bool ok = db::EmTransacao(
        c,
        [&](QString *e) {
            faltou = false;
            int linhas = 0;
            // The row keeps whatever was added since it was shown: only the
            // points taken go, and only while the row still holds them. A
            // customer who never had points holds 0.
            if (!c.Execute(QStringLiteral("update CLIENTES set PONTOS = coalesce(PONTOS, 0) - ? where ID = ? and "
                                          "coalesce(PONTOS, 0) >= ?"),
                           {pontos, cliente.id, pontos}, &linhas)) {
                *e = c.LastError();
                return false;
            }
            // No row matches when the balance is short or the customer is gone: with 100 stored,
            // taking 30 leaves 70, while taking 120 updates nothing. The false returned here looks
            // the same as a database error, so faltou records the difference.
            if (linhas != 1) {
                faltou = true;
                return false;
            }
            // Read after the update, so the balance given back reflects this redemption and any
            // points added since the customer was shown.
            db::Query q(&c);
            if (!q.Abre(QStringLiteral("select PONTOS from CLIENTES where ID = ?"), {cliente.id}, e))
                return false;
            *saldo = q.Eof() ? 0 : q.Fields(0).AsFloat();
            return true;
        },
        erro);
    // Tested before ok, which is false in this case too and would turn a short balance into
    // Falhou.
    if (faltou)
        return Resgate::AcimaDoSaldo;
    return ok ? Resgate::Feito : Resgate::Falhou;
}

QString CentralizaComprovante(const QString &texto)
{
    // Eleven characters take 6 from 20 and get 14 blanks. From 39 characters on nothing is left,
    // and the text goes out unpadded.
    const int brancos = 20 - int((texto.size() + 1) / 2);
    return brancos > 0 ? QString(brancos, QLatin1Char(' ')) + texto : texto;
}

QStringList ComprovanteResgate(const DadosComprovante &d, const ClientePontos &cli, int pontos)
{
    const QString cinco(5, QLatin1Char(' '));
    const QString igual(39, QLatin1Char('='));
    QStringList l;
    l << CentralizaComprovante(d.empresa.trimmed());
    l << CentralizaComprovante(d.endereco.trimmed());
    // The outer trim drops the separating blanks when city or state is blank; left in, they would
    // count in the centring.
    l << CentralizaComprovante((d.cidade.trimmed() + QStringLiteral("  ") + d.estado).trimmed());
    l << CentralizaComprovante(QStringLiteral("CNPJ ") + d.cnpj + QStringLiteral(" Fone:") + d.telefone);
    l << QStringLiteral("Codigo :") + regional::formatFloat(u"0000", cli.codigo);
    l << QStringLiteral("Cliente:") + cli.nome;
    l << QStringLiteral("Enderec:") + cli.endereco;
    l << QStringLiteral("Bairro :") + cli.bairro;
    l << QStringLiteral("Cidade :") + cli.cidade + QStringLiteral(" - ") + cli.estado;
    l << QStringLiteral("Fone   :") + cli.fone;
    l << QStringLiteral("Term:") + FormataValor(QStringLiteral("##0"), 3, d.terminal) + QLatin1Char(' ');
    l << regional::dateToStr(d.momento.date()) + QStringLiteral(" - ") + regional::timeToStr(d.momento.time());
    l << igual << cinco;
    l << QStringLiteral("     RESGATE DE PONTOS FIDELIDADE") << cinco;
    l << QStringLiteral(" PONTOS RESGATADOS ") + regional::formatFloat(u"(0000)", pontos);
    l << cinco << cinco;
    l << QStringLiteral("----------------------------   ") << cli.nome << cinco;
    l << igual;
    for (int i = 0; i < 6; ++i)
        l << cinco;
    return l;
}

int CodigoClienteDigitado(const QString &texto)
{
    bool ok = false;
    const int n = regional::toInt(texto.trimmed(), &ok);
    return ok ? n : 0;
}

// The debt is read before the name, so a failure there leaves the name blank. A code without a
// customer still returns true.
bool LeDebitoCliente(db::Connection &c, int codigo, QString *nome, double *saldo, QString *erro)
{
    nome->clear();
    if (!SaldoDevedor(c, codigo, saldo, erro))
        return false;
    QString e;
    const std::optional<ClienteLido> cliente = ClientePorCodigo(c, QString::number(codigo), &e);
    if (!e.isEmpty()) {
        if (erro)
            *erro = e;
        return false;
    }
    if (cliente)
        *nome = cliente->nome;
    return true;
}

QString TextoSaldoDebito(double saldo)
{
    return QStringLiteral("Saldo  ") + regional::formatFloat(u"0.00", saldo);
}
