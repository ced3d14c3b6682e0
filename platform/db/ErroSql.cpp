#include "platform/db/ErroSql.h"

#include <QDebug>
#include <QStringList>

namespace db {

namespace {

struct Refusal {
    const char *const *trechos; // what the engine says, any case
    QString texto;
};

const char *const kConflito[] = {"update conflicts with concurrent update", "deadlock",
                                 "lock conflict on no wait transaction", nullptr};
const char *const kEspera[] = {"lock time-out on wait transaction", nullptr};
const char *const kCaractere[] = {"cannot transliterate character between character sets", "malformed string",
                                  nullptr};
const char *const kLigacao[] = {"error reading data from the connection", "error writing data to the connection",
                                "connection shutdown", "connection lost", "unable to complete network request",
                                "connection is not active", "connection rejected by remote interface", nullptr};
const char *const kTamanho[] = {"arithmetic exception, numeric overflow, or string truncation",
                                "string right truncation", "numeric value is out of range", nullptr};
const char *const kChave[] = {"violation of primary or unique key constraint", "attempt to store duplicate value",
                              nullptr};
const char *const kLigado[] = {"violation of foreign key constraint", nullptr};
const char *const kCancelada[] = {"operation was cancelled", nullptr};

constexpr int kRefusals = 8;

const Refusal &refusal(int i)
{
    // The first that the message names is shown: the specific before the
    // general (the engine reports a character outside the set as a
    // "string truncation" too, and a lock wait that ran out as a deadlock).
    static const Refusal todas[kRefusals] = {
        {kEspera, QStringLiteral("Os dados estão em uso por outro terminal e a espera acabou. Nada foi gravado; "
                                 "tente de novo.")},
        {kConflito, QStringLiteral("Outro terminal gravou os mesmos dados ao mesmo tempo. Nada foi gravado; "
                                   "tente de novo.")},
        {kCaractere, QStringLiteral("O texto tem um caractere que o banco de dados não aceita (um emoji ou um "
                                    "símbolo fora do alfabeto da loja). Nada foi gravado; corrija o texto.")},
        {kLigacao, QStringLiteral("A ligação com o servidor do banco de dados caiu. Verifique a rede e o servidor "
                                  "e tente de novo.")},
        {kChave, QStringLiteral("Já existe um registro com esta mesma chave. Nada foi gravado.")},
        {kLigado, QStringLiteral("O registro está ligado a outros dados do arquivo. Nada foi gravado.")},
        {kTamanho, QStringLiteral("Um valor é grande demais para o seu campo no banco de dados. Nada foi "
                                  "gravado.")},
        {kCancelada, QStringLiteral("A operação foi cancelada no servidor. Nada foi gravado; tente de novo.")},
    };
    return todas[i];
}

// Lines the engine puts before the refusal itself.
bool linhaDoMotor(const QString &linha)
{
    static const char *const inicios[] = {"dynamic sql error", "sql error code", "sqlstate", "unsuccessful",
                                          "statement failed", "could not", "unable to", "error "};
    const QString l = linha.trimmed();
    for (const char *i : inicios)
        if (l.startsWith(QLatin1String(i), Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

MensagemDeErro TraduzErro(const QString &mensagem)
{
    // The engine's text starts with the earliest of the texts it names.
    int inicio = -1;
    int qual = -1;
    for (int i = 0; i < kRefusals; ++i)
        for (const char *const *t = refusal(i).trechos; *t; ++t) {
            const int p = mensagem.indexOf(QLatin1String(*t), 0, Qt::CaseInsensitive);
            if (p < 0)
                continue;
            if (qual < 0)
                qual = i;
            if (inicio < 0 || p < inicio)
                inicio = p;
        }
    if (qual < 0)
        return {mensagem, QString()};
    // The engine's text starts there, or with the engine's own lines right
    // before it ("Dynamic SQL Error", "SQL error code = -303"...); the
    // caller's words before it on its line stay ("Falhou: Error reading...").
    // (lastIndexOf counts a negative start from the end: the first line is
    // looked at apart.)
    const int linha = inicio > 0 ? mensagem.lastIndexOf(QLatin1Char('\n'), inicio - 1) + 1 : 0;
    if (inicio == linha || linhaDoMotor(mensagem.mid(linha, inicio - linha))) {
        inicio = linha;
        while (inicio > 0) {
            const int anterior = inicio > 1 ? mensagem.lastIndexOf(QLatin1Char('\n'), inicio - 2) + 1 : 0;
            if (!linhaDoMotor(mensagem.mid(anterior, inicio - 1 - anterior)))
                break;
            inicio = anterior;
        }
    }
    QString antes = mensagem.left(inicio);
    while (!antes.isEmpty() && antes.back().isSpace())
        antes.chop(1);
    MensagemDeErro m;
    m.detalhe = mensagem.mid(inicio).trimmed();
    m.texto = antes.isEmpty()            ? refusal(qual).texto
              : antes.endsWith(QLatin1Char(':')) ? antes + QLatin1Char(' ') + refusal(qual).texto
                                                 : antes + QLatin1Char('\n') + refusal(qual).texto;
    return m;
}

QString TextoParaUsuario(const QString &mensagem)
{
    const MensagemDeErro m = TraduzErro(mensagem);
    if (!m.detalhe.isEmpty())
        qWarning().noquote() << "Banco de dados:" << QString(m.detalhe).replace(QLatin1Char('\n'), QLatin1String(" | "));
    return m.texto;
}

} // namespace db
