// "Codes regroupements" on Qt 6 Widgets: the dossier's grouping codes in a grid, a new code typed in capitals,
// digits and "_" and refused when blank or taken, the label changed in place, a code deleted with the
// accounts that use it cleared on request, the printed list ("Edition des regroupements", a banded report
// in the generic preview), and the web copy's REGROUPEMENT rewritten on closing after a change. The rules
// are accounting/Regroupements.h's. Main thread only.
#pragma once

#include <QPushButton>
#include <QTableWidget>

#include <memory>
#include <string>

#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TKELQuery;

// The printable list of the grouping codes.
class TFormEditionRegroupementPC : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormEditionRegroupementPC(QWidget* Parent = nullptr);
  ~TFormEditionRegroupementPC() override;
  // Reads the codes; false, with the warning "Il n'y a aucune donnée à éditer !", when there is none. The
  // titles are then set for printing.
  bool Preparer();
  TQuickRep& Rapport() { return FRapport; }

private:
  TQuickRep FRapport;
  std::unique_ptr<TKELQuery> FRequete;
  TQRLabel* FTitre = nullptr;
  TQRLabel* FDossier = nullptr;
  TQRLabel* FCabinet = nullptr;
};

class TFormGestionRegroupementPC : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormGestionRegroupementPC(QWidget* Parent = nullptr);
  ~TFormGestionRegroupementPC() override;

  // A code the caller wants created (empty by default), set before the window shows.
  std::string FCodeAjout;
  int ShowModal();
  bool DonneeModifie() const { return FDonneeModifie; }

  QTableWidget* Grille;
  QPushButton* BitBtnChercher;
  QPushButton* BitBtnSupprimer;
  QPushButton* BitBtnFermer;
  QPushButton* BitBtnAjouter;
  QPushButton* BitBtnEdition;
  QPushButton* BitBtnRecuperation;

  // The current code (the new row's as typed).
  std::string CodeReg() const;
  void Ajouter();
  // The new row written, or the label changed; false (the message given) when the code is refused.
  bool Valider();
  // The same on one row: a new row is inserted, another one has its label written.
  bool ValiderLigne(int Ligne);
  void Supprimer();
  void Chercher();
  // The print: false when there was nothing to print.
  bool Editer();
  // The print form, once made by Editer.
  TFormEditionRegroupementPC* Edition() const { return FEdition.get(); }
  void Charger(const std::string& Selection = std::string());

protected:
  void showEvent(QShowEvent* Event) override;

private:
  bool LigneNouvelle(int Ligne) const;
  void MettreAJourBoutons();
  bool ConfirmerFermeture();

  int FLigneNouvelle = -1;
  bool FDonneeModifie = false;
  bool FChargement = false;
  std::unique_ptr<TFormEditionRegroupementPC> FEdition;
};

}  // namespace kel
