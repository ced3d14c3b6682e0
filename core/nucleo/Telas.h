#pragma once
#include <QString>
#include <QStringList>

#include <functional>

// Where the main window, the counter launcher and the sale screen find the
// screens of every subsystem. Each subsystem registers its screens by class
// name at start; a command whose screen is not registered is not offered.
using AbreTelaFn = std::function<void()>;

void RegistraTela(const QString &classe, AbreTelaFn abre);
bool TelaExiste(const QString &classe);
// Opens the screen (modally, as every screen is). False when none is
// registered under that name.
bool AbreTela(const QString &classe);
// Opens a picker that hands its choice back in CodigoBusca (customers,
// payment types, sellers, suppliers) and returns the code chosen, trimmed:
// empty when it closed without a choice or is not registered. CodigoBusca
// is left empty, so no choice outlives its picker.
QString EscolheCodigo(const QString &classe);
// The classes registered, sorted.
QStringList TelasRegistradas();
// Forgets every registration (tests).
void LimpaTelas();

// Registers a screen class that is created, shown modally and freed.
template <typename Form>
void RegistraForm(const QString &classe);

// The screens of this folder.
void RegistraTelasCore();

// ---------------------------------------------------------------------------
#include "platform/ui/Modal.h"

#include <QApplication>

template <typename Form>
void RegistraForm(const QString &classe)
{
    RegistraTela(classe, [] {
        auto *form = new Form(QApplication::activeWindow());
        ui::showModal(form);
        delete form;
    });
}
