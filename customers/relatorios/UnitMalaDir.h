#pragma once
#include <QDialog>

namespace db {
class Connection;
}

namespace Ui {
class TFormMalaDir;
}

// ".: Mala Direta - Etiquetas Endereços :.": address labels three across,
// for every customer, those born in a month or one customer; the offsets
// are kept in etiqueta3.INI.
class TFormMalaDir : public QDialog {
    Q_OBJECT
public:
    explicit TFormMalaDir(db::Connection &con, QWidget *parent = nullptr);
    ~TFormMalaDir() override;

    Ui::TFormMalaDir *ui;

    void BitBtn1Click(); // Confirmar
    void BitBtn3Click(); // Restaurar Padrão
    void ComboBox1Exit();

private:
    db::Connection &m_con;
};
