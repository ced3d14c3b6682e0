#pragma once
#include <QComboBox>

#include <optional>

namespace db {
class Connection;
}

// The group choice of the screens that filter by group: "0000 - Todos" and
// one item per group ("0012 - BEBIDAS"). The group is read from the code
// before " - " (all its digits), so a typed "12" also names group 12.
class EscolhaGrupo : public QComboBox {
    Q_OBJECT
public:
    explicit EscolhaGrupo(QWidget *parent = nullptr);
    // Fills the items from TIPOS and selects "0000 - Todos". False with the
    // database's text when the groups could not be read (the list then
    // holds "0000 - Todos" alone).
    bool Carrega(db::Connection &c, QString *erro = nullptr);
    // The group chosen: 0 for every group; nothing when the text names no
    // group code (letters, nothing).
    std::optional<int> Grupo() const;
};
