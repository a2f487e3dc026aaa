// The aged balance of the customer and supplier accounts.
//
// TEditionBalanceAgee fills TMP_BALAGEE of the temporary database with what is still open at the end date:
// one row per entry line (aged by its LE_ANC, else by its entry date) and, with due-date management, one row
// per due date of the lines that have due dates (aged by the due date). The print and the spreadsheet file read
// the table in index order and put each row's amount into one of five ageing columns (column 1 the most
// recent); TCumulCompteAgee holds an account's column sums, and VentilerReglements moves its settlements onto
// the oldest columns. Main thread; no Qt here.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "dossier/context/ContexteDossier.h"
#include "foundation/KELCodes.h"
#include "foundation/KELTypes.h"

namespace kel {

class TAttente;
class TKELQuery;
class TQuickRep;

using TColonnesAgee = std::array<Currency, 5>;

// One account's sums while the table is read: the net amount of each column, and the settlements apart
// (stored negative).
struct TCumulCompteAgee {
  TColonnesAgee Compte{}, ReglCptPeriode{};
  Currency TotalReglCpt;
  // A row of column k (1 to 5) with its normal-side and settlement-side amounts; returns what the row shows.
  Currency Ajouter(int Colonne, Currency Normal, Currency Reglement);
  // A work-table row: the debit is a customer's normal side, the credit a supplier's.
  Currency AjouterRang(int Colonne, bool Fournisseur, Currency Debit, Currency Credit) {
    return Fournisseur ? Ajouter(Colonne, Credit, Debit) : Ajouter(Colonne, Debit, Credit);
  }
  Currency Total() const { return Compte[0] + Compte[1] + Compte[2] + Compte[3] + Compte[4]; }
  // P5 = column 5, then each column plus all older ones: P1 is the account's balance.
  TColonnesAgee SoldeProgressif() const;
};

// The settlements of an account moved onto its oldest columns; Progressive 0 gives each newer column the
// remaining balance, 1 its own gross amount; another value leaves the columns as they are.
TColonnesAgee VentilerReglements(const TColonnesAgee& Compte, const TColonnesAgee& ReglCptPeriode, int Progressive);

class TEditionBalanceAgee {
public:
  TEditionBalanceAgee();
  ~TEditionBalanceAgee();
  TEditionBalanceAgee(const TEditionBalanceAgee&) = delete;
  TEditionBalanceAgee& operator=(const TEditionBalanceAgee&) = delete;

  static constexpr const char* FctCode = "CEBA";
  static constexpr const char* TableTravail = "TMP_BALAGEE";
  // Accounts chosen one by one go to the queries in blocks of this size.
  static constexpr size_t TailleBlocComptes = 50;

  // ---- Parameters ----
  // Element 0: the period; its end is the reference date of the ageing.
  TPeriodes PeriodeBalanceAgee{};
  // Element 0 the customers' range, 1 the suppliers'; a Deb "#" or empty sets no range for that category.
  TFourchettes FourchetteCompte;
  // Accounts chosen one by one, customers and suppliers mixed.
  std::vector<std::string> ListeCompte;
  // RegDeb "#": no grouping-code condition.
  std::string RegDeb = "#", RegFin;
  bool ParCompte = true, Detail = true, Echeances = false, EcrLetNP1 = false, TousReglts = false;
  bool PasSituationInventaire = false, SoldeMini = false, VentilReglt = false, SoldeProgressif = false;
  Currency MontantSoldeMini;
  int VentilProgressive = 0;
  TDateTime DateIntervalle1 = 0, DateIntervalle2 = 0, DateIntervalle3 = 0, DateIntervalle4 = 0;
  int Int1 = 30, Int2 = 60, Int3 = 90, Int4 = 120;
  bool GestionCollabQuib = false;
  int TypeCollab = 0;
  std::string CodeCollab, LibelleCollab, CabinetRatt;

  // The collaborator's portfolio: his accounts and, for each, its attached firm. The client component by
  // default; empty when it cannot be reached.
  struct TPortefeuille {
    std::set<std::string> Comptes;
    std::map<std::string, std::string> Cabinets;
  };
  std::function<TPortefeuille(int Type, const std::string& Code, const std::string& CabinetRatt)> PortefeuilleCollaborateur;
  // The client component's portfolio (the default above).
  static TPortefeuille PortefeuilleQuib(int Type, const std::string& Code, const std::string& CabinetRatt);

  // Rebuilds TMP_BALAGEE; true when it holds a row the edition shows.
  bool AfficherFeuille();
  // The defaults of the editions list, then AfficherFeuille.
  bool Preparer();

  // The ageing column (1 to 5) of a row dated Date, from the end date and the four interval dates.
  int ColonneAnciennete(TDateTime Date) const;
  // The delay in months of a column-5 row.
  int DelaiMois(TDateTime Date) const;
  // The interval dates set from the end date and Int1..Int4.
  void DefinirIntervalles();

  // The account blocks of a list, in list order.
  static std::vector<std::vector<std::string>> BlocsComptes(const std::vector<std::string>& Comptes);
  // The reading order of the work table for the print and the file (the index of ParCompte).
  std::string OrdreLecture() const;
  // The condition the print and the file put on the work table ("" without one).
  std::string FiltreLecture() const;
  // The attached firm of an account of the portfolio.
  std::string CabinetCompte(const std::string& Compte) const;
  const std::string& LibelleColonneIntitule() const { return FLibelleIntitule; }

  // The captions of the five columns: "de 0 à 30 jours" ... "Plus de 120 jours".
  std::array<std::string, 5> LibellesColonnes() const;
  // The work table as the print and the file read it.
  std::unique_ptr<TKELQuery> LireTable() const;

  TQuickRep& QuickRep();
  // The spreadsheet file of the edition on the desktop, written under the wait window ("Ouverture des documents
  // Excel", the bar counting the rows read): the path written, empty when the write failed.
  std::string ExporterCSV();

private:
  std::string ConditionLettrageComptes(std::string& Fourchettes) const;
  std::string ConditionPeriode(bool EcheancesAussi, std::string& Fourchettes) const;
  std::vector<std::string> Requetes(const std::string& Select, const std::string& Conditions, const std::string& Fourchettes,
                                    const std::string& Fin) const;
  bool Retenu(const std::string& Compte) const;
  void PasseSoldeMini();
  void PasseEcheances();
  void PasseLignes();
  std::string EcrireCSV(TAttente* Attente);

  std::set<std::string> FCptSoldeMini, FEcheanceLE, FEcrits;
  TPortefeuille FPortefeuille;
  std::string FLibelleIntitule = "Intitulé";
  char FMonnaie = 'E';

  struct TRapport;
  void ConstruireRapport();
  std::unique_ptr<TRapport> FRapport;
};

}  // namespace kel
