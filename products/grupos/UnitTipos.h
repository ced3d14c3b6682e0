#pragma once
#include "products/grupos/Grupos.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TFormTipos;
}
namespace db {
class DataSetModel;
}

// ".: Grupos / Família :.": the product groups. The two fields hold the
// group being typed; the list below only shows the groups.
class TFormTipos : public QDialog {
    Q_OBJECT
public:
    explicit TFormTipos(db::Connection &con, QWidget *parent = nullptr);
    ~TFormTipos() override;

    Ui::TFormTipos *ui;

    void FormShow();
    void BitBtn1Click(); // Novo
    void BitBtn4Click(); // Confirme
    void BitBtn2Click(); // Excluir
    void BitBtn3Click(); // Retornar

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The list's current group into the two fields (both empty with none).
    void mostraGrupoAtual();
    void avisa(const QString &erro);
    std::unique_ptr<CadastroGrupos> m_grupos;
    db::DataSetModel *m_modelo = nullptr;
};
