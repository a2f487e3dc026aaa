// The comparative balance: the balance of each account over up to five periods side by side (by default the
// current exercise and the four before it), grouped by class, with a total per class and the balance-sheet,
// management and overall lines of the general classes. TEditionBalanceComparative builds TMP_BALCOMP through the
// period-balance builder, prints it and writes its spreadsheet file. Main thread; no Qt here.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dossier/context/ContexteDossier.h"
#include "foundation/KELCodes.h"
#include "foundation/KELTypes.h"

namespace kel {

class TCreationTableBalArc;
class TKELQuery;
class TQuickRep;
class TQRCustomBand;
class TQRGroup;

// What the five-column and the monthly comparative balances share: the settings, the user's choice of accounts,
// the build of TMP_BALCOMP and the franc/euro conversion of a column.
class TBaseBalanceComparative {
public:
  static constexpr const char* FctCode = "CEB3";
  static constexpr const char* TableTravail = "TMP_BALCOMP";

  char MonnaieBalComp = 'E';
  bool CompteSolde = false, CollectifGnx = false, ExclureJnxSituInv = false;
  // Customers, suppliers, general accounts; a start "#" selects nothing of that category.
  TFourchettes FourchetteComp;
  std::vector<std::string> ListeComptesC, ListeComptesF, ListeComptesG;
  // Whether the user is told that nothing is left to print.
  bool AfficherMessage = true;

  // The user's choice of accounts: by range (the accounts of COMPTE in it, listed by their own category) or by
  // list, per category.
  void ChargementParametres(bool bCollectifGnx, bool bCompteSolde, bool ExclureODS, bool InclureC, bool InclureF, bool InclureG,
                            bool ListeC, bool ListeF, bool ListeG, const std::string& RacineDebC, const std::string& RacineFinC,
                            const std::string& RacineDebF, const std::string& RacineFinF, const std::string& RacineDebG,
                            const std::string& RacineFinG, const std::vector<std::string>& ComptesC, const std::vector<std::string>& ComptesF,
                            const std::vector<std::string>& ComptesG);
  // A stored amount of a column starting on Deb, in the printed currency: unchanged when the exercise holding Deb
  // is kept in it, else converted between francs and euros; a printed currency other than "E" or "F" raises
  // "Monnaie "%s" non supportée !".
  Currency ConvertirColonne(Currency Stocke, TDateTime Deb) const;

protected:
  TBaseBalanceComparative() = default;
  ~TBaseBalanceComparative() = default;
  // The defaults of the editions list for the settings (the periods are the edition's own).
  void ParametresParDefaut();
  // Drops and rebuilds TMP_BALCOMP over the periods, the tracing off while the builder runs.
  // Periodes gives the builder its columns; with Tracer the trace says what is built.
  void ConstruireTable(const std::function<void(TCreationTableBalArc&)>& Periodes, bool Tracer);
  // Whether the table holds a row under the filter; tells the user when not.
  bool LignesAEditer(const std::string& Filtre) const;
  // The table's rows under the filter, by category and account, as the print and the file read them.
  static std::unique_ptr<TKELQuery> LireTableTravail(const std::string& Filtre);
  // A row's stored balance of column i (SOLDE_PERi), 0 when null.
  static Currency SoldeColonne(TKELQuery& Q, int Colonne);
  // The summary category of a class: 1 balance sheet, 2 management, 0 neither (customers and suppliers).
  static int CategorieClasse(char Classe);
  // The category of the row a page begins with, "G" past the last row.
  static std::string CategoriePage(TKELQuery* Table);
  // The page's title: Titre and the category's accounts.
  static std::string TitreCategorie(const std::string& Titre, const std::string& Categorie);

  struct TBandesComparatives {
    TQRCustomBand& Entete;
    TQRGroup& Classe;
  };
  // The column titles a print adds to its page header, and what fills them at each page.
  using TColonnesEntete = std::function<std::function<void()>(TQRCustomBand& Entete)>;
  // The page header of the print, Largeur mm wide (the dossier, the title, the currency LargeurMonnaie wide on the
  // right, the bold titles of the account's number and label, LargeurNumero and LargeurIntitule wide, then the
  // print's Colonnes), then the group of an account class over the rows Table gives. At each page the dossier, the
  // currency and the columns are shown, then the title Titre of the page's category; a class begins a page among
  // the customers and the suppliers only.
  TBandesComparatives EnteteEtClasse(TQuickRep& Rapport, double Largeur, double LargeurMonnaie, double LargeurNumero,
                                     double LargeurIntitule, const char* Titre, std::function<TKELQuery*()> Table,
                                     const TColonnesEntete& Colonnes);
};

class TEditionBalanceComparative : public TBaseBalanceComparative {
public:
  TEditionBalanceComparative();
  ~TEditionBalanceComparative();
  TEditionBalanceComparative(const TEditionBalanceComparative&) = delete;
  TEditionBalanceComparative& operator=(const TEditionBalanceComparative&) = delete;

  // Column 0 first; a period whose Deb is 0 stays blank.
  TPeriodes PeriodeBalComp{};

  // The editions list's defaults (the last five exercises, every account), then AfficherFeuille.
  bool ChargementTIQR();
  // Builds TMP_BALCOMP; false, after telling the user, when nothing is left to print.
  bool AfficherFeuille();
  // The filter the print and the file read the table with.
  std::string Filtre() const;
  // The amount of period i in the printed currency.
  Currency Convertir(Currency Stocke, int Periode) const;
  std::string EntetePeriode(int Periode) const;

  TQuickRep& QuickRep();
  std::string ExporterCSV();

private:
  struct TRapport;
  void ConstruireRapport();
  std::unique_ptr<TRapport> FRapport;
};

}  // namespace kel
