// What the aged balance's and the due-date schedule's selection windows share: their named controls, the
// interval edits kept per window in INFOS_FENETRE (one "name = value" row per edit) and their days, the check
// that a grouping code exists and its chooser, the choice of a category's accounts in the account selection and
// the internal collaborators' boxes; and the preview, close and print buttons of the ledgers' selection
// windows. Main thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace kel {
class TBoutonImprimer;
}

namespace kel::ledgers {

// A selection window's named controls, children of Fenetre: a framed group titled Titre added to Principal
// (its grid returned), an edit holding Texte, a box; a radio button of Parent.
struct TControlesSelection {
  QWidget& Fenetre;
  QBoxLayout& Principal;

  QGridLayout* Groupe(const char* Titre) const;
  QLineEdit* Edit(const char* Nom, const char* Texte = "") const;
  QCheckBox* Case(const char* Nom, const char* Texte) const;
  static QRadioButton* Radio(QWidget* Parent, const char* Nom, const char* Texte);
};
// An interval edit's value: a whole number of days of at most three digits, -1 otherwise.
int JoursIntervalle(const QLineEdit* Edit);
// The grouping codes' chooser (REGROUPEMENT by code) putting the chosen code, upper case and 20 characters at
// most, into Cible; Colonne titles the code's column.
void ChoisirRegroupement(QLineEdit& Cible, const char* Colonne);

// The buttons' row of a selection window, children of Fenetre made and laid out in this order: the preview
// (TexteApercu, the default button when ApercuDefaut), "&Fermer" and the print button "&Imprimer..."; the print
// button before "&Fermer" when ImprimerAvantFermer.
QHBoxLayout* BoutonsSelectionEdition(QWidget& Fenetre, const char* TexteApercu, bool ApercuDefaut, QPushButton*& Apercu,
                                     QPushButton*& Fermer, TBoutonImprimer*& Imprimer, bool ImprimerAvantFermer = false);

// Gives the window's edits named in its rows their saved values; a row without "=" or naming no edit is passed over.
void RestaurerEditsFenetre(QWidget& Fenetre, const std::string& NomFenetre);
// Replaces the window's rows by one per edit.
void EnregistrerEditsFenetre(const std::string& NomFenetre, const std::vector<QLineEdit*>& Edits);
bool RegroupementExiste(const std::string& Code);
// The account selection over the customers (Categorie 0) or the suppliers: true and the chosen list in Liste,
// false when the user gave up.
bool ChoisirListeComptes(int Categorie, std::string& Liste);
// The collaborators' panel: in the firm's own dossier when the firm has platform customers.
bool PanneauCollaborateursCabinet();
// The collaborators of a level in the current firm.
TStringList CollaborateursNiveauCabinet(int Niveau);
// The levels' names in the type box (none without Terminologie or when it fails), the first one chosen.
void RemplirNiveauxCollaborateurs(QComboBox& Types, const std::function<bool(TStringList& Niveaux)>& Terminologie);
// The level's collaborators in the name box (none at level 0 or without Collaborateurs), the first one chosen;
// the box shows past level 0.
void RemplirCollaborateurs(QComboBox& Noms, int Niveau, const std::function<TStringList(int Niveau)>& Collaborateurs);

}  // namespace kel::ledgers
