#pragma once
#include "core/nucleo/Sessao.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <type_traits>

class QLineEdit;
namespace db {
class Connection;
}

// Where the main window, the counter launcher and the sale screen find the
// screens of every subsystem. Each subsystem registers its screens by class
// name at start; a command whose screen is not registered is not offered.
//
// A screen may take a code to open on (a customer, a product) and may hand
// back what the user chose (a picker): `inicial` is the code given to
// AbreTela/EscolheCodigo, and the returned text the choice, empty when
// nothing was chosen. Nothing passes through a global.
using AbreTelaFn = std::function<void()>;
using AbreTelaEmFn = std::function<QString(const QString &inicial)>;

void RegistraTela(const QString &classe, AbreTelaFn abre);
void RegistraTela(const QString &classe, AbreTelaEmFn abre);
// A picker: registered as RegistraTela does, and listed by SeletoresRegistrados.
void RegistraSeletor(const QString &classe, AbreTelaEmFn abre);
bool TelaExiste(const QString &classe);
// Opens the screen (modally, as every screen is), on `inicial` when the
// screen takes a code to open on. False when none is registered under that
// name.
bool AbreTela(const QString &classe, const QString &inicial = {});
// Opens a picker (customers, products, payment types, sellers, suppliers,
// kits) and returns the code chosen, trimmed: empty when it closed without
// a choice (Esc, its close button) or is not registered.
QString EscolheCodigo(const QString &classe, const QString &inicial = {});
// Puts a picker's choice in the field it was asked for; nothing chosen
// leaves the field as it was:
//   PoeEscolhido(ui->Edit1, EscolheCodigo(QStringLiteral("TFormLcPro")));
void PoeEscolhido(QLineEdit *campo, const QString &escolhido);
// The classes registered, sorted; the pickers among them (RegistraForm of a
// form with Escolha()).
QStringList TelasRegistradas();
QStringList SeletoresRegistrados();
// Forgets every registration (tests).
void LimpaTelas();

// The session's main connection. It and the session itself
// (SessaoDoPrograma, core/nucleo/Sessao.h) are what a screen opened from the
// registry is given: the registry looks them up, screens take them passed,
// rules take their connections.
db::Connection &ConexaoDaSessao();

// Registers a screen class that is created, shown modally and freed.
//  - made with (const Sessao &, QWidget *parent) when it has that
//    constructor, given SessaoDoPrograma(); else with (db::Connection &,
//    QWidget *parent) when it has that one, given ConexaoDaSessao(); else
//    with (QWidget *parent);
//  - `void Posiciona(const QString &codigo)` when it has one, called with a
//    non-empty `inicial` before it shows;
//  - `QString Escolha() const` when it has one: a picker; what it returns
//    once accepted is the choice EscolheCodigo hands back, and closed any
//    other way it chose nothing (EscolhaDoSeletor). A screen that is no
//    picker but hands back what it shows however it closes (the customer
//    registry opened on a customer) says so with
//    `static constexpr bool kEscolhaAoFechar = true`.
template <typename Form>
void RegistraForm(const QString &classe);

// Shows a picker modally and returns its choice: its Escolha() when it was
// accepted (a row chosen: Enter, a double click, its button), an empty value
// when it closed any other way (Esc, its close button), whatever row it was
// on: closing a picker chooses nothing, so its caller changes nothing.
template <typename Form>
auto EscolhaDoSeletor(Form &form) -> std::decay_t<decltype(form.Escolha())>;

// The screens of this folder.
void RegistraTelasCore();

// ---------------------------------------------------------------------------
#include "platform/ui/Modal.h"

#include <QApplication>
#include <QDialog>

template <typename Form>
auto EscolhaDoSeletor(Form &form) -> std::decay_t<decltype(form.Escolha())>
{
    if (ui::showModal(&form) != QDialog::Accepted)
        return {};
    return form.Escolha();
}

template <typename Form>
void RegistraForm(const QString &classe)
{
    constexpr bool temEscolha = requires(const Form &f) {
        { f.Escolha() } -> std::convertible_to<QString>;
    };
    constexpr bool escolhaAoFechar = requires { requires Form::kEscolhaAoFechar; };
    const auto registra = temEscolha && !escolhaAoFechar ? &RegistraSeletor
                                                        : static_cast<void (*)(const QString &, AbreTelaEmFn)>(&RegistraTela);
    registra(classe, AbreTelaEmFn([](const QString &inicial) {
        Form *form = nullptr;
        if constexpr (std::is_constructible_v<Form, const Sessao &, QWidget *>)
            form = new Form(SessaoDoPrograma(), QApplication::activeWindow());
        else if constexpr (std::is_constructible_v<Form, db::Connection &, QWidget *>)
            form = new Form(ConexaoDaSessao(), QApplication::activeWindow());
        else
            form = new Form(QApplication::activeWindow());
        if constexpr (requires(Form &f) { f.Posiciona(inicial); }) {
            if (!inicial.isEmpty())
                form->Posiciona(inicial);
        }
        QString escolha;
        if constexpr (temEscolha && !escolhaAoFechar) {
            escolha = EscolhaDoSeletor(*form);
        } else {
            ui::showModal(form);
            if constexpr (temEscolha)
                escolha = form->Escolha();
        }
        delete form;
        return escolha;
    }));
}
