// The quantities of one entry line while the quantity window ("Saisie des quantités",
// entries/windows/qt/F_SaisieQuantite.h) edits them, without the window: the units an account allows for its
// first and second quantity (UNITE_COMPTE over UNITE, every unit when the account names none), the
// decimals of a unit, the unit price against its bounds, the checks before storing and the storing into the
// line of the entry being built. Main thread, dossier open.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

class IGenererEcriture;

struct TUniteCompte {
  std::string Code, Libelle;
  std::string MinPu, MaxPu;  // the bounds of the unit price as the fields' text
};

struct TListesUnites {
  std::vector<TUniteCompte> Premiere, Seconde;
  static const TUniteCompte* Trouver(const std::vector<TUniteCompte>& Liste, const std::string& Code);
};

// The units of the account: its rows of UC_NUM_QTE 1 go to the first list, the others to the second; a list
// the account gives nothing to takes every unit of UNITE (so both do for an account without any row).
TListesUnites ChargerUnitesCompte(const std::string& Compte);
// UN_DEC of the unit; -1 when no unit has that code.
int32_t DecimalesUnite(const std::string& Code);
// Attaches a unit to the account for its quantity NumQte (1 or 2), unless it is there already.
void AttacherUniteCompte(const std::string& Compte, const std::string& Unite, int32_t NumQte);

// The amount of one unit: the line's amount (debit, or credit when the debit is 0) divided by the quantity.
struct TPrixUnitaire {
  Currency Min, Max, Unitaire;
  bool HorsBornes = false;  // below the unit's minimum or above its maximum
};
TPrixUnitaire PrixUnitaire(Currency MontantLigne, Currency Quantite, const std::vector<TUniteCompte>& Liste,
                           const std::string& Unite);

struct TSaisieQuantites {
  Currency Qte1, Qte2;
  std::string Unite1, Unite2;
  Currency MontantLigne;
};
// Which field a refusal gives the focus to.
enum class TChampQuantite { Aucun, Quantite1, Quantite2 };
struct TRefusQuantites {
  std::string Message;  // empty: the values may be stored
  TChampQuantite Champ = TChampQuantite::Aucun;
};
// The checks of "&Valider (+)", in their order (see the window's rules): the units allowed for the account,
// the bounds of the quantities and of the unit price (a bound left empty in UNITE bounds nothing), a second
// quantity without a first one, the same unit twice.
TRefusQuantites ControlerQuantites(const TSaisieQuantites& Saisie, const TListesUnites& Listes);
// Writes the quantities into the line: LE_QTE and UN_CODE of the first pair, LE_QTE2, and UN_CODE2 only with
// a second quantity.
void StockerQuantites(IGenererEcriture& G, int32_t NumLgn, const TSaisieQuantites& Saisie);
// Reads the line and writes it back unchanged.
void ValiderEcritureQuantite(IGenererEcriture& G, int32_t NumLgn);

}  // namespace kel
