// The salary-tax declarations of one civil year of the open dossier, without windows: the filing periods of the
// dossier's rhythm and their names, the regularisation month (December, or the month of the exercise end when
// the business is sold, ceases or its owner dies), the due dates of the instalments 2501 and of the regularisation
// 2502, the reference of a period's entry, the rows of the ledger TS_TAXE_DOSSIER and the year's totals, and the
// two box stores TS_2501 and TS_2502 (a box of a declaration is keyed by its due date "dd/mm/yyyy_" and its name,
// the address boxes have no prefix).
//
// State: the year, the rhythm, the position chosen in the period list and the month of the instalment row
// selected in the grid, set by the declarations window. Everything else is read from the databases at each call.
// A box is only ever written into a row that the page layout created. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "yearend/payrolltax/salarytax/CalculTaxeSalaires.h"

namespace kel {

// The year's cumulative totals.
struct TRetourFonctionGrilleTaxeDossier2 {
  Currency TotalTaxeNetteDue, TotalTaxeNetteDueDecl, TotalTaxeNetteDueCalc, TotalTaxeNetteDueCalc2501,
      TotalTaxeNetteDueCalc2501Decl, TotalTaxeBruteL13, TotalDecote, TotalDecoteDecl, TotalFranchise, TotalFranchiseDecl,
      TotalAbattementDecl, TotalAbattementDetail;
};

// A row of the ledger as the grids read it.
struct TLigneDeclarationTS {
  int32_t Annee = 0, Mois = 0;
  Currency TaxeBruteL13, Franchise, Decote, Abattement, TaxeNetteDue, TaxeNetteDueDeclaree;
  TDateTime Echeance = 0, EDI = 0;
};

// The end of activity of DOS_ARRET_ACTIVITE.
enum : int32_t { taAucun = 0, taCession = 1, taCessation = 2, taDeces = 3 };

// "dd/mm/yyyy"; empty for no date (0).
std::string TexteDateTS(TDateTime D);
// The last day of the month plus 15 days: the 15th of the following month.
TDateTime EcheanceMoisTS(int32_t Annee, int32_t Mois);
// "ORI_RTSA_2024_03".
std::string ReferenceEcritureTS(int32_t Annee, int32_t Mois);
// A box store: "2501" gives TS_2501, "2502" TS_2502 (EGestion for anything else).
std::string TableFormulaireTS(const std::string& Formulaire);
// The TS_VALEUR of a box, 0 when it does not exist or is empty.
Currency ValeurBoiteTS(const std::string& Formulaire, const std::string& Code);
// The TS_TEXTE of a box, empty when it does not exist.
std::string TexteBoiteTS(const std::string& Formulaire, const std::string& Code);
// Writes one box (Colonne "TS_VALEUR", from the decimal text of an amount, or "TS_TEXTE"); a code that has no
// row changes nothing.
void EcrireValeurDeclaration(const std::string& Code, const std::string& Colonne, const std::string& Formulaire,
                             const std::string& Valeur);
// The rows of a box store whose code begins with Prefixe are deleted.
void SupprimerBoitesTS(const std::string& Formulaire, const std::string& Prefixe);
// The sum of TS_VALEUR of the rows whose code ends with Suffixe.
Currency SommeBoitesSuffixeTS(const std::string& Formulaire, const std::string& Suffixe);

class TDeclarationsTS {
public:
  TDeclarationsTS(int32_t Annee, TRythmeDeclaration Rythme) : fAnnee(Annee), fRythmeDeclaration(Rythme) {}

  int32_t fAnnee;
  TRythmeDeclaration fRythmeDeclaration;
  // The position chosen in the period list (-1: nothing chosen).
  int32_t IndexPeriode = -1;
  // TTD_MOIS of the instalment row selected in the grid (0: none).
  int32_t MoisSelectionne = 0;

  // The period list and the rhythm label.
  std::vector<std::string> Periodes() const;
  std::string LibelleRythme() const;
  // The month of the chosen period (0 when nothing is chosen).
  int32_t PeriodeSelectionnee() const;
  // The display name of a period; any other month, and the annual rhythm, leave Sortie unchanged.
  static void IndexToPeriode(int32_t Mois, TRythmeDeclaration Rythme, std::string& Sortie);
  // The list position of a month.
  static int32_t QueryToIndex(TRythmeDeclaration Rythme, int32_t MoisAConvertir);

  // DOS_ARRET_ACTIVITE and DOS_NAF of the open dossier's DOSSIER row.
  static int32_t ArretActivite();
  static std::string CodeNAF();
  // The cessation month: the month of the exercise end when the dossier has an end of activity, else 0.
  static int32_t MoisCessation();
  int32_t MoisRegularisation() const;
  bool EstRegularisation() const;
  TDateTime DateEcheance() const;
  TDateTime DateEcheance2502() const;
  std::string ReferenceEcriture(int32_t Annee, int32_t Mois) const { return ReferenceEcritureTS(Annee, Mois); }
  // MAX(TTD_MOIS) of the year's rows, 0 when none.
  int32_t DernierMoisDeclare() const;
  bool DeclarationsPosterieures() const;
  // Chooses the period after the last one filed.
  void PositionDerniereDeclaration();
  TRetourFonctionGrilleTaxeDossier2 MiseAJourGrilleTaxeDossier2(int32_t Annee, int32_t Mois) const;

  // The year's instalment rows (Query2501, the declared amount computed from the boxes), ordered by month, and
  // the regularisation row (Query2502).
  std::vector<TLigneDeclarationTS> Acomptes() const;
  std::optional<TLigneDeclarationTS> Regularisation() const;
  // Whether a ledger row of the year exists.
  bool LedgerAnneeRenseigne() const;

  // The box rows of a page layout: Fichier the file part ("\2501_P1.VRE"), its year folder that of "2501_P1"
  // (CreerCodes2501) or "2502_P1" (CreerCodes2502, both pages); every "#" of a field key becomes Prefixe.
  void CreerCodes2501(const std::string& Fichier, const std::string& Prefixe) const;
  void CreerCodes2502(const std::string& Fichier, const std::string& Prefixe) const;
  // The layout file of a page of a form.
  static std::string CheminEtat(const std::string& Millesime, const std::string& Fichier);
  bool Declaration2501Existe(const std::string& Prefixe) const;
  bool Declaration2502Existe() const;

  // The entry of a period exists (ChercherEcritureParReference on the exercise side) / is validated.
  static bool EcritureExiste(const std::string& Reference);

private:
  void CreerCodes(const std::string& Formulaire, const std::string& Millesime, const std::string& Fichier,
                  const std::string& Prefixe) const;
};

}  // namespace kel
