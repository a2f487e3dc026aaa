// The establishments' amounts grid (TFormCET_PlafonVAEtab): the establishments of CET_ETABLISSEMENT with the amount
// columns of one use (the assessments of the value-added cap, the bases or the assessments of the reduced-activity
// relief, the 2010 amounts of the temporary relief), typed in place and totalled. Rows are neither added nor
// deleted; "." types ","; an empty amount of a row posted is stored 0. Qt 6 Widgets, main thread.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "reports/U_MoteurImpression.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

enum TCFE { CFEva, CFEdra, CFEdt, CFEdraAvis };

class TFormCET_EditionDegrevCFE_PlafVA;

// The print of the grid (TFormCET_EditionDegrevCFE_PlafVA): one line per establishment ("#DOS" under the dossier's
// code) with the amount columns of the mode, then their totals.
class TFormCET_EditionDegrevCFE_PlafVA : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormCET_EditionDegrevCFE_PlafVA(QWidget* Parent = nullptr);
  ~TFormCET_EditionDegrevCFE_PlafVA() override;
  // Whether CET_ETABLISSEMENT has a row; other than diNeant and diImprimante, the preview, or "Il n'y a aucune donnée
  // à imprimer.".
  bool LancerEdition(TDestinationImpression TypeLancement, TCFE TypeCFE, int ColMasque, const std::string& TitreColonne);
  TQuickRep& Rapport() { return FRapport; }
  std::string Titre;
  // The rows printed: the column titles, the establishments, the totals.
  std::vector<std::vector<std::string>> Rangees;

private:
  int FRangee = -1;
  TQuickRep FRapport;
};

class TFormCET_PlafonVAEtab : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormCET_PlafonVAEtab(QWidget* Parent = nullptr);

  // Sets the window up for the mode, ColMasque hidden when not 0, without showing it.
  void Preparer(TCFE TypeCFE, int ColMasque, const std::string& TitreColonne);
  // Preparer, then the window shown modally.
  void AfficherFeuille(TCFE TypeCFE, int ColMasque, const std::string& TitreColonne);

  // Grid columns 0 "Etablissement", 1 "Adresse", 2 "Commune", 3 .. 11 the amounts of the table below.
  static const std::array<const char*, 9> ColonnesMontants;
  QTableWidget* DBGrid;
  // The totals panel: the assessment total of the cap, then three totals.
  QLabel *LabelSommeRoles, *LabelMontantSommeRoles;
  std::array<QLabel*, 3> LabelTotal{}, LabelMontantTotal{};
  TCFE CodeCFE = CFEva;
  int LaColonneMasque = 0;
  bool PlafondVA_N = false;
  // Whether grid column Colonne (3 .. 11) is shown.
  bool ColonneVisible(int Colonne) const { return !DBGrid->isColumnHidden(Colonne); }
  // The amount typed in Ligne, Colonne (3 .. 11) stored, empties of the row set to 0, totals again.
  void Poster(int Ligne, int Colonne, const QString& Texte);
  void CalculerTotaux();
  QPushButton* XPBitBtnEdition;  // "&Edition"
  void XPBitBtnEditionClick();
  std::function<void(TFormCET_EditionDegrevCFE_PlafVA& Edition)> MontrerEdition;
  std::string TitreDeLaColonne;
  // The address column's reserve of the mode: the column is as wide as it plus the grid's width beyond 770.
  int Taille_Libelle_Defaut = 125;

protected:
  bool eventFilter(QObject* Objet, QEvent* Evenement) override;
  void resizeEvent(QResizeEvent* Evenement) override;

private:
  void Charger();
  void AjusterColonneAdresse();
  // Avant's text columns back to their colours, Ligne's in the highlight colours.
  void PeindreLigneCourante(int Avant, int Ligne);
  std::vector<std::string> FCodes;
  bool FChargement = false;
};

}  // namespace kel
