// The preview "Edition des journaux" of an assistant generator's pending content, without Qt: its headings,
// its groups (one per pending entry, then the centralisation by account, then the extra-accounting values)
// with their column titles, rows and totals, read through the index "ORDRE_CODE" of the generator's own table
// (NumeroTableTmp: another generator's pending rows are not its concern). The print form of the windows lays
// it on pages and prepares it again before each print.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

class TGenererEcritureAssistant;
class TKELTable;
class TMemTable;

// One account's centralised amounts.
struct TCentralisation {
  std::string Compte;
  Currency Debit;
  Currency Credit;
};

// Amounts by account, sides kept apart; sorted by category letter ("C", "F", "G") then by the code padded
// with "0" to 13 characters.
class TListeCentralisation {
public:
  // A copy of the record at Index; an empty record outside the list.
  TCentralisation Lire(int32_t Index) const;
  // Adds to the account's record (each sum rounded to the cent) or appends a copy.
  void Additionner(const TCentralisation& Valeur);
  void Trier();
  void TousSupprimer() { FListe.clear(); }
  int32_t Nombre() const { return static_cast<int32_t>(FListe.size()); }

private:
  std::vector<TCentralisation> FListe;
};

enum class TGenreGroupeEdition { Ecriture, Centralisation, ExtraComptable };

struct TGroupeEdition {
  TGenreGroupeEdition Genre = TGenreGroupeEdition::Ecriture;
  std::string Titre;       // journal code and label, or "Données extra-comptables"
  std::string MoisAnnee;   // "MARS 2024" on entry pages
  std::string TitreGroupe; // "**** Centralisation ****", "**** EXTRA-COMPTABLE ****", empty for entries
  std::vector<std::string> Colonnes;
  std::vector<std::vector<std::string>> Lignes;
  // Centralisation only: the rounded totals, printed with "Total".
  Currency TotalDebit, TotalCredit;
};

class TEditionEcrituresAssistant {
public:
  // Creates the edition's table on the generator's table of "DB_TEMP" (not opened yet).
  explicit TEditionEcrituresAssistant(TGenererEcritureAssistant& Generateur);
  ~TEditionEcrituresAssistant();

  // What each print does first: opens the table, replaces its centralisation rows by those of the entry lines,
  // marks the generator as not transferred, and reads the groups and headings.
  void Preparer();
  // After the preview: the table is closed and the grouping table freed.
  void Fermer();

  // The generator's own table, read through the index "ORDRE_CODE".
  TKELTable& TableEdition() const { return *FTableEdition; }
  // The statement groupings (REG_STAT, REG_LIB) of the booklet commons, read the first time a blank
  // extra-accounting label needs one; null before that and after Fermer.
  TMemTable* kbmMemTableExtraComptable() const { return FkbmMemTableExtraComptable.get(); }

  // The firm, the dossier, the subtitle, the date or period, and "Exprimé en ..." unless the dossier is not
  // expressed in euro.
  const std::vector<std::string>& EnTetes() const { return FEnTetes; }
  const std::vector<TGroupeEdition>& Groupes() const { return FGroupes; }
  TGenererEcritureAssistant& Generateur() const { return FGenerateur; }
  // "Edition des journaux".
  static const char* Titre() { return "Edition des journaux"; }

  // The question of the generation button (and of a closing without generation), then the generation when
  // answered Yes.
  void ProposerGeneration();
  // The export button: an export whose path is asked.
  void Exporter();

private:
  std::string LibelleRegroupement(const std::string& Code);

  TGenererEcritureAssistant& FGenerateur;
  std::unique_ptr<TKELTable> FTableEdition;
  std::unique_ptr<TMemTable> FkbmMemTableExtraComptable;
  bool AlimenterkbmMemTableExtraComptable = true;
  std::vector<std::string> FEnTetes;
  std::vector<TGroupeEdition> FGroupes;
};

// Shows the prepared preview (its print form prepares it again before each print, and closes it at the end);
// a program with windows installs it. Without it the preview is prepared only.
extern std::function<void(TEditionEcrituresAssistant&)> AfficherEditionEcrituresAssistant;

}  // namespace kel
