#pragma once
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

// The small expression language of the report layouts: field and variable
// names, numbers, 'texts', + - * /, = <> < > <= >=, and/or/not, parentheses,
// built-in functions (iif, trim, formata...), the screen's own functions and
// the aggregates soma/conta/media/minimo/maximo. Parsed once when the layout
// loads; names are bound to the dataset when the report is prepared.
namespace report {

enum class Agregacao { Soma, Conta, Media, Minimo, Maximo };

// Values an expression reaches while it runs.
class Ambiente {
public:
    virtual ~Ambiente() = default;
    virtual QVariant campo(int coluna) const = 0;
    virtual QVariant variavel(int indice) const = 0;
    virtual QVariant funcao(int indice, const QVariantList &argumentos) const = 0;
    virtual QVariant agregado(int indice) const = 0;
};

struct No;

// Gives bare names and aggregates their meaning when the report is prepared.
class Resolvedor {
public:
    enum class Tipo { Campo, Variavel, Funcao };
    virtual ~Resolvedor() = default;
    // chamada: the name is called with arguments (name(...)).
    virtual bool resolve(const QString &nome, bool chamada, Tipo &tipo, int &indice) const = 0;
    // A new accumulator for an aggregate over argumento (null for conta()).
    virtual int novoAgregado(Agregacao tipo, const No *argumento) = 0;
};

struct No {
    enum Tipo { Constante, Nome, Unario, Binario, Chamada };
    enum Ligacao { Livre, Campo, Variavel, FuncaoTela, Embutida, Agregado };
    Tipo tipo = Constante;
    QVariant valor;
    QString nome;
    int op = 0;
    std::vector<std::unique_ptr<No>> filhos;
    Ligacao ligacao = Livre;
    int indice = -1;
};

class Expressao {
public:
    // Null with erro set when the text does not parse.
    static std::shared_ptr<Expressao> analisa(const QString &texto, QString *erro);

    const QString &texto() const { return m_texto; }
    // Binds every name; false with erro naming the first unknown one.
    bool liga(Resolvedor &resolvedor, QString *erro);
    QVariant avalia(const Ambiente &ambiente) const { return avaliaNo(m_raiz.get(), ambiente); }

    static QVariant avaliaNo(const No *no, const Ambiente &ambiente);
    const No *raiz() const { return m_raiz.get(); }

    // Conversions the reports share.
    static bool numerico(const QVariant &v);
    static bool nulo(const QVariant &v) { return !v.isValid() || v.isNull(); }
    static double numero(const QVariant &v);
    static bool verdade(const QVariant &v);

private:
    QString m_texto;
    std::unique_ptr<No> m_raiz;
};

using ExpressaoPtr = std::shared_ptr<Expressao>;

} // namespace report
