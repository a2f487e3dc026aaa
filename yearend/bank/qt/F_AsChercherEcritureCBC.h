// The search of booked lines for the bank complement on Qt 6 Widgets (TFormAsChercherEcritureCBC, "Recherche
// d'écritures"): the criteria (journal or every treasury journal, dates, values, accounts), the lines found in the
// grid (the lines already copied on the used-line colour, hidden on request), the ticks of the lines to copy (bank
// lines cannot be ticked) and the question at closing. Opened by the entry window's "Chercher Ecr..."; the rules
// are yearend/bank/ChercherEcritureCBC.h's. Main thread.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <set>
#include <string>
#include <vector>

#include "ui/qt/EditMonnaie.h"
#include "ui/qt/TFicheBDD.h"
#include "yearend/bank/ChercherEcritureCBC.h"

namespace kel {

class TFormAsChercherEcritureCBC : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormAsChercherEcritureCBC(QWidget* Parent = nullptr);
  // Prepares the window for the bank account, runs a first search and shows the window modally when it found a
  // line; true when the user confirmed the copy (FListeLignesCoches then holds the lines).
  bool AfficherFeuille(const std::string& CptCode);
  // What AfficherFeuille does before the modal loop: false when the window is not to be shown.
  bool Preparer(const std::string& CptCode);
  // "Rec&hercher maintenant": the number of lines found, -1 when a criterion was refused.
  int Rechercher();
  // "Sé&lectionner": the current line's tick inverted (not for a bank line), then the next line.
  void Selectionner();
  void RemplirGrille();
  int32_t CodeLigneEcriture() const;

  std::string Cpt512;
  std::set<int32_t> ListeEcritures512;
  std::set<int32_t> FListeLignesEcrUtilORI;
  std::vector<int32_t> FListeLignesCoches;
  std::vector<TLigneTrouveeCBC> Lignes;

  QLineEdit *EditJournal, *EditDateDebut, *EditDateFin, *EditCptDebut, *EditCptFin;
  QPushButton *BtnChoixJournal, *BtnRechercher, *BtnSelectionner, *BtnFermer;
  QCheckBox *CheckTousJournaux, *CheckDate, *CheckValeur, *CheckComptes, *CheckUtilisees;
  TEditMonnaie *EditMini, *EditMaxi;
  QTableWidget* Grille;

protected:
  void done(int Resultat) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  void ActiverChamps();
  void ChoisirJournal();
  TCriteresCBC Criteres() const;
};

}  // namespace kel
