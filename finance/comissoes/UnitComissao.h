#pragma once
#include "core/nucleo/Sessao.h"
#include "platform/db/Query.h"
#include "platform/report/Relatorio.h"

#include <QDialog>
#include <QHash>

class QComboBox;
class QLineEdit;
class QPushButton;

// The commission report form (Letter): one line per sale line with its
// value and commission, totals per seller and for the report; printed
// again from the preview it gives the same figures.
class TFormcomissaoQui : public QObject {
    Q_OBJECT
public:
    // tipo: the commission type's item; percentual: the typed percentage.
    TFormcomissaoQui(db::Connection &con, db::Query *linhas, const QHash<int, QString> &vendedores,
                     const QString &tipo, const QString &percentual, QObject *parent = nullptr);
    void Cabecalho(const QString &caixa1, const QString &caixa2);

    report::Relatorio QuickRep1;
    double ValorVendedor = 0, ComissaoVendedor = 0, ValorTotal = 0, ComissaoTotal = 0;

private:
    db::Query *m_linhas;
    QHash<int, QString> m_vendedores;
    bool m_doProduto;
    QString m_percentual;
};

// "Relatório de Comissão": period, seller, commission type and percentage.
class TFormComissao : public QDialog {
    Q_OBJECT
public:
    explicit TFormComissao(const Sessao &sessao, QWidget *parent = nullptr);

    QPushButton *SpeedButton1, *SpeedButton2; // the two cash-session pickers
    QLineEdit *MaskEdit1, *MaskEdit2;
    QComboBox *ComboBox1; // Vendedor
    QComboBox *ComboBox2; // Tipo de Comissão
    QLineEdit *Edit1;     // Informe o Percentual da Comissão
    QPushButton *BitBtn1, *BitBtn2; // Imprimir, Retornar
    QString Caixa1 = QStringLiteral("0"), Caixa2 = QStringLiteral("0");
    db::Query Query1;

    void SpeedButton1Click();
    void SpeedButton2Click();
    void ComboBox2Exit();
    void BitBtn1Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Sessao m_sessao;
    db::Connection &m_con;
    QHash<int, QString> m_vendedores;
};
