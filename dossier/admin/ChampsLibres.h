// The rules of the dossier's two free fields of entry lines without their windows: the settings of each field
// on the entry-settings row (PARAMETRE_SAISIE: in use, name, nature "T" text or "M" amount, decimals, account
// classes "C"/"P"/"B", journals "T" or "A"/"V"), the locks that the values already on entry lines put on
// them, the closing's missing-item check, the storing (a field taken out of use loses its accounts, a class
// unticked loses its accounts), the deletion of the fields with their values in one write block, and the
// per-account assignment: which accounts change at once, which lose the field and with it the values of their
// lines (only once the user went on), cleared by batches of 150 accounts. Field 2 exists only with field 1.
// Main thread, an open dossier.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

class TKELTable;
class TMemTable;

struct TParamChampLibre {
  bool Gestion = false;
  std::string Nom;
  std::string Nature;  // "T", "M", or empty when not in use
  int32_t NbDec = 0;
  bool Charges = false, Produits = false, Bilan = false;
  bool Tous = true, Achat = true, Vente = true;
};
using TParamChampsLibres = std::array<TParamChampLibre, 2>;

// What the values already entered lock, per field.
struct TValeursChampLibre {
  bool Ecritures = false;
  bool Charge = false, Produit = false, Bilan = false;
  bool JournalTous = false, JournalAchat = false, JournalVente = false;
};
using TValeursChampsLibres = std::array<TValeursChampLibre, 2>;

class TRegleChampsLibres {
public:
  // The settings of the row (defaults for an empty table or a field not in use).
  static TParamChampsLibres Lire(const TMemTable& ParamSaisie);
  // The values on the lines of both line tables, by account class and journal nature.
  static TValeursChampsLibres ValeursExistantes();

  // "Tous" clicked (DepuisTous) and checked: "Achat" and "Vente" too; then "Tous" stays only with both.
  static void AjusterJournaux(TParamChampLibre& Champ, bool DepuisTous);
  // A field not in use: name empty, no nature, 0 decimals, no class, every journal.
  static void Reinitialiser(TParamChampLibre& Champ);
  // The locks of existing values applied to the settings shown: a field with values is in use, its classes
  // and journal kinds with values are ticked.
  static void AppliquerVerrous(TParamChampsLibres& Champs, const TValeursChampsLibres& Valeurs);

  // The first missing item of a field in use, as the warning names it ("" when none).
  static std::string DonneeManquante(const TParamChampsLibres& Champs);
  static constexpr const char* MessageDonneeManquante = "Donnée manquante lors de la saisie : %s";
  // The stored letters.
  static std::string TypeComptes(const TParamChampLibre& Champ);
  static std::string NatureJournaux(const TParamChampLibre& Champ);
  // Stores the settings on the row; a field not in use loses its accounts; the accounts of a class a field no
  // longer concerns lose it (customers and suppliers keep theirs). Values on lines are kept.
  static void Enregistrer(TKELTable& ParamSaisie, const TParamChampsLibres& Champs);
  // Deletes both fields (Tous) or field 2 with their values on both line tables and the accounts' flags, the
  // statements in one write block of the dossier database.
  static void Supprimer(TKELTable& ParamSaisie, bool Tous);

  // ---- Per-account assignment ----
  // The accounts listed for the class letters ("C", "P", "B"); the whole chart without any.
  static std::string RequeteComptes(const std::string& ListeCompte);
  enum TChangement { chAucun, chDirect, chRetrait };
  // An account's change from its CPT_ACT, its stored flag and its box.
  static TChangement Changement(const std::string& Actif, bool Stocke, bool Coche);
  struct TAffectation {
    std::vector<std::pair<std::string, bool>> Directs;
    std::vector<std::string> Retraits;
  };
  // The statements clearing the values of the removed accounts, by batches of 150 codes.
  static std::vector<std::string> RequetesEffacement(const std::vector<std::string>& Comptes, bool ChampLibre1);
  // The confirmation list of the removals.
  static TStringList LignesConfirmation(const std::vector<std::string>& Retraits);
  // Applies the assignment: without removals the direct changes; with removals, only when Confirmer (given
  // the lines of the confirmation list) answers true: the direct changes, the removals, then the values of
  // the removed accounts cleared. True when something was applied.
  static bool Appliquer(const TAffectation& Affectation, bool ChampLibre1,
                        const std::function<bool(const TStringList& Lignes)>& Confirmer);
};

}  // namespace kel
