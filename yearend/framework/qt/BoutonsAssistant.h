// The command row of the assistants' windows, on Qt 6 Widgets: a named push button added to a row, and the
// "Ecriture" button's menu ("&Créer les écritures..." and "&Rapprochement...", one routine told which), the
// navigator of a record window. Main thread.
#pragma once

#include <QBoxLayout>
#include <QPushButton>

#include <array>
#include <cstdint>
#include <functional>

namespace kel {

// A push button of Parent named Nom, its UTF-8 text Texte, added at the end of Rangee.
QPushButton* AjouterBouton(QWidget* Parent, QBoxLayout* Rangee, const char* Nom, const char* Texte);

// Gives Bouton its menu: "&Créer les écritures..." runs Traiter(true), "&Rapprochement..." Traiter(false);
// both live as long as Contexte.
void MenuEcritures(QPushButton* Bouton, QObject* Contexte, std::function<void(bool)> Traiter);

// The navigator "|<", "<", ">", ">|" (BtnPremier, BtnPrecedent, BtnSuivant, BtnDernier: 32 wide, never the default
// button) added to Rangee and filled in Boutons; each runs Deplacer with INT32_MIN, -1, 1 or INT32_MAX.
void AjouterNavigateur(QWidget* Parent, QBoxLayout* Rangee, std::function<void(int32_t Pas)> Deplacer,
                       const std::array<QPushButton**, 4>& Boutons);

}  // namespace kel
