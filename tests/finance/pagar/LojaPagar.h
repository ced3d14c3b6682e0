/*
 * Sets up the shop the payable tests run against and turns its tables into text they can compare.
 * abreLoja comes first, since the row writers and readers need the open database; titulo and ficha
 * then insert rows by plain SQL, bypassing the screens. Answers to dialogs are queued before the
 * click or key that opens them. Rows come back through tabela as joined strings, so one comparison
 * of tudo before and after an action covers both tables.
 */
#pragma once
// The demo shop with the finance screens and the supplier picker registered,
// and the payable rows the tests set up and read back.
#include "finance/pagar/TelaRelatorioPagar.h"
#include "finance/pagar/UnitBusDupX.h"
#include "finance/pagar/UnitCadDupX.h"
#include "finance/pagar/UnitFicMovX.h"
#include "finance/pagar/UnitLocObsPag.h"
#include "products/fornecedores/UnitBuscaFor.h"
#include "tests/finance/apoio/LojaFinanceiro.h"

#include <QDate>
#include <QPushButton>

class LojaPagar : public LojaFinanceiro {
public:
    void abreLoja()
    {
        // The forms are registered inside the callback handed to abre, and each string must match
        // the name a test later passes to naTela for that form.
        LojaTela::abre(lojateste::Dados::Demo, [] {
            RegistraForm<TFormCadDupX>(QStringLiteral("TFormCadDupX"));
            RegistraForm<TFormBusDupX>(QStringLiteral("TFormBusDupX"));
            RegistraForm<TFormLocObsPag>(QStringLiteral("TFormLocObsPag"));
            RegistraForm<TFormFicMovX>(QStringLiteral("TFormFicMovX"));
            RegistraForm<TFormRelBaixaX>(QStringLiteral("TFormRelBaixaX"));
            RegistraForm<TFormRelEmiX>(QStringLiteral("TFormRelEmiX"));
            RegistraForm<TFormRelPeriodoX>(QStringLiteral("TFormRelPeriodoX"));
            RegistraForm<TFormRelPorCliX>(QStringLiteral("TFormRelPorCliX"));
            RegistraForm<TFormBuscaFor>(QStringLiteral("TFormBuscaFor"));
        });
        // Drawn numbers start above the small IDs the tests insert by hand: the first title a
        // screen stores gets 501 and its first history row 901, which the tests expect literally.
        QVERIFY(sql("set generator PAGARQ to 500"));
        QVERIFY(sql("set generator PAGFIC to 900"));
    }
    // A title (dates 'yyyy-mm-dd' or empty for none).
    void titulo(int id, const QString &numero, int codigo, const QString &nome, const QString &emissao,
                const QString &vencimento, double valor, const QString &baixa = QString(), double juros = 0,
                int tipo = 0, const QString &obs = QString())
    {
        // Quotes a date or writes a bare null, so an empty baixa leaves the title open.
        const auto data = [](const QString &d) { return d.isEmpty() ? QString("null") : "'" + d + "'"; };
        // Texts go between quotes unescaped, so they must hold no apostrophe. A percent sign
        // followed by a digit would be taken as a placeholder by a later arg; "PAGO EM 50%" is
        // fine because nothing numeric follows it.
        QVERIFY(sql(QString("insert into PAGARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, BAIXA, VALOR, "
                            "JUROS, TIPO, OBS) values (%1, '%2', %3, '%4', %5, %6, %7, %8, %9, %10, '%11')")
                        .arg(id)
                        .arg(numero)
                        .arg(codigo)
                        .arg(nome, data(emissao), data(vencimento), data(baixa))
                        .arg(valor)
                        .arg(juros)
                        .arg(tipo)
                        .arg(obs)));
    }
    // A history row (CODIGO 0 stored as null).
    void ficha(int id, const QString &numero, int codigo, const QString &data, double valor, const QString &dc)
    {
        // Unlike titulo, the date here is always quoted, so it cannot be left empty.
        QVERIFY(sql(QString("insert into PAGFIC (ID, DUPLICATA, CODIGO, DATA, VALOR, DC) values (%1, '%2', %3, '%4', "
                            "%5, '%6')")
                        .arg(id)
                        .arg(numero, codigo ? QString::number(codigo) : QString("null"), data)
                        .arg(valor)
                        .arg(dc)));
    }
    // Answers the next message box with its first ("S") or second button.
    static void responde(bool sim) { ui::queueClick(sim ? QStringLiteral("BitBtn1") : QStringLiteral("BitBtn2")); }
    // Answers the restricted-operation dialog: a user ("MASTER", password
    // 1234) or "-" for "Cancela".
    static void assinatura(const QString &usuario)
    {
        // The handler runs when the dialog opens, after this method has returned, so usuario is
        // captured by value.
        ui::queueHandler([usuario](QDialog *d) {
            QVERIFY2(d->metaObject()->className() == QByteArray("TFormAcessos"), d->metaObject()->className());
            if (usuario == "-") {
                d->findChild<QPushButton *>("BitBtn2")->click();
                return;
            }
            d->findChild<QLineEdit *>("Edit1")->setText(usuario);
            // A user other than MASTER is given 1111.
            d->findChild<QLineEdit *>("Edit2")->setText(usuario == "MASTER" ? "1234" : "1111");
            d->findChild<QPushButton *>("BitBtn1")->click();
        });
    }
    static QString texto(const QVariant &v)
    {
        // Null is tested first, so a null column reads "null" and an empty text reads "". A
        // timestamp loses its time of day.
        return v.isNull()                              ? QString("null")
               : v.typeId() == QMetaType::QDate        ? v.toDate().toString(Qt::ISODate)
               : v.typeId() == QMetaType::QDateTime    ? v.toDateTime().date().toString(Qt::ISODate)
                                                       : v.toString();
    }
    // Every row of a select, each as its columns' values joined by "|".
    QStringList tabela(const QString &select, const QStringList &colunas)
    {
        QStringList out;
        for (const QVariantMap &m : linhas(select)) {
            QStringList l;
            // A column the select does not return also reads "null", because value() gives an
            // invalid QVariant for a missing key; a misspelt name therefore looks like a null.
            for (const QString &c : colunas)
                l << texto(m.value(c));
            out << l.join("|");
        }
        return out;
    }
    // PAGARQ and PAGFIC in full, for "nothing was written".
    QStringList pagarq()
    {
        return tabela("select * from PAGARQ order by ID",
                      {"ID", "DUPLICATA", "CODIGO", "NOME", "EMISSAO", "VENCIMENTO", "BAIXA", "VALOR", "JUROS", "TIPO",
                       "BANCO", "OBS", "IMPRESSO", "NFISCAL", "TOTAL"});
    }
    QStringList pagfic()
    {
        return tabela("select * from PAGFIC order by ID",
                      {"ID", "DUPLICATA", "CODIGO", "DATA", "VALOR", "DC", "VENCIMENTO", "JUROS"});
    }
    // The generators are included so that a number drawn without a row being kept also shows as a
    // difference.
    QString tudo() { return (pagarq() + pagfic()).join("\n") + QString("|%1|%2").arg(gerador("PAGARQ")).arg(gerador("PAGFIC")); }
};
