// The year-end VAT reconciliation without windows: per rate column (the (VAT code, rate) pairs of a side, at
// most 20), the pre-tax amounts the books carry (TMP_HT of the VAT control, one query grouped by account, code
// and rate), the correction rows of the dossier (RAPPROCHEMENT_TVA of the revision base, each with its firm
// line), the declared amounts of the returns, and the totals the two reconciliation tabs show:
//   TRapprochementTVACollectee: booked sales against the declared turnover, their VAT and, on VAT on receipts,
//     the VAT still due on customer receivables against the balance of the collected-VAT accounts;
//   TRapprochementTVADeductible: the base of charges and fixed assets against the deductible VAT declared and,
//     on VAT on payments, the VAT of unpaid services, advances and bills payable against the deductible
//     accounts' balance.
// A (code, rate) pair outside the columns is counted nowhere. Balances are read once per distinct account. The
// extra-accounting value of the annual tax return shown beside each tab (EXTRA_COMPTABLE) is read under the
// month key of the revision date and written only into a row that exists. Main thread; database errors pass on.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "vat/common/TypesTVA.h"
#include "vat/reconciliation/CreancesAvancesTVA.h"
#include "vat/returns/ExtraComptableTVA.h"

namespace kel {

inline constexpr int32_t NbColonnesRapprochementTVA = 20;

// A dossier row of RAPPROCHEMENT_TVA with what its firm line says of it.
struct TLigneRapprochementTVA {
  int32_t Code = 0;
  TDateTime DateRevision = 0;
  std::string Libelle, Assistant, Signe, TypeRapp, DebFin, ColDed;
  TTotauxTVA Montants;
  // The unsigned sum of the 20 amounts.
  Currency Total() const;
};

// An account of the books with its pre-tax amounts per column.
struct TCompteRapprochementTVA {
  std::string Compte, Libelle;
  TTotauxTVA Montants;
  Currency Total() const;
};

enum class TBlocRapprochementTVA : uint8_t { brDebut, brFin, brDivers };

// The month key of the reconciliation's extra-accounting values: MoisExtraComptableRapprochement of
// vat/returns/ExtraComptableTVA.h.
// The extra-accounting code of the collected (or deductible) VAT of the annual tax return for the dossier's
// chart and regime; empty when the combination has none.
std::string CodeExtraComptableRapprochement(bool Collectee);
// EC_V0 of the row (code, month); false when the row does not exist (nothing written).
bool EcrireExtraComptableRapprochement(const std::string& Code, int32_t Mois, Currency Montant);

// Montant x Taux / 100 to the fourth decimal.
Currency MontantAuTaux(Currency Montant, Currency Taux);

class TRapprochementTVA {
public:
  explicit TRapprochementTVA(TColDed Cote);
  virtual ~TRapprochementTVA() = default;
  TRapprochementTVA(const TRapprochementTVA&) = delete;
  TRapprochementTVA& operator=(const TRapprochementTVA&) = delete;

  // The columns, the booked amounts (the temporary table of the tab rebuilt), the correction rows of the
  // nature and the declared amounts read; then the totals.
  void Charger(TNatureTVA Nature, bool EviterEcrInv);
  // A typed amount of a correction row, rounded to the amount decimals, stored and the totals computed again.
  void ModifierMontant(TBlocRapprochementTVA Bloc, size_t Rang, int32_t Colonne, Currency Montant);
  // The totals computed again from what is loaded.
  void Calculer();

  // A line whose amounts the books give on VAT on receipts ("#A", "#B", "#J" collected; "#F", "#G"
  // deductible). The lines of the year-end assistants are typed here.
  bool LigneCalculee(const std::string& Assistant) const;
  // The year-end assistant whose items give a line's amounts per rate: "RFAE", "RAAE", "RCDO", "RPCA" on the
  // collected side, "RFAR", "RAAR", "RCCA" on the deductible side; false for a line typed by hand.
  bool CodeORIAssistant(const std::string& Assistant, int32_t& Code) const;
  // The computed amounts brought into the rows of such lines of the end block (and of the various block):
  // a column that differs takes the computed amount when it holds 0 or when ForcerRecuperation is set;
  // otherwise the question "Certaines valeurs saisies..." is asked once per row, Yes forcing the rest of
  // the run, No keeping that row's differing amounts. Forcer sets ForcerRecuperation for the run; it is
  // reset at the end.
  void RecupererMontants(bool Forcer);
  void RecupererMontantsLigne(TBlocRapprochementTVA Bloc, size_t Rang);
  bool ForcerRecuperation = false;
  // The items behind the computed lines (TMP_CREANCES_AVANCES or TMP_PRESTATIONS_AVANCES).
  TElementsRapprochementTVA Elements;
  // The table the items are written into.
  const char* TableElements() const;

  std::vector<TLigneRapprochementTVA>& Lignes(TBlocRapprochementTVA Bloc);
  const std::vector<TLigneRapprochementTVA>& Lignes(TBlocRapprochementTVA Bloc) const;
  // The signed total per column of a block ("-" rows lower it).
  TTotauxTVA TotauxCorrection(TBlocRapprochementTVA Bloc) const;

  // The header of column i: the rate as a percentage when not 0, else the code; empty for a column not in use.
  std::string TitreColonne(int32_t Colonne) const;
  bool ColonneUtilisee(int32_t Colonne) const { return !CodesTVA[Colonne].Code.empty(); }

  // Under each print column (1..12), the balance of its code's VAT account of the side (its opposite on the collected
  // side; "44567*" left out on the deductible side), once per account: Imprimes tells the columns that show one, the
  // first of each account, none when one account serves two codes; the others hold 0.
  std::array<Currency, 13> SoldesColonnesEdition(const std::array<TCodeTauxTVA, 13>& Entetes, std::array<bool, 13>& Imprimes);

  TColDed Cote() const { return FCote; }
  char NatureTVA() const { return FNatureTVA; }
  bool Encaissement() const { return FNatureTVA == 'E'; }

  TListeCodeTVA CodesTVA;
  std::vector<TCompteRapprochementTVA> Comptes;  // in account order
  TTotauxTVA TotauxHT;
  bool CompteEnDoublons = false;
  bool SimulationANEnCours = false;
  bool EviterEcrInv = false;

protected:
  virtual void CalculerTotaux() = 0;
  virtual void LireDeclarations(TDateTime Debut, TDateTime Fin) = 0;
  virtual void EcrireTableTemporaire() = 0;
  virtual void CalculerElements() = 0;
  // Debit minus credit, opening entries included, up to the revision date and from the next exercise's start
  // when the revision date lies after the exercise end; once per (account, excluded account) while totals
  // are computed.
  Currency Solde(const std::string& Compte, const std::string& CompteExclu = std::string());
  // The balance of the columns' VAT accounts, once per account: 0 under a column whose account an earlier
  // column already showed, and under every column when one account serves two codes.
  TTotauxTVA SoldesComptesColonnes(bool Oppose);

  TColDed FCote;
  char FNatureTVA = 'D';
  std::vector<TLigneRapprochementTVA> FDebut, FFin, FDivers;
  std::map<std::string, Currency> FSoldes;
};

class TRapprochementTVACollectee : public TRapprochementTVA {
public:
  TRapprochementTVACollectee() : TRapprochementTVA(TColDed::cdCollectee) {}

  TTotauxTVA TotauxCorrDeb, TotauxCorrFin, TotauxCorrAutres;
  TTotauxTVA Total, Declare, Ecart, TVA, TVADeclaree, EcartTVA;
  Currency TotalHT, Totaux, TotalDeclare, TotalEcart, TotalTVA, TotalTVADeclaree, TotalEcartTVA;
  // On VAT on receipts: the VAT of the end-of-exercise lines of the dues block by assistant code ("#A", "#B",
  // "RCDO", "RFAR", "#C", "#J") and its total, the dues with the VAT gap, the accounts' balance and the gap.
  std::map<std::string, TTotauxTVA> TVADus;
  std::map<std::string, Currency> TotalTVADus;
  TTotauxTVA DusClt, SoldeTVA, EcartDusTVA;
  Currency TotalDusClt, TotalSoldeTVA, TotalEcartDusTVA;
  static const std::vector<std::string>& AssistantsDus();
  // The print's rows: TMP_RAPP_TVA made anew with the accounts ("C"), then the start ("D"), end ("F") and
  // various ("R") rows, numbered in that order.
  void PreparerEdition() const;

protected:
  void CalculerTotaux() override;
  void LireDeclarations(TDateTime Debut, TDateTime Fin) override;
  void EcrireTableTemporaire() override;
  void CalculerElements() override;
};

class TRapprochementTVADeductible : public TRapprochementTVA {
public:
  TRapprochementTVADeductible() : TRapprochementTVA(TColDed::cdDeductible) {}

  // Goods ("Achats": 60, 20, 21, 24) and external services (61, 62, 765, 6333, 647, 651); an account of
  // neither kind is still counted in the totals.
  static bool EstCompteAchats(const std::string& Compte);
  static bool EstCompteServices(const std::string& Compte);

  TTotauxTVA TotauxCorrDeb, TotauxCorrFin;
  TTotauxTVA Base, TVA;
  Currency TotalBase, TotalTVA, TVARecupereeDeclaree, EcartTVA;
  // On VAT on payments: the VAT of the end lines "#F", "#G" and "REAP" by code and their totals, the total gap,
  // the deductible accounts' balance, the gap, and the balance per column.
  std::map<std::string, TTotauxTVA> Ajustements;
  std::map<std::string, Currency> TotalAjustements;
  Currency EcartTotal, TotalSoldeTVADed, EcartSolde;
  TTotauxTVA SoldeTVADed;
  // The kind of an account's print row: "I" fixed assets (every "2"), "A" purchases ("60"), "S" any other.
  static std::string TypeCompteEdition(const std::string& Compte);
  // The print's rows: TMP_BSE made anew with the accounts (typed as above, in account order), then the start
  // ("D") and end ("F") rows, numbered in that order.
  void PreparerEdition() const;

protected:
  void CalculerTotaux() override;
  void LireDeclarations(TDateTime Debut, TDateTime Fin) override;
  void EcrireTableTemporaire() override;
  void CalculerElements() override;
};

// The print columns of the reconciliation (1 to 12): the data columns holding amounts, in their order (a
// thirteenth one is not printed); the columns left take the codes without amounts, "ONI" at 0 first.
struct TColonnesEditionTVA {
  std::array<int32_t, NbColonnesRapprochementTVA + 1> Place{};  // data column -> print column, 0 when not printed
  std::array<TCodeTauxTVA, 13> Entetes;                          // print column 1..12 -> code and rate
  std::array<std::string, 13> TitresTaux;                        // its rate header, with " %"
};
// A rate header is the rate as an amount and " %"; a zero rate reads "0 %", or "0,00 %" with DecimalesTauxNul.
TColonnesEditionTVA AllouerColonnesEditionTVA(const TListeCodeTVA& Codes,
                                              const std::array<bool, NbColonnesRapprochementTVA + 1>& AvecDonnees,
                                              bool DecimalesTauxNul = false);

// A row of a print's table (TMP_RAPP_TVA, TMP_BSE).
struct TLigneEditionRapprochementTVA {
  std::string Type, Compte, Libelle, Operation, Assistant;
  TTotauxTVA Montants;
};
// The rows of the print's table in the order given ("TYPE, TRT_CODE"...).
std::vector<TLigneEditionRapprochementTVA> LireLignesEditionRapprochementTVA(const std::string& Table, const std::string& Ordre);
// The data columns (1..20) with an amount on some row.
std::array<bool, NbColonnesRapprochementTVA + 1> ColonnesAvecDonnees(const std::vector<TLigneEditionRapprochementTVA>& Lignes);

// The question of a recovery that would overwrite typed amounts.
inline constexpr const char* QuestionRecuperationMontants =
    "Certaines valeurs saisies depuis les DAZ diffèrent des montants actuels.\r\nSouhaitez-vous les récupérer (ceci entrainera "
    "la suppression des anciens montants) ?";

}  // namespace kel
