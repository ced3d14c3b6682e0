/*
 * Declares the courier and district dialogs, each keeping the last list read beside the grid that
 * shows it. Opening, confirming and deleting pass through recarrega, which replaces the list and
 * ends in mostra.
 */
#pragma once
#include "customers/delivery/Delivery.h"

#include <QDialog>

namespace db {
class Connection;
}

class QLineEdit;
class QPushButton;
class QTableWidget;

// ".:  Cadastro de Entregador  :.": the couriers, listed by code.
class TFormEntregador : public QDialog {
    Q_OBJECT
public:
    explicit TFormEntregador(db::Connection &con, QWidget *parent = nullptr);

    QPushButton *BtNovo = nullptr, *BtExcluir = nullptr, *BtRetornar = nullptr, *BtConfirmar = nullptr;
    QLineEdit *EdCodigo = nullptr, *EdNome = nullptr, *EdEndereco = nullptr, *EdCidade = nullptr, *EdEstado = nullptr,
              *EdFone = nullptr;
    QTableWidget *Grid = nullptr;

    const QList<Entregador> &Lista() const { return m_lista; }
    void NovoClick();
    void ConfirmarClick();
    void ExcluirClick();

private:
    // Held by reference: the connection must outlive the dialog.
    db::Connection &m_con;
    void recarrega(int codigo);
    void mostra(int linha);
    // Grid row i shows element i. Lista() hands out this same object, so its contents change at
    // the next reload.
    QList<Entregador> m_lista;
    // The code in the field is the one "&Novo" proposed.
    QString m_proposto;
};

// ".: Cadastro Taxa Entrega :.": the districts with their fees.
class TFormTaxaEnt : public QDialog {
    Q_OBJECT
public:
    explicit TFormTaxaEnt(db::Connection &con, QWidget *parent = nullptr);

    QPushButton *BtNovo = nullptr, *BtExcluir = nullptr, *BtSair = nullptr, *BtConfirme = nullptr;
    QLineEdit *EdBairro = nullptr, *EdTaxa = nullptr;
    QTableWidget *Grid = nullptr;

    const QList<LocalEntrega> &Lista() const { return m_lista; }
    void NovoClick();
    void ConfirmeClick();
    void ExcluirClick();

private:
    db::Connection &m_con;
    // Takes a name where the courier dialog takes a code, because a district is known by its name.
    void recarrega(const QString &bairro);
    void mostra(int linha);
    QList<LocalEntrega> m_lista;
};
