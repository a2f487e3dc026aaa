// The tax-credit entries of the add-back and fiscal-result screens' menus: each opens the matching form of the
// corporate-tax window (F_ISCalcul_IS.h), then lets the screen reload its lines. Qt 6 Widgets, main thread.
#pragma once

#include <functional>

#include <QMenu>

namespace kel {

// Which entries a menu carries.
enum class TMenuCreditsIS {
  mcComplet,       // the add-back forms 2058-A and 2033-B: every credit, 2066 and 2039SD unless taxation "R"
  mcResultatFiscal  // the fiscal-result screens: 2079FCE, 2069A, its annexes, 2069RCI
};

// Adds the entries to Menu; Apres runs once a form is closed. The annexes' entry is named
// "MenuItemCreditImpotRecherche2069AAnnexe" (its caption follows the forms year, see ActualiserMenuCreditsIS).
void AjouterMenuCreditsIS(QMenu& Menu, TMenuCreditsIS Genre, std::function<void()> Apres);
// The annexes' caption for the forms year in use, 2066 and 2039SD shown unless the taxation letter is "R".
void ActualiserMenuCreditsIS(QMenu& Menu);

}  // namespace kel
