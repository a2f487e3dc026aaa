// The corporate-tax instalments of the open dossier, without windows: the key/value store IS_BDX of the
// revision base read and written for instalments 1 to 8 (1 to 4 fall in the calendar year of the exercise, 5 to
// 8 in the next one), their due dates and scales, the computation of an instalment's bases from the last
// balance statement 2572 (or from the bases entered for the two previous exercises), and the instalment rows of
// the firm's declarative module (MODULE_DECLARATIF_ACOMPTE_IS of the firm accounting base). Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "yearend/corporatetax/AcomptesIS.h"

namespace kel {

// The figures of one instalment its EDI payment sends.
struct TInfosEDIAcompteIS {
  std::string NumeroAcompte, DateGenerationAcompte, DateDebut, DateFin;
  Currency MontantAPayer;
};

// The instalment number of a year choice (0: the exercise's calendar year, 1: the next one) and an index 0 .. 3.
int32_t NumeroAcompteIS(int32_t CodeMillesime, int32_t CodeAcompte);
// Length in months of Debut .. Fin: months of 30 days, a month's last day counting as its 30th; 365 or 366
// days make 12.
double MoisPeriodeIS(TDateTime Debut, TDateTime Fin);

// The two pages of form 2571 of a forms year in the layouts folder: "2571_P1.VRE", "2571_P2.VRE".
std::vector<std::string> PagesAcompteIS(int32_t Millesime);

// The bases entered for exercises N-1 (index 0) and N-2 (index 1) when no balance statement exists: their
// dates as texts and their profits at the reduced and at the normal rate.
struct TBasesAcomptesIS {
  std::string Debut[2], Fin[2];
  Currency TauxReduit[2], TauxNormal[2];
};
// What was entered ("ORIISTR" exists), else the dates of exercises N-1 and N-2 and no amount.
TBasesAcomptesIS LireBasesAcomptesIS();
// The dates and the four amounts of each exercise whose two dates are filled.
void EcrireBasesAcomptesIS(const TBasesAcomptesIS& Bases);

class TGenerationAcompteIS {
public:
  // Gives the dossier a computation row when it has none; AfficherMessage asks whether to copy the firm's rates
  // when the dossier's differ.
  explicit TGenerationAcompteIS(bool AfficherMessage);

  // The statement's total tax, and its tax at the four profit rates brought to twelve months.
  Currency ObtenirMontantIS() const;
  Currency CalculerMontantIS() const;
  // AIS_TOTAL_ of instalment n: EGestion "Clé de fusion %s non trouvé !" without the key / 0 without it.
  Currency ObtenirMontant2571(int32_t Numero) const;
  Currency ObtenirMontantAcompte(int32_t Numero) const;
  // Due date the instalment was generated for, "--/--/----" when it was not.
  std::string ObtenirDateGeneration(int32_t Numero) const;
  std::string ObtenirDateReleveIS() const;
  std::string ObtenirTexteAcompteIS(const std::string& Cle) const;
  bool ExisteCleAcompte(const std::string& Cle) const;
  bool ReleveISExiste() const { return ExisteCleAcompte("DATE_RENVOIT"); }
  TBaremeCalculIS ObtenirBaremeAcompte(int32_t CodeAcompte, int32_t AnneeImposition) const;
  TInfosEDIAcompteIS ObtenirInfosEnvoiEDI(int32_t CodeMillesime, int32_t CodeAcompte) const;
  bool TauxIS28() const;
  void MettreAJourTaux28(bool Valeur);

  // Checks, then computes and stores the instalment (the 2571's keys), then the 2058-C base of the exercise's
  // instalments; false when refused or cancelled. TraitementAutomatique gathers the messages in ListeErreur and
  // asks nothing.
  bool CreerAcompteIS(int32_t CodeMillesime, int32_t CodeAcompte, bool AvecPrevisualisation, bool TraitementAutomatique);
  // Gives every merge key of both pages its row, computes and stores the bases of the instalment from the last
  // statement (Generer), shows its pages (AvecPrevisualisation and Apercu given) or else computes their cells,
  // then refreshes its firm row. False when the re-generation warning is cancelled.
  bool GestionAcompte(int32_t CodeMillesime, int32_t CodeAcompte, bool Generer, bool AvecPrevisualisation,
                      bool TraitementAutomatique);
  // The pages of the instalment shown or printed, filled by the instalments window: with Generer, open to entry.
  std::function<void(int32_t CodeMillesime, int32_t CodeAcompte, bool Generer)> Apercu;

  // A row for every merge key of both pages ("#" = n), those present kept; a page missing gives none.
  void CreerClesPages(int32_t Numero);
  // The pages' computed cells of instalment n without showing them: every "REPORT=" cell of the forms year's
  // "2571*.vre" layouts, then the others, evaluated on the AIS keys of n and stored (whole euros).
  void CalculerCellules(int32_t Numero);

  // The firm rows: the eight of the open dossier created or completed; the four of the next exercise refreshed
  // after a balance statement.
  void InitialiserModuleDecla(const std::string& CodeDossier);
  void GenererLigne2572ModuleDecla();
  // Refreshes the firm row of instalment n due in Annee/Mois, with the turnover of exercise N (EstCAN) or N-1.
  void MettreAJourLigneModuleDecla(int32_t Numero, int32_t Annee, int32_t Mois, bool EstCAN = false);
  // The grouping "CA" of exercise N up to the revision date (EstCAN) or of exercise N-1, computed into
  // TMP_MODULE_DECLARATIF; 0 without the grouping or without exercise N-1.
  Currency RecupererCA(bool EstCAN) const;
  Currency RecupererMontantISBrut() const;
  Currency RecupererMontantDernierResultatFiscal() const;
  TDateTime RecupererDateDernierSolde() const;
  bool RecupererTauxReduit() const;

  const std::vector<std::string>& ListeErreur() const { return FListeErreur; }
  int32_t MillesimeLiasse() const { return FMillesimeLiasse; }

private:
  // A message to the list in automatic processing, else a warning.
  void Signaler(const std::string& Message, bool TraitementAutomatique);
  // Writes a number or a text into the key, appended when missing.
  static void EcrireValeur(const std::string& Cle, Currency Valeur);
  static void EcrireValeurTexte(const std::string& Cle, const std::string& Texte);
  static void EcrireTexte(const std::string& Cle, const std::string& Texte);
  bool BasesSaisies(int32_t CodeMillesime, int32_t CodeAcompte, bool TraitementAutomatique);

  std::vector<std::string> FListeErreur;
  int32_t FMillesimeLiasse = 0;
  std::set<std::string> LstACompteIS;
};

}  // namespace kel
