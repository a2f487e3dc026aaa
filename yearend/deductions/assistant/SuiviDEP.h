// The follow-up of the precautionary-savings deductions (DEP) without windows: the rows of DEP, one per year of
// constitution since 2019, and the single row of DEP_INFO (dossier's revision base, DB_D_REVISION); their totals,
// the add-backs the exercise carries (the amount used in N or N+1, what N-1 carried, the savings-level add-back,
// the balance of the DEP of ten years before) with their text, the entry rules of a row, and the rows of the
// follow-up print. Values reach SQL as parameters or integer literals. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "reports/U_EditionTableau.h"

namespace kel {

struct TTotauxDEP {
  Currency Constitue, Utilise, NonRapporte, UtiliseExercice;
};
// One summing query on DEP.
TTotauxDEP CalculerTotauxDEP();

struct TReintegrationDEP {
  std::string Texte, Detail;  // the message (lines joined by "\r\n") and the savings computation's detail
  Currency Epargne;           // the savings-level add-back
  bool Due = false;
};
// The message for the exercise closing in year N. Detail is set only when the savings are at most half of
// what is not yet reported.
TReintegrationDEP TexteReintegrationDEP(const TTotauxDEP& Totaux, int32_t AnneeN, bool ReportNP1, Currency EpargneFin,
                                        Currency MontantNm1, Currency SoldeDEPAnneeMoins10);

struct TLigneDEP {
  int32_t Annee = 0;
  Currency Montant, SoldeDebut, Utilise, UtiliseNm1, SoldeFin;
};

class TSuiviDEP {
public:
  // The tab of an exercise closing in year Y and starting in year S: from 2020 on, a row of 0 for each year from
  // 2019 to min(Y, 2026) - 1 that has none; the N-1 and ten-year amounts, the choice and savings of DEP_INFO,
  // then the totals.
  void Initialiser(int32_t AnneeFin, int32_t AnneeDebut);
  // The totals (re-read when asked) and the add-backs' message.
  void AfficherTotaux(bool RelireTotaux);
  std::vector<TLigneDEP> Lignes() const;
  // The DEP of that year can no longer be used in the exercise (S >= its year + 11), and the message it shows.
  bool Cloturee(int32_t Annee) const { return AnneeDebut >= Annee + 11; }
  std::string MessageCloturee(int32_t Annee) const;
  // "" when a cell of the row may be edited (UtiliseColonne: "Montant utilisé", else "Solde début d'exercice"),
  // else the warning.
  std::string ControlerEdition(int32_t Annee, bool UtiliseColonne) const;
  // A row posted: "" (end balance computed, stored, totals again) or the refusal, nothing stored.
  std::string EnregistrerLigne(int32_t Annee, Currency Montant, Currency SoldeDebut, Currency Utilise);
  // The choice of the reintegration exercise and the savings at the end of the exercise (DEP_INFO).
  void ModifierReportNP1(bool NP1);
  void ModifierEpargne(Currency Montant);

  int32_t AnneeFin = 0, AnneeDebut = 0;
  bool Actif = false;  // the grid and fields can be edited (not in 2019)
  bool ReportNP1 = false;
  Currency EpargneFin;
  TTotauxDEP Totaux;
  Currency MontantDEPNm1, MontantDEPUtilEnCours, MontantDEPEpargneAReint, MontantDEPReint10Ans;
  TReintegrationDEP Reintegration;

private:
  void EcrireInfo(const char* Colonne, double Valeur);
};

// The rows of the follow-up print: ascending years for the annual file, descending for a preview. Empty: "Il
// n'y a aucune donnée à imprimer" is for the caller to show.
std::vector<TLigneDEP> LignesEditionDEP(bool FichierAnnuel);

// "DEP - Suivi et réintégration au <revision date>": the rows in that order, then the amount not yet reported of
// the printed rows, the add-backs' message of the exercise and the savings at its end; no row when DEP is empty.
TEditionTableau EditionSuiviDEP(bool FichierAnnuel);

}  // namespace kel
