#pragma once
#include "products/kits/Kits.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TFormKit;
}
namespace db {
class DataSetModel;
}
class QMenuBar;
class QAction;

// ".: Composição de Custo :.": the kits (code, name, sale value) with their
// small menu, the list of every kit, and the way to their components
// (TFormKitItens), the picker (TFormVerKits), the listing and the
// technical sheet, and the help text.
class TFormKit : public QDialog {
    Q_OBJECT
public:
    explicit TFormKit(db::Connection &con, QWidget *parent = nullptr);
    ~TFormKit() override;

    Ui::TFormKit *ui;
    QMenuBar *MainMenu1 = nullptr;
    // "&1-Manutenção": "&A-Visualizar Arquivos", "&Z-Sair do Kits";
    // "&2-Relatórios": "&A-Relatorios dos Kits", "&B-Imprimir Composição";
    // "&3-Ajuda": "&A-Como utilizar os Kits"; "&4-Sair": "&Z-Sair do Kits".
    QAction *VisualizarArquivos1 = nullptr, *SairdoKits1 = nullptr, *RelatoriosdosKits1 = nullptr,
            *ImprimirComposicao1 = nullptr, *ComoutilizarosKits1 = nullptr, *SairdoKits2 = nullptr;

    CadastroKits &Kits() { return m_kits; }
    // The code of a new kit being typed ("" when none is pending).
    const QString &CodigoNovo() const { return m_novo; }

    void BitBtn1Click(); // Novo Kit
    void Edit1Exit();    // leaving the new kit's code
    void BitBtn4Click(); // Confirma
    void BitBtn2Click(); // Excluir
    void BitBtn5Click(); // Alterar Composição
    void Navega(int botao); // 1 first, 2 previous, 3 next, 4 last
    void VisualizarArquivos1Click();
    void RelatoriosdosKits1Click();
    void ImprimirComposicao1Click();
    void ComoutilizarosKits1Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The current kit into the fields and the list's selection.
    void mostraAtual();
    void escondeCodigo();
    void avisa(const QString &texto);
    db::Connection &m_con;
    CadastroKits m_kits;
    db::DataSetModel *m_modelo = nullptr;
    QString m_novo;
    bool m_saindo = false;
};
