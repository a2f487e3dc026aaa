// "Virements de postes à postes" on Qt 6 Widgets: the transfer editor of one asset (its account of origin
// shown, a destination account typed, checked against the reference chart and chosen among the class-2
// accounts) and the list of the transferred assets, which opens the editor on its current row. The rules are
// assets/maintenance/Virements.h's. Main thread only.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <memory>
#include <string>
#include <vector>

#include "ui/qt/TFicheBDD.h"

namespace kel {

// The record chooser Titre on the dossier's accounts beginning with one of the roots (the code column and the
// search field named NomChamp), positioned on Compte: true with the account chosen in Compte; false at once when
// the dossier has no such account.
bool ChoisirCompteRacines(const std::vector<std::string>& Racines, std::string& Compte,
                          const std::string& Titre = "Sélection compte", const std::string& NomChamp = "Compte");
// The record chooser "Sélection" on the dossier's class-2 accounts, on Compte: true with the account chosen.
bool ChoisirCompteImmobilisation(std::string& Compte);
// Leaving an account field of the upkeep windows: trimmed, emptied when outside the reference chart or when the
// account window that creates a missing one is cancelled (the focus then stays on the field). A created account
// takes Categorie (empty: its first character).
void QuitterCompteImmobilisation(QLineEdit& Edit, const std::string& Categorie = "G");

class TFormVirementsPaP : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormVirementsPaP(QWidget* Parent = nullptr);

  // Shows the editor modally on the asset; true when a transfer was saved.
  bool AfficherSaisie(const std::string& ImNum);
  // The same, opened from the list.
  bool AfficherNavigation(const std::string& ImNum) { return AfficherSaisie(ImNum); }

  QLineEdit* EditNumero;
  QLineEdit* EditDesignation;
  QLineEdit* EditCompteOrigine;
  QLineEdit* EditCompteDestination;
  QPushButton* BitBtnComptes;
  QPushButton* BitBtnOK;
  QPushButton* BitBtnFermer;

  // Fills the editor from the asset (AfficherComptesVirement).
  void AfficherComptesVirement(const std::string& ImNum);
  // OK: true when the transfer was saved (the window then closes).
  bool Valider();
  // Leaving the destination: trimmed, emptied when outside the reference chart.
  void ControlerDestination();
  bool ChangementDonnees() const { return FChangementDonnees; }

private:
  std::string FImmoEnCours;
  bool FChangementDonnees = false;
};

class TFormNavigationVirPaP : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormNavigationVirPaP(QWidget* Parent = nullptr);
  ~TFormNavigationVirPaP() override;

  QLineEdit* EditRecherche;  // "Recherche d'un numéro"
  QTableWidget* Grille;
  QPushButton* BitBtnChercher;
  QPushButton* BitBtnFermer;

  // The transferred assets (an account of origin set), in number order.
  void Charger();
  // The editor on the current row; the list reloaded after a transfer.
  void OuvrirSaisie();
  // "&Chercher...": the record chooser on the listed numbers, the list moved to the one chosen.
  void Chercher();
  TFormVirementsPaP& Saisie();

protected:
  void showEvent(QShowEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  std::unique_ptr<TFormVirementsPaP> FSaisie;
};

}  // namespace kel
