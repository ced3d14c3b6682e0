#pragma once
#include "products/estoque/CorrecaoLancamentos.h"

#include <QDialog>

namespace Ui {
class TFormAltLan2;
}
namespace db {
class DataSetModel;
}
class QLineEdit;

// "Altera Lancamento": the rows the selection screen loaded, one shown in
// the fields, all of them in the grid. The fields are closed until "&Alterar
// Lanc."; "&Confirma" stores the row's date, history, entry and exit,
// "&Excluir" deletes it after asking. Moving in the grid or with the
// navigator closes the fields again and shows the row reached.
class TFormAltLan2 : public QDialog {
    Q_OBJECT
public:
    explicit TFormAltLan2(CorrecaoLancamentos &correcao, QWidget *parent = nullptr);
    ~TFormAltLan2() override;

    Ui::TFormAltLan2 *ui;

    void FormShow();
    void BitBtn1Click(); // "&Alterar Lanc."
    void BitBtn2Click(); // "&Confirma"
    void BitBtn3Click(); // "&Excluir"
    void BitBtn4Click(); // "&Retornar"
    enum class Movimento { Primeiro, Anterior, Proximo, Ultimo };
    void Navega(Movimento m);
    bool CamposAbertos() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void mostra();
    void abreCampos(bool abre);
    void avisa(const QString &texto);
    void mensagem(const QString &texto);

    CorrecaoLancamentos &m_correcao;
    db::DataSetModel *m_modelo = nullptr;
    bool m_mostrando = false;
};
