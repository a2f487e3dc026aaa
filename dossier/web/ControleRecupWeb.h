// The control of balances between the dossier and its web copy after the web work was integrated: debit and
// credit totals per account on both sides, their differences, and whether the control passed. An account
// found only locally keeps its local amounts as differences without failing the control; an account found
// only on the web, a non-zero difference of an account found on the web, or no web row at all fails it.
//
// TControleRecupWeb is the comparison without its window: the statements (the period of the dossier's
// publication mode on the local side; on the web side, when a last linked web entry is given, only web
// entries linked to local ones up to it), the comparison rows in account order with their totals, and the
// texts the window shows. Every amount is rounded to the currency's decimals. Main thread, dossier open.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

// One account's totals as a statement gives them.
struct TSommesCompte {
  std::string CPT_CODE;
  std::string CPT_LIB;
  double SOMME_DEBIT = 0;
  double SOMME_CREDIT = 0;
};

struct TLigneControleRecupWeb {
  std::string CPT_CODE;
  std::string CPT_LIB;
  Currency SOMME_DEBIT, SOMME_CREDIT, SOLDE;
  Currency SOMME_DEBIT_I, SOMME_CREDIT_I, SOLDE_I;
  Currency ECART_DEBIT, ECART_CREDIT, ECART_SOLDE;
};

struct TTotauxControleRecupWeb {
  Currency Debit, Credit, Solde;
};

class TControleRecupWeb {
public:
  // The highest web entry linked to a local one (0 when none), on the dossier's web copy.
  static int32_t ObtenirDerniereEcritureWeb();
  // The period condition of a publication mode (1, 2, 4: entry date; 3: validated entries; else none).
  static std::string ConditionPeriode(int32_t Mode, TDateTime DateValeur);
  static std::string RequeteLocale(const std::string& Condition);
  static std::string RequeteWeb(int32_t DerEcritureIVolta, const std::string& Condition);
  // The publication line of a mode; Precedent for a mode it does not know.
  static std::string TexteModePublication(int32_t Mode, TDateTime DateValeur, const std::string& Precedent);

  // Reads both sides and compares them; Avancement gets (position, maximum) once before and once per row.
  void LancerControle(int32_t DerEcritureIVolta, const std::function<void(int, int)>& Avancement = {});
  // The comparison of two results, in the order read.
  void Comparer(const std::vector<TSommesCompte>& Locales, const std::vector<TSommesCompte>& Web);

  bool ControlOK() const { return FControlOK; }
  // Every compared account, in account order; Ecarts: only those with a balance difference.
  const std::vector<TLigneControleRecupWeb>& Lignes() const { return FLignes; }
  std::vector<TLigneControleRecupWeb> LignesAvecEcart() const;
  const TTotauxControleRecupWeb& TotauxLocaux() const { return FLocal; }
  const TTotauxControleRecupWeb& TotauxWeb() const { return FWeb; }
  const TTotauxControleRecupWeb& TotauxEcarts() const { return FEcarts; }
  // "Le contrôle n'a décelé aucun écart." or "Le contrôle a décelé des écarts."
  std::string Message() const;
  static constexpr const char* Conseil =
      "Si après vérification du dossier des écarts subsistent, nous vous conseillons de republier le dossier sur le "
      "web.";

private:
  bool FControlOK = false;
  std::vector<TLigneControleRecupWeb> FLignes;
  TTotauxControleRecupWeb FLocal, FWeb, FEcarts;
};

// The control window: shows a control that was run (dossier_web_qt installs it; empty to remove it).
using TFenetreControleRecupWeb = std::function<void(TControleRecupWeb&)>;
void DefinirFenetreControleRecupWeb(TFenetreControleRecupWeb Fenetre);
bool FenetreControleRecupWebInstallee();

// True at once when the dossier does not use the web accounting; otherwise runs the control, shows it when
// ForcerAffichage or a difference was found (without a window: one report line), and tells whether it passed.
bool ControlerIntegrationWeb(int32_t DerEcrIVolta, bool ForcerAffichage);

}  // namespace kel
