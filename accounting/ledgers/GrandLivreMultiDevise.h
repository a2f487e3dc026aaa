// The multi-currency general ledger and its recapitulation by class and currency, without windows.
//
// TEditionGrandLivreMultiDevise reads the entry lines of a period (current or archived entries) with one query
// and prints them account by account and, within each account, currency by currency: amounts in the entry's own
// currency and in euros, the rate of each line, a running balance in each, totals per currency, per account and
// per account category. Only euro amounts are carried above a currency: amounts of different currencies are
// never added together. TRecapGrandLivreMultiDevise sums the same lines per account class and currency into
// TMP_RECAP_MD (customers and suppliers in class "4") and prints them with the average rate, class totals and
// the grand total. Both take the same parameters; the selection window fills them (its checks are those of the
// general ledger's selection). Main thread; no Qt here.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "accounting/ledgers/GrandLivre.h"
#include "foundation/KELTypes.h"

namespace kel {

class TKELQuery;
class TQuickRep;
struct TChoixSelectionGL;

struct TParametresGLMultiDevise {
  // Ranges per category; two empty bounds for a category not edited.
  std::string CptClientDeb, CptClientFin, CptFournisseurDeb, CptFournisseurFin, CptGenerauxDeb, CptGenerauxFin;
  std::string DateDeb, DateFin;  // short date format
  TChoixLettrage ChoixLettrage = dsNNplus1;
  // The one currency edited; empty for all.
  std::string Devise;
  uint8_t Langue = 0;
};

// The filter both prints apply to the current or archived entries (accounts, period, lettering, currency and,
// on current entries, the simulated carry-forward kept only for a ledger starting the day after the exercise).
std::string FiltreGLMultiDevise(const TParametresGLMultiDevise& P, bool Archives);
// The name of a currency: "euros" for "E", else its PARITES_LIB.
std::string LibelleDeviseGLMultiDevise(const std::string& Code);
// A rate with five decimals and thousands separators ("1 234,56789").
std::string TauxGLMultiDevise(double Taux);

// The selection window's choices copied into the parameters: each ticked category's bounds (empty ones else),
// the dates as typed, the lettering item (0 "Non sauf > à la période", 1 "Oui", 2 "Non", 3 "Non sauf lettrage
// partiel"), the currency item ("Toutes", or "CODE - name"), the language.
void TransmettreParametresGLMultiDevise(const TChoixSelectionGL& Choix, int32_t ItemLettrage, const std::string& ItemDevise,
                                        TParametresGLMultiDevise& P);
// The category ("C", "F", "G") of an account given to the window alone; EGestion "Catégorie non gérée !" for
// another.
char CategorieCompteGLMultiDevise(const std::string& Compte);

class TEditionGrandLivreMultiDevise {
public:
  TEditionGrandLivreMultiDevise();
  ~TEditionGrandLivreMultiDevise();
  TEditionGrandLivreMultiDevise(const TEditionGrandLivreMultiDevise&) = delete;
  TEditionGrandLivreMultiDevise& operator=(const TEditionGrandLivreMultiDevise&) = delete;

  TParametresGLMultiDevise Parametres;
  static constexpr const char* ContexteTraduction = "#C_GRAND_LIVRE";

  // Opens the query; false after "Grand-livre multidevise : il n'y a aucune donnée à éditer !" when it finds
  // no line.
  bool AfficherFeuille();
  std::string Requete() const;
  TQuickRep& QuickRep();

private:
  struct TRapport;
  void ConstruireRapport();
  bool FArchives = false;
  std::unique_ptr<TKELQuery> FRequete;
  std::unique_ptr<TRapport> FRapport;
};

class TRecapGrandLivreMultiDevise {
public:
  TRecapGrandLivreMultiDevise();
  ~TRecapGrandLivreMultiDevise();
  TRecapGrandLivreMultiDevise(const TRecapGrandLivreMultiDevise&) = delete;
  TRecapGrandLivreMultiDevise& operator=(const TRecapGrandLivreMultiDevise&) = delete;

  TParametresGLMultiDevise Parametres;

  // Rebuilds TMP_RECAP_MD.
  void AfficherFeuille();
  TQuickRep& QuickRep();

private:
  struct TRapport;
  void ConstruireRapport();
  std::unique_ptr<TRapport> FRapport;
};

}  // namespace kel
