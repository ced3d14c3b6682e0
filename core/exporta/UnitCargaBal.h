#pragma once
#include <QDialog>
#include <QString>

namespace Ui {
class TFormCargaBal;
}
namespace db {
class Connection;
}

// The item file of the shop's label-printing scale, picked up by its loader.
inline const QString kTxtItem = QStringLiteral("c:\\kestrum\\TXTITEM.TXT");
inline constexpr int kTamanhoLinhaCarga = 370;

enum class ItemCarga {
    Incluido, // the line is written
    Ignorado, // a code of 7 or more characters, or not a whole number
    NaoCabe,  // a field would be longer than its width (a price of 10000,00 or more)
};

// One product's fixed-width line of TXTITEM.TXT: "01030", the code as six
// digits, the price in cents as six digits, "010", the name cut or padded to
// 50, 300 blanks. The code as stored; the line comes back in *linha when the
// product is written.
ItemCarga LinhaCargaBal(const QString &codigo, const QString &nome, double valor, QString *linha);

// "Exportar Arq para Balança MGV5": writes TXTITEM.TXT for one product group
// or for all.
class TFormCargaBal : public QDialog {
    Q_OBJECT
public:
    explicit TFormCargaBal(db::Connection &con, QWidget *parent = nullptr);
    ~TFormCargaBal() override;

    Ui::TFormCargaBal *ui;

    void FormCreate();
    void BitBtn1Click();      // "&Imprimir": export
    void BitBtn2Click();      // "&Retornar"
    void SpeedButton1Click(); // header close box

private:
    db::Connection &m_con;
};
