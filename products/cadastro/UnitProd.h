#pragma once
#include "platform/db/Query.h"
#include "products/cadastro/CadastroProduto.h"

#include <QDialog>
#include <QString>

namespace Ui {
class TFormProd;
}
class ListaProdutos;
class QLineEdit;
namespace db {
class Connection;
}

// "Cadastro de Produtos": the one screen that creates, edits and deletes
// products. The product shown is read by its code (its fields edited through
// the dataset's links); the list below holds every product's code, name,
// unit, cost and price. Saving a product that has no ledger row yet asks its
// initial stock (TFormEstIni, or per cell TFormGradeMovCad for a grid
// product). Opens on the product given to Posiciona, else on the first.
class TFormProd : public QDialog {
    Q_OBJECT
public:
    explicit TFormProd(db::Connection &con, QWidget *parent = nullptr);
    ~TFormProd() override;

    Ui::TFormProd *ui;

    // The product to show when the screen opens (set before it shows).
    void Posiciona(const QString &codigo) { m_inicial = codigo.trimmed(); }

    db::Query &Produto() { return m_produto; }
    ListaProdutos &Lista() { return *m_lista; }
    // The product on screen has changes not yet saved.
    bool Modificado() const;
    // The fields are open for typing.
    bool CamposAbertos() const { return m_camposAbertos; }

    void FormShow();
    void BitBtn1Click(); // "Num Auto"
    void BitBtn2Click(); // "Adicionar"
    void BitBtn3Click(); // "Excluir"
    void BitBtn4Click(); // "Editar" / "Nao Editar"
    void BitBtn5Click(); // "Ver Estoque"
    void BitBtn7Click(); // "Confirmar e Salvar"
    void BitBtn8Click(); // "Altera Imagem"
    void SpeedButton4Click(); // the price tables' titles
    void Edit1Exit();    // the code box left
    void AbreBusca(CadastroProduto::Busca modo);
    void Edit2Change();
    void EscolheBusca(); // a quick-search result chosen
    void done(int r) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // What a save does besides writing: the initial stock (not when moving
    // off a product).
    enum class Depois { EstoqueInicial, Nada };
    bool salva(Depois depois);
    bool confereCampos();
    void estoqueInicial(const QString &codigo, bool grade);
    // Leaves the product on screen for another: a product with changes is
    // saved first (with the save's checks); false when that was refused.
    bool podeSair();
    void descarta();
    void vaiPara(const QString &codigo);
    void vaiParaLinha(int linha);
    void primeiro();
    void carrega(const QString &codigo);
    void mostraDetalhes();
    void mostraCombos();
    void mostraNumeros();
    void mostraMargem();
    void mostraImagem();
    void mostraTotal();
    void mostraTitulos();
    void selecionaNaLista();
    void abreCampos(bool abre);
    void abreEdicao();
    void caixaVisivel();
    void avisa(const QString &texto);
    QList<QLineEdit *> camposNumericos() const;
    // The caption of a number or date field, as the screen shows it.
    QString rotuloDoCampo(QLineEdit *campo) const;

    db::Connection &m_con;
    QString m_inicial;
    CadastroProduto m_cadastro;
    db::Query m_produto;
    ListaProdutos *m_lista;
    bool m_camposAbertos = false;
    bool m_editar = false;       // the switch: "Nao Editar" on screen
    bool m_sincronizando = false; // the list follows the product
    CadastroProduto::Busca m_busca = CadastroProduto::Busca::Nome;
    // The last list read and its text: a text typed on from it is looked
    // for in it when it held every match.
    QString m_textoBuscado;
    QVector<CadastroProduto::Achado> m_achados;
    bool m_buscou = false;
};
