#pragma once
#include <QDialog>
#include <QString>

namespace db {
class Connection;
}
namespace Ui {
class TFormGertec;
}

// The price-checker terminal's price list, picked up by its own loader.
inline const QString kPricetab = QStringLiteral("c:\\kestrum\\pricetab.txt");
inline const QString kSqlGertec =
    QStringLiteral("select codigo,Codbarra,nome,valor from produtos where ((valor <> '0') and (valor is not null))");

// One line of pricetab.txt: key|name|price| with the price at two decimals
// and a decimal comma; "" for a product left out (an empty key, or a price
// that shows as 0,00). Key and name as they are to be written (trimmed).
QString LinhaGertec(const QString &chave, const QString &nome, double valor);

// "Exportar Arq para Gertec TC 506": writes pricetab.txt.
class TFormGertec : public QDialog {
    Q_OBJECT
public:
    explicit TFormGertec(db::Connection &con, QWidget *parent = nullptr);
    ~TFormGertec() override;

    Ui::TFormGertec *ui;

    void BitBtn1Click();      // "&Imprimir": export
    void BitBtn2Click();      // "&Retornar"
    void SpeedButton1Click(); // header close box

private:
    db::Connection &m_con;
};
