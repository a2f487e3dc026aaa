// The master sheet, the reviewer's balance: every account of the period balance in the temporary table
// TMP_BALFM with its cycle and review marks from BALANCE, kept by the options (cycle range, settled, not
// reviewed, unmoved), and its band report "Edition de la balance par feuille maitresse": per cycle the accounts
// with their balances N and N-1, the difference and its percentage, the reviewer's and supervisor's marks, the
// totals by sub-class (two-digit root), by balance-sheet or management block and by cycle, the cycle's
// validation marks and, on request, its review note. Prepared by the balance selection or by the catalogue's
// parameter text. Main thread; the review marks are written in a wait window (inline in a batch run), a
// failure there is reported by it and abandons the preparation (EAbort).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "dossier/context/ContexteDossier.h"
#include "foundation/KELTypes.h"

namespace kel {

class TAttente;
class TKELQuery;
class TQuickRep;
class TQRLabel;

enum TCptSoldeFM { TNonSoldeFM, TSoldeNFM, TSoldeNN1FM };

class TFormEditionBalance {
public:
  TFormEditionBalance();
  ~TFormEditionBalance();
  TFormEditionBalance(const TFormEditionBalance&) = delete;
  TFormEditionBalance& operator=(const TFormEditionBalance&) = delete;

  // Period 0 is N, period 1 N-1.
  TPeriodes FPeriodeBalance{};
  // "#": every cycle.
  std::string FCycleDebut = "#", FCycleFin;
  TCptSoldeFM FCompteSoldeFM = TNonSoldeFM;
  bool FCompteNonRevise = false;
  // The management accounts of a cycle start a new page, under the cycle's heading again.
  bool FSautPageCycle = false;
  // Customers and suppliers detailed; otherwise only as their collectives.
  bool FCollectifFrs = false;
  bool FCollectifGnx = false;
  bool FExclureJnxSituInv = false;
  bool FExclureCompteNonMouv = false;
  bool FNoteCycle = false;
  char FMonnaieBalance = 'E';
  std::string FAnaNiv1, FAnaNiv2, FAnaNiv3;
  std::string FFctCode = "CEB1";
  // Translation of the labels and of the printed texts.
  std::string ContexteTraduction;
  int32_t Langue = 0;

  // Builds TMP_BALFM and its review marks.
  void ExecuterBalanceFM();
  // ExecuterBalanceFM, then the options' filter: true when a row is kept.
  bool PreparerBalanceFM();
  // The catalogue's preparation: current exercise up to the revision date against N-1, every account, and the
  // parameter text "first cycle|last cycle|page break|-|general collectives|customers and suppliers detailed"
  // ("TRUE" sets an option).
  void PreparerCatalogue(const std::string& Parametre);

  // The number of rows the options keep (0 before the first preparation).
  int32_t NombreLignes() const;
  TQuickRep& QuickRepEditionBALANCE() { return *FRapport; }
  // Closes the report's data (the selection window, when it closes).
  void FermerTable();

private:
  struct TLigne;
  void Construire();
  void AvantImpression();
  void ChargerMarques(TAttente& Attente);
  // The WHERE clause of the options ("" when none), every text a literal.
  std::string Filtre() const;
  std::string Requete() const;
  void LireLigne(TLigne& L) const;
  std::string T(const std::string& Texte) const;
  // A balance of period Periode in FMonnaieBalance.
  Currency Converti(Currency Montant, int Periode) const;
  void Montants(TQRLabel* const* Labels, Currency N, Currency NM1) const;

  std::unique_ptr<TQuickRep> FRapport;
  std::unique_ptr<TKELQuery> FTable;
  std::unique_ptr<TLigne> FPrecedente;
  Currency BAL_SOLDE_N, BAL_SOLDE_NM1, TotSClasseSldN, TotSClasseSldNM1, TotClasseSldN, TotClasseSldNM1;
  std::string CodeSousClasse;
  bool FSautDemande = false;
};

// The shared instance, created on first use, living to the end of the program.
TFormEditionBalance& FormEditionBalance();

}  // namespace kel
