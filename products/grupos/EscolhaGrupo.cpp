/*
 * Fills a combo box with the groups read from the database and turns its current text back into a
 * group number.
 */
#include "products/grupos/EscolhaGrupo.h"

#include "products/grupos/Grupos.h"

EscolhaGrupo::EscolhaGrupo(QWidget *parent) : QComboBox(parent)
{
    addItem(kGrupoTodos);
}

bool EscolhaGrupo::Carrega(db::Connection &c, QString *erro)
{
    QStringList itens;
    const bool ok = ItensEscolhaGrupo(c, &itens, erro);
    clear();
    addItems(itens);
    setCurrentIndex(0);
    return ok;
}

std::optional<int> EscolhaGrupo::Grupo() const
{
    return GrupoDaEscolha(currentText());
}
